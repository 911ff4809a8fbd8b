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

export function linkBuckets(net, sample) {
  const m = net.m;
  const colours = Math.max(1, net.linkPalette.length);
  const byKey = new Map();
  const kinds = [];
  const of = new Int32Array(m);
  const share = m > sample ? sample / m : 1;
  const rest = new Uint8Array(m);
  for (let k = 0; k < m; k++) {
    const step = widthStep(net.width[k]);
    const colour = net.linkColourIndex[k];
    const key = (step - 2 * NO_WIDTH) * colours + colour;
    let b = byKey.get(key);
    if (b === undefined) {
      byKey.set(key, (b = kinds.length));
      kinds.push({step, width: net.width[k], colour, seen: 0, phase: (b * 0.6180339887) % 1});
    }
    of[k] = b;
    const kind = kinds[b];
    const from = kind.seen++ * share + kind.phase;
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
