// Rasterizer benchmark: a hover while the frame at rest of every link is drawn.
//
//   flock /tmp/quenvale-bench.lock node bench/raster/rest-hover.mjs build/bin/quenvale-convert \
//     [nodes]
//
// Writes the page benchmark's network (../page/network.mjs, ten links a node) of 1000000 nodes
// or as many as asked, opens its page from its file in headless Chromium with software rendering
// (1280 x 720), drawn by the rasterizer, lets the layout run a few seconds and pauses it (the
// space bar): the next frame is at rest, of every link. At once, and again a few times after
// zooming in a step (whose frames move, then rest), the pointer goes onto the middle; printed: the
// milliseconds from the pointer's move to the first frame drawn that shows the node hovered
// (the rasterizer's frameCost.hover), and how long the frame at rest of every link took alone
// (from the pause to its frame, with no pointer move). Then the machine's load average.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {convert, launchBrowser, openPage, waitForState} from '../../tests/web/browser.mjs';
import {benchGroup, forEachBenchLink} from '../page/network.mjs';

const program = path.resolve(process.argv[2] || 'build/bin/quenvale-convert');
const n = Number(process.argv[3] || 1000000);
const TRIES = 3;

// The nodes and links files, written a block at a time; then the page.
function writeNetwork(dir) {
  const files = {nodes: path.join(dir, 'nodes.txt'), links: path.join(dir, 'links.txt')};
  const nodes = fs.openSync(files.nodes, 'w');
  for (let i = 0; i < n; i += 10000) {
    const lines = [];
    for (let j = i; j < Math.min(n, i + 10000); j++) lines.push(`${j + 1} ${benchGroup(n, j)}\n`);
    fs.writeSync(nodes, lines.join(''));
  }
  fs.closeSync(nodes);
  const links = fs.openSync(files.links, 'w');
  let block = [];
  forEachBenchLink(n, (s, t, value, colour) => {
    block.push(`${s + 1} ${t + 1} ${value} ${colour}\n`);
    if (block.length === 100000) {
      fs.writeSync(links, block.join(''));
      block = [];
    }
  });
  fs.writeSync(links, block.join(''));
  fs.closeSync(links);
  return convert(program, files.nodes, files.links, path.join(dir, 'network.htm'));
}

// The frames the rasterizer has drawn, and the node its last one showed hovered.
const drawn = () => {
  const f = document.querySelector('.forceNetwork').forceNetwork;
  return {frames: f.frames, hover: f.frameCost ? f.frameCost.hover : undefined};
};

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-rest-hover-'));
const browser = await launchBrowser();
try {
  const file = writeNetwork(dir);
  const {page, context} = await openPage(browser, pathToFileURL(file).href, {
    viewport: {width: 1280, height: 720},
    init: `globalThis.forceNetworkDrawing = {renderer: 'raster'};`,
  });
  await waitForState(page, 'running', 300000);
  await page.waitForTimeout(4000);
  await page.mouse.move(5, 5);
  // The frame at rest alone: from the pause to the frame after it.
  const before = await page.evaluate(drawn);
  let started = Date.now();
  await page.keyboard.press(' ');
  await waitForState(page, 'paused');
  await page.waitForFunction(
    (f) => {
      const el = document.querySelector('.forceNetwork');
      return el.forceNetwork.frames > f + 1;
    },
    before.frames,
    {polling: 'raf', timeout: 120000},
  );
  const restMs = Date.now() - started;
  const hovers = [];
  for (let t = 0; t < TRIES; t++) {
    // A step of zoom, whose frames move and then rest; the pointer onto the middle (dense with
    // nodes) at once.
    await page.mouse.move(640, 360);
    await page.mouse.wheel(0, -100);
    await page.mouse.move(5, 5);
    await page.waitForTimeout(400);
    started = Date.now();
    await page.mouse.move(640 + 7 * t, 360);
    await page.waitForFunction(
      () => {
        const f = document.querySelector('.forceNetwork').forceNetwork;
        return f.hovered >= 0 && f.frameCost && f.frameCost.hover === f.hovered;
      },
      null,
      {polling: 'raf', timeout: 120000},
    );
    hovers.push(Date.now() - started);
    await page.mouse.move(5, 5);
    await page.waitForTimeout(3000);
  }
  await context.close();
  console.log(
    `${n} nodes, ${10 * n} links: the frame at rest ${restMs} ms; hover while it is drawn ` +
      `${hovers.join(', ')} ms; load ${os.loadavg()[0].toFixed(1)}`,
  );
} finally {
  await browser.close();
  fs.rmSync(dir, {recursive: true, force: true});
}
