// Rasterizer benchmark in the browser: what its frames cost while the layout runs.
//
//   flock /tmp/quenvale-bench.lock node bench/raster/page.mjs build/bin/quenvale-convert \
//     [nodes] [--drawing=raster,webgl] [--workers=N]
//
// Writes the page benchmark's network (bench/page/run.mjs: clusters of 200 nodes, ten links a
// node, values 1 to 4, three colours) of 100000 nodes or as many as asked, opens its page from
// its file in headless Chromium with software rendering (1280 x 720), drawn by each renderer
// asked for, and prints over the first five seconds of layout: frames and layout steps a second,
// the resolution of the last moving frame's links and how many links it drew; for the
// rasterizer also the mean and the slowest of the frames' costs (the slowest band's drawing,
// and from sending the positions to the workers to the picture), sampled each animation frame,
// and how much longer the slowest band takes than the mean one (lag, 1.00 where the bands are
// even); then the machine's load average. For frames split by lines, a second line gives each
// worker's mean phases (counting its share, waiting for the others' counts, drawing its band)
// and what counted (WebAssembly or JavaScript). COSTS=1 prints each frame's slowest band too; CORES=N makes
// the page believe the machine has N cores (fewer layout helpers).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {convert, launchBrowser, openPage} from '../../tests/web/browser.mjs';

const program = path.resolve(process.argv[2] || 'build/bin/quenvale-convert');
const rest = process.argv.slice(3);
const option = (name, fallback) => {
  const a = rest.find((x) => x.startsWith(`--${name}=`));
  return a ? a.slice(name.length + 3) : fallback;
};
const n = Number(rest.find((a) => !a.startsWith('--')) || 100000);
const drawings = option('drawing', 'raster,webgl').split(',');
const workers = option('workers', null);
const WINDOW_MS = 5000;

// The nodes and links files, a block of lines at a time, so that ten million lines never sit
// in memory at once; then the page.
function writeNetwork(dir) {
  let seed = 12345;
  const random = () => (seed = (seed * 48271) % 2147483647) / 2147483647;
  const cluster = n > 10000 ? 200 : 50;
  const files = {nodes: path.join(dir, 'nodes.txt'), links: path.join(dir, 'links.txt')};
  const fd = {nodes: fs.openSync(files.nodes, 'w'), links: fs.openSync(files.links, 'w')};
  let nodes = [];
  let links = [];
  for (let i = 0; i < n; i++) {
    nodes.push(`${i + 1} ${(Math.floor(i / cluster) % 20) + 1} Node ${i + 1}`);
    const first = Math.floor(i / cluster) * cluster;
    const size = Math.min(cluster, n - first);
    for (let k = 0; k < 10; k++) {
      const t = k < 9 ? first + Math.floor(random() * size) : Math.floor(random() * n);
      links.push(`${i + 1} ${t + 1} ${1 + Math.floor(random() * 4)} ${[666, 999, 336699][k % 3]}`);
    }
    if (links.length >= 100000 || i === n - 1) {
      fs.writeSync(fd.nodes, nodes.join('\n') + '\n');
      fs.writeSync(fd.links, links.join('\n') + '\n');
      nodes = [];
      links = [];
    }
  }
  fs.closeSync(fd.nodes);
  fs.closeSync(fd.links);
  return convert(program, files.nodes, files.links, path.join(dir, 'network.htm'));
}

// Samples the probe each animation frame for WINDOW_MS once the layout runs.
const sampleInPage = (windowMs) =>
  new Promise((resolve) => {
    const el = document.querySelector('.forceNetwork');
    const probe = () => el.forceNetwork; // a fresh reading each time
    const first = {at: performance.now(), frames: probe().frames, ticks: probe().ticks};
    const costs = [];
    let lastFrames = first.frames;
    const look = () => {
      const now = performance.now();
      const f = probe();
      if (f.frames !== lastFrames && f.frameCost) costs.push(f.frameCost);
      lastFrames = f.frames;
      if (now - first.at < windowMs && el.getAttribute('data-state') === 'running') {
        requestAnimationFrame(look);
        return;
      }
      const seconds = (now - first.at) / 1000;
      resolve({
        fps: (f.frames - first.frames) / seconds,
        steps: (f.ticks - first.ticks) / seconds,
        resolution: f.resolution,
        links: f.links,
        renderer: f.renderer,
        costs,
      });
    };
    requestAnimationFrame(look);
  });

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-raster-page-'));
const browser = await launchBrowser();
try {
  const file = writeNetwork(dir);
  console.log(`${n} nodes, ${10 * n} links, ${os.cpus().length} cores, 1280x720, from its file`);
  console.log(
    'renderer    fps  steps/s  res.    drawn   band ms mean/max  frame ms mean/max  lag   load',
  );
  for (const drawing of drawings) {
    const forced = {renderer: drawing, ...(workers ? {workers: Number(workers)} : {})};
    const {page, context} = await openPage(browser, pathToFileURL(file).href, {
      viewport: {width: 1280, height: 720},
      init:
        `globalThis.forceNetworkDrawing = ${JSON.stringify(forced)};` +
        (process.env.CORES
          ? `Object.defineProperty(navigator, 'hardwareConcurrency', {value: ${Number(process.env.CORES)}});`
          : ''),
    });
    await page.waitForFunction(
      () => document.querySelector('.forceNetwork')?.getAttribute('data-state') === 'running',
      null,
      {timeout: 180000, polling: 50},
    );
    const r = await page.evaluate(sampleInPage, WINDOW_MS);
    await context.close();
    if (process.env.COSTS) console.log(r.costs.map((c) => c.bandMs.toFixed(0)).join(' '));
    const stat = (key) => {
      if (!r.costs.length) return '       -        ';
      const v = r.costs.map((c) => c[key]);
      const mean = v.reduce((a, b) => a + b, 0) / v.length;
      return `${mean.toFixed(1).padStart(7)} / ${Math.max(...v)
        .toFixed(1)
        .padStart(6)}`;
    };
    // How far the slowest band of a frame lags the mean one: the bands' balance.
    const lag = r.costs.length
      ? r.costs.reduce((sum, c) => sum + c.bandMs / c.meanBandMs, 0) / r.costs.length
      : NaN;
    console.log(
      `${r.renderer.padEnd(8)} ${r.fps.toFixed(1).padStart(5)}  ${r.steps.toFixed(1).padStart(7)}` +
        `  ${String(r.resolution).padStart(4)}  ${String(r.links).padStart(7)}  ` +
        `${stat('bandMs')}  ${stat('frameMs')}  ${lag.toFixed(2).padStart(4)}  ` +
        `${os.loadavg()[0].toFixed(1)}`,
    );
    const split = r.costs.filter((c) => c.phases);
    if (split.length) {
      const mean = (key) =>
        split[0].phases
          .map(
            (_, w) => split.reduce((sum, c) => sum + (c.phases[w]?.[key] ?? 0), 0) / split.length,
          )
          .map((v) => v.toFixed(1))
          .join(' / ');
      console.log(
        `  each worker's ms: count ${mean('count')}, wait ${mean('wait')}, ` +
          `band ${mean('band')} (blend ${mean('blend')}); counted in ${split[0].counting}`,
      );
    }
  }
} finally {
  await browser.close();
  fs.rmSync(dir, {recursive: true, force: true});
}
