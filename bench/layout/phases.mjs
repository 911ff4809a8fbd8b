// Layout phases in Node, on one thread: where the time of a layout step goes, part by part, on
// the benchmarks' networks (../page/network.mjs) laid out for a few steps first.
//
//   node bench/layout/phases.mjs [NODES...]        (default 100000)
//
// Prints, for each size, the median over a few runs of: building the quadtree (warm: its arrays
// kept), and apart its two parts, the sort the engine does once a step and the cells each helper
// makes over the sorted run; the many-body force on every node, the link force on every node,
// and copying the four arrays of positions a helper is sent; with the load average.
import os from 'node:os';

import {createLayoutEngine} from '../../web/widget/src/layout/engine.js';
import {linkCorrections} from '../../web/widget/src/layout/link.js';
import {forceManyBody} from '../../web/widget/src/layout/many-body.js';
import {forceLink} from '../../web/widget/src/layout/link.js';
import {seededRandom} from '../../web/widget/src/layout/random.js';
import {fakeClock} from '../../tests/widget/fake-clock.mjs';
import {benchNetwork} from './network.mjs';

const WARM_STEPS = 10;
const RUNS = 7;

// The positions after `steps` steps of the engine alone.
function laidOut(net, steps) {
  const clock = fakeClock();
  let last = null;
  const receive = createLayoutEngine((msg) => (last = msg), clock);
  receive({type: 'start', ...net, charge: -30, distance: 30, pauseAt: steps});
  clock.runAll();
  return last.xy;
}

const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
function time(f) {
  const spent = [];
  for (let r = 0; r < RUNS; r++) {
    const began = performance.now();
    f();
    spent.push(performance.now() - began);
  }
  return median(spent);
}

const sizes = process.argv.slice(2).map(Number);
for (const n of sizes.length ? sizes : [100000]) {
  const net = benchNetwork(n);
  const xy = laidOut(net, WARM_STEPS);
  const x = new Float64Array(n);
  const y = new Float64Array(n);
  for (let i = 0; i < n; i++) {
    x[i] = xy[2 * i];
    y[i] = xy[2 * i + 1];
  }
  const vx = new Float64Array(n);
  const vy = new Float64Array(n);
  const random = seededRandom(1);
  const state = {n, x, y, vx, vy};
  const manyBody = forceManyBody().initialize(state, random);
  const link = forceLink(net.source, net.target).initialize(state, random);
  const build = time(() => manyBody.build());
  // With helpers, the engine sorts the points once and each helper makes the cells over them.
  const sorter = forceManyBody().initialize({n}).tree();
  const sort = time(() => sorter.sort(x, y, n));
  const side = sorter.sort(x, y, n);
  const cells = time(() => manyBody.buildSorted(sorter, side));
  const all = time(() => manyBody.addTo(vx, vy, 0.5, 0, n));
  const ox = new Float64Array(n);
  const oy = new Float64Array(n);
  const links = time(() => linkCorrections(link.tables(), x, y, 30, 0.5, ox, oy, random));
  const buffer = new Float64Array(4 * n);
  const copy = time(() => {
    buffer.set(x, 0);
    buffer.set(y, n);
    buffer.set(vx, 2 * n);
    buffer.set(vy, 3 * n);
  });
  console.log(
    `${String(n).padStart(8)} nodes: quadtree ${build.toFixed(1)} ms (sort ${sort.toFixed(1)}, ` +
      `cells over a sorted run ${cells.toFixed(1)}), many-body ${all.toFixed(1)} ms, ` +
      `links ${links.toFixed(1)} ms, copy of 4 arrays ${copy.toFixed(2)} ms` +
      `   load ${os.loadavg()[0].toFixed(1)}`,
  );
}
