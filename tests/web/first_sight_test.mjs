// The page at first sight, in a real browser: options past what draws, a data block that cannot
// be read. Pages are written by quenvale-convert and opened from file URLs with the network
// blocked.
//
//   node tests/web/first_sight_test.mjs --convert build/bin/quenvale-convert \
//        [--results build/test-results] [--test-name-pattern=...]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {launchBrowser, nodePoint, openPage, probe, waitForState} from './browser.mjs';
import {FIRST_GROUP, argument, assertColour, converter, networkPages} from './test-network.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const results = path.resolve(argument('--results', 'build/test-results'));

let browser;
let work;
before(async () => {
  browser = await launchBrowser();
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-first-sight-'));
  fs.mkdirSync(results, {recursive: true});
});
after(async () => {
  await browser?.close();
  if (work) fs.rmSync(work, {recursive: true, force: true});
});

const {pageOf, exampleUrl, filesPage} = networkPages(converter(), () => work);

// A real network of tests/web/networks (karate, karate0, davis, florentine, lesmis).
function realPage(name, options = []) {
  const at = (kind) => path.join(here, 'networks', `${name}-${kind}.txt`);
  return filesPage(name, at('nodes'), at('links'), options);
}

// Where every node is drawn, in CSS pixels of the element, and the element's size.
function drawnPlaces(page) {
  return page.evaluate(() => {
    const el = document.querySelector('.forceNetwork');
    const f = el.forceNetwork;
    const n = Number(el.getAttribute('data-nodes'));
    return {
      width: el.clientWidth,
      height: el.clientHeight,
      places: Array.from({length: n}, (_, i) => f.screenPosition(i)),
    };
  });
}

describe('bounded options', () => {
  test('options past what draws are drawn at their bounds: nodes apart, in view, names and SVG finite', async () => {
    // [options, what they would do unbounded]
    const cases = [
      [['--network-size', '1e308'], 'every node pushed past what a float holds'],
      [['--link-length', '1e308'], 'links longer than a float holds'],
      [['--link-length', '-1e308'], 'links that pull past their ends'],
      [['--node-name-size', '100000', '--opacity', '1e308'], 'one glyph over the view'],
    ];
    for (const [options, what] of cases) {
      const url = realPage('karate', options);
      const o = await openPage(browser, url);
      const {page} = o;
      await waitForState(page, 'settled', 60000);
      const {width, height, places} = await drawnPlaces(page);
      for (const p of places) {
        assert.ok(
          Number.isFinite(p.x) && p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height,
          `${what}: a node at ${JSON.stringify(p)}`,
        );
      }
      const xs = places.map((p) => p.x);
      const ys = places.map((p) => p.y);
      const spread = Math.max(Math.max(...xs) - Math.min(...xs), Math.max(...ys) - Math.min(...ys));
      assert.ok(spread > width / 4, `${what}: the nodes spread over ${spread} px`);

      const waiting = page.waitForEvent('download');
      await page.keyboard.press('Shift+S');
      const svg = fs.readFileSync(await (await waiting).path(), 'utf8');
      assert.doesNotMatch(svg, /Infinity|NaN/, what);
      for (const [, size] of svg.matchAll(/font-size="([^"]+)"/g)) assert.ok(Number(size) <= 64);
      assert.deepEqual(o.errors, []);
      await o.context.close();
    }
  });
});

// 5000 nodes in 20 groups of 250: each node linked to four others of its group and, one time in
// four, to a node of another group. The same network on every run.
function partitionPage() {
  let seed = 20;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  const nodes = [];
  const links = [];
  for (let i = 0; i < 5000; i++) nodes.push(`${i + 1} ${1 + Math.floor(i / 250)} n${i + 1}`);
  for (let i = 0; i < 5000; i++) {
    const group = Math.floor(i / 250);
    for (let e = 0; e < 2; e++)
      links.push(`${i + 1} ${group * 250 + Math.floor(random() * 250) + 1} 1 666`);
    if (random() < 0.25) links.push(`${i + 1} ${Math.floor(random() * 5000) + 1} 1 999`);
  }
  return pageOf('partition', nodes, links);
}

// What the page shows: the element's size, the nodes' places, the names' boxes and the boxes of
// the tool column and the legend, in CSS pixels of the element.
function shown(page) {
  return page.evaluate(() => {
    const el = document.querySelector('.forceNetwork');
    const f = el.forceNetwork;
    const at = el.getBoundingClientRect();
    const boxOf = (selector) => {
      const b = el.querySelector(selector).getBoundingClientRect();
      return {x: b.left - at.left, y: b.top - at.top, w: b.width, h: b.height};
    };
    const n = Number(el.getAttribute('data-nodes'));
    // Each name measured again here, in its font and size.
    const ctx = document.createElement('canvas').getContext('2d');
    const widths = f.labelBoxes.map((b) => {
      ctx.font =
        (b.bold ? 'bold ' : '') +
        (b.bold ? Math.max(f.labelSize, 15) : f.labelSize) +
        'px ' +
        f.labelFont;
      return ctx.measureText(b.text).width;
    });
    return {
      width: el.clientWidth,
      height: el.clientHeight,
      scale: f.scale,
      places: Array.from({length: n}, (_, i) => f.screenPosition(i)),
      labels: f.labels,
      boxes: f.labelBoxes,
      widths,
      size: f.labelSize,
      tools: boxOf('.fn-tools'),
      legend: boxOf('.forceNetwork-legend'),
    };
  });
}

const overlap = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

// Names that do not overlap each other or the controls, lie wholly in the view and are as wide as
// their text.
function assertNamesApart(seen, what) {
  const {boxes} = seen;
  boxes.forEach((b, at) => {
    assert.ok(
      b.x >= 0 && b.y >= 0 && b.x + b.w <= seen.width && b.y + b.h <= seen.height,
      `${what}: ${b.text} is cut at the edge`,
    );
    assert.ok(
      Math.abs(b.w - 4 - seen.widths[at]) < 1,
      `${what}: the box of ${b.text} is ${b.w - 4} wide, its text ${seen.widths[at]}`,
    );
    assert.ok(
      !overlap(b, seen.tools) && !overlap(b, seen.legend),
      `${what}: ${b.text} is under a control`,
    );
    for (let other = 0; other < at; other++) {
      assert.ok(!overlap(b, boxes[other]), `${what}: ${b.text} overlaps ${boxes[other].text}`);
    }
  });
}

const lesmisNames = fs
  .readFileSync(path.join(here, 'networks', 'lesmis-nodes.txt'), 'utf8')
  .split('\n')
  .filter(Boolean)
  .map((line) => line.split(' ').slice(2).join(' '));

describe('fitted names', () => {
  // [network, nodes, at least this share of the names drawn at first sight]
  const networks = [
    ['karate', 34, 0.6],
    ['davis', 32, 0.6],
    ['florentine', 15, 0.9],
    ['lesmis', 77, 0.4],
    ['partition', 5000, 0],
  ];
  for (const [name, n, share] of networks) {
    test(`${name}: fitted to fill the view between the controls, names apart and none cut`, async () => {
      const url = name === 'partition' ? partitionPage() : realPage(name);
      const o = await openPage(browser, url, {viewport: {width: 1280, height: 720}});
      const {page} = o;
      await waitForState(page, 'settled', 90000);
      await page.evaluate(
        () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
      );
      await page.screenshot({path: path.join(results, `first-sight-${name}.png`)});
      const seen = await shown(page);
      assert.equal(seen.places.length, n);
      const free = {left: seen.tools.x + seen.tools.w, right: seen.legend.x};
      const xs = seen.places.map((p) => p.x);
      const ys = seen.places.map((p) => p.y);
      assert.ok(
        Math.min(...xs) > free.left && Math.max(...xs) < free.right,
        `${name}: nodes between the controls`,
      );
      assert.ok(Math.min(...ys) > 0 && Math.max(...ys) < seen.height);
      const fill = Math.max(
        (Math.max(...xs) - Math.min(...xs)) / (free.right - free.left),
        (Math.max(...ys) - Math.min(...ys)) / seen.height,
      );
      assert.ok(fill > 0.6, `${name}: the network fills ${fill} of the view`);
      assert.ok(
        seen.labels.length >= share * n && seen.labels.length > 0,
        `${name}: ${seen.labels.length} names drawn`,
      );
      assertNamesApart(seen, name);
      assert.deepEqual(o.errors, []);
      await o.context.close();
    });
  }

  test('lesmis: a hovered node names its neighbours first and dark, the others fade, none over another', async () => {
    const o = await openPage(browser, realPage('lesmis'), {viewport: {width: 1280, height: 720}});
    const {page} = o;
    await waitForState(page, 'settled');
    const lit = lesmisNames.indexOf('Myriel');
    const links = fs.readFileSync(path.join(here, 'networks', 'lesmis-links.txt'), 'utf8');
    const near = new Set();
    for (const line of links.split('\n').filter(Boolean)) {
      const [s, t] = line
        .trim()
        .split(/\s+/)
        .map((v) => Number(v) - 1);
      if (s === lit) near.add(lesmisNames[t]);
      if (t === lit) near.add(lesmisNames[s]);
    }
    const at = await nodePoint(page, lit);
    await page.mouse.move(at.x, at.y);
    await page.evaluate(
      () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
    );
    const seen = await shown(page);
    const plain = seen.boxes.filter((b) => !b.bold).map((b) => b.text);
    const named = plain.filter((t) => near.has(t));
    assert.ok(named.length >= near.size / 2, `${named.length} of ${near.size} neighbours named`);
    assert.deepEqual(plain.slice(0, named.length), named, 'the neighbours ahead of the others');
    assertNamesApart(seen, 'Myriel hovered');
    // The alpha of the most opaque dark pixel of a name's box on the names' canvas: black for a
    // neighbour, faded for the rest.
    const darkest = (b) =>
      page.evaluate((b) => {
        const canvases = document.querySelectorAll('.forceNetwork canvas');
        const ctx = canvases[canvases.length - 1].getContext('2d');
        const px = ctx.getImageData(
          Math.round(b.x),
          Math.round(b.y),
          Math.round(b.w),
          Math.round(b.h),
        ).data;
        let most = 0;
        for (let i = 3; i < px.length; i += 4) if (px[i - 1] < 128) most = Math.max(most, px[i]);
        return most;
      }, b);
    const neighbour = seen.boxes.find((b) => near.has(b.text));
    const other = seen.boxes.find((b) => !b.bold && !near.has(b.text));
    assert.ok((await darkest(neighbour)) > 240, `${neighbour.text} is dark`);
    assert.ok((await darkest(other)) < 200, `${other.text} fades`);
    await o.context.close();
  });

  test('lesmis: zooming in shows names left out, which grow less than the zoom', async () => {
    const o = await openPage(browser, realPage('lesmis'), {viewport: {width: 800, height: 500}});
    const {page} = o;
    await waitForState(page, 'settled');
    const fitted = await shown(page);
    const left = fitted.places.findIndex((p, i) => !fitted.labels.includes(lesmisNames[i]));
    assert.ok(left >= 0, 'some name is left out at first');
    const at = fitted.places[left];
    const box = await page.locator('.forceNetwork').boundingBox();
    await page.mouse.move(box.x + at.x, box.y + at.y);
    for (let i = 0; i < 6; i++) await page.mouse.wheel(0, -200);
    await page.mouse.move(box.x + 2, box.y + box.height - 2);
    await page.evaluate(() => new Promise((r) => setTimeout(r, 400)));
    const zoomed = await shown(page);
    assert.ok(
      zoomed.labels.includes(lesmisNames[left]),
      `${lesmisNames[left]} is drawn once zoomed in`,
    );
    assert.ok(zoomed.scale > 3 * fitted.scale, `${zoomed.scale} against ${fitted.scale}`);
    assert.ok(
      zoomed.size / fitted.size < zoomed.scale / fitted.scale / 2,
      `names of ${fitted.size} px became ${zoomed.size} px`,
    );
    assert.ok(zoomed.size <= 1.5 * 15);
    assertNamesApart(zoomed, 'zoomed in');
    await o.context.close();
  });
});

describe('legend', () => {
  test('groups in ascending order, coloured by first appearance; the list is one stop of Tab', async () => {
    const url = pageOf(
      'legend-order',
      ['1 30 a', '2 4 b', '3 100 c', '4 4 d', '5 -2 e'],
      ['1 2 1 666', '2 3 1 666', '3 4 1 666', '4 5 1 666'],
    );
    const o = await openPage(browser, url);
    const {page} = o;
    await waitForState(page, 'settled');
    const rows = page.locator('.fn-group');
    assert.deepEqual(await rows.allInnerTexts(), ['-2', '4', '30', '100']);
    const colours = await rows.evaluateAll((all) =>
      all.map((b) => b.querySelector('.fn-swatch').style.background),
    );
    // Group 30 came first in the file and keeps the first colour.
    assert.equal(colours[2], 'rgb(31, 119, 180)');
    const focused = () => page.evaluate(() => document.activeElement.getAttribute('aria-label'));
    await page.getByRole('button', {name: 'Show all groups'}).focus();
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'Group -2');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focused(), 'Group 30');
    await page.keyboard.press('Tab');
    assert.doesNotMatch(String(await focused()), /^Group /, 'Tab leaves the list');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(), 'Group 30', 'and comes back to the group last gone to');
    assert.deepEqual(o.errors, []);
    await o.context.close();
  });
});

describe('node sizes', () => {
  for (const flags of [[], ['--disable-webgl']]) {
    const renderer = flags.length ? '2d' : 'webgl';
    test(`${renderer}: the toolbar's toggle sizes nodes by the square root of their links, off at first`, async () => {
      const own = await launchBrowser(flags);
      // A hub with 16 leaves: 2.9 times the usual size when sized, the leaves 0.73 times.
      const nodes = ['1 1 Hub'];
      const links = [];
      for (let i = 2; i <= 17; i++) {
        nodes.push(`${i} 2 L${i}`);
        links.push(`1 ${i} 1 666`);
      }
      const o = await openPage(own, pageOf('sizes-' + renderer, nodes, links, ['--undirected']));
      const {page} = o;
      await waitForState(page, 'settled');
      const toggle = page.getByRole('button', {name: 'Size nodes by their number of links'});
      assert.equal(await toggle.getAttribute('aria-pressed'), 'false');
      // The colour 1.6 radii right of the hub's centre, and what a click there selects.
      const besideHub = async () => {
        const at = await page.evaluate(() => {
          const f = document.querySelector('.forceNetwork').forceNetwork;
          const p = f.screenPosition(0);
          return {x: p.x + 1.6 * 6 * f.scale, y: p.y + 1};
        });
        const colour = await page.evaluate(
          (p) => document.querySelector('.forceNetwork').forceNetwork.pixel(p.x, p.y),
          at,
        );
        const box = await page.locator('.forceNetwork').boundingBox();
        await page.mouse.click(box.x + at.x, box.y + at.y);
        return {
          colour,
          selected: (await probe(page)).hovered,
          picked: await page.evaluate(
            () => document.querySelector('.forceNetwork').forceNetwork.selected,
          ),
        };
      };
      const usual = await besideHub();
      assert.notDeepEqual(usual.colour.slice(0, 3), FIRST_GROUP, 'the hub is of the usual size');
      assert.equal(usual.picked, -1);
      await toggle.click();
      assert.equal(await toggle.getAttribute('aria-pressed'), 'true');
      await page.evaluate(
        () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
      );
      const sized = await besideHub();
      assertColour(sized.colour, FIRST_GROUP, 'the hub, grown');
      assert.equal(sized.picked, 0, 'a click on the grown hub selects it');
      const waiting = page.waitForEvent('download');
      await page.keyboard.press('Shift+S');
      const svg = fs.readFileSync(await (await waiting).path(), 'utf8');
      const radii = [...svg.matchAll(/<circle [^>]*r="([^"]+)"/g)].map((m) => Number(m[1]));
      assert.ok(
        Math.abs(radii[0] - 6 * Math.sqrt(16 / (32 / 17))) < 0.05,
        `the hub's radius ${radii[0]}`,
      );
      assert.ok(
        Math.abs(radii[1] - 6 * Math.sqrt(1 / (32 / 17))) < 0.05,
        `a leaf's radius ${radii[1]}`,
      );
      await toggle.click();
      await page.keyboard.press('Escape');
      assert.notDeepEqual((await besideHub()).colour.slice(0, 3), FIRST_GROUP, 'off again');
      assert.deepEqual(o.errors, []);
      await own.close();
    });
  }
});

describe('phone', () => {
  const PHONE = {
    viewport: {width: 390, height: 844},
    deviceScaleFactor: 3,
    hasTouch: true,
    isMobile: true,
  };

  test('laid out as wide as the phone, in English, with 44-pixel controls and readable names', async () => {
    const o = await openPage(browser, realPage('lesmis'), PHONE);
    const {page} = o;
    await waitForState(page, 'settled');
    const laidOut = await page.evaluate(() => ({
      viewport: document.querySelector('meta[name="viewport"]')?.content,
      lang: document.documentElement.lang,
      width: window.innerWidth,
      scrollWidth: document.documentElement.scrollWidth,
    }));
    assert.deepEqual(laidOut, {
      viewport: 'width=device-width, initial-scale=1',
      lang: 'en',
      width: 390,
      scrollWidth: 390,
    });
    await page.screenshot({path: path.join(results, 'first-sight-phone.png')});
    const [manual, tools] = await page.evaluate(() =>
      [document.querySelector('body > font'), document.querySelector('.fn-tools')].map((e) =>
        e.getBoundingClientRect().toJSON(),
      ),
    );
    assert.ok(manual.bottom <= tools.top, "the manual's line, wrapped, is not under the tools");
    const small = await page.evaluate(() =>
      [...document.querySelectorAll('.forceNetwork button')]
        .filter((b) => b.offsetParent !== null) // shown: a closed panel's buttons are not
        .map((b) => ({label: b.getAttribute('aria-label'), box: b.getBoundingClientRect()}))
        .filter(({box}) => box.width < 44 || box.height < 44)
        .map(({label, box}) => `${label}: ${box.width} x ${box.height}`),
    );
    assert.deepEqual(small, []);
    const seen = await shown(page);
    assert.ok(seen.labels.length >= 10, `${seen.labels.length} names`);
    assert.ok(seen.size >= 9, `names of ${seen.size} px`);
    assertNamesApart(seen, 'phone');
    assert.deepEqual(o.errors, []);
    await o.context.close();
  });

  // Controls, shown, smaller than a finger needs.
  const smallControls = (page) =>
    page.evaluate(() =>
      [...document.querySelectorAll('.forceNetwork button')]
        .filter((b) => b.offsetParent !== null)
        .map((b) => ({
          label: b.getAttribute('aria-label') || b.textContent,
          box: b.getBoundingClientRect(),
        }))
        .filter(({box}) => box.width < 44 || box.height < 44)
        .map(({label, box}) => `${label}: ${box.width} x ${box.height}`),
    );

  // [network, the least share of the element's width or height the nodes span: karate is tall,
  // Les Misérables wide]
  const shapes = [
    ['karate', {height: 0.6}],
    ['lesmis', {width: 0.75}],
  ];
  for (const [name, least] of shapes) {
    test(`${name}: the tools along the bottom edge and a folded legend leave the network most of the screen; the legend opens`, async () => {
      const o = await openPage(browser, realPage(name), {...PHONE, deviceScaleFactor: 2});
      const {page} = o;
      await waitForState(page, 'settled');
      await page.evaluate(
        () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
      );
      await page.screenshot({path: path.join(results, `first-sight-phone-${name}.png`)});
      const seen = await shown(page);
      // As many in a row as the width holds: two rows of 44 pixels at most.
      const {tools} = seen;
      assert.ok(
        tools.w > seen.width * 0.8 && tools.h < 100 && tools.y + tools.h > seen.height - 10,
        `the tools: a row along the bottom edge, ${JSON.stringify(tools)}`,
      );
      assert.ok(seen.legend.h < 60, 'the legend: one button');
      const xs = seen.places.map((p) => p.x);
      const ys = seen.places.map((p) => p.y);
      const spans = {
        width: (Math.max(...xs) - Math.min(...xs)) / seen.width,
        height: (Math.max(...ys) - Math.min(...ys)) / seen.height,
      };
      for (const [side, share] of Object.entries(least)) {
        assert.ok(spans[side] >= share, `${name}: the nodes span ${spans[side]} of the ${side}`);
      }
      assert.ok(Math.max(...ys) < seen.tools.y, 'no node under the tools');
      assertNamesApart(seen, name);
      assert.deepEqual(await smallControls(page), []);

      // The legend as a disclosure: a tap opens it, its groups hide and show, Escape folds it.
      const hiddenNodes = () =>
        page.evaluate(() => document.querySelector('.forceNetwork').forceNetwork.hiddenNodes);
      const fold = page.getByRole('button', {name: 'Groups', exact: true});
      assert.equal(await fold.getAttribute('aria-expanded'), 'false');
      assert.equal(await page.locator('.fn-group').count(), 0, 'no group takes a tap while folded');
      await fold.tap();
      assert.equal(await fold.getAttribute('aria-expanded'), 'true');
      const first = page.getByRole('button', {name: 'Group 1', exact: true});
      assert.ok(await first.isVisible());
      assert.deepEqual(await smallControls(page), [], 'open');
      assert.deepEqual(await axeViolations(page), [], 'open');
      await first.tap();
      assert.equal(await first.getAttribute('aria-pressed'), 'false');
      assert.ok((await hiddenNodes()) > 0, "the group's nodes are hidden");
      await page.getByRole('button', {name: 'Show all groups'}).tap();
      assert.equal(await hiddenNodes(), 0);
      await first.focus();
      await page.keyboard.press('Escape');
      assert.equal(await fold.getAttribute('aria-expanded'), 'false');
      assert.ok(await fold.evaluate((b) => b === document.activeElement), 'the focus on Groups');
      await page.keyboard.press('Enter');
      assert.equal(await fold.getAttribute('aria-expanded'), 'true', 'Enter opens it');
      await page.keyboard.press('Space');
      assert.equal(await fold.getAttribute('aria-expanded'), 'false', 'Space folds it');

      // The shaping panel opens between the folded legend and the tools.
      await page.getByRole('button', {name: 'Shape the view'}).tap();
      const panel = await page.locator('.fn-explore').boundingBox();
      const el = await page.locator('.forceNetwork').boundingBox();
      assert.ok(
        panel.y >= el.y + seen.legend.y + seen.legend.h &&
          panel.y + panel.height <= el.y + seen.tools.y &&
          panel.x >= el.x &&
          panel.x + panel.width <= el.x + el.width,
        `the shaping panel at ${JSON.stringify(panel)}`,
      );
      assert.deepEqual(await smallControls(page), [], 'with the shaping panel');
      assert.deepEqual(o.errors, []);
      await o.context.close();
    });
  }

  test('a tapped node and its neighbours move into the part its panel leaves free; one opaque panel at a time', async () => {
    const o = await openPage(browser, realPage('florentine'), PHONE);
    const {page} = o;
    await waitForState(page, 'settled');
    const boxOf = (selector) =>
      page.evaluate((s) => {
        const e = document.querySelector(s);
        return e.hidden || e.offsetParent === null ? null : e.getBoundingClientRect().toJSON();
      }, selector);
    // Albizzi (8), low in the first view, and its neighbours Medici, Guadagni and Ginori.
    const at = await nodePoint(page, 8);
    await page.touchscreen.tap(at.x, at.y);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
    const panel = await boxOf('.fn-panel');
    const legend = await boxOf('.forceNetwork-legend');
    assert.ok(panel, 'the panel of the selected node');
    for (const i of [8, 1, 12, 13]) {
      const p = await nodePoint(page, i);
      assert.ok(
        p.y > legend.bottom && p.y < panel.top,
        `node ${i} at ${p.y}, the panel at ${panel.top}`,
      );
    }
    const opaque = (selector) =>
      page.evaluate((s) => getComputedStyle(document.querySelector(s)).backgroundColor, selector);
    assert.equal(await opaque('.fn-panel'), 'rgb(255, 255, 255)');

    await page.getByRole('button', {name: 'Shape the view'}).tap();
    assert.equal(await boxOf('.fn-panel'), null, "the node's panel gives way");
    assert.equal(await opaque('.fn-explore'), 'rgb(255, 255, 255)');
    const selected = await page.evaluate(
      () => document.querySelector('.forceNetwork').forceNetwork.selected,
    );
    assert.equal(selected, 8, 'the node stays selected');
    await page.getByRole('button', {name: 'Close the panel'}).tap();
    assert.ok(await boxOf('.fn-panel'), "closed, the node's panel is back");
    assert.deepEqual(o.errors, []);
    await o.context.close();
  });

  test('a tap selects, a tap on the background clears, nothing stays hovered; a pinch zooms', async () => {
    const o = await openPage(browser, realPage('florentine'), PHONE);
    const {page} = o;
    await waitForState(page, 'settled');
    const box = await page.locator('.forceNetwork').boundingBox();
    const state = () =>
      page.evaluate(() => {
        const f = document.querySelector('.forceNetwork').forceNetwork;
        return {hovered: f.hovered, selected: f.selected, scale: f.scale};
      });
    const tapNode = async (i) => {
      const p = await page.evaluate(
        (i) => document.querySelector('.forceNetwork').forceNetwork.screenPosition(i),
        i,
      );
      await page.touchscreen.tap(box.x + p.x, box.y + p.y);
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
    };
    // The two nodes nearest the top, away from the panel a selection opens at the bottom.
    const {places} = await shown(page);
    const [first, second] = places
      .map((p, i) => [p.y, i])
      .sort((a, b) => a[0] - b[0])
      .map(([, i]) => i);
    await tapNode(first);
    assert.deepEqual(await state().then(({hovered, selected}) => ({hovered, selected})), {
      hovered: -1,
      selected: first,
    });
    const names = await page.locator('.fn-panel .fn-name').innerText();
    await tapNode(second);
    assert.deepEqual(await state().then(({hovered, selected}) => ({hovered, selected})), {
      hovered: -1,
      selected: second,
    });
    assert.notEqual(await page.locator('.fn-panel .fn-name').innerText(), names);
    const bold = (await probe(page)).labelBoxes.filter((b) => b.bold).length;
    assert.equal(bold, 1, 'only the node chosen last is shown bold');
    // Between the tool column and the legend, above the network.
    await page.touchscreen.tap(box.x + 150, box.y + 150);
    assert.equal((await state()).selected, -1);

    const before = (await state()).scale;
    const cdp = await o.context.newCDPSession(page);
    // Two fingers down on the background (on a node, one would drag it), moving apart.
    const cx = box.x + 150;
    const cy = box.y + 150;
    const fingers = (d) => [
      {x: cx - d, y: cy, id: 0},
      {x: cx + d, y: cy, id: 1},
    ];
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: fingers(30)});
    for (let d = 40; d <= 120; d += 10) {
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: fingers(d)});
    }
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    const after = (await state()).scale;
    assert.ok(after > 3 * before, `a pinch zoomed from ${before} to ${after}`);
    assert.equal((await state()).hovered, -1);
    assert.deepEqual(o.errors, []);
    await o.context.close();
  });
});

const AXE = path.join(here, '..', '..', 'node_modules', 'axe-core', 'axe.min.js');

// What axe-core finds on the page as it is now: [rule: html of the first element].
async function axeViolations(page) {
  await page.addScriptTag({path: AXE});
  return page.evaluate(async () =>
    (await window.axe.run()).violations.map((v) => `${v.id}: ${v.nodes[0].html.slice(0, 100)}`),
  );
}

describe('said and accessible', () => {
  test('links to no node: a note with their count, dismissed by its button; none where all are found', async () => {
    const o = await openPage(browser, realPage('karate0'));
    const {page} = o;
    await waitForState(page, 'settled');
    const drawn = await probe(page);
    assert.equal(drawn.links, 62, '78 links less the 16 that name node 0');
    const note = page.getByRole('note');
    assert.equal(
      await note.locator('p').innerText(),
      '16 links refer to nodes that are not in the nodes file; node numbers start at 1. They are left out.',
    );
    assert.deepEqual(await axeViolations(page), []);
    await page.getByRole('button', {name: 'Dismiss the note'}).click();
    assert.equal(await note.isVisible(), false);
    await o.context.close();

    const past = await openPage(
      browser,
      pageOf('past-the-table', ['1 1 A', '2 1 B'], ['1 2 1 666', '2 3 1 666']),
    );
    await waitForState(past.page, 'settled');
    assert.equal(
      await past.page.getByRole('note').locator('p').innerText(),
      '1 link refers to a node that is not in the nodes file. It is left out.',
    );
    await past.context.close();

    const whole = await openPage(browser, realPage('karate'));
    await waitForState(whole.page, 'settled');
    assert.equal(await whole.page.getByRole('note').count(), 0);
    await whole.context.close();
  });

  test('axe-core finds nothing: at first, with the search and a selection open, and on a phone', async () => {
    const o = await openPage(browser, realPage('lesmis'));
    const {page} = o;
    await waitForState(page, 'settled');
    assert.deepEqual(await axeViolations(page), [], 'at first');
    await page.keyboard.press('/');
    await page.keyboard.type('valj');
    await page.keyboard.press('Enter');
    await page.getByRole('combobox').fill('ma');
    assert.ok((await page.getByRole('option').count()) > 1);
    assert.deepEqual(await axeViolations(page), [], 'with the search and a selection');
    await page.getByRole('combobox').fill('zzz');
    assert.ok(await page.getByText('No node found').isVisible());
    assert.deepEqual(await axeViolations(page), [], 'with no match');
    await o.context.close();

    const phone = await openPage(browser, realPage('lesmis'), {
      viewport: {width: 390, height: 844},
      hasTouch: true,
      isMobile: true,
    });
    await waitForState(phone.page, 'settled');
    assert.deepEqual(await axeViolations(phone.page), [], 'on a phone');
    await phone.context.close();
  });

  test("saved pictures take the page's file name", async () => {
    const o = await openPage(browser, realPage('lesmis'));
    const {page} = o;
    await waitForState(page, 'settled');
    for (const [key, name] of [
      ['s', 'lesmis.png'],
      ['Shift+S', 'lesmis.svg'],
    ]) {
      const waiting = page.waitForEvent('download');
      await page.keyboard.press(key);
      assert.equal((await waiting).suggestedFilename(), name);
    }
    await o.context.close();
  });
});

describe('unreadable data block', () => {
  test('a data block cut short says on the page that the network cannot be drawn', async () => {
    const written = fileURLToPath(exampleUrl('cut-short'));
    const text = fs.readFileSync(written, 'utf8');
    // The data block's own "nodes": the scripts carried in the page may hold the word too.
    const cut = text.indexOf('"nodes"', text.indexOf('type="application/json"'));
    const broken = path.join(work, 'cut-short-broken.htm');
    fs.writeFileSync(broken, text.slice(0, cut) + text.slice(text.indexOf('</script>', cut)));
    const o = await openPage(browser, pathToFileURL(broken).href);
    const alert = o.page.getByRole('alert');
    await alert.waitFor();
    assert.match(
      await alert.innerText(),
      /^This page cannot draw its network: its data block is not valid JSON \(.+\)\./,
    );
    assert.ok(await alert.isVisible());
    const box = await alert.boundingBox();
    assert.ok(box.width > 200 && box.height > 10, JSON.stringify(box));
    await o.page.screenshot({path: path.join(results, 'first-sight-unreadable.png')});
    assert.deepEqual(o.errors, []);
    await o.context.close();
  });
});
