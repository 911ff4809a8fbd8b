// The drawing worker: the WebGL renderer on an OffscreenCanvas, off the page's thread, so that a
// frame the software renderer takes a second over never holds up the pointer. It hears:
//   {type: 'start', canvas, net, style}      the canvas handed over and the network to draw
//   {type: 'hidden', mask} {type: 'sizes', factors} {type: 'emphasis', nodes, level}
//   {type: 'lit', links}
//   {type: 'frame', f}                       a frame to draw (f as GlRenderer.draw takes it)
//   {type: 'pixel', id, px, py, f}           the colour of a device pixel of frame f
// and answers {type: 'drawn', frames, drawn} after each frame it drew, {type: 'pixel', id,
// rgba}, or {type: 'failed', reason} once, where no renderer could be made. Frames asked for
// while one is drawn are not queued: the next frame drawn is the last one asked for.
import {GlRenderer} from './gl-renderer.js';

let renderer = null;
let canvas = null;
let wanted = null;
let scheduled = false;
let frames = 0;

function draw() {
  scheduled = false;
  if (!wanted || !renderer) return;
  const f = wanted;
  wanted = null;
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
  if (scheduled) return;
  scheduled = true;
  if (typeof self.requestAnimationFrame === 'function') self.requestAnimationFrame(draw);
  else setTimeout(draw, 0);
}

self.onmessage = (e) => {
  const msg = e.data;
  try {
    if (msg.type === 'start') {
      canvas = msg.canvas;
      renderer = new GlRenderer(canvas);
      renderer.prepare(msg.net, msg.style);
    } else if (!renderer) {
      return;
    } else if (msg.type === 'hidden') {
      renderer.setHidden(msg.mask);
    } else if (msg.type === 'sizes') {
      renderer.setSizes(msg.factors);
    } else if (msg.type === 'emphasis') {
      renderer.setEmphasis(msg.nodes, msg.level);
    } else if (msg.type === 'lit') {
      renderer.setLit(msg.links);
    } else if (msg.type === 'frame') {
      wanted = msg.f;
      schedule();
    } else if (msg.type === 'pixel') {
      renderer.draw(msg.f);
      self.postMessage({type: 'pixel', id: msg.id, rgba: renderer.pixel(msg.px, msg.py)});
    }
  } catch (error) {
    renderer = null;
    self.postMessage({type: 'failed', reason: String((error && error.message) || error)});
  }
};
