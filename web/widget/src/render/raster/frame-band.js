// One band of a whole frame, drawn as the WebGL renderer draws the frame at full resolution: every
// link (or the moving frames' sample, where the frame asks for it) in the order of its groups
// (../link-buckets.js) into the band as the link layer, faded while a node is lit, the lit node's
// links over it, then the nodes over everything, in their order. The colours, sizes and alphas are those the WebGL renderer reads (../sizes.js).
//
// scene: {n, m, source, target, width, nodeRGBA, linkRGBA, linkPalette, grouped, directed (a byte
// a link, 1 for one with an arrow head, or null for all), hidden (a byte
// a node or null), sizes (a float a node or null), emphasis (a float a node: 0, 1, 2), lit (link
// numbers), arrows (whether the page draws arrow heads), version (a number that changes with
// hidden and sizes)}; f: the frame as the renderers take it
// (k, tx, ty, dpr, hover, opacity, arrows, sample: whether the links are the moving frames'
// sample alone); xy the positions.
import {
  ARROW_SIDE,
  DIM_NODE_ALPHA,
  HOVER_GROWTH,
  LINE_LIMIT_PX,
  LINK_ALPHA,
  MAX_LINE_BUCKETS,
  MIN_NODE_PX,
  NODE_RADIUS,
  arrowLength,
  arrowsShown,
  drawsArrow,
  lineAlpha,
  linkAlpha,
} from '../sizes.js';
import {partsDrawn} from '../link-buckets.js';
import {blendCounts, blendTable, fadeBand, makeBand, premultiplied} from './band.js';
import {movesWithSample} from './choice.js';
import {disc, discStamp, stampDisc} from './discs.js';
import {countLine, thinLine, wideLine} from './lines.js';
import {triangle} from './triangles.js';

const LIGHT_RIM = [1, 1, 1];
const DARK_RIM = [0.2, 0.2, 0.2];

// Whether a link from rows ya to yb (device pixels), `reach` pixels to either side, may touch the
// band.
function meets(band, ya, yb, reach) {
  return Math.max(ya, yb) + reach >= band.top && Math.min(ya, yb) - reach < band.top + band.rows;
}

function colourOf(rgba, at, a) {
  return premultiplied(rgba[at] / 255, rgba[at + 1] / 255, rgba[at + 2] / 255, a);
}

// The ends of the links in the order of their groups, read one after the other as a frame
// draws them: made once for a scene.
export function endsOf(scene) {
  if (!scene.ends) {
    const {source, target, grouped} = scene;
    const ends = new Uint32Array(2 * scene.m);
    for (let j = 0; j < scene.m; j++) {
      ends[2 * j] = source[grouped.order[j]];
      ends[2 * j + 1] = target[grouped.order[j]];
    }
    scene.ends = ends;
  }
  return scene.ends;
}

// A count a pixel of the band, all 0, kept from frame to frame.
let countBuffer = null;
function countsOf(band) {
  const length = band.width * band.rows;
  if (!countBuffer || countBuffer.length < length) countBuffer = new Uint32Array(length);
  return countBuffer.subarray(0, length);
}

// Counts the one-pixel lines of the links ends[2j] to ends[2j + 1], j from `from` to end - 1,
// into the band's counts: the loop every frame spends most of its time in, kept to plain numbers.
export function countLines(ends, from, end, sx, sy, hidden, counts, band) {
  const {width, top, rows} = band;
  const bottom = top + rows;
  // Most links lie wholly above or below a band.
  const above = top - 1;
  const below = bottom + 1;
  for (let j = from; j < end; j++) {
    const s = ends[2 * j];
    const t = ends[2 * j + 1];
    const ys = sy[s];
    const yt = sy[t];
    if ((ys < above && yt < above) || (ys >= below && yt >= below)) continue;
    if (hidden !== null && (hidden[s] || hidden[t])) continue;
    countLine(counts, width, top, bottom, sx[s], ys, sx[t], yt);
  }
}

// The blend tables of the colours drawn of late: a table costs a quarter of a millisecond, a
// frame draws the groups of a colour and width twice (the sample's, then the rest's), and a view
// that does not zoom keeps their colours from frame to frame.
const tables = new Map();
const TABLES_KEPT = 64;
export function tableOf(c) {
  const key = `${c.r} ${c.g} ${c.b} ${c.a}`;
  let table = tables.get(key);
  if (table === undefined) {
    if (tables.size >= TABLES_KEPT) tables.clear();
    table = blendTable(c);
    tables.set(key, table);
  }
  return table;
}

// The groups of thin links of frame f (its link layer's, at the layer's dpr) that are counted
// at each pixel and then blended, {start, count, colour} in the order they are drawn; null where
// the network has too many colours and widths to count by group, and its thin links go one by
// one. fullDpr: the device pixels of the frame, which say which links are wide.
export function countedGroups(scene, f, fullDpr = f.dpr) {
  const {grouped} = scene;
  if (grouped.kinds > MAX_LINE_BUCKETS) return null;
  const groups = [];
  for (const part of partsDrawn(grouped, f)) {
    for (const b of part.buckets) {
      // A part's groups come by width: from its first wide one on, all are wide.
      if (b.width * f.k * fullDpr > LINE_LIMIT_PX) break;
      const rgba = scene.linkPalette[b.colour].rgba;
      const colour = colourOf(rgba, 0, lineAlpha(b.width, rgba[3], f, LINK_ALPHA));
      groups.push({start: b.start, count: b.count, colour});
    }
  }
  return groups;
}

// The links into the band, as the link layer holds them: the thin ones of every part (its
// groups up to the first wide one), then the wide ones of every part, as the WebGL renderer
// draws them; with `wideOnly`, the wide ones alone (the thin ones counted elsewhere).
// fullDpr: the device pixels of the frame, which say which links are wide.
export function drawLinks(scene, f, sx, sy, band, fullDpr = f.dpr, wideOnly = false) {
  const {width, linkRGBA, grouped, hidden} = scene;
  const order = grouped.order;
  const ends = endsOf(scene);
  const alpha = LINK_ALPHA;
  const dpr = f.dpr;
  const groups = countedGroups(scene, f, fullDpr);
  if (groups !== null && !wideOnly) {
    // The lines of a group share a colour: they are counted at each pixel, then blended.
    for (const g of groups) {
      const counts = countsOf(band);
      countLines(ends, g.start, g.start + g.count, sx, sy, hidden, counts, band);
      blendCounts(band.words, counts, tableOf(g.colour));
    }
  }
  for (const pass of wideOnly ? ['wide'] : ['thin', 'wide']) {
    for (const part of partsDrawn(grouped, f)) {
      let wide = false;
      for (const b of part.buckets) {
        wide = wide || b.width * f.k * fullDpr > LINE_LIMIT_PX;
        if (wide !== (pass === 'wide') || (groups !== null && !wide)) continue;
        for (let j = b.start, end = b.start + b.count; j < end; j++) {
          const s = ends[2 * j];
          const t = ends[2 * j + 1];
          const ys = sy[s];
          const yt = sy[t];
          if (hidden !== null && (hidden[s] || hidden[t])) continue;
          const k = order[j];
          if (wide) {
            const half = (width[k] * f.k * dpr) / 2;
            if (!meets(band, ys, yt, half + 1)) continue;
            const c = colourOf(linkRGBA, 4 * k, (alpha * linkRGBA[4 * k + 3]) / 255);
            wideLine(band, sx[s], ys, sx[t], yt, half, c);
          } else {
            if (!meets(band, ys, yt, 1)) continue;
            const c = colourOf(linkRGBA, 4 * k, lineAlpha(width[k], linkRGBA[4 * k + 3], f, alpha));
            thinLine(band, sx[s], ys, sx[t], yt, c);
          }
        }
      }
    }
  }
}

// The arrow head of link k at its target's rim, at alpha; in CSS pixels of the frame turned to
// device pixels.
function arrowHead(scene, f, sx, sy, band, k, alpha) {
  if (!drawsArrow(scene, k)) return;
  const {source, target, width, linkRGBA, sizes} = scene;
  const s = source[k];
  const t = target[k];
  const dpr = f.dpr;
  const bx = sx[t] / dpr;
  const by = sy[t] / dpr;
  let dx = bx - sx[s] / dpr;
  let dy = by - sy[s] / dpr;
  const l = Math.sqrt(dx * dx + dy * dy);
  if (l > 0) {
    dx /= l;
    dy /= l;
  } else {
    dx = 1;
    dy = 0;
  }
  const r = Math.max(NODE_RADIUS * (sizes ? sizes[t] : 1) * f.k, MIN_NODE_PX);
  const len = arrowLength(width[k] * f.k, r);
  const tipX = bx - dx * r;
  const tipY = by - dy * r;
  const side = len * ARROW_SIDE;
  const backX = tipX - dx * len;
  const backY = tipY - dy * len;
  if (!meets(band, tipY * dpr, backY * dpr, (side + 1) * dpr)) return;
  const c = colourOf(linkRGBA, 4 * k, (alpha * linkRGBA[4 * k + 3]) / 255);
  triangle(
    band,
    tipX * dpr,
    tipY * dpr,
    (backX + dy * side) * dpr,
    (backY - dx * side) * dpr,
    (backX - dy * side) * dpr,
    (backY + dx * side) * dpr,
    c,
  );
}

// The arrow heads of every shown link, in the order of their groups.
function drawArrows(scene, f, sx, sy, band) {
  const {source, target, hidden, grouped} = scene;
  for (const part of partsDrawn(grouped, f)) {
    for (let j = part.start; j < part.end; j++) {
      const k = grouped.order[j];
      if (hidden !== null && (hidden[source[k]] || hidden[target[k]])) continue;
      arrowHead(scene, f, sx, sy, band, k, LINK_ALPHA);
    }
  }
}

// The lit node's links at full strength: quads at least a device pixel wide, fainter if thinner.
function drawLit(scene, f, sx, sy, band, arrows) {
  const {source, target, width, linkRGBA, hidden} = scene;
  for (const k of scene.lit) {
    const s = source[k];
    const t = target[k];
    if (hidden !== null && (hidden[s] || hidden[t])) continue;
    let w = width[k] * f.k * f.dpr;
    let a = linkRGBA[4 * k + 3] / 255;
    if (w < 1) {
      a *= w;
      w = 1;
    }
    if (!meets(band, sy[s], sy[t], w / 2 + 1)) continue;
    wideLine(band, sx[s], sy[s], sx[t], sy[t], w / 2, colourOf(linkRGBA, 4 * k, a));
  }
  if (!arrows) return;
  for (const k of scene.lit) {
    if (hidden !== null && (hidden[source[k]] || hidden[target[k]])) continue;
    arrowHead(scene, f, sx, sy, band, k, 1);
  }
}

// The stamp of the last moving frame's nodes, kept while their size stays.
let lastStamp = null;
function stampOf(r, rim, dpr) {
  const s = lastStamp;
  if (s === null || s.r !== r || s.rim !== rim || s.dpr !== dpr) lastStamp = discStamp(r, rim, dpr);
  return lastStamp;
}

function drawNodes(scene, f, sx, sy, band) {
  const {n, nodeRGBA, hidden, sizes, emphasis} = scene;
  const hovering = f.hover >= 0;
  const dpr = f.dpr;
  const rgb = [0, 0, 0];
  const rimOf = (r) => Math.min(1.5 * f.k, r * 0.35);
  // While the network moves, nodes of one size come from a stamp (the grown one drawn exactly);
  // so do those of the largest networks at rest, whose nodes cost most of a frame there too.
  const r1 = Math.max(NODE_RADIUS * f.k, MIN_NODE_PX);
  const stamped = (f.resolution || 1) < 1 || movesWithSample(scene.n + scene.m);
  const stamp = stamped && !sizes ? stampOf(r1, rimOf(r1), dpr) : null;
  for (let i = 0; i < n; i++) {
    if (hidden !== null && hidden[i]) continue;
    const e = emphasis[i];
    const grow = e > 1.5 ? HOVER_GROWTH : 1;
    const r = Math.max(NODE_RADIUS * (sizes ? sizes[i] : 1) * f.k * grow, MIN_NODE_PX);
    const outer = (r + 1 / dpr) * dpr;
    if (sy[i] + outer < band.top || sy[i] - outer >= band.top + band.rows) continue;
    const alpha = f.opacity * (hovering && e < 0.5 ? DIM_NODE_ALPHA : 1);
    rgb[0] = nodeRGBA[4 * i] / 255;
    rgb[1] = nodeRGBA[4 * i + 1] / 255;
    rgb[2] = nodeRGBA[4 * i + 2] / 255;
    const rimRGB = e > 0.5 ? DARK_RIM : LIGHT_RIM;
    if (stamp !== null && grow === 1) stampDisc(band, stamp, sx[i], sy[i], rgb, alpha, rimRGB);
    else disc(band, sx[i], sy[i], r, rimOf(r), dpr, rgb, alpha, rimRGB);
  }
}

// The positions in device pixels: two arrays, reused while the network's size stays. With
// `only` (node numbers), only those nodes' (the ends of the links a frame draws, where it draws
// the sample of a network of millions).
let screen = null;
export function toScreen(xy, n, f, only = null) {
  if (!screen || screen.x.length !== n) screen = {x: new Float32Array(n), y: new Float32Array(n)};
  const {x, y} = screen;
  const k = f.k * f.dpr;
  const tx = f.tx * f.dpr;
  const ty = f.ty * f.dpr;
  const count = only === null ? n : only.length;
  for (let j = 0; j < count; j++) {
    const i = only === null ? j : only[j];
    x[i] = xy[2 * i] * k + tx;
    y[i] = xy[2 * i + 1] * k + ty;
  }
  return screen;
}

// The nodes whose places the links of frame f need: all, or the sample's ends.
export function linkEnds(scene, f) {
  return f.sample ? endsOf(scene).subarray(0, 2 * scene.grouped.parts[0].end) : null;
}

// The layer row that device row y takes its links from, at the links' resolution res; and the
// layer's width for a picture `width` device pixels wide.
export const layerRow = (y, res) => Math.floor((y + 0.5) * res);
export const layerWidth = (width, res) => Math.ceil(width * res);

// The links of frame f at resolution res (1, or below while a large network moves) laid into the
// band: at full resolution drawn into the band itself; else into a smaller layer of the rows the
// band's rows fall in, each pixel of the band taking its layer pixel's colour. With `counted`,
// the thin links are not drawn here: counted(layer) blends them, counted elsewhere.
function drawLayer(scene, f, xy, band, res, counted) {
  const lf = res === 1 ? f : {...f, dpr: f.dpr * res};
  let layer = band;
  if (res !== 1) {
    const top = layerRow(band.top, res);
    const rows = layerRow(band.top + band.rows - 1, res) - top + 1;
    const width = layerWidth(band.width, res);
    layer = makeBand(width, top, rows, layerBytes(4 * width * rows));
    layer.data.fill(0);
  }
  const {x, y} = toScreen(xy, scene.n, lf, linkEnds(scene, f));
  if (counted !== null) counted(layer);
  drawLinks(scene, lf, x, y, layer, f.dpr, counted !== null);
  if (scene.arrows && arrowsShown(f, scene.m)) drawArrows(scene, lf, x, y, layer);
  if (res === 1) return;
  const from = layer.words;
  const to = band.words;
  const width = layer.width;
  const column = new Int32Array(band.width);
  for (let c = 0; c < band.width; c++) column[c] = Math.min(width - 1, Math.floor((c + 0.5) * res));
  for (let r = 0; r < band.rows; r++) {
    const row = (layerRow(band.top + r, res) - layer.top) * width;
    const at = r * band.width;
    for (let c = 0; c < band.width; c++) to[at + c] = from[row + column[c]];
  }
}

// The bytes of the smaller layer, kept from frame to frame.
let layerBuffer = null;
function layerBytes(length) {
  if (!layerBuffer || layerBuffer.length < length) layerBuffer = new Uint8ClampedArray(length);
  return layerBuffer.subarray(0, length);
}

// The link layer of the last frame, kept while what it shows stays the same (as the WebGL
// renderer keeps its own), so that hovering a network at rest costs the nodes, not the links.
const kept = {key: null, pixels: null};

function layerKey(scene, f, band) {
  return [
    f.xyVersion,
    f.k,
    f.tx,
    f.ty,
    f.dpr,
    f.arrows,
    f.resolution || 1,
    Boolean(f.sample),
    band.width,
    band.top,
    band.rows,
    scene.version || 0,
  ].join();
}

// Draws frame f of scene at positions xy into band (which it clears first); f.resolution, where
// below 1, is that of the links. With f.xyVersion set (a number that changes with the
// positions), the links are kept for the next frame that differs only in what is lit. With
// `counted` (a function of the link layer's band), the thin links were counted elsewhere and
// counted blends them (./frame-split.js).
export function drawFrameBand(scene, f, xy, band, counted = null) {
  band.data.fill(0);
  if (!scene.n) return;
  const fade = linkAlpha(f) / LINK_ALPHA;
  const key = f.xyVersion === undefined ? null : layerKey(scene, f, band);
  if (key !== null && key === kept.key) {
    band.data.set(kept.pixels);
    if (fade !== 1) fadeBand(band, fade);
  } else {
    drawLayer(scene, f, xy, band, f.resolution || 1, counted);
    if (key !== null) {
      if (!kept.pixels || kept.pixels.length !== band.data.length) {
        kept.pixels = new Uint8ClampedArray(band.data.length);
      }
      kept.pixels.set(band.data);
      kept.key = key;
    }
    if (fade !== 1) fadeBand(band, fade);
  }
  const {x, y} = toScreen(xy, scene.n, f);
  const arrows = scene.arrows && arrowsShown(f, scene.m);
  if (f.hover >= 0) drawLit(scene, f, x, y, band, arrows);
  drawNodes(scene, f, x, y, band);
}
