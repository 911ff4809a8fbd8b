// Shaping the view on the page, in a real browser: pausing and pinning, the degree filter, the
// forces, the view kept in the page address and copied as a link, saving the positions, and
// pictures with their legend. Pages are written by quenvale-convert and opened from file URLs
// with the network blocked; what both renderers must do is checked with WebGL 2 and the 2D
// canvas.
//
//   node tests/web/explore_test.mjs --convert build/bin/quenvale-convert [--test-name-pattern=...]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {describe, test} from 'node:test';

import {openPage, pngPixels, rendererBrowsers, probe, waitForState} from './browser.mjs';
import {FIRST_GROUP, assertColour, converter, networkPages} from './test-network.mjs';

const {browsers, workFolder} = rendererBrowsers('quenvale-explore-');
const {pageOf} = networkPages(converter(), workFolder);

// Twelve nodes in three groups: a hub with five links, a chain, a pair and one alone; node 3 is
// named as a spreadsheet formula.
const NODES = [
  '1 1 Hub',
  '2 1 Beta',
  '3 2 =SUM(A1)',
  '4 2 Delta',
  '5 3 Echo',
  '6 3 Fox',
  '7 1 Golf',
  '8 2 Hotel',
  '9 3 India',
  '10 1 Juliet',
  '11 2 Kilo',
  '12 3 Lima',
];
const LINKS = [
  '1 2 1 666',
  '1 3 1 666',
  '1 4 1 666',
  '1 5 1 666',
  '1 6 1 666',
  '6 7 1 999',
  '7 8 1 999',
  '8 9 1 999',
  '10 11 1 999',
];
const page = (name, options) => pageOf(name, NODES, LINKS, options);

// Opens a page and waits until its layout rests (or is paused); checks at the end that it made
// no error and asked for nothing but files.
async function opened(url, {renderer = 'webgl', rest = 'settled', ...options} = {}) {
  const o = await openPage(browsers[renderer], url, options);
  await waitForState(o.page, rest);
  assert.equal((await probe(o.page)).renderer, renderer);
  o.close = async () => {
    assert.deepEqual(o.errors, []);
    assert.ok(o.files.every((f) => f.startsWith('file:')));
    await o.context.close();
  };
  return o;
}

// A page on a phone: a touch screen, a coarse pointer.
async function openedOnPhone(url) {
  const context = await browsers.webgl.newContext({
    viewport: {width: 400, height: 700},
    hasTouch: true,
    isMobile: true,
  });
  await context.route('**/*', (route) =>
    route.request().url().startsWith('file:') ? route.continue() : route.abort(),
  );
  const p = await context.newPage();
  const errors = [];
  p.on('pageerror', (e) => errors.push(e.message));
  await p.goto(url);
  await waitForState(p, 'settled');
  return {
    page: p,
    close: async () => {
      assert.deepEqual(errors, []);
      await context.close();
    },
  };
}

// The widget's own reading of what the user made of the view.
function shaped(page) {
  return page.evaluate(() => {
    const el = document.querySelector('.forceNetwork');
    const f = el.forceNetwork;
    return {
      paused: f.paused,
      degree: f.degree,
      forces: f.forces,
      pins: f.pins,
      selected: f.selected,
      hiddenNodes: f.hiddenNodes,
      scale: f.scale,
      hash: location.hash,
    };
  });
}

// Where every node is drawn, in page coordinates.
function drawnAt(page) {
  return page.evaluate(() => {
    const el = document.querySelector('.forceNetwork');
    const box = el.getBoundingClientRect();
    const n = Number(el.getAttribute('data-nodes'));
    return Array.from({length: n}, (_, i) => {
      const p = el.forceNetwork.screenPosition(i);
      return {x: box.left + p.x, y: box.top + p.y};
    });
  });
}

// The colour of the names' layer (pins are marked there) at a CSS pixel.
function marksAt(page, p) {
  return page.evaluate((p) => {
    const el = document.querySelector('.forceNetwork');
    const box = el.getBoundingClientRect();
    const top = el.querySelectorAll('canvas')[1];
    const dpr = window.devicePixelRatio || 1;
    const at = [Math.round((p.x - box.left) * dpr), Math.round((p.y - box.top) * dpr)];
    return Array.from(top.getContext('2d').getImageData(at[0], at[1], 1, 1).data);
  }, p);
}

function pixelAt(page, p) {
  return page.evaluate((p) => {
    const el = document.querySelector('.forceNetwork');
    const box = el.getBoundingClientRect();
    return el.forceNetwork.pixel(p.x - box.left, p.y - box.top);
  }, p);
}

function nextFrames(page) {
  return page.evaluate(
    () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
  );
}

// Waits until the address holds what the view is (it is written a moment after each change).
async function addressWritten(page) {
  await page.waitForTimeout(400);
  return (await shaped(page)).hash;
}

async function drag(page, from, dx, dy) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + dx, from.y + dy, {steps: 5});
  await page.mouse.up();
}

// A drag while the layout rests: it warms, then rests again.
async function dragAndSettle(page, from, dx, dy) {
  await drag(page, from, dx, dy);
  await waitForState(page, 'running');
  await waitForState(page, 'settled');
}

const near = (a, b, what, tolerance = 0.5) =>
  assert.ok(
    Math.abs(a.x - b.x) <= tolerance && Math.abs(a.y - b.y) <= tolerance,
    `${what}: ${JSON.stringify(a)} is not ${JSON.stringify(b)}`,
  );

const button = (page, name) => page.getByRole('button', {name, exact: true});

async function openPanel(page) {
  await button(page, 'Shape the view').click();
  return page.getByRole('region', {name: 'Shape the view'});
}

describe('pause and pin', () => {
  for (const renderer of ['webgl', '2d']) {
    test(`${renderer}: the space bar pauses; paused, only a dragged node moves, and it stays pinned with a mark`, async () => {
      const o = await openPage(browsers[renderer], page('pause-' + renderer));
      const {page: p} = o;
      await p.waitForFunction(
        () => document.querySelector('.forceNetwork').forceNetwork.frames > 2,
      );
      await p.keyboard.press(' ');
      await waitForState(p, 'paused');
      const pause = button(p, 'Pause the layout');
      assert.equal(await pause.getAttribute('aria-pressed'), 'true');
      const still = await drawnAt(p);
      await p.waitForTimeout(300);
      assert.deepEqual(await drawnAt(p), still, 'paused, nothing moves');

      await drag(p, still[0], 60, 40);
      await nextFrames(p);
      const moved = await drawnAt(p);
      // The node comes under the pointer, which is on whole pixels.
      near(moved[0], {x: still[0].x + 60, y: still[0].y + 40}, 'the dragged node', 1);
      for (let i = 1; i < still.length; i++) near(moved[i], still[i], `node ${i}`, 0);
      assert.equal((await shaped(p)).pins.length, 1);
      const r = Math.max(6 * (await shaped(p)).scale, 1.5);
      const mark = await marksAt(p, {x: moved[0].x - 0.75 * r, y: moved[0].y - 0.75 * r});
      assert.ok(mark[3] > 200 && mark[0] < 80, `a dark mark on the pinned node: ${mark}`);

      // A click that moves nothing pins nothing.
      await p.mouse.click(moved[3].x, moved[3].y);
      assert.equal((await shaped(p)).pins.length, 1);

      await pause.click();
      assert.equal(await pause.getAttribute('aria-pressed'), 'false');
      await waitForState(p, 'settled');
      near((await drawnAt(p))[0], moved[0], 'the pinned node stays where it was dropped');

      // A double click lets it go: the layout warms and takes it back.
      await p.mouse.dblclick(moved[0].x, moved[0].y);
      assert.deepEqual((await shaped(p)).pins, []);
      await waitForState(p, 'running');
      await waitForState(p, 'settled');
      const back = (await drawnAt(p))[0];
      assert.ok(Math.hypot(back.x - moved[0].x, back.y - moved[0].y) > 0.5, 'it moved');
      assert.deepEqual(o.errors, []);
      await o.context.close();
    });
  }

  test('"Unpin all" lets every node go; the tools work by keyboard and are 44 px on a phone', async () => {
    const o = await openedOnPhone(page('unpin-all'));
    const {page: p} = o;
    // The node nearest the middle of the phone's screen but the pinned ones, clear of controls.
    const middle = async (but) => {
      const at = await drawnAt(p);
      const d = (q) => Math.hypot(q.x - 200, q.y - 350);
      return at
        .map((q, i) => [d(q), i])
        .filter(([, i]) => !but.includes(i))
        .sort((a, b) => a[0] - b[0])[0][1];
    };
    const first = await middle([]);
    await dragAndSettle(p, (await drawnAt(p))[first], 30, 30);
    await dragAndSettle(p, (await drawnAt(p))[await middle([first])], -30, 20);
    assert.equal((await shaped(p)).pins.length, 2);
    const panel = await openPanel(p);
    assert.match(await panel.innerText(), /2 nodes pinned/);
    await panel.getByRole('button', {name: 'Unpin all nodes'}).click();
    assert.deepEqual((await shaped(p)).pins, []);
    assert.match(await panel.innerText(), /None: drag a node to pin it/);
    await panel.getByRole('slider', {name: 'Link length'}).focus();
    await p.keyboard.press('Escape');
    assert.equal(await panel.isVisible(), false, 'Escape closes the panel');
    const opener = button(p, 'Shape the view');
    assert.equal(await opener.getAttribute('aria-expanded'), 'false');
    assert.ok(await opener.evaluate((b) => b === document.activeElement), 'the focus goes back');
    await opener.click();

    const sizes = await p.evaluate(() =>
      [...document.querySelectorAll('.fn-explore-tool, .fn-explore button')]
        .filter((b) => b.offsetParent)
        .map((b) => [b.getAttribute('aria-label'), b.offsetWidth, b.offsetHeight]),
    );
    for (const [label, w, h] of sizes) assert.ok(w >= 44 && h >= 44, `${label}: ${w} x ${h}`);

    // Tab reaches the pause button; the space bar on it presses it once.
    const pause = button(p, 'Pause the layout');
    for (let i = 0; i < 20 && !(await pause.evaluate((b) => b === document.activeElement)); i++) {
      await p.keyboard.press('Tab');
    }
    await p.keyboard.press(' ');
    assert.equal((await shaped(p)).paused, true);
    await p.keyboard.press('Enter');
    assert.equal((await shaped(p)).paused, false);
    await o.close();
  });
});

describe('degree filter', () => {
  for (const renderer of ['webgl', '2d']) {
    test(`${renderer}: the slider hides nodes with fewer links, with the groups; the count says what is shown`, async () => {
      const o = await opened(page('degree-' + renderer), {renderer});
      const {page: p} = o;
      let at = await drawnAt(p);
      const panel = await openPanel(p);
      const slider = panel.getByRole('slider', {name: 'Nodes with at least this many links'});
      assert.equal(await slider.getAttribute('max'), '5');
      assert.match(await panel.innerText(), /12 of 12 nodes shown/);
      await slider.focus();
      await p.keyboard.press('ArrowRight');
      await p.keyboard.press('ArrowRight');
      await nextFrames(p);
      assert.equal((await shaped(p)).degree, 2);
      assert.match(await panel.innerText(), /4 of 12 nodes shown/);
      // The view fits the nodes shown: their places are read anew.
      at = await drawnAt(p);
      assert.deepEqual(await pixelAt(p, at[1]), [0, 0, 0, 0], 'Beta, with one link, is hidden');
      assertColour(await pixelAt(p, at[0]), FIRST_GROUP, 'the hub');
      await p.mouse.move(at[1].x, at[1].y);
      await nextFrames(p);
      assert.equal((await probe(p)).hovered, -1, 'a hidden node is not under the pointer');

      await p.getByRole('button', {name: 'Group 1', exact: true}).click();
      assert.match(await panel.innerText(), /2 of 12 nodes shown/);
      assert.equal((await shaped(p)).hiddenNodes, 10);
      await p.getByRole('button', {name: 'Show all groups'}).click();
      assert.match(await panel.innerText(), /4 of 12 nodes shown/);

      // Finding a node the filter hides lowers the filter to show it.
      await p.keyboard.press('/');
      await p.keyboard.type('lima');
      await p.keyboard.press('Enter');
      assert.equal((await shaped(p)).degree, 0);
      assert.equal((await shaped(p)).selected, 11);
      await o.close();
    });
  }
});

describe('forces', () => {
  test('the sliders start at the page options and apply at once; Reset goes back to them', async () => {
    const o = await opened(page('forces', ['--link-length', '40', '--network-size', '50']));
    const {page: p} = o;
    const meanLink = () =>
      p.evaluate(() => {
        const f = document.querySelector('.forceNetwork').forceNetwork;
        const ends = [
          [0, 1],
          [0, 2],
          [5, 6],
          [6, 7],
          [9, 10],
        ];
        const d = ends.map(([a, b]) => {
          const s = f.screenPosition(a);
          const t = f.screenPosition(b);
          return Math.hypot(s.x - t.x, s.y - t.y) / f.scale;
        });
        return d.reduce((x, y) => x + y) / d.length;
      });
    const before = await meanLink();
    const panel = await openPanel(p);
    const length = panel.getByRole('slider', {name: 'Link length'});
    assert.equal(await length.inputValue(), '40');
    assert.equal(await panel.getByRole('slider', {name: 'Repulsion'}).inputValue(), '50');
    await length.fill('150');
    await waitForState(p, 'running');
    await waitForState(p, 'settled');
    const longer = await meanLink();
    assert.ok(longer > 2 * before, `links of ${before} became ${longer}`);
    assert.match(await addressWritten(p), /length=150/);

    await panel.getByRole('button', {name: "Reset the forces to the page's own"}).click();
    assert.deepEqual((await shaped(p)).forces, {repulsion: 50, length: 40, strength: 1});
    assert.equal(await length.inputValue(), '40');
    await waitForState(p, 'running');
    await waitForState(p, 'settled');
    const reset = await meanLink();
    assert.ok(reset < 1.5 * before, `links of ${before} are ${reset} after Reset`);
    assert.doesNotMatch(await addressWritten(p), /length=/);
    await o.close();
  });
});

describe('view in the address', () => {
  test('a view written to the address opens the same screen in another browser, and again', async () => {
    const url = page('address', ['--self-contained']);
    const a = await opened(url);
    const {page: p} = a;
    await p.keyboard.press('+');
    await p.keyboard.press('+');
    await p.keyboard.press('ArrowLeft');
    await p.getByRole('button', {name: 'Group 3', exact: true}).click();
    const panel = await openPanel(p);
    await panel.getByRole('slider', {name: 'Nodes with at least this many links'}).fill('1');
    const at = await drawnAt(p);
    await p.mouse.click(at[1].x, at[1].y);
    const hash = await addressWritten(p);
    assert.match(hash, /^#at=[-\d.]+,[-\d.]+&zoom=[\d.]+&node=2&hide=3&degree=1$/);
    const seen = await shaped(p);
    const screen = await drawnAt(p);

    // Another browser (the 2D canvas), the same address: the same view, node for node.
    const b = await opened(url + hash, {renderer: '2d'});
    const there = await shaped(b.page);
    assert.deepEqual({...there, hash: null, scale: null}, {...seen, hash: null, scale: null});
    assert.ok(Math.abs(there.scale / seen.scale - 1) < 1e-4, `scale ${there.scale}, ${seen.scale}`);
    const screenB = await drawnAt(b.page);
    screen.forEach((s, i) => near(screenB[i], s, `node ${i}`, 0.1));
    await b.close();

    // The layout shaped too: pinned, new forces, paused. Opened twice, it gives the same picture.
    await dragAndSettle(p, screen[1], -40, 30);
    await panel.getByRole('slider', {name: 'Repulsion'}).fill('80');
    await p.waitForTimeout(200);
    await p.keyboard.press(' ');
    await waitForState(p, 'paused');
    const shapedHash = await addressWritten(p);
    assert.match(shapedHash, /&repulsion=80&paused=\d+&pin=2@[-\d.]+,[-\d.]+$/);
    const pictures = [];
    for (let k = 0; k < 2; k++) {
      const c = await opened(url + shapedHash, {rest: 'paused'});
      const s = await shaped(c.page);
      assert.equal(s.paused, true);
      assert.equal(s.forces.repulsion, 80);
      assert.deepEqual(
        s.pins.map(([i, x, y]) => [i, Math.round(x * 10) / 10, Math.round(y * 10) / 10]),
        (await shaped(p)).pins.map(([i, x, y]) => [
          i,
          Math.round(x * 10) / 10,
          Math.round(y * 10) / 10,
        ]),
      );
      assert.equal(s.hash, shapedHash, 'the address stays as it was');
      pictures.push(await c.page.locator('.forceNetwork canvas').first().screenshot());
      await c.close();
    }
    assert.ok(pictures[0].equals(pictures[1]), 'the same address gives the same picture');
    await a.close();
  });

  test('Copy link copies the address; a pasted address opens its view; a hostile one is refused', async () => {
    const url = page('copy');
    const o = await opened(url);
    const {page: p, context} = o;
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await p.keyboard.press('+');
    await button(p, 'Copy a link to this view').click();
    await p.getByRole('status').filter({hasText: 'Link copied'}).waitFor();
    const copied = await p.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, await p.evaluate(() => location.href));
    assert.match(copied, /#at=[-\d.]+,[-\d.]+&zoom=[\d.]+$/);

    // An address pasted over the page's opens that view.
    await p.evaluate(() => (location.hash = 'node=3&degree=1'));
    await p.waitForFunction(
      () => document.querySelector('.forceNetwork')?.forceNetwork?.selected === 2,
    );
    assert.equal((await shaped(p)).degree, 1);
    await o.close();

    for (const hostile of [
      '#node=%3Cimg%20src=x%20onerror=alert(1)%3E',
      '#zoom=1e400&at=0,0',
      '#__proto__=1',
      '#hide=' + 'x,'.repeat(100000),
    ]) {
      const h = await opened(url + hostile);
      const s = await shaped(h.page);
      assert.equal(s.selected, -1, hostile.slice(0, 40));
      assert.equal(s.degree, 0);
      assert.ok(
        h.messages.some(
          (m) =>
            m.type === 'warning' && /^forceNetwork: the page address holds no view/.test(m.text),
        ),
        `a warning for ${hostile.slice(0, 40)}`,
      );
      assert.equal(await h.page.locator('img').count(), 0);
      await h.close();
    }
  });

  test('a view with more pins than an address holds keeps the first that fit, and says so', async () => {
    const nodes = [];
    const links = [];
    for (let i = 1; i <= 400; i++) nodes.push(`${i} ${1 + (i % 4)} n${i}`);
    for (let i = 1; i < 400; i++) links.push(`${i} ${i + 1} 1 666`);
    const pins = Array.from(
      {length: 400},
      (_, i) => `${i + 1}@${i * 10 - 2000}.5,${(i % 20) * 30}`,
    );
    const url = pageOf('many-pins', nodes, links) + '#pin=' + pins.join(';');
    const o = await opened(url);
    const {page: p, context} = o;
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    assert.equal((await shaped(p)).pins.length, 400, 'every pin of the address is read');
    await button(p, 'Copy a link to this view').click();
    const note = p.getByRole('status');
    await note.filter({hasText: 'Link copied'}).waitFor();
    const said = /^Link copied; the link holds (\d+) of the 400 pinned nodes$/.exec(
      await note.innerText(),
    );
    assert.ok(said, await note.innerText());
    const copied = await p.evaluate(() => navigator.clipboard.readText());
    const kept = copied.replace(/^.*#pin=/, '').split(';');
    assert.equal(kept.length, Number(said[1]));
    assert.deepEqual(kept, pins.slice(0, kept.length));
    assert.ok(copied.length < 4200, `${copied.length} characters`);
    await o.close();
  });
});

describe('export positions', () => {
  test('CSV and JSON of the positions, named after the page file, names guarded', async () => {
    const o = await opened(page('my network'));
    const {page: p} = o;
    const panel = await openPanel(p);
    const save = async (name) => {
      const waiting = p.waitForEvent('download');
      await panel.getByRole('button', {name}).click();
      const download = await waiting;
      return {
        name: download.suggestedFilename(),
        text: fs.readFileSync(await download.path(), 'utf8'),
      };
    };
    const xy = await p.evaluate(() => {
      const f = document.querySelector('.forceNetwork').forceNetwork;
      return Array.from({length: 12}, (_, i) => {
        const s = f.screenPosition(i);
        return [(s.x - f.screenPosition(0).x) / f.scale, (s.y - f.screenPosition(0).y) / f.scale];
      });
    });
    const csv = await save('Save CSV of the positions');
    assert.equal(csv.name, 'my network.csv');
    const lines = csv.text.split('\r\n');
    assert.equal(lines[0], 'number,id,name,group,x,y');
    assert.equal(lines.length, 14);
    assert.match(lines[1], /^1,"1","Hub",1,-?[\d.]+,-?[\d.]+$/);
    assert.match(lines[3], /^3,"3","'=SUM\(A1\)",2,/);
    const json = await save('Save JSON of the positions');
    assert.equal(json.name, 'my network.json');
    const nodes = JSON.parse(json.text).nodes;
    assert.equal(nodes[2].name, '=SUM(A1)');
    assert.equal(nodes[2].group, 2);
    assert.deepEqual([nodes[2].number, nodes[2].id], [3, '3']);
    nodes.forEach((node, i) => {
      near(
        {x: node.x - nodes[0].x, y: node.y - nodes[0].y},
        {x: xy[i][0], y: xy[i][1]},
        node.name,
        0.02,
      );
    });
    await o.close();
  });
});

describe('legend in pictures', () => {
  // The colours in the top right corner of a saved PNG.
  async function cornerColours(page, download) {
    const {rects} = await pngPixels(page, download, [{x: -120, y: 0, w: 120, h: 80}]);
    const d = rects[0];
    const seen = new Set();
    for (let k = 0; k < d.length; k += 4) seen.add([d[k], d[k + 1], d[k + 2]].join(','));
    return [...seen];
  }

  for (const renderer of ['webgl', '2d']) {
    test(`${renderer}: PNG and SVG carry the legend of the groups shown, unless the toggle is off`, async () => {
      const o = await opened(page('legend-' + renderer), {renderer});
      const {page: p} = o;
      await p.getByRole('button', {name: 'Group 3', exact: true}).click();
      const toggle = button(p, 'Pictures include the legend');
      assert.equal(await toggle.getAttribute('aria-pressed'), 'true');
      const take = async (key) => {
        const waiting = p.waitForEvent('download');
        await p.keyboard.press(key);
        return waiting;
      };
      const withLegend = await cornerColours(p, await take('s'));
      assert.ok(withLegend.includes(FIRST_GROUP.join(',')), 'the first group swatch is there');
      const svg = fs.readFileSync(await (await take('Shift+S')).path(), 'utf8');
      assert.match(svg, /<g class="legend"/);
      assert.match(svg, /<text [^>]*>1<\/text>\n<circle [^>]*\/>\n<text [^>]*>2<\/text>/);
      assert.doesNotMatch(svg, /<text [^>]*>3<\/text>/, 'a hidden group is not in the legend');

      await toggle.click();
      assert.equal(await toggle.getAttribute('aria-pressed'), 'false');
      assert.deepEqual(await cornerColours(p, await take('s')), ['255,255,255']);
      const bare = fs.readFileSync(await (await take('Shift+S')).path(), 'utf8');
      assert.doesNotMatch(bare, /class="legend"/);
      await o.close();
    });
  }
});
