// The first frame of one page drawn by two builds of the widget, back to back:
//
//   node bench/page/compare-widgets.mjs PAGE.htm BEFORE.js AFTER.js [ROUNDS]
//
// PAGE.htm is a self-contained page (as quenvale-convert writes it by default, with this tree's
// widget); BEFORE.js and AFTER.js are widget scripts built by web/widget/build.mjs (such as
// another branch's). The page is written again with each widget in place of its own, and the two
// are opened in turn, ROUNDS times each (3 unless given), in headless Chromium with software
// rendering at 1280 x 720, from their files. It prints each one's times from the start of
// navigation to the first frame, and the machine's load average at the end: taking the two in
// turns leaves both the same share of a shared machine's load.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {launchBrowser, openPage} from '../../tests/web/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [pageFile, ...rest] = process.argv.slice(2);
const rounds = Number(rest[2] || 3);
if (!pageFile || rest.length < 2 || !(rounds > 0)) {
  console.error('usage: node bench/page/compare-widgets.mjs PAGE.htm BEFORE.js AFTER.js [ROUNDS]');
  process.exit(2);
}
const own = fs.readFileSync(
  path.join(here, '..', '..', 'build', 'web', 'publications', 'software', 'Tavrin', 'Tavrsrc3.js'),
  'utf8',
);
const page = fs.readFileSync(pageFile, 'utf8');
const at = page.indexOf(own.trim());
if (at < 0)
  throw new Error(`${pageFile} does not hold this tree's widget (build/web/.../Tavrsrc3.js)`);
const end = at + own.trim().length;
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-compare-'));
const variants = rest.slice(0, 2).map((widget, v) => {
  const file = path.join(dir, `page-${v}.htm`);
  fs.writeFileSync(
    file,
    page.slice(0, at) + fs.readFileSync(widget, 'utf8').trim() + page.slice(end),
  );
  return {widget, file, times: []};
});

const browser = await launchBrowser();
try {
  for (let r = 0; r < rounds; r++) {
    for (const v of variants) {
      const {page: p, context} = await openPage(browser, pathToFileURL(v.file).href, {
        viewport: {width: 1280, height: 720},
      });
      await p.waitForFunction(
        () => document.querySelector('.forceNetwork')?.forceNetwork?.firstFrameMs != null,
        null,
        {timeout: 180000, polling: 50},
      );
      v.times.push(
        await p.evaluate(() => document.querySelector('.forceNetwork').forceNetwork.firstFrameMs),
      );
      await context.close();
    }
  }
} finally {
  await browser.close();
  fs.rmSync(dir, {recursive: true, force: true});
}
for (const v of variants) {
  console.log(`${v.widget}: first frame ${v.times.map((t) => t.toFixed(0)).join(', ')} ms`);
}
console.log(`load ${os.loadavg()[0].toFixed(1)}`);
