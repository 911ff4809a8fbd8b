// The layout of a large network shared with helper workers in a real browser: it settles after
// the 300 steps of cooling with the helpers started, and a helper that fails is said once and
// the layout settles without them. The page is told it has eight cores, so that the number of
// helpers does not hang on the machine's.
//
//   node tests/web/layout_helpers_test.mjs --convert build/bin/quenvale-convert
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {convert, launchBrowser, openPage, probe, waitForState} from './browser.mjs';

const i = process.argv.indexOf('--convert');
const program = path.resolve(i >= 0 ? process.argv[i + 1] : 'build/bin/quenvale-convert');
const NODES = 6000; // enough for helpers

let work;
let url;
before(() => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-helpers-'));
  const nodes = [];
  const links = [];
  for (let n = 0; n < NODES; n++) {
    nodes.push(`${n + 1} ${(Math.floor(n / 100) % 5) + 1} Node${n + 1}`);
    const first = Math.floor(n / 100) * 100;
    links.push(`${n + 1} ${first + ((n * 37) % 100) + 1} 1 666`);
    links.push(`${n + 1} ${((n * 7919) % NODES) + 1} 1 999`);
  }
  fs.writeFileSync(path.join(work, 'nodes.txt'), nodes.join('\n') + '\n');
  fs.writeFileSync(path.join(work, 'links.txt'), links.join('\n') + '\n');
  const page = convert(
    program,
    path.join(work, 'nodes.txt'),
    path.join(work, 'links.txt'),
    path.join(work, 'page.htm'),
  );
  url = pathToFileURL(page).href;
});
after(() => fs.rmSync(work, {recursive: true, force: true}));

// Eight cores, and the helpers the page starts counted (workers told they are one); when
// failAfter is given, each fails that many milliseconds after it started.
const eightCores = (failAfter) => {
  Object.defineProperty(navigator, 'hardwareConcurrency', {get: () => 8});
  window.helpersStarted = 0;
  const Real = window.Worker;
  window.Worker = class extends Real {
    postMessage(msg, transfer) {
      super.postMessage(msg, transfer);
      if (msg?.type !== 'helper') return;
      window.helpersStarted++;
      if (failAfter === null) return;
      setTimeout(() => {
        this.terminate();
        this.onerror?.(new ErrorEvent('error', {message: 'planted failure'}));
      }, failAfter);
    }
  };
};

const widgetWarnings = (opened) =>
  opened.messages.filter((m) => m.type === 'warning' && m.text.startsWith('forceNetwork:'));

describe('layout helpers', () => {
  let browser;
  before(async () => (browser = await launchBrowser()));
  after(() => browser.close());

  test('a large network is laid out with helpers and settles after the 300 steps', async () => {
    const opened = await openPage(browser, url, {init: [eightCores, null]});
    await waitForState(opened.page, 'settled', 120000);
    const p = await probe(opened.page);
    assert.equal(p.ticks, 300);
    assert.equal(await opened.page.evaluate(() => window.helpersStarted), 2);
    assert.deepEqual(widgetWarnings(opened), []);
    assert.deepEqual(opened.errors, []);
    await opened.context.close();
  });

  test('a helper failing is said once, and the layout settles without them', async () => {
    const opened = await openPage(browser, url, {init: [eightCores, 300]});
    await waitForState(opened.page, 'settled', 120000);
    const warnings = widgetWarnings(opened);
    assert.equal(warnings.length, 1, JSON.stringify(warnings));
    assert.match(
      warnings[0].text,
      /a layout helper failed \(planted failure\); the layout goes on/,
    );
    assert.equal((await probe(opened.page)).ticks, 300);
    assert.deepEqual(opened.errors, []);
    await opened.context.close();
  });
});
