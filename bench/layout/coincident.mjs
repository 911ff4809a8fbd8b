// The many-body force over nodes all at one spot, as an address that pins every node to one
// point leaves them: steps in a few seconds, with the load average.
//
//   node bench/layout/coincident.mjs [NODES]        (default 20000)
import os from 'node:os';

import {forceManyBody} from '../../web/widget/src/layout/many-body.js';

const n = Number(process.argv[2] ?? 20000);
const x = new Float64Array(n);
const y = new Float64Array(n);
const state = {n, x, y, vx: new Float64Array(n), vy: new Float64Array(n)};
const force = forceManyBody().initialize(state);
const start = performance.now();
let steps = 0;
while (performance.now() - start < 3000 && steps < 300) {
  force(0.5);
  steps++;
}
const seconds = (performance.now() - start) / 1000;
console.log(
  `${n} nodes at one spot: ${steps} steps in ${seconds.toFixed(2)} s` +
    ` (load ${os.loadavg()[0].toFixed(2)})`,
);
