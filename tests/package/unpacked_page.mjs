// Opens a page written by the unpacked package's converter in headless Chromium and checks that
// it draws the example network: from the scripts it carries and no other file, or, with
// --scripts, from the unpacked scripts and nothing else.
//
//   node tests/package/unpacked_page.mjs --page PAGE.htm [--scripts ROOT/usr/share/quenvale/web] \
//        [--screenshot FILE.png]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {launchBrowser, openPage, probe, waitForState} from '../web/browser.mjs';

function argument(name) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? process.argv[i + 1] : undefined;
}
const pagePath = path.resolve(argument('--page'));
const scripts =
  argument('--scripts') && pathToFileURL(path.resolve(argument('--scripts'))).href + '/';
const screenshot = argument('--screenshot');

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

test(`the unpacked converter's page draws the example from ${scripts ? 'the unpacked scripts' : 'itself'}`, async () => {
  const pageUrl = pathToFileURL(pagePath).href;
  const opened = await openPage(browser, pageUrl);
  await waitForState(opened.page, 'settled');
  const drawn = await probe(opened.page);
  assert.equal(drawn.nodes, 3);
  assert.equal(drawn.links, 2);
  assert.deepEqual([...drawn.labels].sort(), ['Alpha', 'Beta', 'Gamma']);
  assert.deepEqual(opened.errors, []);
  const loaded = opened.files.filter((f) => f !== pageUrl);
  assert.equal(loaded.length, scripts ? 3 : 0, `scripts loaded: ${loaded.join(' ')}`);
  for (const file of loaded) assert.ok(file.startsWith(scripts), `${file} is not under ${scripts}`);
  if (screenshot) {
    fs.mkdirSync(path.dirname(screenshot), {recursive: true});
    await opened.page.screenshot({path: screenshot});
  }
  await opened.context.close();
});
