// The layout benchmark's page script: lays out the benchmark network of `benchLayout.n` nodes
// with the widget's own layout (engine and helpers in workers, as the page starts them) and
// nothing drawn, and keeps when each positions message came.
import {adjacency} from '../../web/widget/src/data/adjacency.js';
import {initialPositions} from '../../web/widget/src/data/initial-positions.js';
import {startLayout} from '../../web/widget/src/layout/start-layout.js';
import {forEachBenchLink, LINKS_PER_NODE} from '../page/network.mjs';

const {n, workerSource} = globalThis.benchLayout;
const source = new Int32Array(n * LINKS_PER_NODE);
const target = new Int32Array(n * LINKS_PER_NODE);
let k = 0;
forEachBenchLink(n, (s, t) => {
  source[k] = s;
  target[k++] = t;
});
const net = {n, source, target, ...adjacency(n, source, target)};
const xy = initialPositions(net);
const heard = [];
const warnings = [];
const began = performance.now();
globalThis.benchLayout.heard = heard;
globalThis.benchLayout.warnings = warnings;
globalThis.benchLayout.began = began;
startLayout(
  {type: 'start', n, xy, source, target, charge: -30, distance: 30},
  (msg) => heard.push({at: performance.now() - began, ticks: msg.ticks, state: msg.state}),
  {workerSource, warn: (text) => warnings.push(text)},
);
