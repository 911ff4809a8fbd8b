// Viewer benchmark: how fast the page answers a search keystroke in a large network, and how
// long its frames take when names are very long.
//
//   node bench/page/viewer.mjs [build/bin/quenvale-convert] [nodes]
//
// search   a network of `nodes` nodes (default 100000, in clusters of 200, two links each, names
//          "Node 1", "Node 2", ... with every tenth one accented); a person types "node 12345"
//          into the search field one key at a time, first while the layout runs, then again
//          once it rests (or after two minutes). For each key: from the key's event to the first
//          frame after the list of matches was updated. Prints the median and the slowest.
// names    20 nodes with names of a megabyte each: the longest frame (time between two frames)
//          over three seconds of layout, then over a hover, a click and a search.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {convert, launchBrowser, nodePoint, openPage} from '../../tests/web/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const program = path.resolve(
  process.argv[2] || path.join(here, '..', '..', 'build', 'bin', 'quenvale-convert'),
);
const size = Number(process.argv[3] || 100000);
const QUERY = 'node 12345';

function write(dir, name, nodes, links) {
  const nodesFile = path.join(dir, name + '-nodes.txt');
  const linksFile = path.join(dir, name + '-links.txt');
  fs.writeFileSync(nodesFile, nodes.join('\n') + '\n');
  fs.writeFileSync(linksFile, links.join('\n') + '\n');
  return pathToFileURL(convert(program, nodesFile, linksFile, path.join(dir, name + '.htm'))).href;
}

function searchNetwork(dir, n) {
  const nodes = [];
  const links = [];
  for (let i = 1; i <= n; i++) {
    nodes.push(`${i} ${Math.ceil(i / 200)} ${i % 10 ? 'Node' : 'Nöde'} ${i}`);
    const first = Math.floor((i - 1) / 200) * 200;
    links.push(`${i} ${first + 1 + ((i * 7) % 200)} 1 999`);
    links.push(`${i} ${1 + ((i * 7919) % n)} 1 666`);
  }
  return write(dir, 'search', nodes, links);
}

function longNames(dir) {
  const nodes = [];
  const links = [];
  for (let i = 1; i <= 20; i++) {
    nodes.push(`${i} ${1 + (i % 3)} ${String.fromCharCode(64 + i).repeat(1 << 20)}`);
  }
  for (let i = 1; i < 20; i++) links.push(`${i} ${i + 1} 1 666`);
  return write(dir, 'long-names', nodes, links);
}

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

// Types the query one key at a time; returns the milliseconds from each key to the frame after.
async function typeQuery(page) {
  await page.evaluate(() => {
    const input = document.querySelector('.forceNetwork .fn-search input');
    input.value = '';
    window.keyTimes = [];
    if (window.keyListening) return;
    window.keyListening = true;
    let pressed = 0;
    input.addEventListener('keydown', (e) => (pressed = e.timeStamp));
    input.addEventListener('input', () => {
      requestAnimationFrame(() => window.keyTimes.push(performance.now() - pressed));
    });
  });
  for (const key of QUERY) {
    await page.keyboard.press(key === ' ' ? 'Space' : key);
    await page.waitForFunction((n) => window.keyTimes.length >= n, QUERY.indexOf(key) + 1, {
      polling: 'raf',
    });
  }
  const times = await page.evaluate(() => window.keyTimes);
  const found = await page.evaluate(
    () => document.querySelectorAll('.forceNetwork .fn-search [role=option]').length,
  );
  return {times, found};
}

// The longest time between two frames while `act` runs.
async function longestFrame(page, act) {
  await page.evaluate(() => {
    window.frameGaps = [];
    let last = performance.now();
    window.watching = true;
    const tick = (t) => {
      window.frameGaps.push(t - last);
      last = t;
      if (window.watching) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await act();
  return page.evaluate(() => {
    window.watching = false;
    return Math.max(...window.frameGaps);
  });
}

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-viewer-bench-'));
const browser = await launchBrowser();
try {
  console.log(
    `viewer benchmark: headless ${await browser.version()}, software rendering, 1280x720`,
  );
  const {page, context} = await openPage(browser, searchNetwork(dir, size), {
    viewport: {width: 1280, height: 720},
  });
  await page.waitForFunction(
    () => document.querySelector('.forceNetwork').forceNetwork?.firstFrameMs != null,
    null,
    {
      timeout: 120000,
    },
  );
  const opening = Date.now();
  await page.keyboard.press('/');
  const opened = Date.now() - opening;
  const report = (when, r) =>
    console.log(
      `search, ${size} nodes, ${when}: median ${median(r.times).toFixed(1)} ms, slowest ` +
        `${Math.max(...r.times).toFixed(1)} ms over ${r.times.length} keys (${r.found} listed): ${r.times.map((t) => t.toFixed(0)).join(' ')}`,
    );
  console.log(`search, ${size} nodes: opening the field (names folded) ${opened} ms`);
  report('layout running', await typeQuery(page));
  await page
    .waitForFunction(
      () => document.querySelector('.forceNetwork').getAttribute('data-state') === 'settled',
      null,
      {timeout: 120000},
    )
    .catch(() => {});
  const state = await page.evaluate(() =>
    document.querySelector('.forceNetwork').getAttribute('data-state'),
  );
  report('layout ' + state, await typeQuery(page));
  await context.close();

  const long = await openPage(browser, longNames(dir), {viewport: {width: 1280, height: 720}});
  await long.page.waitForFunction(
    () => document.querySelector('.forceNetwork').forceNetwork?.firstFrameMs != null,
    null,
    {
      timeout: 120000,
    },
  );
  const moving = await longestFrame(long.page, () => long.page.waitForTimeout(3000));
  const p = await nodePoint(long.page, 0);
  const over = async (act) =>
    longestFrame(long.page, async () => {
      await act();
      await long.page.waitForTimeout(300);
    });
  const acting = {
    hover: await over(() => long.page.mouse.move(p.x, p.y)),
    click: await over(() => long.page.mouse.click(p.x, p.y)),
    search: await over(async () => {
      await long.page.keyboard.press('/');
      await long.page.keyboard.type('aaa');
    }),
  };
  console.log(
    `names of 1 MB x 20: longest frame ${moving.toFixed(0)} ms while the layout runs, ` +
      Object.entries(acting)
        .map(([what, ms]) => `${ms.toFixed(0)} ms over a ${what}`)
        .join(', '),
  );
  await long.context.close();
} finally {
  await browser.close();
  fs.rmSync(dir, {recursive: true, force: true});
}
