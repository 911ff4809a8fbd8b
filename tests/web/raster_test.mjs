// The rasterizer in a real browser: a settled network drawn by it and by WebGL gives the same
// picture within a small tolerance, at the fitted view, with a group hidden, zoomed in (wide
// links, arrow heads) with a node lit; and the probe says which renderer drew. And the layout's
// steps are drawn while the page's animation frames are held back.
//
//   node tests/web/raster_test.mjs --convert build/bin/quenvale-convert [--test-name-pattern=...]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {
  decodedPng,
  drawnWhileFramesHeld,
  launchBrowser,
  longLayoutNetwork,
  nodePoint,
  openPage,
  waitForState,
} from './browser.mjs';
import {argument, converter, networkPages} from './test-network.mjs';

let browser;
let work;
before(async () => {
  browser = await launchBrowser();
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-raster-'));
});
after(async () => {
  await browser?.close();
  if (work) fs.rmSync(work, {recursive: true, force: true});
});

const {pageOf} = networkPages(converter(), () => work);
const results = argument('--results', null);

// A network of clusters: n nodes in 20 groups, each linking six of its cluster and one anywhere,
// with values 1 to 4 and three colours; no names, so that only the network is compared.
function clusters(n) {
  let seed = 4711;
  const random = () => (seed = (seed * 48271) % 2147483647) / 2147483647;
  const nodes = [];
  const links = [];
  for (let i = 0; i < n; i++) {
    nodes.push(`${i + 1} ${(Math.floor(i / 50) % 20) + 1}`);
    const first = Math.floor(i / 50) * 50;
    for (let k = 0; k < 7; k++) {
      const t = k < 6 ? first + Math.floor(random() * Math.min(50, n - first)) : random() * n;
      const colour = ['666', '999', '336699'][k % 3];
      links.push(`${i + 1} ${Math.floor(t) + 1} ${1 + Math.floor(random() * 4)} ${colour}`);
    }
  }
  return {nodes, links};
}

// The network's page drawn by `renderer` ('raster' or 'webgl'), settled.
async function settled(url, renderer) {
  const opened = await openPage(browser, url, {
    init: `globalThis.forceNetworkDrawing = {renderer: '${renderer}', workers: 3};`,
  });
  await waitForState(opened.page, 'settled', 120000);
  await still(opened.page);
  return opened;
}

// Waits until frames have come out of moving and the renderer has drawn the last one asked for.
async function still(page) {
  await page.waitForTimeout(600);
  await page.evaluate(async () => {
    const f = document.querySelector('.forceNetwork').forceNetwork;
    const p = f.screenPosition(0);
    await f.pixel(Math.max(0, p.x), Math.max(0, p.y));
  });
  await page.waitForTimeout(100);
}

async function pixels(page) {
  return (await decodedPng(page, await page.screenshot({type: 'png'}))).rects[0];
}

// The share of pixels whose colours differ by more than `by` in a channel, and of those the
// network covers (not the page's background) in either picture.
function difference(a, b, by = 24) {
  let differ = 0;
  let covered = 0;
  for (let i = 0; i < a.length; i += 4) {
    const white = (p) => p[i] > 250 && p[i + 1] > 250 && p[i + 2] > 250;
    if (!white(a) || !white(b)) covered++;
    const d = Math.max(
      Math.abs(a[i] - b[i]),
      Math.abs(a[i + 1] - b[i + 1]),
      Math.abs(a[i + 2] - b[i + 2]),
    );
    if (d > by) differ++;
  }
  return {share: differ / (a.length / 4), covered: covered / (a.length / 4)};
}

async function save(page, name) {
  if (results) {
    fs.mkdirSync(results, {recursive: true});
    await page.screenshot({path: path.join(results, name + '.png')});
  }
}

describe('raster comparison', () => {
  test('a settled network drawn by the rasterizer looks as drawn by WebGL', async (t) => {
    const {nodes, links} = clusters(2000);
    const url = pageOf('raster', nodes, links);
    const drawn = {};
    for (const renderer of ['webgl', 'raster']) {
      const opened = await settled(url, renderer);
      const {page} = opened;
      const probe = await page.evaluate(() => {
        const f = document.querySelector('.forceNetwork').forceNetwork;
        return {renderer: f.renderer, links: f.links, frames: f.frames};
      });
      assert.equal(probe.renderer, renderer);
      assert.equal(probe.links, links.length);
      const views = {fitted: await pixels(page)};
      await save(page, `raster-${renderer}-fitted`);
      // A group hidden from the legend, then shown again.
      const group = page.getByRole('button', {name: 'Group 3', exact: true});
      await group.click();
      await still(page);
      views.hidden = await pixels(page);
      await save(page, `raster-${renderer}-hidden`);
      await group.click();
      await still(page);
      // Zoomed in at node 0, where links are wider than lines.
      const at = await nodePoint(page, 0);
      await page.mouse.move(at.x, at.y);
      for (let i = 0; i < 6; i++) await page.mouse.wheel(0, -300);
      await still(page);
      const near = await nodePoint(page, 0);
      await page.mouse.move(near.x, near.y);
      await page.waitForFunction(
        () => document.querySelector('.forceNetwork').forceNetwork.hovered === 0,
      );
      await still(page);
      views.lit = await pixels(page);
      await save(page, `raster-${renderer}-lit`);
      drawn[renderer] = views;
      assert.deepEqual(opened.errors, []);
      await opened.context.close();
    }
    assert.ok(difference(drawn.raster.fitted, drawn.raster.hidden).share > 0.001, 'group 3 hid');
    for (const view of ['fitted', 'hidden', 'lit']) {
      const d = difference(drawn.webgl[view], drawn.raster[view]);
      t.diagnostic(
        `${view}: ${(100 * d.share).toFixed(2)}% differ, ${(100 * d.covered).toFixed(1)}% covered`,
      );
      assert.ok(d.covered > 0.05, `${view}: the network covers ${d.covered}`);
      assert.ok(d.share < 0.03, `${view}: ${(100 * d.share).toFixed(2)}% of pixels differ`);
    }
  });

  test("the layout's steps are drawn while the page draws no frame", async () => {
    const {nodes, links} = longLayoutNetwork();
    const {before, after, errors} = await drawnWhileFramesHeld(
      browser,
      pageOf('busy', nodes, links),
      {renderer: 'raster', workers: 2},
    );
    assert.equal(before.renderer, 'raster');
    assert.equal(before.state, 'running');
    assert.ok(after.ticks - before.ticks >= 3, `${after.ticks - before.ticks} steps`);
    assert.ok(after.frames - before.frames >= 3, `${after.frames - before.frames} frames`);
    assert.deepEqual(errors, []);
  });
});
