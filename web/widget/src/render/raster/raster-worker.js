// A drawing worker of the rasterizer: it draws the bands of frames it is asked for
// (./frame-band.js), or its share of a frame split by lines (./frame-split.js), and hands their
// pixels back. It hears:
//   {type: 'start', scene}                   the network's tables and link groups
//   {type: 'hidden', mask} {type: 'sizes', factors} {type: 'emphasis', nodes, level}
//   {type: 'lit', links} {type: 'colours', nodeRGBA}
//   {type: 'peers', me, ports}               its number among the workers, and a port to each
//                                            other one (null at its own place)
//   {type: 'band', id, f, xy, width, top, rows, buffer}   a band of frame f to draw (buffer: one
//                                            to draw into, at least of the band's size, or null)
//   {type: 'split', id, f, xy, width, height, bands, reuse, buffer}   frame f split by lines:
//                                            its share of the links counted, and band `me` of
//                                            bands drawn (where it has one) once every other
//                                            worker's counts of its rows have come; with reuse,
//                                            the links are those of the last frame
//   {type: 'abandon', id}                    split frame id is no longer wanted: answered
//                                            {type: 'band', id, abandoned: true, buffer}
// and answers {type: 'band', id, top, rows, buffer, ms, phases} with the band's straight RGBA
// pixels (the buffer handed over; rows 0 where it has none), the milliseconds it took and, for
// a split frame, those of its phases: {count, wait, band (of which blend: blending the
// counts), counting: 'webassembly' or 'javascript', whichever counted its share}.
import countLinesModule from 'quenvale:count-lines';

import {makeBand, unpremultiply} from './band.js';
import {wasmCounter} from './count-wasm.js';
import {drawFrameBand} from './frame-band.js';
import {
  bandCounts,
  blendShares,
  countShare,
  handedCounts,
  ownCounts,
  shareOf,
  splitLayer,
} from './frame-split.js';

let scene = null;
const counter = wasmCounter(countLinesModule);
let me = 0;
let peers = [];
// The split frames begun, by id: the frame, and the counts of its band's rows from each share.
const splits = new Map();

// A band's pixels, in the buffer handed over where the band fits; else in one a quarter
// larger, as bands change their rows from frame to frame.
function bandOf(buffer, width, top, rows) {
  const bytes = 4 * width * rows;
  const data =
    buffer && buffer.byteLength >= bytes
      ? new Uint8ClampedArray(buffer, 0, bytes)
      : new Uint8ClampedArray(new ArrayBuffer(Math.ceil(bytes * 1.25)), 0, bytes);
  return makeBand(width, top, rows, data);
}

function answer(id, band, buffer, ms, phases) {
  const out = band ? band.data.buffer : buffer;
  const msg = {type: 'band', id, top: band ? band.top : 0, rows: band ? band.rows : 0};
  Object.assign(msg, {buffer: out, ms, phases});
  self.postMessage(msg, out ? [out] : []);
}

function splitOf(id) {
  let s = splits.get(id);
  if (s === undefined) splits.set(id, (s = {frame: null, sources: [], heard: 0}));
  return s;
}

// A share is counted a picture at a time, and a worker that has counted this long lets the
// messages waiting for it in, so that a frame given up (the frame at rest of millions of links,
// while a pointer moves) stops within about this long.
const PIECE_MS = 30;
let abandoned = 0; // the frames up to this one are given up
const nudge = new MessageChannel();
const yielded = () =>
  new Promise((resolve) => {
    nudge.port2.onmessage = () => resolve(undefined);
    nudge.port1.postMessage(null);
  });

// Counts this worker's share of the frame's links and hands each other band's rows of them to
// its worker.
async function beginSplit(msg) {
  const started = performance.now();
  const s = splitOf(msg.id);
  s.frame = msg;
  s.scene = scene; // a network prepared anew meanwhile is drawn in the frames after
  s.started = started;
  const {f, xy, width, height, bands} = msg;
  s.layer = msg.reuse ? null : splitLayer(s.scene, f, width, height);
  if (s.layer !== null) {
    const runs = shareOf(s.layer.groups, me, msg.workers);
    const groups = runs.map((r) => r.group);
    let pictures = countShare(s.scene, f, xy, s.layer, runs, counter, 0, Math.min(1, runs.length));
    let since = performance.now();
    for (let p = 1; p < runs.length; p++) {
      if (performance.now() - since > PIECE_MS) {
        await yielded();
        if (abandoned >= msg.id) return giveUp(msg.id, s);
        since = performance.now();
      }
      pictures = countShare(s.scene, f, xy, s.layer, runs, counter, p, p + 1);
    }
    bands.forEach((band, b) => {
      if (b === me) {
        s.sources[me] = ownCounts(pictures, groups, s.layer, band);
        return;
      }
      const data = bandCounts(pictures, runs, s.layer, band);
      peers[b].postMessage({type: 'counts', id: msg.id, from: me, groups, data}, [data.buffer]);
    });
  }
  s.counted = performance.now();
  finishSplit(msg.id, s);
}

// A frame given up: its buffer goes back, with no pixels.
function giveUp(id, s) {
  splits.delete(id);
  const buffer = s.frame.buffer;
  self.postMessage({type: 'band', id, abandoned: true, buffer}, buffer ? [buffer] : []);
}

function heardCounts(msg) {
  if (msg.id <= abandoned) return;
  const s = splitOf(msg.id);
  s.sources[msg.from] = msg;
  s.heard++;
  if (s.frame !== null) finishSplit(msg.id, s);
}

// Draws the band once every share's counts of its rows are here.
function finishSplit(id, s) {
  const {f, xy, width, bands, workers, buffer} = s.frame;
  const band = bands[me];
  if (s.counted === undefined) return; // its own share is still being counted
  if (band !== undefined && s.layer !== null && s.heard < workers - 1) return;
  splits.delete(id);
  for (const old of splits.keys()) if (old < id) splits.delete(old);
  const heard = performance.now();
  let out = null;
  if (band !== undefined) {
    out = bandOf(buffer, width, band.top, band.rows);
    let counted = null;
    if (s.layer !== null) {
      const sources = s.sources.map((c, w) =>
        w === me ? c : handedCounts(c.data, c.groups, s.layer, band),
      );
      counted = (layer) => {
        const t = performance.now();
        blendShares(layer.words, s.layer.groups, sources, counter);
        s.blendMs = performance.now() - t;
      };
    }
    drawFrameBand(s.scene, f, xy, out, counted);
    unpremultiply(out);
  }
  const done = performance.now();
  const phases = {count: s.counted - s.started, wait: heard - s.counted, band: done - heard};
  phases.blend = s.blendMs ?? 0;
  phases.counting = counter && !counter.failed ? 'webassembly' : 'javascript';
  answer(id, out, out ? null : buffer, done - s.started, phases);
}

self.onmessage = (e) => {
  const msg = e.data;
  if (msg.type === 'peers') {
    me = msg.me;
    peers = msg.ports;
    for (const port of peers) if (port) port.onmessage = (event) => heardCounts(event.data);
  } else if (msg.type === 'start') {
    scene = {...msg.scene, hidden: null, sizes: null, lit: [], version: 0};
    scene.emphasis = new Uint8Array(scene.n);
  } else if (!scene) {
    return;
  } else if (msg.type === 'hidden') {
    scene.hidden = msg.mask;
    scene.version++;
  } else if (msg.type === 'sizes') {
    scene.sizes = msg.factors;
    scene.version++;
  } else if (msg.type === 'colours') {
    scene.nodeRGBA = msg.nodeRGBA;
    scene.version++;
  } else if (msg.type === 'emphasis') {
    for (const i of msg.nodes) scene.emphasis[i] = msg.level;
  } else if (msg.type === 'lit') {
    scene.lit = msg.links;
  } else if (msg.type === 'split') {
    beginSplit(msg);
  } else if (msg.type === 'abandon') {
    abandoned = Math.max(abandoned, msg.id);
    // A share counted and waiting for the others' counts gives up at once; one still counting,
    // at its next piece.
    const s = splits.get(msg.id);
    if (s?.counted !== undefined) giveUp(msg.id, s);
  } else if (msg.type === 'band') {
    const band = bandOf(msg.buffer, msg.width, msg.top, msg.rows);
    const started = performance.now();
    drawFrameBand(scene, msg.f, msg.xy, band);
    unpremultiply(band);
    answer(msg.id, band, null, performance.now() - started, null);
  }
};
