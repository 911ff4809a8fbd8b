// Fallbacks the widget takes are said once on the console and in the probe: drawing with the 2D
// canvas for want of WebGL, and the layout going on on the page when its worker fails mid-way.
//
//   node tests/web/said_fallbacks_test.mjs --convert build/bin/quenvale-convert
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {convert, launchBrowser, openPage, probe, waitForState} from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const examples = path.join(here, '..', '..', 'examples');
const i = process.argv.indexOf('--convert');
const program = path.resolve(i >= 0 ? process.argv[i + 1] : 'build/bin/quenvale-convert');

let work;
let url;
before(() => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-fallbacks-'));
  const page = convert(
    program,
    path.join(examples, 'les-miserables-nodes.txt'),
    path.join(examples, 'les-miserables-links.txt'),
    path.join(work, 'page.htm'),
  );
  url = pathToFileURL(page).href;
});
after(() => fs.rmSync(work, {recursive: true, force: true}));

const widgetWarnings = (opened) =>
  opened.messages.filter((m) => m.type === 'warning' && m.text.startsWith('forceNetwork:'));

const fallbacks = (page) =>
  page.evaluate(() => {
    const f = document.querySelector('.forceNetwork').forceNetwork;
    return {renderer: f.rendererFallback, layout: f.layoutFallback};
  });

describe('said fallbacks', () => {
  test('without WebGL the reason is said once and kept in the probe', async () => {
    const browser = await launchBrowser(['--disable-webgl']);
    try {
      const opened = await openPage(browser, url);
      await waitForState(opened.page, 'settled');
      const warnings = widgetWarnings(opened);
      assert.equal(warnings.length, 1, JSON.stringify(warnings));
      assert.match(warnings[0].text, /^forceNetwork: drawing with the 2D canvas: .*WebGL 2/);
      const said = await fallbacks(opened.page);
      assert.match(said.renderer, /WebGL 2/);
      assert.equal(said.layout, null);
    } finally {
      await browser.close();
    }
  });

  test('a layout worker failing after it started is said, and the layout goes on and settles', async () => {
    const browser = await launchBrowser();
    try {
      // The fifth message from the worker is its last: then it fails.
      const opened = await openPage(browser, url, {
        init: () => {
          const Real = window.Worker;
          window.Worker = class extends Real {
            constructor(...args) {
              super(...args);
              let heard = 0;
              this.addEventListener('message', () => {
                if (++heard !== 5) return;
                this.terminate();
                this.onerror?.(new ErrorEvent('error', {message: 'planted failure'}));
              });
            }
          };
        },
      });
      await waitForState(opened.page, 'settled');
      const warnings = widgetWarnings(opened);
      assert.equal(warnings.length, 1, JSON.stringify(warnings));
      assert.match(
        warnings[0].text,
        /layout worker failed \(planted failure\).*goes on on the page/,
      );
      assert.match((await fallbacks(opened.page)).layout, /planted failure/);
      // It went on from where the worker was: the 300 steps of cooling, not 5 more than that.
      assert.equal((await probe(opened.page)).ticks, 300);
      assert.deepEqual(opened.errors, []);
    } finally {
      await browser.close();
    }
  });
});
