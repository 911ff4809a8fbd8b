// A page of a network read from more than two numbered tables, in a real browser: the legend by
// the groups' names, the panel with a node's id, its other columns and its links' labels, the
// search by id, the positions export with ids; the page opened at the positions the network
// brings, paused; the nodes' own colours and sizes; arrow heads on the links the network calls
// directed alone, in each renderer. The data blocks are written here by hand into a page the
// converter wrote.
//
//   node tests/web/richer_input_test.mjs --convert build/bin/quenvale-convert [--test-name-pattern=...]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {openPage, probe, rendererBrowsers, waitForState} from './browser.mjs';
import {converter, networkPages} from './test-network.mjs';
import {ARROW_SIDE, arrowLength} from '../../web/widget/src/render/sizes.js';

const {browsers, workFolder} = rendererBrowsers('quenvale-richer-');
const {exampleUrl} = networkPages(converter(), workFolder);

const BLOCK = /(<script type="application\/json" data-for="[^"]+">)(.*?)(<\/script>)/s;

// A page holding x in place of the example network, with the example's options.
function pageWith(name, x) {
  const file = new URL(exampleUrl(name)).pathname;
  const html = fs.readFileSync(file, 'utf8');
  const block = JSON.parse(BLOCK.exec(html)[2]);
  const json = JSON.stringify({...block, x: {...x, options: block.x.options}});
  const out = path.join(workFolder(), name + '-richer.htm');
  fs.writeFileSync(
    out,
    html.replace(BLOCK, (_, open, _old, close) => open + json + close),
  );
  return pathToFileURL(out).href;
}

// A team's mail: ids, labels, named departments, one more column, decimal weights with labels.
const team = {
  links: {
    source: [0, 1, 0],
    target: [1, 2, 2],
    value: [3.5, 0.5, 2],
    label: ['weekly', null, 'daily'],
  },
  nodes: {
    name: ['Zoë', 'Ann, Jr.', 'Bo'],
    id: ['p1', 'p2', 'p3'],
    group: [1, 2, 1],
    attributes: {
      name: ['Office', 'Age'],
      value: [
        ['Oslo', null, 'Rome'],
        [31, 45, null],
      ],
    },
  },
  groups: {group: [1, 2], name: ['Sales', 'Support']},
};

// Two links of four nodes at the corners of a square: A to B directed, C to D not. B has a colour
// of its own, D is sized largest; all bring their positions.
const square = {
  links: {source: [0, 2], target: [1, 3], value: [1, 1], directed: [1, 0]},
  nodes: {
    name: ['A', 'B', 'C', 'D'],
    group: [1, 1, 1, 1],
    id: ['a', 'b', 'c', 'd'],
    colour: [null, '#ff0000', null, null],
    size: [null, null, null, 40],
    x: [0, 200, 0, 200],
    y: [0, 0, 200, 200],
  },
};

async function opened(url, renderer = 'webgl', options = {}) {
  const browser = browsers[renderer === 'raster' ? 'webgl' : renderer];
  const init =
    renderer === 'raster'
      ? `globalThis.forceNetworkDrawing = {renderer: 'raster', workers: 2};`
      : undefined;
  const o = await openPage(browser, url, {init, ...options});
  o.close = async () => {
    assert.deepEqual(o.errors, []);
    await o.context.close();
  };
  return o;
}

// The colour of the network layer at a CSS pixel of the element, drawn afresh.
function pixelAt(page, x, y) {
  return page.evaluate(
    ([x, y]) => document.querySelector('.forceNetwork').forceNetwork.pixel(x, y),
    [x, y],
  );
}

function screen(page, i) {
  return page.evaluate(
    (i) => document.querySelector('.forceNetwork').forceNetwork.screenPosition(i),
    i,
  );
}

describe('names and columns', () => {
  for (const renderer of ['webgl', '2d']) {
    test(`${renderer}: the legend names the groups; the search finds ids; the panel tells all`, async () => {
      const o = await opened(pageWith('team-' + renderer, team), renderer);
      const {page} = o;
      await waitForState(page, 'settled');
      const legend = await page.locator('.fn-group').allTextContents();
      assert.deepEqual(legend, ['Sales', 'Support']);
      await page.keyboard.press('/');
      await page.keyboard.type('p2');
      const matches = await page.locator('.fn-search [role=option]').allTextContents();
      assert.deepEqual(matches, ['Ann, Jr.p2']);
      await page.keyboard.press('Enter');
      await page.waitForFunction(
        () => document.querySelector('.forceNetwork').forceNetwork.selected === 1,
      );
      const panel = page.locator('.fn-panel');
      assert.equal(await panel.locator('h2').textContent(), 'Ann, Jr.');
      const text = await panel.innerText();
      assert.match(text, /Id p2/);
      assert.match(text, /Group Support/);
      const rows = await panel
        .locator('.fn-attributes tr')
        .evaluateAll((trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent)));
      assert.deepEqual(rows, [['Age', '45']]);
      const links = await panel.locator('li').allInnerTexts();
      assert.deepEqual(links, ['Zoë \u2014 3.5, weekly', 'Bo \u2014 0.5']);
      await o.close();
    });
  }

  test('the positions export carries each node number and id', async () => {
    const o = await opened(pageWith('team-export', team));
    const {page} = o;
    await waitForState(page, 'settled');
    await page.getByRole('button', {name: /shape the view/i}).click();
    const waiting = page.waitForEvent('download');
    await page.getByRole('button', {name: 'Save CSV of the positions'}).click();
    const csv = fs.readFileSync(await (await waiting).path(), 'utf8').split('\r\n');
    assert.equal(csv[0], 'number,id,name,group,x,y');
    assert.match(csv[2], /^2,"p2","Ann, Jr.",2,-?[\d.]+,-?[\d.]+$/);
    await o.close();
  });
});

describe('brought positions, colours and sizes', () => {
  for (const renderer of ['webgl', '2d', 'raster']) {
    test(`${renderer}: opens paused at the positions, heads on directed links alone, own colour and size`, async () => {
      const o = await opened(pageWith('square-' + renderer, square), renderer);
      const {page} = o;
      await waitForState(page, 'paused');
      const p = await probe(page);
      assert.equal(p.ticks, 0);
      assert.equal(p.renderer, renderer);
      const [a, b, c, d] = await Promise.all([0, 1, 2, 3].map((i) => screen(page, i)));
      // The square as brought, fitted into the view.
      assert.ok(Math.abs(b.x - a.x - (d.x - c.x)) < 0.5 && Math.abs(c.y - a.y - (d.y - b.y)) < 0.5);
      assert.ok(Math.abs(b.x - a.x - (c.y - a.y)) < 0.5 && b.x - a.x > 100);
      const k = p.scale;
      // Inside an arrow head at B (link width 1, its tip at the rim 6 out), a pixel short of its
      // base and halfway between the link's edge and the head's; the same place by D (24 out)
      // is bare.
      const length = arrowLength(k, 6 * k);
      const back = length - 1;
      const off = (ARROW_SIDE * length + k / 2) / 2;
      const head = await pixelAt(page, b.x - 6 * k - back, b.y + off);
      const bare = await pixelAt(page, d.x - 24 * k - back, d.y + off);
      assert.ok(head[3] > 60, `an arrow head at B: ${head}`);
      assert.ok(bare[3] < 10, `no arrow head at D: ${bare}`);
      // B in its own red; D four times the usual radius, drawn 15 units below its centre.
      const red = await pixelAt(page, b.x, b.y);
      assert.ok(red[0] > 200 && red[1] < 40 && red[2] < 40, `B is red: ${red}`);
      const large = await pixelAt(page, d.x, d.y + 15 * k);
      assert.ok(large[3] > 200, `D is large: ${large}`);
      const usual = await pixelAt(page, c.x, c.y + 15 * k);
      assert.ok(usual[3] < 10, `C is not: ${usual}`);
      // Resume runs the layout from there.
      await page.focus('.forceNetwork');
      await page.keyboard.press('Space');
      await page.waitForFunction(
        () => document.querySelector('.forceNetwork').forceNetwork.ticks > 0,
      );
      await o.close();
    });
  }
});
