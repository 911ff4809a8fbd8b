// The network page in a real browser: pages written by quenvale-convert, opened from file URLs
// with the network blocked, drawn by the three page scripts.
//
//   node tests/web/network_page_test.mjs --convert build/bin/quenvale-convert \
//        [--results build/test-results] [--test-name-pattern=...]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {launchBrowser, nodePoint, openPage, probe, waitForState} from './browser.mjs';
import {
  FIRST_GROUP,
  SECOND_GROUP,
  argument,
  assertColour,
  converter,
  networkPages,
} from './test-network.mjs';

const results = path.resolve(argument('--results', 'build/test-results'));

let browser;
let work;
before(async () => {
  browser = await launchBrowser();
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-web-'));
});
after(async () => {
  await browser?.close();
  if (work) fs.rmSync(work, {recursive: true, force: true});
});

const {pageOf, exampleUrl} = networkPages(converter(), () => work);

// Messages the widget itself wrote (the browser adds its own about the GPU).
function widgetWarnings(opened) {
  return opened.messages.filter((m) => m.type === 'warning' && m.text.startsWith('forceNetwork:'));
}

// The colour of the network layer at node i's centre, without alpha.
async function colourAtNode(page, i) {
  return page.evaluate((i) => {
    const f = document.querySelector('.forceNetwork').forceNetwork;
    const p = f.screenPosition(i);
    return f.pixel(p.x, p.y).slice(0, 3);
  }, i);
}

// Waits until node i (or none, for -1) is hovered and a frame has been drawn since.
async function waitForHovered(page, i) {
  await page.waitForFunction(
    (i) => document.querySelector('.forceNetwork').forceNetwork.hovered === i,
    i,
  );
  await page.evaluate(
    () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
  );
}

async function assertExampleDrawn(page) {
  const drawn = await probe(page);
  assert.equal(drawn.dataNodes, '3');
  assert.equal(drawn.dataLinks, '2');
  assert.equal(drawn.nodes, 3);
  assert.equal(drawn.links, 2);
  assert.deepEqual(drawn.nodeColours, ['#1f77b4', '#1f77b4', '#aec7e8']);
  assertColour(await colourAtNode(page, 0), FIRST_GROUP, 'Alpha');
  assertColour(await colourAtNode(page, 1), FIRST_GROUP, 'Beta');
  assertColour(await colourAtNode(page, 2), SECOND_GROUP, 'Gamma');
  return drawn;
}

describe('example network', () => {
  test('directed, names shown: three nodes, two links with arrowheads, settles', async () => {
    const opened = await openPage(browser, exampleUrl('example'));
    const {page} = opened;
    await waitForState(page, 'settled');
    const drawn = await assertExampleDrawn(page);
    assert.equal(drawn.renderer, 'webgl');
    assert.equal(drawn.arrows, 2);
    assert.deepEqual([...drawn.labels].sort(), ['Alpha', 'Beta', 'Gamma']);
    assert.deepEqual(opened.errors, []);
    assert.deepEqual(widgetWarnings(opened), []);
    assert.ok(opened.files.every((f) => f.startsWith('file:')));
    fs.mkdirSync(results, {recursive: true});
    await page.screenshot({path: path.join(results, 'page-example.png')});
    await opened.context.close();
  });

  test('undirected: no arrowheads', async () => {
    const {page, context} = await openPage(browser, exampleUrl('undirected', ['--undirected']));
    await waitForState(page, 'settled');
    const drawn = await probe(page);
    assert.equal(drawn.links, 2);
    assert.equal(drawn.arrows, 0);
    await context.close();
  });

  test('names hidden: only the hovered node shows its name', async () => {
    const {page, context} = await openPage(browser, exampleUrl('hidden', ['--hide-names']));
    await waitForState(page, 'settled');
    assert.deepEqual((await probe(page)).labels, []);
    const beta = await nodePoint(page, 1);
    await page.mouse.move(beta.x, beta.y);
    await waitForHovered(page, 1);
    assert.deepEqual((await probe(page)).labels, ['Beta']);
    await page.mouse.move(5, 590);
    await waitForHovered(page, -1);
    assert.deepEqual((await probe(page)).labels, []);
    await context.close();
  });

  test('drag moves a node and reheats the layout; wheel zooms; background drag pans', async () => {
    const {page, context} = await openPage(browser, exampleUrl('drag'));
    await waitForState(page, 'settled');
    const alpha = await nodePoint(page, 0);
    await page.mouse.move(alpha.x, alpha.y);
    await page.mouse.down();
    await page.mouse.move(alpha.x + 60, alpha.y + 40, {steps: 5});
    await waitForState(page, 'running', 5000);
    const held = await nodePoint(page, 0);
    assert.ok(
      Math.abs(held.x - (alpha.x + 60)) < 2 && Math.abs(held.y - (alpha.y + 40)) < 2,
      `the dragged node is at ${JSON.stringify(held)}`,
    );
    await page.mouse.up();
    await waitForState(page, 'settled');

    const before = (await probe(page)).scale;
    await page.mouse.move(400, 300);
    await page.mouse.wheel(0, -300);
    await page.waitForFunction(
      (k) => document.querySelector('.forceNetwork').forceNetwork.scale > k,
      before,
    );

    const start = await nodePoint(page, 2);
    await page.mouse.move(20, 580);
    await page.mouse.down();
    await page.mouse.move(120, 530, {steps: 5});
    await page.mouse.up();
    const moved = await nodePoint(page, 2);
    assert.ok(
      Math.abs(moved.x - start.x - 100) < 2 && Math.abs(moved.y - start.y + 50) < 2,
      `panning moved Gamma from ${JSON.stringify(start)} to ${JSON.stringify(moved)}`,
    );
    await context.close();
  });

  test('a window resize resizes the canvases', async () => {
    const {page, context} = await openPage(browser, exampleUrl('resize'));
    await waitForState(page, 'settled');
    await page.setViewportSize({width: 500, height: 400});
    await page.waitForFunction(() => {
      const el = document.querySelector('.forceNetwork');
      return [...el.querySelectorAll('canvas')].every(
        (c) => c.width === Math.round(el.clientWidth * devicePixelRatio) && c.width > 0,
      );
    });
    await assertExampleDrawn(page);
    await context.close();
  });
});

describe('fallbacks', () => {
  test('without WebGL the 2D canvas draws the same network', async () => {
    const plain = await launchBrowser(['--disable-webgl']);
    try {
      const {page} = await openPage(plain, exampleUrl('canvas'));
      await waitForState(page, 'settled');
      const drawn = await assertExampleDrawn(page);
      assert.equal(drawn.renderer, '2d');
      assert.equal(drawn.arrows, 2);
    } finally {
      await plain.close();
    }
  });

  test('without workers the layout runs on the page and settles', async () => {
    const opened = await openPage(browser, exampleUrl('no-worker'), {
      init: () => {
        window.Worker = undefined;
      },
    });
    await waitForState(opened.page, 'settled');
    await assertExampleDrawn(opened.page);
    assert.deepEqual(opened.errors, []);
    await opened.context.close();
  });
});

describe('hostile and broken data', () => {
  test('a name that closes the script element is shown as text and runs nothing', async () => {
    const evil = '</script><script>window.pwned=1</script>';
    const url = pageOf('evil', ['1 1 ' + evil, '2 2 Beta'], ['1 2 1 666']);
    const opened = await openPage(browser, url);
    await waitForState(opened.page, 'settled');
    const drawn = await probe(opened.page);
    assert.equal(drawn.nodes, 2);
    assert.ok(drawn.labels.includes(evil), JSON.stringify(drawn.labels));
    assert.equal(await opened.page.evaluate(() => window.pwned), undefined);
    assert.deepEqual(opened.errors, []);
    await opened.context.close();
  });

  test('links to node 0 and past the table are left out with one warning', async () => {
    const url = pageOf(
      'bad-links',
      ['1 1 Alpha', '2 1 Beta', '3 2 Gamma'],
      ['0 2 1 666', '1 2 1 666', '2 3 4 999', '3 9 1 666'],
    );
    const opened = await openPage(browser, url);
    await waitForState(opened.page, 'settled');
    const drawn = await probe(opened.page);
    assert.equal(drawn.dataLinks, '2');
    assert.equal(drawn.links, 2);
    assert.equal(drawn.nodes, 3);
    const warnings = widgetWarnings(opened);
    assert.equal(warnings.length, 1, JSON.stringify(warnings));
    assert.match(warnings[0].text, /left out 2 link/);
    assert.deepEqual(opened.errors, []);
    await opened.context.close();
  });

  test('an empty network settles with nothing drawn', async () => {
    const opened = await openPage(browser, pageOf('empty', [], []));
    await waitForState(opened.page, 'settled');
    const drawn = await probe(opened.page);
    assert.equal(drawn.dataNodes, '0');
    assert.equal(drawn.dataLinks, '0');
    assert.deepEqual(opened.errors, []);
    await opened.context.close();
  });
});

describe('self-contained page', () => {
  test('draws with no other file present', async () => {
    const alone = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-alone-'));
    try {
      const written = fileURLToPath(exampleUrl('self-contained', ['--self-contained']));
      const copy = path.join(alone, 'page.htm');
      fs.copyFileSync(written, copy);
      const opened = await openPage(browser, pathToFileURL(copy).href);
      await waitForState(opened.page, 'settled');
      await assertExampleDrawn(opened.page);
      assert.deepEqual(opened.files, [pathToFileURL(copy).href]);
      assert.deepEqual(opened.errors, []);
      await opened.context.close();
    } finally {
      fs.rmSync(alone, {recursive: true, force: true});
    }
  });
});

describe('large network', () => {
  // 2100 nodes in clusters of 21, each node linked to every other node of its cluster: 42000
  // links, more than a moving frame draws.
  function clusteredPage() {
    const nodes = [];
    const links = [];
    for (let i = 1; i <= 2100; i++) nodes.push(`${i} ${Math.ceil(i / 21)} n${i}`);
    for (let c = 0; c < 100; c++) {
      for (let a = 1; a <= 21; a++) {
        for (let b = 1; b <= 21; b++) if (a !== b) links.push(`${c * 21 + a} ${c * 21 + b} 1 999`);
      }
    }
    return pageOf('large', nodes, links);
  }

  test('a moving frame draws a sample of the links, the settled frame all of them', async () => {
    const opened = await openPage(browser, clusteredPage());
    const {page} = opened;
    await page.waitForFunction(
      () => document.querySelector('.forceNetwork').forceNetwork.frames > 0,
    );
    const moving = await probe(page);
    assert.equal(moving.dataLinks, '42000');
    assert.equal(moving.state, 'running');
    assert.ok(moving.links < 42000, `${moving.links} drawn`);
    await waitForState(page, 'settled');
    assert.equal((await probe(page)).links, 42000);
    assert.deepEqual(opened.errors, []);
    await opened.context.close();
  });
});
