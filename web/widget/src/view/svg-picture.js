// The whole network as an SVG document: links in their colours and widths, arrow heads, nodes in
// their group colours, and the names as the page draws them (cut to their shown length, at the
// page's name opacity, each over a halo of the background), all at the layout's scale. Names are
// placed by the page's label grid (../render/name-grid.js), so that none lies over another; the
// picture grows to hold them. Hidden groups are left out. One path per
// colour and width of link keeps the file small; still, a network past MAX_SVG_ITEMS nodes and
// links would give a document no viewer opens well, and is refused.
import {ARROW_SIDE, LINK_ALPHA, NODE_RADIUS, arrowLength, drawsArrow} from '../render/sizes.js';
import {widthStep} from '../render/link-buckets.js';
import {nameOrder, placeNames} from '../render/name-grid.js';
import {HALO_PX} from '../render/names.js';

export const MAX_SVG_ITEMS = 250000;
const PAD = 10;
const CHAR_WIDTH = 0.6; // an estimate of a character's width, in font sizes

const NOT_XML =
  /[\x00-\x08\x0b\x0c\x0e-\x1f\ufffe\uffff]|[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g;
const MARKUP = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;'};

// Text as the content of an element or a quoted attribute; characters XML cannot hold become
// U+FFFD.
export function xmlText(text) {
  return String(text)
    .replace(NOT_XML, '\ufffd')
    .replace(/[&<>"']/g, (c) => MARKUP[c]);
}

// A number as SVG holds it: two decimals, and 0 for what is not finite (a position the layout
// lost), which no SVG reader takes.
function num(v) {
  const r = Math.round(v * 100) / 100;
  return Number.isFinite(r) ? String(r) : '0';
}

// {svg} or {refused: why}. p: {net, xy, style, mask (or null), names (as drawn), title, sizes
// (how much larger than usual each node is drawn, or null), legend (or null): {width, height,
// svgAt(x, y)}, a box the picture makes room for on the right, nameWidth(i): the width of node
// i's name at the page's name size (an estimate from its length if left out)}.
export function buildSvg({
  net,
  xy,
  style,
  mask,
  names,
  title,
  sizes = null,
  legend = null,
  nameWidth = (i) => names[i].length * style.fontSize * CHAR_WIDTH,
}) {
  const shown = (i) => !mask || !mask[i];
  const radius = (i) => NODE_RADIUS * (sizes ? sizes[i] : 1);
  let nodes = 0;
  for (let i = 0; i < net.n; i++) if (shown(i)) nodes++;
  const links = [];
  for (let k = 0; k < net.m; k++) if (shown(net.source[k]) && shown(net.target[k])) links.push(k);
  const items = nodes + links.length;
  if (items > MAX_SVG_ITEMS) {
    return {
      refused:
        'too large to save as SVG: ' +
        items +
        ' nodes and links are shown, at most ' +
        MAX_SVG_ITEMS +
        ' fit; save a PNG, or hide some groups',
    };
  }
  const withNames = style.nameAlpha > 0;
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -Infinity;
  let y1 = -Infinity;
  for (let i = 0; i < net.n; i++) {
    if (!shown(i)) continue;
    const x = xy[2 * i];
    const y = xy[2 * i + 1];
    if (!Number.isFinite(x) || !Number.isFinite(y)) continue;
    x0 = Math.min(x0, x - radius(i));
    y0 = Math.min(y0, y - radius(i));
    x1 = Math.max(x1, x + radius(i));
    y1 = Math.max(y1, y + radius(i));
  }
  const placed = withNames ? svgNames(net, xy, style, mask, sizes, names, nameWidth) : [];
  for (const b of placed) {
    x0 = Math.min(x0, b.x);
    y0 = Math.min(y0, b.y);
    x1 = Math.max(x1, b.x + b.w);
    y1 = Math.max(y1, b.y + b.h);
  }
  if (!(x0 <= x1 && y0 <= y1)) x0 = y0 = x1 = y1 = 0;
  x0 -= PAD;
  y0 -= PAD;
  const network = x1 + PAD - x0;
  const w = network + (legend ? legend.width + PAD : 0);
  const h = Math.max(y1 + PAD - y0, legend ? legend.height + 2 * PAD : 0);
  const out = [
    '<?xml version="1.0" encoding="UTF-8"?>\n',
    `<svg xmlns="http://www.w3.org/2000/svg" width="${num(w)}" height="${num(h)}" viewBox="${num(x0)} ${num(y0)} ${num(w)} ${num(h)}">\n`,
    `<title>${xmlText(title || '')}</title>\n`,
    `<rect x="${num(x0)}" y="${num(y0)}" width="${num(w)}" height="${num(h)}" fill="#fff"/>\n`,
  ];
  for (const group of linkGroups(net, links)) {
    const colour = net.linkPalette[group.colour];
    const opacity = num((LINK_ALPHA * colour.rgba[3]) / 255);
    let d = '';
    for (const k of group.links) {
      const s = 2 * net.source[k];
      const t = 2 * net.target[k];
      d += `M${num(xy[s])} ${num(xy[s + 1])}L${num(xy[t])} ${num(xy[t + 1])}`;
    }
    out.push(
      `<path fill="none" stroke="${colour.css}" stroke-opacity="${opacity}" stroke-width="${num(group.width)}" d="${d}"/>\n`,
    );
    if (style.arrows) {
      out.push(
        `<path fill="${colour.css}" fill-opacity="${opacity}" d="${arrowHeads(net, xy, group.links, radius)}"/>\n`,
      );
    }
  }
  out.push(`<g stroke="#fff" stroke-width="1.5" fill-opacity="${num(style.opacity)}">\n`);
  for (let i = 0; i < net.n; i++) {
    if (!shown(i)) continue;
    out.push(
      `<circle cx="${num(xy[2 * i])}" cy="${num(xy[2 * i + 1])}" r="${num(radius(i))}" fill="${xmlText(net.nodeColour[i])}"/>\n`,
    );
  }
  out.push('</g>\n');
  if (withNames) {
    out.push(
      `<g font-family="${xmlText(style.fontFamily)}" font-size="${num(style.fontSize)}" fill-opacity="${num(style.nameAlpha)}" dominant-baseline="middle" stroke="#fff" stroke-opacity="${num(style.nameAlpha)}" stroke-width="${HALO_PX}" stroke-linejoin="round" paint-order="stroke">\n`,
    );
    for (const b of placed) {
      out.push(`<text x="${num(b.textX)}" y="${num(b.textY)}">${xmlText(names[b.i])}</text>\n`);
    }
    out.push('</g>\n');
  }
  if (legend) out.push(legend.svgAt(Math.round(x0 + network), Math.round(y0 + PAD)));
  out.push('</svg>\n');
  return {svg: out.join('')};
}

// The names' boxes at the layout's scale, placed by the page's grid with nothing lit: every
// node's name that finds room, the more important first.
function svgNames(net, xy, style, mask, sizes, names, nameWidth) {
  const scaled = {...net, shownNames: names, sizeFactor: sizes};
  return placeNames(
    {xy, k: 1, tx: 0, ty: 0, hover: -1, pointed: -1, hidden: mask, sized: Boolean(sizes)},
    scaled,
    {
      order: nameOrder(net),
      all: true,
      size: style.fontSize,
      boldSize: style.fontSize,
      width: nameWidth,
      boldWidth: nameWidth,
      bounded: false,
    },
  );
}

// The links by colour and width (widths within the renderers' step of each other together).
function linkGroups(net, links) {
  const groups = new Map();
  for (const k of links) {
    const key = widthStep(net.width[k]) + ':' + net.linkColourIndex[k];
    let g = groups.get(key);
    if (!g) groups.set(key, (g = {colour: net.linkColourIndex[k], width: net.width[k], links: []}));
    g.links.push(k);
  }
  return groups.values();
}

// A triangle per link whose tip touches the target's rim, as the renderers draw them.
function arrowHeads(net, xy, links, radius) {
  let d = '';
  for (const k of links) {
    if (!drawsArrow(net, k)) continue;
    const s = 2 * net.source[k];
    const t = 2 * net.target[k];
    let dx = xy[t] - xy[s];
    let dy = xy[t + 1] - xy[s + 1];
    const l = Math.sqrt(dx * dx + dy * dy) || 1;
    dx /= l;
    dy /= l;
    const r = radius(net.target[k]);
    const len = arrowLength(net.width[k], r);
    const side = len * ARROW_SIDE;
    const tipX = xy[t] - dx * r;
    const tipY = xy[t + 1] - dy * r;
    d +=
      `M${num(tipX)} ${num(tipY)}` +
      `L${num(tipX - dx * len - dy * side)} ${num(tipY - dy * len + dx * side)}` +
      `L${num(tipX - dx * len + dy * side)} ${num(tipY - dy * len - dx * side)}Z`;
  }
  return d;
}
