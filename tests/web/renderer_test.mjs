// The page's drawing in a real browser: what the renderers draw after the pointer and the view
// have changed what they hold.
//
//   node tests/web/renderer_test.mjs --convert build/bin/quenvale-convert [--test-name-pattern=...]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {launchBrowser, nodePoint, openPage, probe, waitForState} from './browser.mjs';
import {FIRST_GROUP, assertColour, converter, networkPages} from './test-network.mjs';

let browser;
let work;
before(async () => {
  browser = await launchBrowser();
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-renderer-'));
});
after(async () => {
  await browser?.close();
  if (work) fs.rmSync(work, {recursive: true, force: true});
});

const {exampleUrl} = networkPages(converter(), () => work);

// The colour of the network layer at a CSS pixel of the element, without alpha.
function colourAt(page, x, y) {
  return page.evaluate(
    ([x, y]) => document.querySelector('.forceNetwork').forceNetwork.pixel(x, y).slice(0, 3),
    [x, y],
  );
}

function frames(page, count = 2) {
  return page.evaluate(
    (count) =>
      new Promise((resolve) => {
        const next = (left) => (left ? requestAnimationFrame(() => next(left - 1)) : resolve());
        next(count);
      }),
    count,
  );
}

// Messages of the browser's WebGL about a call that failed.
function glErrors(opened) {
  return opened.messages.filter((m) => /GL_INVALID|GL ERROR|WebGL: INVALID/i.test(m.text));
}

describe('emphasis', () => {
  test('after a hover and a zoom past the largest point, the selected node is drawn enlarged', async () => {
    // Device pixels twice CSS pixels, so that nodes outgrow the largest point at a smaller scale.
    const opened = await openPage(browser, exampleUrl('emphasis'), {deviceScaleFactor: 2});
    const {page} = opened;
    await waitForState(page, 'settled');
    // Hovering Alpha gives the renderer the lit links.
    const alpha = await nodePoint(page, 0);
    await page.mouse.move(alpha.x, alpha.y);
    await page.waitForFunction(
      () => document.querySelector('.forceNetwork').forceNetwork.hovered === 0,
    );
    // Zooming in at Alpha, until nodes are drawn as quads.
    for (let i = 0; i < 30 && (await probe(page)).scale < 30; i++) {
      await page.mouse.wheel(0, -200);
      await frames(page);
    }
    const k = (await probe(page)).scale;
    assert.ok(k >= 30, `zoomed to ${k}`);
    await frames(page);
    // The pointer leaves Alpha (the lit links are freed), then comes back and selects it.
    const at = await nodePoint(page, 0);
    const side = at.x < 400 ? 1 : -1;
    const radius = 6 * k;
    await page.mouse.move(at.x + side * (radius * 2 + 20), at.y);
    await page.waitForFunction(
      () => document.querySelector('.forceNetwork').forceNetwork.hovered === -1,
    );
    await frames(page);
    await page.mouse.click(at.x, at.y);
    await page.waitForFunction(
      () => document.querySelector('.forceNetwork').forceNetwork.selected === 0,
    );
    await frames(page);
    // Past the plain radius, inside the enlarged one: Alpha's own colour, at full strength.
    const box = await page.evaluate(() => {
      const b = document.querySelector('.forceNetwork').getBoundingClientRect();
      return {x: b.left, y: b.top};
    });
    const centre = await colourAt(page, at.x - box.x, at.y - box.y);
    assertColour(centre, FIRST_GROUP, 'the selected node at its centre');
    const past = await colourAt(page, at.x - box.x + side * radius * 1.3, at.y - box.y);
    assertColour(past, FIRST_GROUP, 'the selected node past its plain radius');
    assert.deepEqual(glErrors(opened), []);
    assert.deepEqual(opened.errors, []);
    await opened.context.close();
  });
});
