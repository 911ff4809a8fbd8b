// Shaping-the-view benchmark: how soon a change of a force shows on a large network.
//
//   node bench/page/explore.mjs build/bin/quenvale-convert [nodes]
//
// Writes a network of 100000 nodes (or as many as asked) with ten links a node, in clusters of
// 200 consecutive nodes, converts it, opens the page in headless Chromium with software
// rendering (1280 x 720, network blocked), and prints, while the layout runs and again once it
// is paused and resumed by the new force: the time from setting the link length slider to the
// first frame drawn from a layout step taken with the new force (two steps after the change, as
// the step in hand when it came ends first), and the time to the degree filter's frame.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {convert, launchBrowser, openPage} from '../../tests/web/browser.mjs';

const program = path.resolve(process.argv[2] || 'build/bin/quenvale-convert');
const n = Number(process.argv[3] || 100000);
const CLUSTER = 200;

function writeNetwork(dir) {
  let seed = 12345;
  const random = () => (seed = (seed * 48271) % 2147483647) / 2147483647;
  const nodes = [];
  const links = [];
  for (let i = 0; i < n; i++)
    nodes.push(`${i + 1} ${(Math.floor(i / CLUSTER) % 20) + 1} Node ${i + 1}`);
  for (let i = 0; i < n; i++) {
    const first = Math.floor(i / CLUSTER) * CLUSTER;
    const size = Math.min(CLUSTER, n - first);
    for (let k = 0; k < 10; k++) {
      const t = k < 9 ? first + Math.floor(random() * size) : Math.floor(random() * n);
      links.push(`${i + 1} ${t + 1} 1 666`);
    }
  }
  fs.writeFileSync(path.join(dir, 'nodes.txt'), nodes.join('\n') + '\n');
  fs.writeFileSync(path.join(dir, 'links.txt'), links.join('\n') + '\n');
  return convert(
    program,
    path.join(dir, 'nodes.txt'),
    path.join(dir, 'links.txt'),
    path.join(dir, 'network.htm'),
  );
}

const probe = (page) =>
  page.evaluate(() => {
    const el = document.querySelector('.forceNetwork');
    return {
      ticks: el.forceNetwork.ticks,
      frames: el.forceNetwork.frames,
      state: el.getAttribute('data-state'),
    };
  });

// Milliseconds from setting the slider `name` to value until a frame shows a step taken after.
async function forceChangeMs(page, name, value) {
  const before = await probe(page);
  const started = Date.now();
  await page.evaluate(
    ({name, value}) => {
      const input = [...document.querySelectorAll('.fn-explore input[type=range]')].find(
        (i) => i.getAttribute('aria-label') === name,
      );
      input.value = String(value);
      input.dispatchEvent(new Event('input', {bubbles: true}));
    },
    {name, value},
  );
  await page.waitForFunction(
    (ticks) => document.querySelector('.forceNetwork').forceNetwork.ticks >= ticks + 2,
    before.ticks,
    {polling: 'raf', timeout: 60000},
  );
  return Date.now() - started;
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-explore-bench-'));
const browser = await launchBrowser();
try {
  const file = writeNetwork(work);
  const {page, context} = await openPage(browser, pathToFileURL(file).href, {
    viewport: {width: 1280, height: 720},
  });
  await page.waitForFunction(
    () => document.querySelector('.forceNetwork')?.forceNetwork?.firstFrameMs != null,
    null,
    {timeout: 120000},
  );
  await page.getByRole('button', {name: 'Shape the view', exact: true}).click();
  await page.waitForTimeout(2000);
  const running = await forceChangeMs(page, 'Link length', 80);
  await page.keyboard.press(' ');
  await page.waitForFunction(
    () => document.querySelector('.forceNetwork').getAttribute('data-state') === 'paused',
  );
  await page.keyboard.press(' ');
  const resumed = await forceChangeMs(page, 'Repulsion', 60);
  const startedDegree = Date.now();
  const frames = (await probe(page)).frames;
  await page.evaluate(() => {
    const input = document.querySelector('.fn-explore input[type=range]');
    input.value = '12';
    input.dispatchEvent(new Event('input', {bubbles: true}));
  });
  await page.waitForFunction(
    (f) => document.querySelector('.forceNetwork').forceNetwork.frames > f,
    frames,
    {polling: 'raf'},
  );
  const degree = Date.now() - startedDegree;
  console.log(
    `shaping benchmark: ${n} nodes, ${10 * n} links; load average ${os
      .loadavg()
      .map((l) => l.toFixed(2))
      .join(' ')}`,
  );
  console.log(`link length while the layout runs: ${running} ms to a frame of the new force`);
  console.log(`repulsion just after a resume: ${resumed} ms to a frame of the new force`);
  console.log(`degree filter at 12: ${degree} ms to its frame`);
  await context.close();
} finally {
  await browser.close();
  fs.rmSync(work, {recursive: true, force: true});
}
