// Page benchmark: how fast the network page shows and animates large networks.
//
//   node bench/page/run.mjs [build/bin/quenvale-convert] [SIZE...] [--isolated]
//                                                               (or: npm run bench:page)
//
// For each size (1000, 10000 and 100000 nodes unless sizes follow the program, such as 1000000),
// with ten links a
// node, writes the nodes and links files, converts them with quenvale-convert, opens the page from its file URL in headless Chromium with software
// rendering (1280 x 720, network blocked) and prints:
//   first frame  time from the start of navigation until the first frame is drawn and complete
//   fps          frames drawn per second over the first five seconds of layout (or until it
//                settles, if sooner); a frame is drawn whenever the layout sends positions
//                (once a slot of 16 ms at most, after one or two steps)
//   steps/s      layout steps per second over the same time
//   links res.   the resolution the moving frames drew the links at (1 = full)
//   drawn        how many of the links the moving frames drew (frames at rest draw them all)
//   hover, drag  time from a pointer move to the frame that shows it, while the layout runs
//   settles      time from the first frame until the layout first rests, in a second visit of
//                the page with no pointer action before (at most two minutes)
//   rest hover   in that visit, once at rest: from a pointer move to the frame that shows it
//   JS heap      the page's JavaScript heap in use after the first five seconds
//   processes    the resident memory of the browser's processes then (the page, the GPU
//                process that runs its software WebGL, the browser itself), from /proc
//   renderer     what drew the frames: webgl, raster (the rasterizer's workers) or 2d
//   load         the machine's load average over the last minute, when the line is printed
//
// The networks are those of ./network.mjs: clusters of consecutive nodes, ten links a node.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {convert, launchBrowser, nodePoint, openPage, probe} from '../../tests/web/browser.mjs';
import {isolatedServer} from './isolated-server.mjs';
import {LINKS_PER_NODE, benchGroup, forEachBenchLink} from './network.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const program = path.resolve(
  process.argv[2] || path.join(here, '..', '..', 'build', 'bin', 'quenvale-convert'),
);
const args = process.argv.slice(3);
// --isolated: the page is served from a local HTTP server with the headers that make it
// cross-origin isolated, where the layout's helpers share memory, instead of from its file.
const isolated = args.includes('--isolated');
const sizes = args.filter((a) => a !== '--isolated').map(Number);
const WINDOW_MS = 5000;
const SETTLE_TIMEOUT_MS = 120000;
const FIRST_FRAME_TIMEOUT_MS = 180000;

// Writes the lines that `each(push)` pushes to a file, a block of lines at a time, so that ten
// million lines never sit in memory at once.
function writeLines(file, each) {
  const fd = fs.openSync(file, 'w');
  let block = [];
  const flush = () => {
    if (block.length) fs.writeSync(fd, block.join('\n') + '\n');
    block = [];
  };
  each((line) => {
    block.push(line);
    if (block.length >= 100000) flush();
  });
  flush();
  fs.closeSync(fd);
}

function writeNetwork(dir, n) {
  const nodesFile = path.join(dir, `nodes-${n}.txt`);
  const linksFile = path.join(dir, `links-${n}.txt`);
  writeLines(nodesFile, (push) => {
    for (let i = 0; i < n; i++) push(`${i + 1} ${benchGroup(n, i)} Node ${i + 1}`);
  });
  writeLines(linksFile, (push) =>
    forEachBenchLink(n, (s, t, value, colour) => push(`${s + 1} ${t + 1} ${value} ${colour}`)),
  );
  return convert(program, nodesFile, linksFile, path.join(dir, `network-${n}.htm`));
}

// The memory the browser's processes hold (resident, in MB: the page, the GPU process of its
// software WebGL, the browser), their numbers asked of the browser, their sizes read from /proc;
// NaN where there is no /proc.
async function browserMemoryMb(browser) {
  const cdp = await browser.newBrowserCDPSession();
  try {
    const {processInfo} = await cdp.send('SystemInfo.getProcessInfo');
    let kb = 0;
    for (const {id} of processInfo) {
      try {
        kb += Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${id}/status`, 'utf8'))[1]);
      } catch {
        // no such process, or no /proc
      }
    }
    return kb ? kb / 1024 : NaN;
  } finally {
    await cdp.detach();
  }
}

// The moment the widget first says it has settled, seen by the page itself.
const watchSettling = () => {
  new MutationObserver((changes, observer) => {
    for (const c of changes) {
      if (c.target.getAttribute?.('data-state') === 'settled') {
        window.benchSettledAt = performance.now();
        observer.disconnect();
        return;
      }
    }
  }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-state']});
};

let served = null;
const pageUrl = (file) => (served ? served.origin + path.basename(file) : pathToFileURL(file).href);

// Milliseconds from a pointer action to the first frame after the widget saw it.
async function responseMs(page, act, seen, arg) {
  const started = Date.now();
  await act();
  await page.waitForFunction(seen, arg, {polling: 'raf', timeout: 30000});
  return Date.now() - started;
}

// QUENVALE_DRAWING=raster (or webgl) forces what draws the page; QUENVALE_CORES=N tells the page
// it has N cores, which sets how many layout helpers it starts.
const drawing = process.env.QUENVALE_DRAWING;
const cores = Number(process.env.QUENVALE_CORES) || 0;
const forceDrawing =
  (drawing ? `globalThis.forceNetworkDrawing = {renderer: ${JSON.stringify(drawing)}};` : '') +
  (cores ? `Object.defineProperty(navigator, 'hardwareConcurrency', {get: () => ${cores}});` : '');

async function measure(browser, file) {
  const {page, context} = await openPage(browser, pageUrl(file), {
    viewport: {width: 1280, height: 720},
    allow: served?.origin,
    init: forceDrawing || undefined,
  });
  if (served && !(await page.evaluate(() => crossOriginIsolated))) {
    throw new Error('the served page is not cross-origin isolated');
  }
  await page.waitForFunction(
    () => document.querySelector('.forceNetwork')?.forceNetwork?.firstFrameMs != null,
    null,
    {timeout: FIRST_FRAME_TIMEOUT_MS},
  );
  const cdp = await context.newCDPSession(page);
  const heapMb = async () => {
    const {metrics} = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'JSHeapUsedSize').value / 2 ** 20;
  };
  await cdp.send('Performance.enable');
  const sample = () =>
    page.evaluate(() => {
      const el = document.querySelector('.forceNetwork'),
        f = el.forceNetwork;
      return {
        at: performance.now(),
        frames: f.frames,
        ticks: f.ticks,
        resolution: f.resolution,
        links: f.links,
        state: el.getAttribute('data-state'),
      };
    });
  const first = await sample();
  let last = first;
  while (last.at - first.at < WINDOW_MS) {
    await page.waitForTimeout(250);
    const now = await sample();
    if (now.state !== 'running') break;
    last = now;
  }
  const seconds = (last.at - first.at) / 1000;
  const drawn = await probe(page);
  const memory = {heap: await heapMb(), processes: await browserMemoryMb(browser)};

  // Hover the first node, then drag the node under the pointer (in a dense picture, a neighbour
  // may lie nearer the pointer than the first node), while the layout still runs (or again, once
  // it rests).
  const node = await nodePoint(page, 0);
  const hovered = () => document.querySelector('.forceNetwork').forceNetwork.hovered >= 0;
  const hover = await responseMs(page, () => page.mouse.move(node.x, node.y), hovered);
  await page.mouse.down();
  const held = await page.evaluate(
    () => document.querySelector('.forceNetwork').forceNetwork.hovered,
  );
  const target = {x: node.x + 40, y: node.y + 30};
  const drag = await responseMs(
    page,
    () => page.mouse.move(target.x, target.y),
    ({to, held}) => {
      const el = document.querySelector('.forceNetwork'),
        box = el.getBoundingClientRect();
      const p = el.forceNetwork.screenPosition(held);
      return Math.abs(box.left + p.x - to.x) < 1 && Math.abs(box.top + p.y - to.y) < 1;
    },
    {to: target, held},
  );
  await page.mouse.up();
  await context.close();
  return {
    firstFrameMs: drawn.firstFrameMs,
    fps: seconds > 0 ? (last.frames - first.frames) / seconds : NaN,
    stepsPerSecond: seconds > 0 ? (last.ticks - first.ticks) / seconds : NaN,
    seconds,
    resolution: last.resolution,
    linksDrawn: last.links,
    renderer: drawn.renderer,
    hover,
    drag,
    memory,
  };
}

// The time until the layout first rests and, once it does, the time from a pointer move onto
// the first node to the frame that shows it hovered.
async function atRest(browser, file) {
  const {page, context} = await openPage(browser, pageUrl(file), {
    viewport: {width: 1280, height: 720},
    init: `${forceDrawing}(${watchSettling})();`,
    allow: served?.origin,
  });
  await page
    .waitForFunction(() => window.benchSettledAt !== undefined, null, {
      timeout: SETTLE_TIMEOUT_MS,
      polling: 100,
    })
    .catch(() => {});
  const ms = await page.evaluate(
    () =>
      (window.benchSettledAt ?? NaN) -
      document.querySelector('.forceNetwork').forceNetwork.firstFrameMs,
  );
  let hover = NaN;
  if (!Number.isNaN(ms)) {
    const node = await nodePoint(page, 0);
    hover = await responseMs(
      page,
      () => page.mouse.move(node.x, node.y),
      () => document.querySelector('.forceNetwork').forceNetwork.hovered >= 0,
    );
  }
  await context.close();
  return {ms, hover};
}

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-bench-'));
const browser = await launchBrowser();
if (isolated) served = await isolatedServer(dir);
try {
  console.log(
    `page benchmark: headless ${path.basename(await browser.version())}, ` +
      `software rendering, ${os.cpus().length} cores, 1280x720` +
      (served ? ', served cross-origin isolated (shared memory)' : ', from its file'),
  );
  console.log(
    '  nodes     links  first frame    fps  steps/s  links res.     drawn   hover    drag' +
      '  settles  rest hover  JS heap  processes  renderer',
  );
  for (const n of sizes.length ? sizes : [1000, 10000, 100000]) {
    const file = writeNetwork(dir, n);
    const r = await measure(browser, file);
    const rest = await atRest(browser, file);
    r.settleMs = rest.ms;
    r.restHover = rest.hover;
    console.log(
      `${String(n).padStart(7)}  ${String(n * LINKS_PER_NODE).padStart(8)}  ` +
        `${r.firstFrameMs.toFixed(0).padStart(8)} ms  ${r.fps.toFixed(1).padStart(5)}  ` +
        `${r.stepsPerSecond.toFixed(1).padStart(7)}  ` +
        `${String(r.resolution).padStart(10)}  ${String(r.linksDrawn).padStart(8)}  ` +
        `${String(r.hover).padStart(4)} ms ${String(r.drag).padStart(4)} ms  ` +
        (Number.isNaN(r.settleMs)
          ? '  > 120 s           '
          : `${(r.settleMs / 1000).toFixed(1).padStart(6)} s  ${String(r.restHover).padStart(7)} ms`) +
        `  ${r.memory.heap.toFixed(0).padStart(4)} MB  ${r.memory.processes.toFixed(0).padStart(6)} MB` +
        `  ${String(r.renderer).padStart(8)}` +
        `   load ${os.loadavg()[0].toFixed(1)}`,
    );
  }
} finally {
  served?.server.close();
  await browser.close();
  fs.rmSync(dir, {recursive: true, force: true});
}
