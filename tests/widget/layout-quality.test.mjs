// The settled layout against d3-force's own simulation with the same forces, options and
// starting places, on networks of known communities. Two measures, both blind to scale:
//   stretch  the mean length of a link over the mean distance between two nodes (lower: links
//            are short for the size of the picture)
//   purity   the share of each node's ten nearest nodes that are of its own community, averaged
//            over the nodes (higher: communities are kept apart)
// Ours must be within 10 % of d3-force's on each.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {forceCenter, forceLink, forceManyBody, forceSimulation} from 'd3';

import {adjacency} from '../../web/widget/src/data/adjacency.js';
import {initialPositions} from '../../web/widget/src/data/initial-positions.js';
import {createLayoutEngine} from '../../web/widget/src/layout/engine.js';
import {communities, fakeClock} from './fake-clock.mjs';

const CHARGE = -30;
const DISTANCE = 50;
const NEAREST = 10;

function ourLayout(net, xy) {
  const clock = fakeClock();
  let last = null;
  const receive = createLayoutEngine((msg) => (last = msg), clock);
  receive({
    type: 'start',
    n: net.n,
    xy,
    source: net.source,
    target: net.target,
    charge: CHARGE,
    distance: DISTANCE,
  });
  clock.runAll();
  assert.equal(last.state, 'settled');
  return last.xy;
}

function d3Layout(net, xy) {
  const nodes = Array.from({length: net.n}, (_, i) => ({x: xy[2 * i], y: xy[2 * i + 1]}));
  const links = Array.from(net.source, (s, k) => ({source: s, target: net.target[k]}));
  const simulation = forceSimulation(nodes)
    .force('link', forceLink(links).distance(DISTANCE))
    .force('charge', forceManyBody().strength(CHARGE))
    .force('center', forceCenter())
    .stop();
  while (simulation.alpha() >= simulation.alphaMin()) simulation.tick();
  const out = new Float64Array(2 * net.n);
  nodes.forEach((d, i) => {
    out[2 * i] = d.x;
    out[2 * i + 1] = d.y;
  });
  return out;
}

function measures(net, xy) {
  const n = net.n;
  const dist = (i, j) => Math.hypot(xy[2 * i] - xy[2 * j], xy[2 * i + 1] - xy[2 * j + 1]);
  let linkSum = 0;
  for (let k = 0; k < net.source.length; k++) linkSum += dist(net.source[k], net.target[k]);
  let pairSum = 0;
  let purity = 0;
  const row = new Float64Array(n);
  const index = new Int32Array(n);
  for (let i = 0; i < n; i++) {
    for (let j = 0; j < n; j++) {
      row[j] = j === i ? Infinity : dist(i, j);
      index[j] = j;
      if (j > i) pairSum += row[j];
    }
    const nearest = Array.from(index)
      .sort((a, b) => row[a] - row[b])
      .slice(0, NEAREST);
    purity += nearest.filter((j) => net.group[j] === net.group[i]).length / NEAREST;
  }
  return {
    stretch: linkSum / net.source.length / (pairSum / ((n * (n - 1)) / 2)),
    purity: purity / n,
  };
}

const networks = [
  ['500 nodes in 10 communities', {groups: 10, size: 50, inside: 4, across: 0.2}],
  [
    '1000 nodes in 40 communities, many links across',
    {groups: 40, size: 25, inside: 3, across: 0.6},
  ],
  ['2000 nodes in 20 communities', {groups: 20, size: 100, inside: 5, across: 0.3}],
];

describe('layout quality', () => {
  for (const [what, shape] of networks) {
    test(what, (t) => {
      const net = communities(shape);
      Object.assign(net, adjacency(net.n, net.source, net.target));
      const start = initialPositions(net);
      const ours = measures(net, ourLayout(net, start));
      const theirs = measures(net, d3Layout(net, start));
      t.diagnostic(`ours: stretch ${ours.stretch.toFixed(4)}, purity ${ours.purity.toFixed(4)}`);
      t.diagnostic(
        `d3-force: stretch ${theirs.stretch.toFixed(4)}, purity ${theirs.purity.toFixed(4)}`,
      );
      assert.ok(
        ours.stretch <= theirs.stretch * 1.1,
        `stretch ${ours.stretch} vs ${theirs.stretch}`,
      );
      assert.ok(ours.purity >= theirs.purity * 0.9, `purity ${ours.purity} vs ${theirs.purity}`);
    });
  }
});
