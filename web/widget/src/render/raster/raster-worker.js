// A drawing worker of the rasterizer: it draws the bands of frames it is asked for
// (./frame-band.js) and hands their pixels back. It hears:
//   {type: 'start', scene}                   the network's tables and link groups
//   {type: 'hidden', mask} {type: 'sizes', factors} {type: 'emphasis', nodes, level}
//   {type: 'lit', links} {type: 'colours', nodeRGBA}
//   {type: 'band', id, f, xy, width, top, rows, buffer}   a band of frame f to draw (buffer: one
//                                            to draw into, at least of the band's size, or null)
// and answers {type: 'band', id, top, rows, buffer, ms} with the band's straight RGBA pixels (the
// buffer handed over) and the milliseconds it took to draw them.
import {makeBand, unpremultiply} from './band.js';
import {drawFrameBand} from './frame-band.js';

let scene = null;

self.onmessage = (e) => {
  const msg = e.data;
  if (msg.type === 'start') {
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
  } else if (msg.type === 'band') {
    const bytes = 4 * msg.width * msg.rows;
    // The buffer handed over, if the band fits; else one a quarter larger, as bands of equal
    // work change their rows from frame to frame.
    const data =
      msg.buffer && msg.buffer.byteLength >= bytes
        ? new Uint8ClampedArray(msg.buffer, 0, bytes)
        : new Uint8ClampedArray(new ArrayBuffer(Math.ceil(bytes * 1.25)), 0, bytes);
    const band = makeBand(msg.width, msg.top, msg.rows, data);
    const started = performance.now();
    drawFrameBand(scene, msg.f, msg.xy, band);
    unpremultiply(band);
    const ms = performance.now() - started;
    self.postMessage(
      {type: 'band', id: msg.id, top: msg.top, rows: msg.rows, buffer: data.buffer, ms},
      [data.buffer],
    );
  }
};
