// The page as a viewer, in a real browser: finding a node, groups on and off, selecting and
// inspecting, saving a picture, fitting and the keys, and names too long to draw. Pages are
// written by quenvale-convert and opened from file URLs with the network blocked; what both
// renderers must do is checked with WebGL 2 and with the 2D canvas.
//
//   node tests/web/viewer_test.mjs --convert build/bin/quenvale-convert [--test-name-pattern=...]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {describe, test} from 'node:test';

import {nodePoint, pngPixels, rendererBrowsers, openPage, probe, waitForState} from './browser.mjs';
import {FIRST_GROUP, SECOND_GROUP, assertColour, converter, networkPages} from './test-network.mjs';

const {browsers, workFolder} = rendererBrowsers('quenvale-viewer-');
const {pageOf, exampleUrl} = networkPages(converter(), workFolder);

// Opens a page and waits until its layout rests; checks at the end that it made no error and
// asked for nothing but files.
async function opened(url, {renderer = 'webgl', ...options} = {}) {
  const o = await openPage(browsers[renderer], url, options);
  await waitForState(o.page, 'settled');
  assert.equal((await probe(o.page)).renderer, renderer);
  o.close = async () => {
    assert.deepEqual(o.errors, []);
    assert.ok(o.files.every((f) => f.startsWith('file:')));
    await o.context.close();
  };
  return o;
}

// The widget's own reading of what it shows.
function viewer(page) {
  return page.evaluate(() => {
    const el = document.querySelector('.forceNetwork');
    const f = el.forceNetwork;
    const panel = el.querySelector('.fn-panel');
    return {
      selected: f.selected,
      hiddenNodes: f.hiddenNodes,
      scale: f.scale,
      labels: f.labels,
      panel: panel.hidden
        ? null
        : [...panel.querySelectorAll('h2, p, li')].map((e) => e.innerText).join(' | '),
      searchShown: !el.querySelector('.fn-search').hidden,
      matches: [...el.querySelectorAll('.fn-search [role=option]')].map((o) => o.textContent),
      noMatch: !el.querySelector('.fn-search .fn-none').hidden,
      pressed: [...el.querySelectorAll('.fn-group')].map((b) => b.getAttribute('aria-pressed')),
    };
  });
}

// The network layer's colour at a CSS pixel of the element, drawn afresh.
function pixelAt(page, p) {
  return page.evaluate((p) => {
    const el = document.querySelector('.forceNetwork');
    const box = el.getBoundingClientRect();
    return el.forceNetwork.pixel(p.x - box.left, p.y - box.top);
  }, p);
}

function midpoint(a, b) {
  return {x: (a.x + b.x) / 2, y: (a.y + b.y) / 2};
}

function nextFrames(page) {
  return page.evaluate(
    () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
  );
}

const legendButton = (page, name) => page.getByRole('button', {name: 'Group ' + name, exact: true});

describe('find a node', () => {
  test('"/" opens the field; typing lists matches; Enter zooms to one and lights it; Escape clears', async () => {
    const url = pageOf(
      'find',
      ['1 1 Alpha', '2 1 Émile', '3 2 Gamma', '4 2 Emerald', '5 3 Zeta'],
      ['1 2 1 666', '2 3 1 666', '4 5 1 666'],
    );
    const o = await opened(url);
    const {page} = o;
    assert.equal((await viewer(page)).searchShown, false);
    await page.keyboard.press('/');
    await page.keyboard.type('EM');
    let seen = await viewer(page);
    assert.ok(seen.searchShown);
    assert.deepEqual(seen.matches, ['Émile', 'Emerald']);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await nextFrames(page);
    seen = await viewer(page);
    assert.equal(seen.selected, 1);
    assert.deepEqual(seen.matches, []);
    assert.equal(seen.noMatch, false, 'a choice is not "No node found"');
    assert.ok(seen.scale >= 1.5, `scale ${seen.scale}`);
    const at = await nodePoint(page, 1);
    const box = await page.locator('.forceNetwork').boundingBox();
    assert.ok(Math.abs(at.x - (box.x + box.width / 2)) < 1, `Émile is at ${JSON.stringify(at)}`);
    assert.ok(Math.abs(at.y - (box.y + box.height / 2)) < 1);
    assert.ok(seen.labels.includes('Émile'));
    assert.match(seen.panel, /^Émile \| Group 1 \| 2 links/);

    await page.keyboard.press('Escape');
    seen = await viewer(page);
    assert.equal(seen.searchShown, false);
    assert.equal(seen.selected, -1);
    assert.equal(seen.panel, null);

    // The magnifier opens it too, and a click chooses.
    await page.getByRole('button', {name: 'Find a node'}).click();
    await page.keyboard.type('zet');
    await page.getByRole('option', {name: 'Zeta'}).click();
    assert.equal((await viewer(page)).selected, 4);
    await page.keyboard.type('xyz');
    assert.deepEqual((await viewer(page)).matches, []);
    assert.equal((await viewer(page)).noMatch, true);
    await o.close();
  });

  test('choosing a node of a hidden group shows that group again', async () => {
    const o = await opened(exampleUrl('find-hidden'));
    await legendButton(o.page, '2').click();
    assert.equal((await viewer(o.page)).hiddenNodes, 1);
    await o.page.keyboard.press('/');
    await o.page.keyboard.type('gamma');
    await o.page.keyboard.press('Enter');
    const seen = await viewer(o.page);
    assert.equal(seen.selected, 2);
    assert.equal(seen.hiddenNodes, 0);
    assert.deepEqual(seen.pressed, ['true', 'true']);
    await o.close();
  });
});

describe('groups on and off', () => {
  for (const renderer of ['webgl', '2d']) {
    test(`${renderer}: a click hides a group's nodes and links, a double click shows it alone, Show all shows all`, async () => {
      const o = await opened(exampleUrl('groups-' + renderer), {renderer});
      const {page} = o;
      // The view fits what is shown as groups come and go: the nodes' places are read anew.
      const places = async () => Promise.all([0, 1, 2].map((i) => nodePoint(page, i)));
      let [alpha, beta, gamma] = await places();
      let link = midpoint(beta, gamma);
      assert.ok((await pixelAt(page, link))[3] > 0, 'the link from Beta to Gamma is drawn');

      await legendButton(page, '2').click();
      await nextFrames(page);
      [alpha, beta, gamma] = await places();
      link = midpoint(beta, gamma);
      assertColour(await pixelAt(page, alpha), FIRST_GROUP, 'Alpha');
      assert.deepEqual(await pixelAt(page, gamma), [0, 0, 0, 0], 'Gamma is hidden');
      assert.equal((await pixelAt(page, link))[3], 0, 'its link is hidden');
      let seen = await viewer(page);
      assert.deepEqual(seen.pressed, ['true', 'false']);
      assert.deepEqual([...seen.labels].sort(), ['Alpha', 'Beta']);

      await page.mouse.move(gamma.x, gamma.y);
      await nextFrames(page);
      assert.equal((await probe(page)).hovered, -1, 'a hidden node is not under the pointer');

      await legendButton(page, '2').dblclick();
      await nextFrames(page);
      [alpha, beta, gamma] = await places();
      assert.deepEqual(await pixelAt(page, alpha), [0, 0, 0, 0], 'Alpha is hidden');
      assertColour(await pixelAt(page, gamma), SECOND_GROUP, 'Gamma');
      assert.deepEqual((await viewer(page)).pressed, ['false', 'true']);
      await page.keyboard.press('0');
      const alone = await nodePoint(page, 2);
      const box = await page.locator('.forceNetwork').boundingBox();
      // Gamma with its name, in the middle of the room between the tools and the legend.
      const drawn = await probe(page);
      const name = drawn.labelBoxes.find((b) => b.text === 'Gamma');
      const tools = await page.locator('.fn-tools').boundingBox();
      const legend = await page.locator('.forceNetwork-legend').boundingBox();
      const middle = (tools.x + tools.width + legend.x) / 2 - box.x;
      assert.ok(
        name &&
          Math.abs((alone.x - box.x - 6 * drawn.scale + name.x + name.w) / 2 - middle) < 3 &&
          Math.abs(alone.y - box.y - box.height / 2) < 1,
        `"0" fits what is shown: Gamma alone, in the middle, is at ${JSON.stringify(alone)}`,
      );

      await page.getByRole('button', {name: 'Show all groups'}).click();
      // Fitted to Gamma alone, the view may hold only Gamma: "0" fits them all again.
      await page.keyboard.press('0');
      await nextFrames(page);
      assertColour(await pixelAt(page, await nodePoint(page, 0)), FIRST_GROUP, 'Alpha');
      const back = midpoint(await nodePoint(page, 1), await nodePoint(page, 2));
      assert.ok((await pixelAt(page, back))[3] > 0, 'the link is back');
      assert.equal((await viewer(page)).hiddenNodes, 0);
      await o.close();
    });
  }

  test('a group shown alone is fitted to the view until the user moves it', async () => {
    // Two rings of 12 nodes, groups 1 and 2, joined by one link.
    const nodes = Array.from({length: 24}, (_, i) => `${i + 1} ${i < 12 ? 1 : 2} n${i + 1}`);
    const links = Array.from({length: 24}, (_, i) => {
      const ring = i < 12 ? 0 : 12;
      return `${i + 1} ${ring + ((i + 1) % 12) + 1} 1 666`;
    });
    links.push('1 13 1 666');
    const o = await opened(pageOf('alone', nodes, links), {viewport: {width: 900, height: 600}});
    const {page} = o;
    const spread = async (from, to) => {
      const xs = [];
      const ys = [];
      for (let i = from; i < to; i++) {
        const p = await nodePoint(page, i);
        xs.push(p.x);
        ys.push(p.y);
      }
      return Math.max(Math.max(...xs) - Math.min(...xs), Math.max(...ys) - Math.min(...ys));
    };
    const both = await spread(0, 24);
    await legendButton(page, '2').dblclick();
    await nextFrames(page);
    const alone = await spread(12, 24);
    assert.ok(alone > both * 0.8, `group 2 alone spans ${alone} px, both ${both}`);
    // Moved by the user, the view stays as it is when groups change.
    await page.keyboard.press('-');
    const scale = (await probe(page)).scale;
    await page.getByRole('button', {name: 'Show all groups'}).click();
    await nextFrames(page);
    assert.equal((await probe(page)).scale, scale);
    await o.close();
  });

  test('after a click on a legend row, Space pauses the layout and leaves the group as it is', async () => {
    const o = await opened(exampleUrl('legend-space'));
    const {page} = o;
    await legendButton(page, '2').click();
    await page.keyboard.press(' ');
    const seen = await viewer(page);
    assert.deepEqual(seen.pressed, ['true', 'false']);
    assert.equal(
      (await page.evaluate(() => document.activeElement.className)).trim(),
      'forceNetwork',
    );
    assert.equal((await viewer(page)).pressed[1], 'false');
    assert.equal(
      await page.evaluate(() => document.querySelector('.forceNetwork').forceNetwork.paused),
      true,
    );
    // From the keyboard, a row keeps the focus and Space toggles it.
    await legendButton(page, '2').focus();
    await page.keyboard.press(' ');
    assert.deepEqual((await viewer(page)).pressed, ['true', 'true']);
    await o.close();
  });

  for (const renderer of ['webgl', '2d']) {
    test(`${renderer}: the palette of colours far apart recolours the nodes and the legend; the page's scheme comes back`, async () => {
      const o = await opened(exampleUrl('palette-' + renderer), {renderer});
      const {page} = o;
      const swatches = () =>
        page.evaluate(() =>
          [...document.querySelectorAll('.fn-group .fn-swatch')].map((s) => s.style.background),
        );
      await page.getByRole('button', {name: 'Shape the view'}).click();
      const choice = page.getByLabel('Group colours');
      await choice.selectOption('distinct');
      await nextFrames(page);
      // The scheme's ten dark tones first: blue, then orange.
      assertColour(await pixelAt(page, await nodePoint(page, 0)), FIRST_GROUP, 'Alpha');
      assertColour(await pixelAt(page, await nodePoint(page, 2)), [0xff, 0x7f, 0x0e], 'Gamma');
      assert.deepEqual(await swatches(), ['rgb(31, 119, 180)', 'rgb(255, 127, 14)']);
      await choice.selectOption('page');
      await nextFrames(page);
      assertColour(await pixelAt(page, await nodePoint(page, 2)), SECOND_GROUP, 'Gamma');
      assert.deepEqual(await swatches(), ['rgb(31, 119, 180)', 'rgb(174, 199, 232)']);
      await o.close();
    });
  }

  test('the layout goes on moving hidden nodes; every group is listed and the list scrolls', async () => {
    const nodes = [];
    const links = [];
    for (let i = 1; i <= 60; i++) nodes.push(`${i} ${Math.ceil(i / 2)} n${i}`);
    for (let i = 1; i < 60; i++) links.push(`${i} ${i + 1} 1 666`);
    const o = await opened(pageOf('many-groups', nodes, links), {
      viewport: {width: 800, height: 300},
    });
    const {page} = o;
    const scroll = await page.evaluate(() => {
      const list = document.querySelector('.forceNetwork-legend .fn-groups');
      return {
        rows: list.querySelectorAll('.fn-group').length,
        scrolls: list.scrollHeight > list.clientHeight,
        text: list.innerText,
      };
    });
    assert.equal(scroll.rows, 30);
    assert.ok(scroll.scrolls);
    assert.doesNotMatch(scroll.text, /more groups/);

    // Shift+Enter on a focused entry shows that group alone, by keyboard.
    await legendButton(page, '30').focus();
    await page.keyboard.press('Shift+Enter');
    assert.equal((await viewer(page)).hiddenNodes, 58);
    const before = await page.evaluate(() =>
      document.querySelector('.forceNetwork').forceNetwork.screenPosition(0),
    );
    const end = await nodePoint(page, 59);
    await page.mouse.move(end.x, end.y);
    await page.mouse.down();
    await page.mouse.move(end.x + 80, end.y + 60, {steps: 4});
    await page.mouse.up();
    await waitForState(page, 'settled');
    const after = await page.evaluate(() =>
      document.querySelector('.forceNetwork').forceNetwork.screenPosition(0),
    );
    assert.notDeepEqual(after, before, 'a hidden node moved with the layout');
    await o.close();
  });
  test('a legend of 2000 groups makes the rows in view; the arrow keys, Home and End go through all', async () => {
    const nodes = [];
    for (let i = 1; i <= 2000; i++) nodes.push(`${i} ${i} n${i}`);
    const o = await opened(pageOf('own-groups', nodes, ['1 2 1 666']));
    const {page} = o;
    const made = () => page.locator('.fn-group').count();
    assert.ok((await made()) < 300, `${await made()} rows made`);
    await legendButton(page, '1').focus();
    await page.keyboard.press('End');
    await page.keyboard.press('ArrowUp');
    const focused = () => page.evaluate(() => document.activeElement.getAttribute('aria-label'));
    assert.equal(await focused(), 'Group 1999');
    await page.keyboard.press('Enter');
    assert.equal((await viewer(page)).hiddenNodes, 1);
    assert.equal(await legendButton(page, '1999').getAttribute('aria-pressed'), 'false');
    await page.keyboard.press('Home');
    assert.equal(await focused(), 'Group 1');
    assert.ok((await made()) < 300);
    await o.close();
  });
});

describe('select and inspect', () => {
  test('a click selects a node and the panel tells of it; it stays lit until the next click', async () => {
    for (const renderer of ['webgl', '2d']) {
      const o = await opened(exampleUrl('select-' + renderer), {renderer});
      const {page} = o;
      const beta = await nodePoint(page, 1);
      await page.mouse.click(beta.x, beta.y);
      await page.mouse.move(5, 595);
      await nextFrames(page);
      const seen = await viewer(page);
      assert.equal(seen.selected, 1);
      assert.equal(seen.panel, 'Beta | Group 1 | 2 links | 2 neighbours: | Alpha | Gamma');
      assert.ok(seen.labels.includes('Beta'), 'the selected node keeps its name shown');
      // Lit as hover lights: the other links fade, those of the selection do not.
      const lit = await pixelAt(page, midpoint(beta, await nodePoint(page, 2)));
      assert.ok(lit[3] > 100, `the selection's link is lit: ${lit}`);

      await page.getByRole('button', {name: 'Gamma'}).click();
      assert.equal((await viewer(page)).selected, 2, 'a neighbour in the panel selects it');
      await page.mouse.click(400, 570);
      assert.equal((await viewer(page)).selected, -1);
      assert.equal((await viewer(page)).panel, null);
      await o.close();
    }
  });

  test('dragging a node still moves it and selects nothing; the panel lists the first 50 neighbours', async () => {
    const nodes = ['1 1 Hub'];
    const links = [];
    for (let i = 2; i <= 61; i++) {
      nodes.push(`${i} 2 Leaf${i}`);
      links.push(`1 ${i} 1 666`);
    }
    links.push('1 1 1 666');
    const o = await opened(pageOf('star', nodes, links), {viewport: {width: 800, height: 800}});
    const {page} = o;
    const hub = await nodePoint(page, 0);
    await page.mouse.move(hub.x, hub.y);
    await page.mouse.down();
    await page.mouse.move(hub.x + 50, hub.y + 30, {steps: 4});
    await page.mouse.up();
    assert.equal((await viewer(page)).selected, -1);
    await waitForState(page, 'settled');
    const moved = await nodePoint(page, 0);
    await page.mouse.click(moved.x, moved.y);
    const panel = (await viewer(page)).panel;
    assert.match(panel, /^Hub \| Group 1 \| 61 links \| 60 neighbours, the first 50: \| Leaf2 \|/);
    const listed = await page.locator('.fn-neighbours li').allInnerTexts();
    assert.equal(listed.length, 50);
    assert.equal(listed[0], 'Leaf2');
    await o.close();
  });
});

describe('save a picture', () => {
  // The image a download holds, read back in the page: its size and the colour at a point.
  async function imageOf(page, download, at) {
    const {width, height, rects} = await pngPixels(page, download, [
      {x: at.x, y: at.y, w: 1, h: 1},
      {x: 1, y: -2, w: 1, h: 1},
    ]);
    return {width, height, colour: rects[0], corner: rects[1]};
  }

  for (const renderer of ['webgl', '2d']) {
    test(`${renderer}: "s" saves the view as a PNG at the screen's resolution`, async () => {
      const o = await opened(exampleUrl('png-' + renderer), {renderer, deviceScaleFactor: 2});
      const {page} = o;
      const box = await page.locator('.forceNetwork').boundingBox();
      const alpha = await nodePoint(page, 0);
      const waiting = page.waitForEvent('download');
      await page.keyboard.press('s');
      const download = await waiting;
      assert.equal(download.suggestedFilename(), `png-${renderer}.png`, "the page's file name");
      const at = {x: Math.round(2 * (alpha.x - box.x)), y: Math.round(2 * (alpha.y - box.y))};
      const image = await imageOf(page, download, at);
      assert.equal(image.width, Math.round(2 * box.width));
      assert.equal(image.height, Math.round(2 * box.height));
      assertColour(image.colour, FIRST_GROUP, 'Alpha in the picture');
      assert.deepEqual(image.corner, [255, 255, 255, 255], 'a white ground');
      await o.close();
    });
  }

  test('the PNG at 2x and 4x: the choice beside the button, the picture as large', async () => {
    const o = await opened(exampleUrl('png-scales'));
    const {page} = o;
    const box = await page.locator('.forceNetwork').boundingBox();
    const alpha = await nodePoint(page, 0);
    for (const scale of [2, 4]) {
      await page.getByRole('button', {name: /^PNG at \d× the screen$/}).click();
      assert.equal(
        await page.locator('.fn-scale').getAttribute('aria-label'),
        `PNG at ${scale}× the screen`,
      );
      const waiting = page.waitForEvent('download');
      await page.keyboard.press('s');
      const download = await waiting;
      const at = {
        x: Math.round(scale * (alpha.x - box.x)),
        y: Math.round(scale * (alpha.y - box.y)),
        w: 1,
        h: 1,
      };
      const image = await pngPixels(page, download, [at]);
      assert.equal(image.width, Math.round(scale * box.width));
      assert.equal(image.height, Math.round(scale * box.height));
      assertColour(image.rects[0], FIRST_GROUP, `Alpha at ${scale}x`);
    }
    await o.close();
  });

  test('in a self-contained page, the SVG button saves the whole network with its names, arrows and colours', async () => {
    const o = await opened(exampleUrl('svg', ['--self-contained']), {
      viewport: {width: 300, height: 200},
    });
    const {page} = o;
    // Zoomed in so far that little is on screen: the SVG still holds everything.
    for (let i = 0; i < 8; i++) await page.keyboard.press('+');
    await legendButton(page, '2').click();
    const waiting = page.waitForEvent('download');
    await page.getByRole('button', {name: 'Save the whole network as SVG'}).click();
    const download = await waiting;
    assert.equal(download.suggestedFilename(), 'svg.svg');
    const svg = fs.readFileSync(await download.path(), 'utf8');
    const network = svg.replace(/<g class="legend"[^]*?<\/g>/, '');
    assert.equal((network.match(/<circle /g) || []).length, 2, 'the hidden group is left out');
    assert.match(svg, /<text [^>]*>Alpha<\/text>/);
    assert.match(svg, /stroke="rgb\(102,102,102\)"/);
    assert.match(svg, /<path fill="rgb\(102,102,102\)"/, 'arrow heads');
    const parsed = await page.evaluate(
      (text) => new DOMParser().parseFromString(text, 'image/svg+xml').querySelector('parsererror'),
      svg,
    );
    assert.equal(parsed, null, 'the browser reads it as SVG');
    await o.close();
  });
  test('a network too large for SVG is refused with a note beside the buttons', async () => {
    const nodes = [];
    const links = [];
    for (let i = 1; i <= 500; i++) nodes.push(`${i} 1 n${i}`);
    for (let k = 0; k < 250000; k++) links.push(`${1 + (k % 500)} ${1 + ((k * 7) % 500)} 1 666`);
    const o = await openPage(browsers.webgl, pageOf('too-large', nodes, links));
    const {page} = o;
    await page.waitForFunction(
      () => document.querySelector('.forceNetwork').forceNetwork.firstFrameMs !== null,
    );
    let downloads = 0;
    page.on('download', () => downloads++);
    await page.keyboard.press('Shift+S');
    const note = page.getByRole('status');
    assert.match(
      await note.innerText(),
      /^too large to save as SVG: 250500 nodes and links are shown, at most 250000 fit; save a PNG, or hide some groups$/,
    );
    assert.ok(await note.isVisible());
    assert.equal(downloads, 0);
    assert.deepEqual(o.errors, []);
    await o.context.close();
  });
});

describe('fit and keyboard', () => {
  test('"+" and "-" zoom, the arrow keys pan, "0" fits; every control has a label and works by keyboard', async () => {
    const o = await opened(exampleUrl('keys'));
    const {page} = o;
    const k0 = (await viewer(page)).scale;
    await page.keyboard.press('+');
    assert.ok(Math.abs((await viewer(page)).scale - k0 * 1.25) < 1e-9);
    await page.keyboard.press('-');
    assert.ok(Math.abs((await viewer(page)).scale - k0) < 1e-9);
    const a = await nodePoint(page, 0);
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowUp');
    const b = await nodePoint(page, 0);
    assert.ok(
      Math.abs(b.x - a.x - 60) < 0.5 && Math.abs(b.y - a.y - 60) < 0.5,
      JSON.stringify([a, b]),
    );

    for (let i = 0; i < 12; i++) await page.keyboard.press('+');
    for (let i = 0; i < 10; i++) await page.keyboard.press('ArrowRight');
    const box = await page.locator('.forceNetwork').boundingBox();
    const inView = async () => {
      for (const i of [0, 1, 2]) {
        const p = await nodePoint(page, i);
        if (p.x < box.x || p.y < box.y || p.x > box.x + box.width || p.y > box.y + box.height)
          return false;
      }
      return true;
    };
    assert.equal(await inView(), false);
    await page.keyboard.press('0');
    assert.equal(await inView(), true);

    // Every control is labelled; Tab reaches the fit button, and Enter presses it.
    const unlabelled = await page.evaluate(() =>
      [...document.querySelectorAll('.forceNetwork button, .forceNetwork input')]
        .filter((c) => !(c.getAttribute('aria-label') || c.textContent.trim()))
        .map((c) => c.outerHTML),
    );
    assert.deepEqual(unlabelled, []);
    await page.keyboard.press('+');
    await page.keyboard.press('+');
    const fit = page.getByRole('button', {name: 'Fit the network to the view'});
    for (let i = 0; i < 10 && !(await fit.evaluate((b) => b === document.activeElement)); i++) {
      await page.keyboard.press('Tab');
    }
    await page.keyboard.press('Enter');
    assert.ok(Math.abs((await viewer(page)).scale - k0) < 1e-6);
    await o.close();
  });
});

describe('long names', () => {
  test('20 names of a megabyte each: drawn cut to 100 characters, 1000 in the panel, the page stays live', async () => {
    const nodes = [];
    const links = [];
    for (let i = 1; i <= 20; i++)
      nodes.push(`${i} ${1 + (i % 3)} ${String.fromCharCode(64 + i).repeat(1 << 20)}`);
    for (let i = 1; i < 20; i++) links.push(`${i} ${i + 1} 1 666`);
    const o = await opened(pageOf('long-names', nodes, links), {
      viewport: {width: 1000, height: 700},
    });
    const {page} = o;
    // Names this long fit beside few nodes: those drawn, and the one under the pointer, are cut.
    const first = await nodePoint(page, 0);
    await page.mouse.move(first.x, first.y);
    await nextFrames(page);
    const seen = await viewer(page);
    assert.ok(seen.labels.includes('A'.repeat(100) + '…'), 'the name under the pointer');
    for (const label of seen.labels) {
      assert.equal(label.length, 101);
      assert.ok(label.endsWith('…'));
    }
    await page.mouse.click(first.x, first.y);
    const name = await page.locator('.fn-panel .fn-name').innerText();
    assert.equal(name, 'A'.repeat(1000) + '…');
    await page.keyboard.press('/');
    await page.keyboard.type('bbb');
    assert.deepEqual((await viewer(page)).matches, ['B'.repeat(100) + '…']);
    await o.close();
  });
});
