// The layout benchmark's page script: lays out the benchmark network of `benchLayout.n` nodes
// with the widget's own layout (engine and helpers in workers, as the page starts them) and
// nothing drawn, and keeps when each positions message came.
import {startLayout} from '../../web/widget/src/layout/start-layout.js';
import {benchNetwork} from './network.mjs';

const {n, workerSource} = globalThis.benchLayout;
const {source, target, xy} = benchNetwork(n);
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
