// The drawing worker: the WebGL renderer on an OffscreenCanvas, off the page's thread, so that a
// frame the software renderer takes a second over never holds up the pointer. It hears:
//   {type: 'start', canvas, net, style, positions}   the canvas handed over, the network to
//                                            draw, and a port the layout's positions come by
//   {type: 'hidden', mask} {type: 'sizes', factors} {type: 'emphasis', nodes, level}
//   {type: 'lit', links}
//   {type: 'frame', f}                       the view to draw (f as GlRenderer.draw takes it,
//                                            with the positions only where they changed on the
//                                            page, f.drag {i, x, y}: a node the pointer holds, and
//                                            f.fittedTo, not null where the view is fitted to the
//                                            positions: a view comes with each of them then)
//   {type: 'pixel', id, px, py, f}           the colour of a device pixel of frame f
// and on the port {type: 'positions', xy} from the layout worker, each step. It draws the last
// view with the last positions whenever either changes (the positions alone where the view is
// not fitted to them), at most once an animation frame, so that the layout's steps are drawn
// without waiting for the page's thread once the user has moved the view. It answers
// {type: 'drawn', frames, drawn} after each frame it drew, {type: 'pixel', id, rgba}, or
// {type: 'failed', reason} once, where no renderer could be made.
import {GlRenderer} from './gl-renderer.js';

let renderer = null;
let canvas = null;
let view = null; // the last view the page asked for
let xy = null; // the last positions, from the layout or from the page
let version = 0; // counts the changes of xy, which the renderer caches the link layer by
let wanted = false; // whether the view or the positions changed since the last frame
let scheduled = false;
let frames = 0;

function takeView(f) {
  const {xy: given, ...rest} = f;
  if (given) {
    xy = given;
    version++;
  }
  view = rest;
}

// The frame of the last view at the last positions, the held node where the pointer holds it.
function frameNow() {
  const drag = view.drag;
  const held = (at, v) => xy[at] === Math.fround(v);
  if (drag && !(held(2 * drag.i, drag.x) && held(2 * drag.i + 1, drag.y))) {
    xy[2 * drag.i] = drag.x;
    xy[2 * drag.i + 1] = drag.y;
    version++;
  }
  return {...view, xy, xyVersion: version};
}

function draw() {
  scheduled = false;
  if (!wanted || !view || !xy || !renderer) return;
  wanted = false;
  const f = frameNow();
  const width = Math.max(1, Math.round(f.width * f.dpr));
  const height = Math.max(1, Math.round(f.height * f.dpr));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const drawn = renderer.draw(f);
  frames++;
  self.postMessage({type: 'drawn', frames, drawn});
}

function schedule() {
  wanted = true;
  if (scheduled) return;
  scheduled = true;
  if (typeof self.requestAnimationFrame === 'function') self.requestAnimationFrame(draw);
  else setTimeout(draw, 0);
}

function failed(error) {
  renderer = null;
  self.postMessage({type: 'failed', reason: String((error && error.message) || error)});
}

self.onmessage = (e) => {
  const msg = e.data;
  try {
    if (msg.type === 'start') {
      canvas = msg.canvas;
      renderer = new GlRenderer(canvas);
      renderer.prepare(msg.net, msg.style);
      if (msg.positions) {
        msg.positions.onmessage = (p) => {
          if (p.data.type !== 'positions' || !renderer) return;
          xy = p.data.xy;
          version++;
          // A fitted view comes for these positions: drawn in the last one they would jump.
          if (!view || view.fittedTo === null) schedule();
        };
      }
    } else if (!renderer) {
      return;
    } else if (msg.type === 'hidden') {
      renderer.setHidden(msg.mask);
    } else if (msg.type === 'sizes') {
      renderer.setSizes(msg.factors);
    } else if (msg.type === 'colours') {
      renderer.net.nodeRGBA = msg.nodeRGBA;
      renderer.setColours(renderer.net);
    } else if (msg.type === 'emphasis') {
      renderer.setEmphasis(msg.nodes, msg.level);
    } else if (msg.type === 'lit') {
      renderer.setLit(msg.links);
    } else if (msg.type === 'frame') {
      takeView(msg.f);
      schedule();
    } else if (msg.type === 'pixel') {
      takeView(msg.f);
      renderer.draw(frameNow());
      self.postMessage({type: 'pixel', id: msg.id, rgba: renderer.pixel(msg.px, msg.py)});
    }
  } catch (error) {
    failed(error);
  }
};
