// Rasterizer benchmark: what drawing a frame of every link costs, in Node, one thread.
//
//   node bench/raster/frame.mjs [nodes] [--workers=4] [--resolution=0.5]
//
// Lays out the page benchmark's network (clusters of 200 nodes, ten links a node, values 1 to 4,
// three colours) with the layout engine alone, keeps the positions after 0, 20, 60 and 300 steps
// (in the system's temporary folder, so that a second run starts at once), and for each prints
// the milliseconds the slowest band (of as many bands as workers, cut as the page cuts them) takes to draw a 1280 x 720
// frame fitted to the network, moving (links at the given resolution) and at rest: the fastest of
// four draws of each band, the machine being shared. Then the same frames split by lines, as the
// page draws them: the slowest worker's count of its share (with cutting the others' rows out
// of its pictures), the slowest band drawn from every share's counts, and their sum, the frame's
// time on that many threads with nothing else running; counted in JavaScript, then in
// WebAssembly (build/web/count-lines.wasm, as the build makes it), where that is built.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {adjacency} from '../../web/widget/src/data/adjacency.js';
import {initialPositions} from '../../web/widget/src/data/initial-positions.js';
import {createLayoutEngine} from '../../web/widget/src/layout/engine.js';
import {bucketsOf} from '../../web/widget/src/render/link-buckets.js';
import {bandsByWeight, rowWeights} from '../../web/widget/src/render/raster/bands.js';
import {makeBand} from '../../web/widget/src/render/raster/band.js';
import {wasmCounter} from '../../web/widget/src/render/raster/count-wasm.js';
import {drawFrameBand} from '../../web/widget/src/render/raster/frame-band.js';
import {
  bandCounts,
  blendShares,
  countShare,
  handedCounts,
  ownCounts,
  shareOf,
  splitBands,
  splitLayer,
} from '../../web/widget/src/render/raster/frame-split.js';

const option = (name, fallback) => {
  const a = process.argv.find((x) => x.startsWith(`--${name}=`));
  return a ? Number(a.split('=')[1]) : fallback;
};
const n = Number(process.argv.slice(2).find((a) => !a.startsWith('--')) || 100000);
const workers = option('workers', 4);
const resolution = option('resolution', 0.5);
const STEPS = [0, 20, 60, 300];
const REPEATS = 4;
const WIDTH = 1280;
const HEIGHT = 720;

function network(n) {
  let seed = 12345;
  const random = () => (seed = (seed * 48271) % 2147483647) / 2147483647;
  const cluster = n > 10000 ? 200 : 50;
  const m = 10 * n;
  const source = new Uint32Array(m);
  const target = new Uint32Array(m);
  const width = new Float32Array(m);
  const linkColourIndex = new Uint32Array(m);
  const linkRGBA = new Uint8Array(4 * m);
  const palette = [
    [102, 102, 102, 255],
    [153, 153, 153, 255],
    [51, 102, 153, 255],
  ];
  for (let i = 0, k = 0; i < n; i++) {
    const first = Math.floor(i / cluster) * cluster;
    const size = Math.min(cluster, n - first);
    for (let j = 0; j < 10; j++, k++) {
      source[k] = i;
      target[k] = j < 9 ? first + Math.floor(random() * size) : Math.floor(random() * n);
      width[k] = Math.sqrt(1 + Math.floor(random() * 4));
      linkColourIndex[k] = k % 3;
      linkRGBA.set(palette[k % 3], 4 * k);
    }
  }
  const nodeRGBA = new Uint8Array(4 * n);
  for (let i = 0; i < n; i++) nodeRGBA.set([31 + (i % 7) * 30, 119, 180, 255], 4 * i);
  const linkPalette = palette.map((rgba) => ({rgba}));
  return {n, m, source, target, width, linkColourIndex, linkRGBA, nodeRGBA, linkPalette};
}

// The positions after each of STEPS, from the layout engine on one thread.
function layouts(net) {
  const file = path.join(os.tmpdir(), `quenvale-raster-bench-${n}.bin`);
  if (fs.existsSync(file)) {
    const all = new Float32Array(fs.readFileSync(file).buffer.slice(0));
    return STEPS.map((_, s) => all.subarray(2 * n * s, 2 * n * (s + 1)));
  }
  const kept = [];
  let xy = initialPositions({...net, ...adjacency(n, net.source, net.target)});
  kept.push(xy.slice());
  let ticks = 0;
  const queue = [];
  const engine = createLayoutEngine(
    (msg) => {
      if (msg.type !== 'positions') return;
      xy = msg.xy;
      ticks = msg.ticks;
      if (STEPS.includes(ticks)) kept.push(xy.slice());
    },
    {now: () => 0, later: (f) => queue.push(f), cancel: () => {}},
  );
  engine({type: 'start', n, xy, source: net.source, target: net.target, charge: -30, distance: 30});
  while (queue.length && ticks < STEPS[STEPS.length - 1]) {
    queue.shift()();
    if (ticks % 20 === 0) process.stderr.write(`\rlayout step ${ticks}`);
  }
  process.stderr.write('\n');
  const all = new Float32Array(2 * n * STEPS.length);
  kept.forEach((k, s) => all.set(k, 2 * n * s));
  fs.writeFileSync(file, all);
  return kept;
}

// The frame that fits xy into the picture.
function fitted(xy) {
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -Infinity;
  let y1 = -Infinity;
  for (let i = 0; i < xy.length; i += 2) {
    x0 = Math.min(x0, xy[i]);
    x1 = Math.max(x1, xy[i]);
    y0 = Math.min(y0, xy[i + 1]);
    y1 = Math.max(y1, xy[i + 1]);
  }
  const k = 0.9 * Math.min(WIDTH / (x1 - x0), HEIGHT / (y1 - y0));
  const tx = WIDTH / 2 - (k * (x0 + x1)) / 2;
  const ty = HEIGHT / 2 - (k * (y0 + y1)) / 2;
  return {k, tx, ty, dpr: 1, hover: -1, opacity: 1, arrows: false, width: WIDTH, height: HEIGHT};
}

const net = network(n);
const scene = {...net, grouped: bucketsOf(net), hidden: null, sizes: null, lit: [], version: 0};
scene.emphasis = new Uint8Array(n);
const kept = layouts(net);
const least = (run) => {
  let best = Infinity;
  for (let r = 0; r < REPEATS; r++) {
    const t = performance.now();
    run();
    best = Math.min(best, performance.now() - t);
  }
  return best;
};

// The frame split by lines: [slowest count, slowest band] in ms.
const WASM = 'build/web/count-lines.wasm';
const counter = fs.existsSync(WASM) ? wasmCounter(fs.readFileSync(WASM)) : null;
function split(xy, frame, counter = null) {
  const layer = splitLayer(scene, frame, WIDTH, HEIGHT);
  const weights = rowWeights(xy, n, frame, HEIGHT);
  const bands = splitBands(bandsByWeight(weights, workers), HEIGHT, layer.res);
  let countMs = 0;
  const shares = [];
  for (let w = 0; w < workers; w++) {
    const runs = shareOf(layer.groups, w, workers);
    let share = null;
    countMs = Math.max(
      countMs,
      least(() => {
        const pictures = countShare(scene, frame, xy, layer, runs, counter);
        const handed = bands.map((b, i) => (i === w ? null : bandCounts(pictures, runs, layer, b)));
        share = {runs, pictures: pictures.slice(), handed};
      }),
    );
    shares.push(share);
  }
  let bandMs = 0;
  bands.forEach((b, i) => {
    const sources = shares.map(({runs, pictures, handed}, w) => {
      const groups = runs.map((r) => r.group);
      if (w === i) return ownCounts(pictures, groups, layer, b);
      return handedCounts(handed[i].slice(), groups, layer, b);
    });
    const band = makeBand(WIDTH, b.top, b.rows);
    const counted = (l) => {
      const t = performance.now();
      blendShares(l.words, layer.groups, sources, counter);
      globalThis.blendMs = Math.min(globalThis.blendMs ?? Infinity, performance.now() - t);
    };
    globalThis.blendMs = undefined;
    bandMs = Math.max(
      bandMs,
      least(() => drawFrameBand(scene, frame, xy, band, counted)),
    );
    if (process.env.PHASES)
      console.log(`band ${i}: blend ${globalThis.blendMs.toFixed(1)} of ${bandMs.toFixed(1)}`);
  });
  return [countMs, bandMs];
}

console.log(`${n} nodes, ${net.m} links, ${workers} bands, moving at ${resolution}`);
console.log(
  ' step   moving band ms   at rest band ms   split moving count+band   at rest count+band',
);
STEPS.forEach((step, s) => {
  const xy = kept[s];
  const f = fitted(xy);
  const slowest = (frame) => {
    let most = 0;
    // Bands of about equal work, as the page cuts them.
    for (const {top, rows} of bandsByWeight(
      rowWeights(xy, n, frame, HEIGHT, undefined, net),
      workers,
    )) {
      const band = makeBand(WIDTH, top, rows);
      // The fastest of a few draws: the machine is shared.
      let least = Infinity;
      for (let r = 0; r < REPEATS; r++) {
        const t = performance.now();
        drawFrameBand(scene, frame, xy, band);
        least = Math.min(least, performance.now() - t);
      }
      most = Math.max(most, least);
    }
    return most;
  };
  const moving = slowest({...f, resolution});
  const still = slowest({...f, resolution: 1});
  const sum = ([c, b]) => `${c.toFixed(1)} + ${b.toFixed(1)} = ${(c + b).toFixed(1)}`;
  const splitMoving = sum(split(xy, {...f, resolution}));
  const splitStill = sum(split(xy, {...f, resolution: 1}));
  console.log(
    `${String(step).padStart(5)}   ${moving.toFixed(1).padStart(14)}   ${still.toFixed(1).padStart(15)}` +
      `   ${splitMoving.padStart(23)}   ${splitStill.padStart(18)}`,
  );
  if (counter === null) return;
  const wasmMoving = sum(split(xy, {...f, resolution}, counter));
  const wasmStill = sum(split(xy, {...f, resolution: 1}, counter));
  console.log(`${' '.repeat(41)}   ${wasmMoving.padStart(23)}   ${wasmStill.padStart(18)}`);
});
