// The page's side of the drawing worker (./draw-worker.js): a renderer with the methods of
// GlRenderer whose canvas has been handed to the worker. What a frame draws is counted here, as
// the worker would count it; the worker says when it drew a frame. Reading a pixel back waits for
// the worker, so pixel() gives a Promise. onFail(reason) hears once that the worker could not
// draw (no WebGL 2 in workers, or the worker itself failed).
//
// The layout worker may send its positions to the drawing worker itself, over `layoutPort` (one
// end of a channel whose other end the drawing worker holds): a frame whose positions came so
// (f.xyDrawn) sends the view alone, and only where it changed, since the worker draws each
// step's positions as they come. A view fitted to the positions (f.fitted) is sent with each of
// them: the worker draws new positions only in the view fitted to them, never in the last one.
import {bucketsOf, partsDrawn} from './link-buckets.js';
import {arrowsShown} from './sizes.js';

// The network's tables the renderer reads; the rest stays on the page.
function drawnTables(net) {
  const {n, m, source, target, width, nodeRGBA, linkRGBA, linkColourIndex, linkPalette} = net;
  const directed = net.directed;
  return {n, m, source, target, width, nodeRGBA, linkRGBA, linkColourIndex, linkPalette, directed};
}

/** @typedef {import('../contracts.js').Renderer} Renderer */

/** @implements {Renderer} */
export class RemoteRenderer {
  // Throws where the canvas cannot be handed over or no worker can be started.
  constructor(canvas, workerSource, onFail) {
    if (typeof canvas.transferControlToOffscreen !== 'function' || typeof Worker !== 'function') {
      throw new Error('this browser cannot draw in a worker');
    }
    const url = URL.createObjectURL(new Blob([workerSource], {type: 'text/javascript'}));
    try {
      this.worker = new Worker(url);
    } finally {
      URL.revokeObjectURL(url);
    }
    this.canvas = canvas;
    this.kind = 'webgl';
    this.remote = true;
    this.framesDrawn = 0;
    this.drawn = null;
    this.pixels = new Map();
    this.nextPixel = 0;
    this.failed = false;
    this.inFlight = false; // a frame was sent that the worker has not drawn yet
    this.pending = null; // the frame to send once it has
    this.xySent = null; // the version of the positions last sent
    this.viewSent = null; // the view last sent, as text
    const fail = (reason) => {
      if (this.failed) return;
      this.failed = true;
      this.worker.terminate();
      onFail(reason);
    };
    this.worker.onmessage = (e) => {
      const msg = e.data;
      if (msg.type === 'drawn') {
        this.framesDrawn = msg.frames;
        this.drawn = msg.drawn;
        this.inFlight = false;
        if (this.pending) this.send(this.pending);
      } else if (msg.type === 'pixel') {
        this.pixels.get(msg.id)?.(msg.rgba);
        this.pixels.delete(msg.id);
      } else if (msg.type === 'failed') {
        fail('the drawing worker could not draw: ' + msg.reason);
      }
    };
    this.worker.onerror = (e) => {
      e.preventDefault?.();
      fail('the drawing worker failed: ' + (e.message || 'error'));
    };
  }

  prepare(net, style) {
    this.net = net;
    this.arrows = Boolean(style.arrows);
    this.grouped = bucketsOf(net);
    const offscreen = this.canvas.transferControlToOffscreen();
    const channel = new MessageChannel();
    this.layoutPort = channel.port1;
    this.worker.postMessage(
      {
        type: 'start',
        canvas: offscreen,
        net: drawnTables(net),
        style: {arrows: style.arrows},
        positions: channel.port2,
      },
      [offscreen, channel.port2],
    );
  }

  // What is drawn changes: the next frame is sent whatever its view.
  setHidden(mask) {
    this.worker.postMessage({type: 'hidden', mask});
    this.viewSent = null;
  }

  setSizes(factors) {
    this.worker.postMessage({type: 'sizes', factors});
    this.viewSent = null;
  }

  setColours(net) {
    this.worker.postMessage({type: 'colours', nodeRGBA: net.nodeRGBA});
    this.viewSent = null;
  }

  setEmphasis(nodes, level) {
    this.worker.postMessage({type: 'emphasis', nodes: Array.from(nodes), level});
    this.viewSent = null;
  }

  setLit(links) {
    this.worker.postMessage({type: 'lit', links});
    this.viewSent = null;
  }

  // Sends frame f to the worker, or keeps it until the worker has drawn the frame before, so
  // that frames never queue up there; returns what it will draw.
  draw(f) {
    this.latest = f;
    this.pending = f;
    if (!this.inFlight) this.send(f);
    const net = this.net;
    if (!net.n) return {nodes: 0, links: 0, arrows: 0};
    const parts = partsDrawn(this.grouped, f);
    const links = parts[parts.length - 1].end - parts[0].start;
    const arrows = this.arrows && arrowsShown(f, net.m);
    return {nodes: net.n, links, arrows: arrows ? links : 0};
  }

  send(f) {
    this.pending = null;
    const msg = this.message(f);
    const {xy, ...shown} = msg;
    const view = JSON.stringify(shown);
    if (!xy && view === this.viewSent) return;
    this.viewSent = view;
    this.inFlight = true;
    this.worker.postMessage({type: 'frame', f: msg});
  }

  // What the worker is sent of frame f: the view, and the positions (copied: the page keeps its
  // own) where they changed on the page since they were last sent.
  message(f) {
    const {xy, xyDrawn, xyVersion, hidden, fitted, ...view} = f;
    const msg = {...view, hidden: hidden !== null, fittedTo: fitted ? xyVersion : null};
    delete msg.obstacles; // the names' alone
    if (!xyDrawn && xyVersion !== this.xySent) {
      msg.xy = xy.slice();
      this.xySent = xyVersion;
    }
    return msg;
  }

  // The colour of a device pixel of the last frame asked for, drawn again for it.
  pixel(px, py) {
    const id = this.nextPixel++;
    const f = this.message(this.latest);
    this.viewSent = null;
    return new Promise((resolve) => {
      this.pixels.set(id, resolve);
      this.worker.postMessage({type: 'pixel', id, px, py, f});
    });
  }

  // The page never waits for the worker.
  finish() {}

  frameDone() {
    return this.framesDrawn > 0;
  }

  dispose() {
    this.worker.terminate();
  }
}
