// A frame split by its lines rather than by its rows. Every worker takes an equal share of the
// thin links the frame counts (./frame-band.js countedGroups, in their order), sets each line up
// once and counts it into pictures of its own, 16-bit counts a pixel of the whole link layer, a
// picture for each run of its share within one group. Each worker then owns a band of rows:
// it sums the counts of those rows from every worker's pictures and blends every group, in
// order, in one pass over the band, then draws the rest of the band (wide links, arrows, the lit
// links, the nodes) as a band of its own. No band waits on the dense middle of a network: the
// shares are equal by construction, and the bands' own work is about even over the rows.
//
// A pixel holds the same bytes as in a frame drawn in bands: the lines of a group are blended
// at a pixel as many times as they cross it, in any order, and the groups in theirs.
import {blended} from './band.js';
import {
  countLines,
  countedGroups,
  endsOf,
  layerRow,
  layerWidth,
  linkEnds,
  tableOf,
  toScreen,
} from './frame-band.js';

// Lines a picture counts at most: a line crosses a pixel once, so no count passes 16 bits.
export const PICTURE_LINES = 65535;

// The link layer of a picture width x height device pixels at the links' resolution res.
export function layerOf(width, height, res) {
  return {res, width: layerWidth(width, res), height: layerRow(height - 1, res) + 1};
}

// The frame's link layer as the split counts it: its groups ({start, count, colour}, in order)
// and its geometry; null where the frame's thin links are not counted by group.
export function splitLayer(scene, f, width, height) {
  const res = f.resolution || 1;
  const lf = res === 1 ? f : {...f, dpr: f.dpr * res};
  const groups = countedGroups(scene, lf, f.dpr);
  return groups === null ? null : {groups, ...layerOf(width, height, res)};
}

// Bands of whole layer rows out of bands of device rows ([{top, rows}], top to bottom): each
// band's first row moved up to the first device row of its layer row, so that no layer row is
// drawn in two bands; bands left empty dropped. Returns [{top, rows, layerTop, layerRows}].
export function splitBands(bands, height, res) {
  const tops = [];
  for (const {top} of bands) {
    const l = layerRow(top, res);
    let y = top;
    while (y > 0 && layerRow(y - 1, res) >= l) y--;
    if (tops.length === 0 || y > tops[tops.length - 1]) tops.push(y);
  }
  tops[0] = 0;
  const lastLayer = layerRow(height - 1, res) + 1;
  return tops.map((top, b) => {
    const bottom = b + 1 < tops.length ? tops[b + 1] : height;
    const layerTop = layerRow(top, res);
    const layerBottom = b + 1 < tops.length ? layerRow(bottom, res) : lastLayer;
    return {top, rows: bottom - top, layerTop, layerRows: layerBottom - layerTop};
  });
}

// Worker w's share of the groups' links (of `workers`): runs {group, start, count} of at most
// `most` links each, one picture a run, in the groups' order.
export function shareOf(groups, w, workers, most = PICTURE_LINES) {
  let total = 0;
  for (const g of groups) total += g.count;
  const from = Math.floor((w * total) / workers);
  const to = Math.floor(((w + 1) * total) / workers);
  const runs = [];
  let at = 0;
  groups.forEach((g, group) => {
    const lo = Math.max(from, at);
    const hi = Math.min(to, at + g.count);
    for (let s = lo; s < hi; s += most) {
      runs.push({group, start: g.start + s - at, count: Math.min(most, hi - s)});
    }
    at += g.count;
  });
  return runs;
}

// The pictures of a share, kept from frame to frame.
let pictureBuffer = null;
function picturesOf(length, fresh) {
  if (!pictureBuffer || pictureBuffer.length < length) pictureBuffer = new Uint16Array(length);
  const pictures = pictureBuffer.subarray(0, length);
  if (fresh) pictures.fill(0);
  return pictures;
}

let shareScreen = null;

// Counts the runs of a share (frame f at positions xy, layer as splitLayer makes it): a
// picture of layer.width x layer.height counts a run, one after the other. With counter
// (./count-wasm.js), in WebAssembly, in its memory, unless that cannot grow to hold them. With first and last, runs first to last - 1
// alone, into the pictures a call from 0 began (for a share counted in pieces).
export function countShare(
  scene,
  f,
  xy,
  layer,
  runs,
  counter = null,
  first = 0,
  last = runs.length,
) {
  const {width, height, res} = layer;
  const size = width * height;
  const lf = res === 1 ? f : {...f, dpr: f.dpr * res};
  // The places stay those of the first piece (the same positions and frame).
  if (first === 0) shareScreen = toScreen(xy, scene.n, lf, linkEnds(scene, f));
  const {x, y} = shareScreen;
  const ends = endsOf(scene);
  if (counter !== null && !counter.failed) {
    const counted = counter.count(ends, runs, x, y, scene.hidden, width, height, first, last);
    if (counted !== null) return counted;
  }
  const pictures = picturesOf(runs.length * size, first === 0);
  const whole = {width, top: 0, rows: height};
  for (let p = first; p < last; p++) {
    const r = runs[p];
    const counts = pictures.subarray(p * size, (p + 1) * size);
    countLines(ends, r.start, r.start + r.count, x, y, scene.hidden, counts, whole);
  }
  return pictures;
}

// The counts of a band's layer rows from a share's pictures, as one array (its own buffer, to
// be handed to the band's worker): the band's rows of each run's picture, one after the other.
export function bandCounts(pictures, runs, layer, band) {
  const size = layer.width * layer.height;
  const rows = layer.width * band.layerRows;
  const from = layer.width * band.layerTop;
  const out = new Uint16Array(runs.length * rows);
  for (let p = 0; p < runs.length; p++) {
    out.set(pictures.subarray(p * size + from, p * size + from + rows), p * rows);
  }
  return out;
}

// Where a band's counts come from: groups (a group a picture, in the share's order) and data,
// picture p's count of the band's first pixel at start + p * stride. A share's own pictures
// serve its band in place; another's come as bandCounts cut them.
export function ownCounts(pictures, groups, layer, band) {
  const stride = layer.width * layer.height;
  return {groups, data: pictures, start: layer.width * band.layerTop, stride};
}
export function handedCounts(data, groups, layer, band) {
  return {groups, data, start: 0, stride: layer.width * band.layerRows};
}

// Blends the counts of every share (sources, in the order of the shares) into the words of a
// band's layer rows (with counter, in WebAssembly, after a count of its own), group after group: the counts of a group summed over the pictures that
// hold it, then its colour (groups[g].colour) blended at each pixel as many times. (Group by
// group, each pass reads one group's counts in order and one blend table, twice as fast as
// visiting every group at each pixel, which jumps between 24 tables and pictures.)
let sumBuffer = null;
export function blendShares(words, groups, sources, counter = null) {
  const length = words.length;
  if (counter !== null && !counter.failed) {
    const held = new Set(sources.flatMap((s) => s.groups));
    const tables = groups.map((g, i) => (held.has(i) ? tableOf(g.colour) : null));
    if (counter.blend(words, groups, sources, tables)) return;
  }
  const byGroup = groups.map(() => []);
  for (const {groups: of, data, start, stride} of sources) {
    of.forEach((g, p) => {
      const from = start + p * stride;
      byGroup[g].push(data.subarray(from, from + length));
    });
  }
  if (!sumBuffer || sumBuffer.length < length) sumBuffer = new Uint32Array(length);
  const sum = sumBuffer.subarray(0, length);
  byGroup.forEach((pictures, g) => {
    if (pictures.length === 0) return;
    let counts = pictures[0];
    if (pictures.length > 1) {
      sum.set(counts);
      for (let q = 1; q < pictures.length; q++) {
        const more = pictures[q];
        for (let i = 0; i < length; i++) sum[i] += more[i];
      }
      counts = sum;
    }
    const table = tableOf(groups[g].colour);
    for (let i = 0; i < length; i++) {
      const n = counts[i];
      if (n !== 0) words[i] = blended(table, words[i], n);
    }
  });
}
