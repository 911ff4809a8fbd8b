// Links grouped by colour and width, which both renderers draw one group at a time. Widths
// within 5% of each other share a group; groups come in order of width, so that the ones thin
// enough for lines come first. The links come in two parts, each a run of such groups: the
// sample that moving frames of a large network draw (every link, up to `sample` links), then the
// rest. The sample takes links evenly spaced within each group, each group from its own phase,
// so that groups of a few links are not all left out.
//
// Returns {parts: [{start, end, buckets: [{width, colour, start, count}]}] x 2, order}: order
// lists link numbers part by part and group by group; colour is an index of net.linkPalette.

import {movingLinks} from './budget.js';

const WIDTH_STEP = Math.log(1.05);
const NO_WIDTH = -1e6;

// The group of widths a width belongs to.
export function widthStep(w) {
  return w > 0 ? Math.round(Math.log(w) / WIDTH_STEP) : NO_WIDTH;
}

// The kind (an index of kinds) of each link: a link of the colour and the width of one seen
// before is found in a small hash table by the bits of its width, so that the logarithm and the
// map of kinds are met once for each pair (of the first TABLE_MOST pairs: past them, a network
// of widths all different gains nothing by it).
const TABLE_MOST = 4096;

function kindsOf(net, kinds) {
  const m = net.m;
  const colours = Math.max(1, net.linkPalette.length);
  const widthBits = new Uint32Array(net.width.buffer, net.width.byteOffset, m);
  const {width, linkColourIndex} = net;
  const byKey = new Map();
  let size = 64;
  let bits = new Uint32Array(size);
  let colourPlus1 = new Uint32Array(size); // 0 where the slot is free
  let kindAt = new Int32Array(size);
  let used = 0;
  const slotOf = (w, c) => {
    let h = (Math.imul(w, 0x9e3779b1) ^ Math.imul(c + 1, 0x85ebca6b)) & (size - 1);
    while (colourPlus1[h] !== 0 && (bits[h] !== w || colourPlus1[h] !== c + 1)) {
      h = (h + 1) & (size - 1);
    }
    return h;
  };
  const of = new Int32Array(m);
  for (let k = 0; k < m; k++) {
    const w = widthBits[k];
    const colour = linkColourIndex[k];
    let h = slotOf(w, colour);
    if (colourPlus1[h] === 0) {
      const step = widthStep(width[k]);
      const key = (step - 2 * NO_WIDTH) * colours + colour;
      let b = byKey.get(key);
      if (b === undefined) {
        byKey.set(key, (b = kinds.length));
        kinds.push({step, width: width[k], colour, phase: (b * 0.6180339887) % 1});
      }
      if (used === TABLE_MOST) {
        of[k] = b;
        continue;
      }
      if (2 * (used + 1) > size) {
        const old = {bits, colourPlus1, kindAt};
        size *= 2;
        bits = new Uint32Array(size);
        colourPlus1 = new Uint32Array(size);
        kindAt = new Int32Array(size);
        for (let o = 0; o < old.bits.length; o++) {
          if (old.colourPlus1[o] === 0) continue;
          const to = slotOf(old.bits[o], old.colourPlus1[o] - 1);
          bits[to] = old.bits[o];
          colourPlus1[to] = old.colourPlus1[o];
          kindAt[to] = old.kindAt[o];
        }
        h = slotOf(w, colour);
      }
      bits[h] = w;
      colourPlus1[h] = colour + 1;
      kindAt[h] = b;
      used++;
    }
    of[k] = kindAt[h];
  }
  return of;
}

export function linkBuckets(net, sample) {
  const m = net.m;
  const kinds = [];
  const of = kindsOf(net, kinds);
  const share = m > sample ? sample / m : 1;
  const rest = new Uint8Array(m);
  const seen = new Float64Array(kinds.length);
  const phase = Float64Array.from(kinds, (kind) => kind.phase);
  for (let k = 0; k < m; k++) {
    const b = of[k];
    const from = seen[b]++ * share + phase[b];
    rest[k] = Math.floor(from + share) > Math.floor(from) ? 0 : 1;
  }
  const rank = kinds.map((b, i) => i).sort((a, b) => kinds[a].step - kinds[b].step || a - b);
  const count = [new Int32Array(kinds.length), new Int32Array(kinds.length)];
  for (let k = 0; k < m; k++) count[rest[k]][of[k]]++;
  const place = [new Int32Array(kinds.length), new Int32Array(kinds.length)];
  let start = 0;
  const parts = [0, 1].map((p) => {
    const part = {start, buckets: []};
    for (const i of rank) {
      const c = count[p][i];
      const kind = kinds[i];
      place[p][i] = start;
      if (c) part.buckets.push({width: kind.width, colour: kind.colour, start, count: c});
      start += c;
    }
    part.end = start;
    return part;
  });
  const order = new Uint32Array(m);
  for (let k = 0; k < m; k++) order[place[rest[k]][of[k]]++] = k;
  return {kinds: kinds.length, parts, order};
}

// The buckets of net with the sample moving frames draw, made once for every renderer of it.
export function bucketsOf(net) {
  if (!net.buckets) net.buckets = linkBuckets(net, movingLinks(net.n));
  return net.buckets;
}

// The parts a frame draws: the sample alone while a large network moves, else both.
export function partsDrawn(buckets, f) {
  return f.sample ? buckets.parts.slice(0, 1) : buckets.parts;
}
