// The page's side of the rasterizer: a renderer with the methods of GlRenderer that draws each
// frame with its workers (./raster-worker.js), split by lines (./frame-split.js: each worker
// counts an equal share of the links, then draws a band of rows from every worker's counts of
// them), or, for networks of too many colours and widths to count by group, in bands of about
// equal work (./bands.js), a band a worker; it puts the bands into its canvas's 2D context once
// all have come back. One frame is drawn at a time: frames asked for
// meanwhile are not queued, the next one drawn is the last asked for, and a frame the same as
// the last one sent is not drawn again (at the positions and the view it shows, with nothing
// lit, hidden or sized since), so that the workers leave the cores to the layout between its
// steps. Every frame draws every link at the frame's resolution, but for moving frames of the
// largest networks, which draw the frame's sample (./choice.js).
//
// The layout worker also sends its positions here itself, over `layoutPort` (one end of a
// channel whose other end this renderer holds): where the page's animation frames are held back
// (a busy page's thread) and the view asks for no frame, the last view is drawn at the layout's
// positions as they come, so that the layout's steps are still seen.
import {bucketsOf} from '../link-buckets.js';
import {MAX_LINE_BUCKETS, arrowsShown} from '../sizes.js';
import {movesWithSample} from './choice.js';
import {bandsByWeight, corrected, learnCorrections, rowWeights} from './bands.js';
import {splitBands} from './frame-split.js';

// The view asks for frames each animation frame while anything moves; positions that come
// this long after it last asked are drawn without it.
export const HELD_MS = 100;
// Moving frames aim at 30 a second, at no less than this resolution of their links.
const MOVING_FRAME_MS = 1000 / 30;
export const LEAST_RESOLUTION = 0.25;

// The network's tables the workers read.
function sceneOf(net) {
  const {n, m, source, target, width, nodeRGBA, linkRGBA, linkPalette, directed} = net;
  const grouped = bucketsOf(net);
  const palette = linkPalette.map((c) => ({rgba: Array.from(c.rgba)}));
  return {n, m, source, target, width, nodeRGBA, linkRGBA, linkPalette: palette, grouped, directed};
}

/** @typedef {import('../../contracts.js').Renderer} Renderer */

/** @implements {Renderer} */
export class RasterRenderer {
  // Throws where no worker can be started.
  constructor(canvas, workerSource, workers, onFail) {
    if (typeof Worker !== 'function') throw new Error('this browser has no workers');
    this.canvas = canvas;
    this.kind = 'raster';
    this.remote = true; // the frames drawn are counted here, as they come back
    this.framesDrawn = 0;
    this.failed = false;
    this.sent = 0; // the number of the last frame sent
    this.inFlight = null; // {id, bands, left} of the frame the workers draw
    this.pending = null;
    this.buffers = []; // each band's buffer, handed back and forth
    this.pixelWaits = [];
    this.asked = null; // the last frame the view asked for, and when
    this.askedAt = 0;
    this.sceneChanges = 0; // counts what the view lit, hid or sized
    this.lastKey = null; // what the last frame sent showed
    this.linkChanges = 0; // counts what the view hid or sized, which changes the links drawn
    this.lastLinks = null; // {key, bands} of the last split frame's links
    if (typeof MessageChannel === 'function') {
      const channel = new MessageChannel();
      this.layoutPort = channel.port1;
      this.fromLayout = channel.port2;
      this.fromLayout.onmessage = (e) => this.heardLayout(e.data);
    }
    const url = URL.createObjectURL(new Blob([workerSource], {type: 'text/javascript'}));
    try {
      this.workers = Array.from({length: workers}, () => new Worker(url));
    } finally {
      URL.revokeObjectURL(url);
    }
    // Only once the workers run: a canvas with a 2D context can no longer give WebGL.
    this.ctx = canvas.getContext('2d');
    const fail = (reason) => {
      if (this.failed) return;
      this.failed = true;
      this.dispose();
      onFail(reason);
    };
    this.connectWorkers();
    this.workers.forEach((w, b) => {
      w.onmessage = (e) => this.heard(b, e.data);
      w.onerror = (e) => {
        e.preventDefault?.();
        fail('a drawing worker failed: ' + (e.message || 'error'));
      };
    });
  }

  // A channel between each two workers, over which a frame split by lines hands each band's
  // counts to its worker.
  connectWorkers() {
    const ports = this.workers.map(() => []);
    for (let a = 0; a < this.workers.length; a++) {
      ports[a][a] = null;
      for (let b = a + 1; b < this.workers.length; b++) {
        const channel = new MessageChannel();
        ports[a][b] = channel.port1;
        ports[b][a] = channel.port2;
      }
    }
    this.workers.forEach((w, me) => {
      w.postMessage({type: 'peers', me, ports: ports[me]}, ports[me].filter(Boolean));
    });
  }

  prepare(net, style) {
    this.net = net;
    this.grouped = bucketsOf(net);
    this.splitByLines = this.grouped.kinds <= MAX_LINE_BUCKETS;
    this.lastLinks = null;
    this.sampled = movesWithSample(net.n + net.m);
    this.lastKey = null;
    this.arrows = Boolean(style.arrows);
    this.broadcast({type: 'start', scene: {...sceneOf(net), arrows: Boolean(style.arrows)}});
  }

  broadcast(msg) {
    for (const w of this.workers) w.postMessage(msg);
  }

  setHidden(mask) {
    this.sceneChanges++;
    this.linkChanges++;
    this.broadcast({type: 'hidden', mask});
  }

  setSizes(factors) {
    this.sceneChanges++;
    this.linkChanges++;
    this.broadcast({type: 'sizes', factors});
  }

  setColours(net) {
    this.sceneChanges++;
    this.broadcast({type: 'colours', nodeRGBA: net.nodeRGBA});
  }

  setEmphasis(nodes, level) {
    this.sceneChanges++;
    this.broadcast({type: 'emphasis', nodes: Array.from(nodes), level});
  }

  setLit(links) {
    this.sceneChanges++;
    this.broadcast({type: 'lit', links: Array.from(links)});
  }

  draw(asked) {
    const f = {...asked, resolution: this.movingResolution(asked.resolution)};
    this.asked = f;
    this.askedAt = performance.now();
    const sample = this.sampled && Boolean(f.sample);
    const key = frameKey(f, sample, this.sceneChanges);
    // A frame asked for after one still to be drawn replaces it, whatever it shows.
    if (key === null || key !== this.lastKey || this.pending) {
      this.pending = f;
      if (!this.inFlight) this.send();
      else this.abandonHeavy();
    }
    const {n, m} = this.net;
    const links = sample ? this.grouped.parts[0].end : m;
    const arrows = this.arrows && arrowsShown(f, m);
    return {nodes: n, links, arrows: arrows ? links : 0, resolution: f.resolution};
  }

  // A frame at rest of every link of a network of millions takes the workers a second or more:
  // one asked for meanwhile (a pointer that moves) does not wait for it. The workers give it up,
  // and frames at rest are drawn with the moving frames' sample first, then whole, until one is
  // drawn whole.
  abandonHeavy() {
    const frame = this.inFlight;
    if (!frame.heavy || frame.abandoning) return;
    frame.abandoning = true;
    this.broadcast({type: 'abandon', id: frame.id});
  }

  // The links' resolution of a frame the view asks for at `asked`: that of a moving frame (below
  // 1) as the moving frames' cost allows, at most the one asked for.
  movingResolution(asked = 1) {
    if (!(asked < 1)) return asked;
    return Math.min(asked, this.learntResolution ?? asked);
  }

  // A moving frame at resolution res took ms from sending to showing: the next ones are drawn
  // at the resolution that makes them take MOVING_FRAME_MS, as far as the pixels set the cost
  // (the lines' pixels go with the resolution, the blends with its square), by steps of at
  // most a quarter, so that the first steps of a layout, whose links are long, keep the rate
  // of the later ones.
  learnResolution(res, ms) {
    this.learntResolution = nextResolution(res, ms, this.learntResolution);
  }

  // Positions from the layout worker: drawn at the last view where the view has not asked for a
  // frame of late (else the view draws them in its own frame).
  heardLayout(msg) {
    if (msg.type !== 'positions' || !this.asked || this.failed) return;
    if (performance.now() - this.askedAt < HELD_MS) return;
    // No version: the links drawn are not kept for the view's own frames.
    this.pending = {...this.asked, xy: msg.xy, xyVersion: undefined};
    if (!this.inFlight) this.send();
  }

  // Sends the pending frame to the workers.
  send() {
    const f = this.pending;
    this.pending = null;
    const width = Math.max(1, Math.round(f.width * f.dpr));
    const height = Math.max(1, Math.round(f.height * f.dpr));
    const {k, tx, ty, dpr, hover, opacity, arrows, xyVersion} = f;
    const frame = {k, tx, ty, dpr, hover, opacity, arrows, xyVersion};
    frame.resolution = f.resolution;
    frame.sample = this.sampled && Boolean(f.sample);
    if (this.restless && this.sampled && !frame.sample && this.splitByLines) {
      frame.sample = true;
      this.pending = this.pending || f;
    }
    this.lastKey = frameKey(f, frame.sample, this.sceneChanges);
    const id = ++this.sent;
    this.inFlight = {
      id,
      width,
      height,
      resolution: f.resolution || 1,
      hover: f.hover,
      images: [],
      left: this.workers.length,
      sentAt: performance.now(),
    };
    if (this.splitByLines) this.sendSplit(f, frame, id, width, height);
    else this.sendBands(f, frame, id, width, height);
  }

  // Every worker a share of the links and a band of rows (bands cut by the nodes in their rows,
  // as the rest of a band's work is about even over the rows); the links of a frame that shows
  // the same ones as the last (what is lit alone differs) are not counted again.
  sendSplit(f, frame, id, width, height) {
    const res = f.resolution || 1;
    const key = linksKey(f, frame.sample, this.linkChanges);
    const reuse = key !== null && key === this.lastLinks?.key;
    let bands = reuse ? this.lastLinks.bands : null;
    if (bands === null) {
      this.weights = rowWeights(f.xy, this.net.n, f, height, this.weights);
      bands = splitBands(bandsByWeight(this.weights, this.workers.length), height, res);
    }
    this.lastLinks = {key, bands};
    this.inFlight.bands = bands;
    this.inFlight.heavy = this.sampled && !frame.sample && !reuse;
    const workers = this.workers.length;
    this.workers.forEach((w, b) => {
      const buffer = this.buffers[b] || null;
      this.buffers[b] = null;
      const msg = {type: 'split', id, f: frame, xy: f.xy, width, height, bands, reuse, workers};
      msg.buffer = buffer;
      w.postMessage(msg, buffer ? [buffer] : []);
    });
  }

  // A band each, of about equal work: the middle of a network is denser than its edges, and its
  // links more so than its nodes.
  sendBands(f, frame, id, width, height) {
    this.weights = rowWeights(f.xy, this.net.n, f, height, this.weights, this.net);
    if (this.corrections?.length !== height) this.corrections = new Float32Array(height).fill(1);
    this.cutBy = corrected(this.weights, this.corrections, this.cutBy);
    const bands = bandsByWeight(this.cutBy, this.workers.length);
    Object.assign(this.inFlight, {bands, weights: this.weights, left: bands.length});
    bands.forEach((band, b) => {
      // A band's buffer goes to its worker and back, to be drawn into again if it is large enough.
      const buffer = this.buffers[b] || null;
      this.buffers[b] = null;
      const msg = {type: 'band', id, f: frame, xy: f.xy, width, top: band.top, rows: band.rows};
      msg.buffer = buffer;
      this.workers[b].postMessage(msg, buffer ? [buffer] : []);
    });
  }

  heard(b, msg) {
    const frame = this.inFlight;
    if (msg.type !== 'band' || !frame || msg.id !== frame.id) return;
    frame.images[b] = msg;
    if (msg.abandoned) frame.abandoned = true;
    if (--frame.left > 0) return;
    if (frame.abandoned) {
      frame.images.forEach((band, i) => (this.buffers[i] = band.buffer));
      this.inFlight = null;
      this.restless = true;
      // Its links were not all drawn: the next frame draws them, and nothing is kept of them.
      this.lastKey = null;
      this.lastLinks = null;
      if (this.pending) this.send();
      return;
    }
    if (frame.heavy) this.restless = false;
    const canvas = this.canvas;
    if (canvas.width !== frame.width || canvas.height !== frame.height) {
      canvas.width = frame.width;
      canvas.height = frame.height;
    }
    frame.images.forEach((band, i) => {
      this.buffers[i] = band.buffer;
      if (band.rows === 0) return;
      const data = new Uint8ClampedArray(band.buffer, 0, 4 * frame.width * band.rows);
      this.ctx.putImageData(new ImageData(data, frame.width, band.rows), 0, band.top);
    });
    this.last = frame;
    // Moving frames teach the bands' cut what their rows cost (a frame at rest may reuse its
    // links and cost only its nodes).
    if (!this.splitByLines && frame.resolution < 1 && this.corrections?.length === frame.height) {
      const ms = frame.images.map((i) => i.ms);
      learnCorrections(this.corrections, frame.bands, ms, frame.weights);
    }
    // What the last frame cost: the slowest band's drawing and the mean band's, and from sending
    // to showing it.
    this.frameCost = {
      bandMs: Math.max(...frame.images.map((i) => i.ms)),
      meanBandMs: frame.images.reduce((sum, i) => sum + i.ms, 0) / frame.images.length,
      frameMs: performance.now() - frame.sentAt,
      // A split frame's phases, each worker's: counting its share, waiting for the others'
      // counts, drawing its band.
      phases: frame.images[0].phases ? frame.images.map((i) => i.phases) : null,
      // What counted a split frame's lines: 'webassembly', or 'javascript' where the browser
      // has no WebAssembly with 128-bit SIMD.
      counting: frame.images[0].phases?.counting ?? null,
      hover: frame.hover, // the node the frame shows hovered, or -1
    };
    this.framesDrawn++;
    if (frame.resolution < 1) this.learnResolution(frame.resolution, this.frameCost.frameMs);
    this.inFlight = null;
    this.pixelWaits = this.pixelWaits.filter((wait) => wait(frame) === false);
    if (this.pending) this.send();
  }

  // The colour (premultiplied, as WebGL reads it) of a device pixel of a frame drawn after the
  // last one asked for (or of the last one drawn, where that was the same): a Promise.
  pixel(px, py) {
    const after = this.sent + (this.pending ? 1 : 0);
    return new Promise((resolve) => {
      const wait = (frame) => {
        if (frame.id < after) return false;
        const band = frame.images.find((i) => i.rows > 0 && py >= i.top && py < i.top + i.rows);
        const d = new Uint8ClampedArray(this.buffers[frame.images.indexOf(band)]);
        const at = 4 * ((py - band.top) * frame.width + px);
        const a = d[at + 3];
        resolve(
          [d[at] * (a / 255), d[at + 1] * (a / 255), d[at + 2] * (a / 255), a].map(Math.round),
        );
        return true;
      };
      if (this.inFlight || !this.last || wait(this.last) === false) this.pixelWaits.push(wait);
    });
  }

  finish() {}

  frameDone() {
    return this.framesDrawn > 0;
  }

  dispose() {
    for (const w of this.workers) w.terminate();
    this.fromLayout?.close();
  }
}

// The moving frames' resolution after one at res took ms (see learnResolution); `was` where
// the time says nothing.
export function nextResolution(res, ms, was = res) {
  if (!(ms > 0)) return was;
  const change = Math.min(1.25, Math.max(0.8, Math.sqrt(MOVING_FRAME_MS / ms)));
  // In hundredths: the probe reports it, and frames a little apart draw the same.
  return Math.max(LEAST_RESOLUTION, Math.min(1, Math.round(res * change * 100) / 100));
}

// What a frame's links show, as a string (null where its positions have no version): two frames
// of one key draw the same links.
function linksKey(f, sample, linkChanges) {
  if (f.xyVersion === undefined) return null;
  const {xyVersion, k, tx, ty, dpr, width, height, arrows, resolution} = f;
  return [xyVersion, k, tx, ty, dpr, width, height, arrows, resolution, sample, linkChanges].join();
}

// What a frame shows, as a string (null where its positions have no version): two frames of one
// key make the same picture.
function frameKey(f, sample, sceneChanges) {
  if (f.xyVersion === undefined) return null;
  const {xyVersion, k, tx, ty, dpr, width, height, hover, opacity, arrows, resolution} = f;
  const shown = [xyVersion, k, tx, ty, dpr, width, height, hover, opacity, arrows, resolution];
  return [...shown, sample, sceneChanges].join();
}
