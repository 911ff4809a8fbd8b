// The page's drawing in a real browser: what the renderers draw after the pointer and the view
// have changed what they hold.
//
//   node tests/web/renderer_test.mjs --convert build/bin/quenvale-convert [--test-name-pattern=...]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {
  drawnWhileFramesHeld,
  launchBrowser,
  longLayoutNetwork,
  nodePoint,
  openPage,
  probe,
  waitForState,
} from './browser.mjs';
import {FIRST_GROUP, SECOND_GROUP, assertColour, converter, networkPages} from './test-network.mjs';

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

const {exampleUrl, pageOf} = networkPages(converter(), () => work);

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

describe('texture limits', () => {
  // A browser whose textures are at most 64 texels a side.
  const smallTextures = () => {
    const get = WebGL2RenderingContext.prototype.getParameter;
    WebGL2RenderingContext.prototype.getParameter = function (p) {
      return p === this.MAX_TEXTURE_SIZE ? 64 : get.call(this, p);
    };
  };
  // n nodes in the first group but the last, alone in the second.
  const nodes = (n) => Array.from({length: n}, (_, i) => `${i + 1} ${i + 1 < n ? 1 : 2} n${i + 1}`);

  test('node textures are sized from the largest texture; past it, the 2D canvas draws', async () => {
    const fits = await openPage(browser, pageOf('fits', nodes(3000), ['1 2 1 666']), {
      init: smallTextures,
    });
    assert.equal((await probe(fits.page)).renderer, 'webgl');
    // The last node lies in the last row of the texture: drawn where it is, in its colour.
    await waitForState(fits.page, 'settled');
    const last = await fits.page.evaluate(() => {
      const f = document.querySelector('.forceNetwork').forceNetwork;
      const p = f.screenPosition(2999);
      return f.pixel(p.x, p.y).slice(0, 3);
    });
    assertColour(last, SECOND_GROUP, 'the last of 3000 nodes');
    assert.deepEqual(glErrors(fits), []);
    await fits.context.close();

    const past = await openPage(browser, pageOf('past', nodes(5000), []), {init: smallTextures});
    await past.page.waitForFunction(
      () => document.querySelector('.forceNetwork').forceNetwork.frames > 0,
    );
    const drawn = await past.page.evaluate(() => {
      const f = document.querySelector('.forceNetwork').forceNetwork;
      return {renderer: f.renderer, why: f.rendererFallback, nodes: f.nodes};
    });
    assert.equal(drawn.renderer, '2d');
    assert.equal(drawn.nodes, 5000);
    assert.match(drawn.why, /5000 items do not fit in a texture of at most 64 by 64/);
    assert.deepEqual(past.errors, []);
    await past.context.close();
  });
});

describe('first picture', () => {
  test('the starting positions are drawn at once, then the renderer takes their place', async () => {
    const opened = await openPage(browser, exampleUrl('first-picture'));
    const {page} = opened;
    const first = await page.waitForFunction(() => {
      const f = document.querySelector('.forceNetwork')?.forceNetwork;
      return f && f.firstFrameMs !== null && {nodes: f.nodes, links: f.links};
    });
    assert.deepEqual(await first.jsonValue(), {nodes: 3, links: 2});
    // Once the renderer's first frame is complete, its canvas is shown and the picture is gone.
    await page.waitForFunction(() => {
      const el = document.querySelector('.forceNetwork');
      const canvases = el.querySelectorAll('canvas');
      return el.forceNetwork.frames > 0 && canvases.length === 2 && !canvases[0].style.visibility;
    });
    assert.equal((await probe(page)).renderer, 'webgl');
    await waitForState(page, 'settled');
    assertColour(
      await page.evaluate(() => {
        const f = document.querySelector('.forceNetwork').forceNetwork;
        const p = f.screenPosition(0);
        return f.pixel(p.x, p.y).slice(0, 3);
      }),
      FIRST_GROUP,
      'Alpha',
    );
    assert.deepEqual(opened.errors, []);
    await opened.context.close();
  });
});

describe('drawing worker', () => {
  // The drawing worker draws with WebGL: where that is software, as here, the rasterizer would be
  // chosen for networks this large.
  const webgl = () => (globalThis.forceNetworkDrawing = {renderer: 'webgl'});
  // Enough nodes for the drawing worker, all in one group, with no links.
  const manyNodes = () =>
    pageOf(
      'many',
      Array.from({length: 300000}, (_, i) => `${i + 1} 1 n${i + 1}`),
      [],
    );

  // Zoomed in at node 0, so that it is larger than its rim: its colour at its centre.
  async function drawnAtNode(page) {
    for (let i = 0; i < 20 && (await probe(page)).scale < 2; i++) {
      const at = await nodePoint(page, 0);
      await page.mouse.move(at.x, at.y);
      await page.mouse.wheel(0, -300);
      await frames(page);
    }
    await page.mouse.move(0, 0);
    return page.evaluate(async () => {
      const f = document.querySelector('.forceNetwork').forceNetwork;
      const p = f.screenPosition(0);
      return {
        inWorker: f.drawnInWorker,
        why: f.drawingFallback,
        colour: (await f.pixel(p.x, p.y)).slice(0, 3),
      };
    });
  }

  test("the layout's steps are drawn while the page draws no frame", async () => {
    const {nodes, links} = longLayoutNetwork();
    const {before, after, errors} = await drawnWhileFramesHeld(
      browser,
      pageOf('busy', nodes, links),
      {renderer: 'webgl'},
      async (page) => {
        // Zoomed by the user: the view no longer follows the layout, whose steps need no fit.
        await page.mouse.move(400, 300);
        await page.mouse.wheel(0, -200);
        await frames(page);
      },
    );
    assert.equal(before.state, 'running');
    assert.ok(after.ticks - before.ticks >= 3, `${after.ticks - before.ticks} steps`);
    assert.ok(after.frames - before.frames >= 3, `${after.frames - before.frames} frames`);
    assert.deepEqual(errors, []);
  });

  test('a large network is drawn by a worker; without one, on the page', async () => {
    const url = manyNodes();
    const opened = await openPage(browser, url, {init: webgl});
    await opened.page.waitForFunction(
      () => document.querySelector('.forceNetwork').forceNetwork.frames > 1,
      null,
      {timeout: 60000},
    );
    const drawn = await drawnAtNode(opened.page);
    assert.equal(drawn.inWorker, true, drawn.why);
    assertColour(drawn.colour, FIRST_GROUP, 'node 0, drawn by the worker');
    assert.deepEqual(opened.errors, []);
    await opened.context.close();

    const plain = await openPage(browser, url, {
      init: () => {
        globalThis.forceNetworkDrawing = {renderer: 'webgl'};
        delete HTMLCanvasElement.prototype.transferControlToOffscreen;
      },
    });
    await plain.page.waitForFunction(
      () => document.querySelector('.forceNetwork').forceNetwork.frames > 1,
      null,
      {timeout: 60000},
    );
    const onPage = await drawnAtNode(plain.page);
    assert.equal(onPage.inWorker, false);
    assert.match(onPage.why, /cannot draw in a worker/);
    assertColour(onPage.colour, FIRST_GROUP, 'node 0, drawn on the page');
    assert.deepEqual(plain.errors, []);
    await plain.context.close();
  });
});
