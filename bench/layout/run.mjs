// Layout benchmark: how fast the widget's layout runs in headless Chromium with nothing drawn,
// its engine and helpers in workers as the page starts them, on the benchmarks' networks
// (../page/network.mjs).
//
//   node bench/layout/run.mjs [NODES...] [--isolated] [--cores N] [--no-settle]
//
// --isolated serves the page cross-origin isolated (the helpers share memory) instead of from
// its file; --cores N tells the page it has N cores (navigator.hardwareConcurrency), which sets
// how many helpers it starts; --no-settle stops after the first five seconds. Prints for each size: the helpers started, the layout steps per
// second over the first five seconds, the median time between two positions messages and the
// time from the start until the layout settles (at most two minutes), with the load average.
// A browser on 100000 nodes or more: run it under the machine's benchmark lock.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

import * as esbuild from 'esbuild';

import {launchBrowser, openPage} from '../../tests/web/browser.mjs';
import {isolatedServer} from '../page/isolated-server.mjs';
import {helperCount} from '../../web/widget/src/layout/start-layout.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const isolated = args.includes('--isolated');
const toSettle = !args.includes('--no-settle');
const coresAt = args.indexOf('--cores');
const cores = coresAt >= 0 ? Number(args[coresAt + 1]) : null;
const sizes = args
  .filter((a, i) => !a.startsWith('--') && (coresAt < 0 || i !== coresAt + 1))
  .map(Number);
const WINDOW_MS = 5000;
const SETTLE_TIMEOUT_MS = 120000;

const bundle = async (entry) =>
  (
    await esbuild.build({
      entryPoints: [path.join(here, entry)],
      bundle: true,
      format: 'iife',
      target: 'es2020',
      minify: true,
      write: false,
      logLevel: 'warning',
    })
  ).outputFiles[0].text;
const workerSource = await bundle('../../web/widget/src/layout/worker.js');
const pageScript = await bundle('page-entry.js');

function pageFor(n) {
  const setup = `globalThis.benchLayout = ${JSON.stringify({n, workerSource})};`;
  // </script> cannot occur in the bundles' text as esbuild writes it.
  return `<!doctype html><meta charset="utf-8"><script>${setup}</script><script>${pageScript}</script>`;
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1] ?? NaN;

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-layout-bench-'));
const browser = await launchBrowser();
const served = isolated ? await isolatedServer(dir) : null;
try {
  const said = cores ? `told ${cores} cores` : `${os.cpus().length} cores`;
  console.log(
    `layout benchmark: headless ${path.basename(await browser.version())}, ${said}, ` +
      (served ? 'served cross-origin isolated (shared memory)' : 'from its file'),
  );
  console.log('    nodes  helpers  steps/s  step ms  settles');
  for (const n of sizes.length ? sizes : [100000]) {
    const file = path.join(dir, `layout-${n}.htm`);
    fs.writeFileSync(file, pageFor(n));
    const init = cores
      ? [(c) => Object.defineProperty(navigator, 'hardwareConcurrency', {get: () => c}), cores]
      : undefined;
    const url = served ? served.origin + path.basename(file) : pathToFileURL(file).href;
    const {page, context} = await openPage(browser, url, {init, allow: served?.origin});
    if (served && !(await page.evaluate(() => crossOriginIsolated))) {
      throw new Error('the served page is not cross-origin isolated');
    }
    const hardware = await page.evaluate(() => navigator.hardwareConcurrency);
    await page
      .waitForFunction(
        (wait) => {
          const {heard} = globalThis.benchLayout;
          if (heard.at(-1)?.state === 'settled') return true;
          return wait > 0 && heard.length > 0 && heard.at(-1).at - heard[0].at > wait;
        },
        toSettle ? 0 : WINDOW_MS + 500,
        {timeout: SETTLE_TIMEOUT_MS, polling: 200},
      )
      .catch(() => {});
    const {heard, warnings} = await page.evaluate(() => globalThis.benchLayout);
    await context.close();
    for (const w of warnings) console.log(`  (the page said: ${w})`);
    const first = heard[0];
    const inWindow = heard.filter((h) => h.at - first.at <= WINDOW_MS);
    const lastIn = inWindow.at(-1);
    const stepsPerSecond = ((lastIn.ticks - first.ticks) * 1000) / (lastIn.at - first.at);
    const gaps = heard.slice(1).map((h, j) => (h.at - heard[j].at) / (h.ticks - heard[j].ticks));
    const end = heard.at(-1);
    console.log(
      `${String(n).padStart(9)}  ${String(helperCount(n, hardware)).padStart(7)}  ` +
        `${stepsPerSecond.toFixed(1).padStart(7)}  ${median(gaps).toFixed(1).padStart(7)}  ` +
        (end.state === 'settled'
          ? `${(end.at / 1000).toFixed(1).padStart(5)} s`
          : toSettle
            ? '> 120 s'
            : '      -') +
        `   load ${os.loadavg()[0].toFixed(1)}`,
    );
  }
} finally {
  served?.server.close();
  await browser.close();
  fs.rmSync(dir, {recursive: true, force: true});
}
