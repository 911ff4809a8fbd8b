// Headless Chromium for the page tests and the page benchmark: Debian's browser, software
// rendering, and no network: every request that is not for a file is aborted.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before} from 'node:test';
import {chromium} from 'playwright-core';

export function findChromium() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (dir && fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps installs it)');
}

export async function launchBrowser(extraArgs = []) {
  const args = [
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--no-first-run',
    ...extraArgs,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({executablePath: findChromium(), args});
}

// A browser for each renderer (WebGL 2, and the 2D canvas where WebGL is turned off) and a
// fresh work folder, made before the tests of the file that asks for them and removed after.
export function rendererBrowsers(folderPrefix) {
  const browsers = {};
  let work = null;
  before(async () => {
    browsers.webgl = await launchBrowser();
    browsers['2d'] = await launchBrowser(['--disable-webgl']);
    work = fs.mkdtempSync(path.join(os.tmpdir(), folderPrefix));
  });
  after(async () => {
    for (const b of Object.values(browsers)) await b.close();
    if (work) fs.rmSync(work, {recursive: true, force: true});
  });
  return {browsers, workFolder: () => work};
}

// The PNG a download holds, decoded in the page: its size and the RGBA bytes of each rectangle
// asked for ({x, y, w, h}, negative x or y counted from the right or bottom edge).
export async function pngPixels(page, download, rects) {
  return decodedPng(page, fs.readFileSync(await download.path()), rects);
}

// PNG bytes decoded in the page, as pngPixels; rects left out: the whole picture, one rectangle.
export function decodedPng(page, bytes, rects = null) {
  return page.evaluate(
    async ({data, rects}) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const ctx = c.getContext('2d');
      ctx.drawImage(image, 0, 0);
      const at = (v, size) => (v < 0 ? size + v : v);
      return {
        width: image.width,
        height: image.height,
        rects: (rects || [{x: 0, y: 0, w: c.width, h: c.height}]).map(({x, y, w, h}) =>
          Array.from(ctx.getImageData(at(x, c.width), at(y, c.height), w, h).data),
        ),
      };
    },
    {data: bytes.toString('base64'), rects},
  );
}

// A page in a fresh context (a phone's, with hasTouch and isMobile). Records the console and uncaught errors, and the file URLs the page
// asked for; aborts everything else.
export async function openPage(
  browser,
  url,
  {viewport = {width: 800, height: 600}, init, deviceScaleFactor, hasTouch, isMobile, allow} = {},
) {
  const context = await browser.newContext({viewport, deviceScaleFactor, hasTouch, isMobile});
  const files = [];
  // Only files are let through, and the origin `allow` if given (a local server).
  await context.route('**/*', (route) => {
    const requested = route.request().url();
    if (requested.startsWith('file:') || (allow && requested.startsWith(allow))) {
      files.push(requested);
      return route.continue();
    }
    return route.abort();
  });
  const page = await context.newPage();
  // init: a script for every page, or [script, its argument].
  if (init) await page.addInitScript(...(Array.isArray(init) ? init : [init]));
  const messages = [];
  const errors = [];
  page.on('console', (m) => messages.push({type: m.type(), text: m.text()}));
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(url);
  return {page, context, messages, errors, files};
}

// What the widget reports it drew in its last frame, as plain data.
export function probe(page) {
  return page.evaluate(() => {
    const el = document.querySelector('.forceNetwork');
    const f = el.forceNetwork;
    return {
      state: el.getAttribute('data-state'),
      dataNodes: el.getAttribute('data-nodes'),
      dataLinks: el.getAttribute('data-links'),
      renderer: f.renderer,
      nodes: f.nodes,
      links: f.links,
      arrows: f.arrows,
      labels: f.labels,
      labelBoxes: f.labelBoxes,
      hovered: f.hovered,
      frames: f.frames,
      ticks: f.ticks,
      firstFrameMs: f.firstFrameMs,
      scale: f.scale,
      resolution: f.resolution,
      nodeColours: f.nodeColours,
    };
  });
}

// Where node i is drawn, in page coordinates.
export function nodePoint(page, i) {
  return page.evaluate((i) => {
    const el = document.querySelector('.forceNetwork');
    const box = el.getBoundingClientRect();
    const p = el.forceNetwork.screenPosition(i);
    return {x: box.left + p.x, y: box.top + p.y};
  }, i);
}

export function waitForState(page, state, timeout = 30000) {
  return page.waitForFunction(
    (s) => document.querySelector('.forceNetwork')?.getAttribute('data-state') === s,
    state,
    {timeout},
  );
}

// Runs the converter; returns the page's path.
export function convert(program, nodesFile, linksFile, output, options = []) {
  execFileSync(program, [...options, nodesFile, linksFile, output], {stdio: 'pipe'});
  return output;
}

// A network whose layout runs for many seconds: n nodes in one group, each linked to the nine
// after it. Returns the nodes' and links' lines.
export function longLayoutNetwork(n = 30000) {
  const nodes = Array.from({length: n}, (_, i) => `${i + 1} 1 n${i + 1}`);
  const links = [];
  for (let i = 0; i < n; i++) {
    for (let d = 1; d <= 9; d++) links.push(`${i + 1} ${((i + d) % n) + 1} 1 666`);
  }
  return {nodes, links};
}

// The frames drawn and layout steps taken over three seconds in which the page's animation
// frames are held back, as a busy page's thread holds them, in a page drawn by `drawing` (as
// globalThis.forceNetworkDrawing asks); `ready(page)` runs once the layout has taken a few steps.
// Returns {before, after, errors}, before and after each {frames, ticks, state, renderer}.
export async function drawnWhileFramesHeld(browser, url, drawing, ready = async () => {}) {
  const holdable = (asked) => {
    globalThis.forceNetworkDrawing = asked;
    const later = window.requestAnimationFrame.bind(window);
    const held = [];
    window.holdFrames = false;
    window.requestAnimationFrame = (f) => (window.holdFrames ? held.push(f) : later(f));
    window.releaseFrames = () => {
      window.holdFrames = false;
      for (const f of held.splice(0)) later(f);
    };
  };
  const opened = await openPage(browser, url, {init: [holdable, drawing]});
  const {page} = opened;
  const now = () =>
    page.evaluate(() => {
      const el = document.querySelector('.forceNetwork');
      const f = el.forceNetwork;
      return {frames: f.frames, ticks: f.ticks, state: el.dataset.state, renderer: f.renderer};
    });
  await page.waitForFunction(
    () => document.querySelector('.forceNetwork').forceNetwork.ticks > 2,
    null,
    {timeout: 60000},
  );
  await ready(page);
  await page.evaluate(() => (window.holdFrames = true));
  const before = await now();
  await page.waitForTimeout(3000);
  const after = await now();
  await page.evaluate(() => window.releaseFrames());
  await opened.context.close();
  return {before, after, errors: opened.errors};
}
