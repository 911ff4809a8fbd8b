// Names, drawn on a 2D canvas over the network (the renderers' canvas lies under it), placed by
// the label grid (./name-grid.js) at nameSize(f.k) (./sizes.js), as shortened (net.shownNames,
// ../data/shown-name.js). Returns the names drawn and their boxes in CSS pixels.
import {nameOrder, placeNames} from './name-grid.js';
import {nameSize} from './sizes.js';

// Names drawn in one frame at most, out of how many of the most important nodes: at rest, and
// in the frames that follow each other while the layout runs or the view moves (f.moving), where
// a software renderer would spend most of a frame on text.
const MAX_LABELS = 400;
const MAX_TRIED = 10000;
const MOVING_LABELS = 100;
const MOVING_TRIED = 2000;
export const HALO_PX = 3; // the width of the halo around each name
export const FADED_NAME = 0.35; // the alpha of names away from the lit node
const MEASURE_PX = 100; // names are measured once, at this size, and scaled

let measuring = null;

// The width of node i's shown name at `size` pixels in the names' font, measured once.
export function nameWidth(net, style, i, size) {
  if (!net.nameWidths) net.nameWidths = new Float32Array(net.n).fill(-1);
  let w = net.nameWidths[i];
  if (w < 0) {
    measuring = measuring || document.createElement('canvas').getContext('2d');
    const font = MEASURE_PX + 'px ' + style.fontFamily;
    if (measuring.font !== font) measuring.font = font;
    w = net.nameWidths[i] = measuring.measureText(net.shownNames[i]).width;
  }
  return (w * size) / MEASURE_PX;
}

// About the width of node i's shown name at `size` pixels: the sum of its characters' widths,
// each measured once a network. It leaves out kerning and ligatures, which narrow a name, and is
// some fifty times cheaper than measuring the name, for a fit that must be found at once.
export function estimatedNameWidth(net, style, i, size) {
  if (!net.charWidths) net.charWidths = new Map();
  const known = net.charWidths;
  let w = 0;
  for (const c of net.shownNames[i]) {
    let cw = known.get(c);
    if (cw === undefined) {
      measuring = measuring || document.createElement('canvas').getContext('2d');
      measuring.font = MEASURE_PX + 'px ' + style.fontFamily;
      known.set(c, (cw = measuring.measureText(c).width));
    }
    w += cw;
  }
  return (w * size) / MEASURE_PX;
}

// Draws the names of frame f on the names' canvas, each over a halo of the page's background,
// so that no link or node strikes through a name. While a node is lit, the names of its
// neighbours stay dark and the rest fade.
export function drawNames(ctx, f, net, style) {
  const size = nameSize(style.fontSize, f.k);
  const all = style.nameAlpha > 0 && net.n > 0;
  const lit = f.hover >= 0 || f.pointed >= 0;
  // A canvas left blank is not touched again, so that it costs nothing to show.
  if (!all && !lit && ctx.canvas.blank) return {drawn: [], boxes: [], size};
  ctx.canvas.blank = !all && !lit;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
  ctx.setTransform(f.dpr, 0, 0, f.dpr, 0, 0);
  const boxes = screenNames(ctx, f, net, style, all);
  paintNames(ctx, boxes, net, style, f.hover >= 0, size);
  const inView = boxes.filter((b) => !b.outside);
  for (const b of inView) b.text = net.shownNames[b.i];
  return {drawn: boxes.map((b) => net.shownNames[b.i]), boxes: inView, size};
}

// The boxes of the names frame f shows, measured in the names' font.
function screenNames(ctx, f, net, style, all) {
  const size = nameSize(style.fontSize, f.k);
  const boldSize = Math.max(size, style.fontSize);
  ctx.font = boldFont(style, boldSize);
  return placeNames(f, net, {
    order: nameOrder(net),
    all,
    size,
    boldSize,
    width: (i) => nameWidth(net, style, i, size),
    boldWidth: (i) => ctx.measureText(net.shownNames[i]).width,
    most: f.moving ? MOVING_LABELS : MAX_LABELS,
    tried: f.moving ? MOVING_TRIED : MAX_TRIED,
  });
}

function boldFont(style, size) {
  return 'bold ' + size + 'px ' + style.fontFamily;
}

// Paints placed names: each a halo of the background, then its text; bold ones last.
// `dimmed`: a node is lit, and names neither bold nor near it fade.
export function paintNames(ctx, boxes, net, style, dimmed, size, background = '#fff') {
  const names = net.shownNames;
  ctx.textBaseline = 'middle';
  ctx.lineJoin = 'round';
  ctx.lineWidth = HALO_PX;
  ctx.strokeStyle = background;
  ctx.fillStyle = '#000';
  const plain = size + 'px ' + style.fontFamily;
  const bold = boldFont(style, Math.max(size, style.fontSize));
  for (const b of boxes) {
    ctx.font = b.bold ? bold : plain;
    ctx.globalAlpha = b.bold || b.near ? 1 : style.nameAlpha * (dimmed ? FADED_NAME : 1);
    ctx.strokeText(names[b.i], b.textX, b.textY);
    ctx.fillText(names[b.i], b.textX, b.textY);
  }
  ctx.globalAlpha = 1;
}
