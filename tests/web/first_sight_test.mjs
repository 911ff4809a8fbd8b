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

import {launchBrowser, openPage, probe, waitForState} from './browser.mjs';
import {argument, converter, networkPages} from './test-network.mjs';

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

describe('unreadable data block', () => {
  test('a data block cut short says on the page that the network cannot be drawn', async () => {
    const written = fileURLToPath(exampleUrl('cut-short'));
    const text = fs.readFileSync(written, 'utf8');
    const cut = text.indexOf('"nodes"');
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
