// Names, drawn on a 2D canvas over the network, as a label grid: names are placed one by one, the
// more important first, and a name that would overlap one already placed (or a box of the viewer's
// controls, f.obstacles) or not lie wholly in the view is left out. Zooming in spreads the nodes,
// so more names find room. Always placed first: the lit node (f.hover: the selected or hovered
// one) and the node under the pointer (f.pointed), drawn bold; then the lit node's neighbours;
// then the rest by number of links, most first. Names are drawn at nameSize(f.k) (./sizes.js),
// as shortened (net.shownNames, ../data/shown-name.js); nodes of hidden groups (f.hidden) have
// none. Returns the names drawn and their boxes in CSS pixels.
import {forEachNeighbour} from '../data/adjacency.js';
import {HOVER_GROWTH, nameSize, nodeScreenRadius} from './sizes.js';

// Names drawn in one frame at most, out of how many of the most important nodes: at rest, and
// in the frames that follow each other while the layout runs or the view moves (f.moving), where
// a software renderer would spend most of a frame on text.
const MAX_LABELS = 400;
const MAX_TRIED = 10000;
const MOVING_LABELS = 100;
const MOVING_TRIED = 2000;
const NAME_GAP_PX = 2; // between a node's rim and its name
const NAME_PAD_PX = 2; // kept free around each name
const CELL_PX = 48; // the side of a cell of the grid the placed boxes are found by
const MEASURE_PX = 100; // names are measured once, at this size, and scaled

// The nodes by importance: number of links, most first; ties in node order. Made once a network,
// by counting the nodes of each number of links (a sort costs more than the first picture of a
// network of 10000 nodes).
export function nameOrder(net) {
  if (!net.nameOrder) {
    const {n, firstIncident} = net;
    let most = 0;
    for (let i = 0; i < n; i++) most = Math.max(most, firstIncident[i + 1] - firstIncident[i]);
    // at[d]: where the first node of d links goes, those of more links before it.
    const at = new Int32Array(most + 2);
    for (let i = 0; i < n; i++) at[most - (firstIncident[i + 1] - firstIncident[i]) + 1]++;
    for (let d = 0; d <= most; d++) at[d + 1] += at[d];
    const order = new Int32Array(n);
    for (let i = 0; i < n; i++) order[at[most - (firstIncident[i + 1] - firstIncident[i])]++] = i;
    net.nameOrder = order;
  }
  return net.nameOrder;
}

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

// The boxes placed so far, found by the cells of a grid they touch.
class PlacedBoxes {
  constructor() {
    this.cells = new Map();
  }

  *cellsOf(b) {
    const x0 = Math.floor(b.x / CELL_PX);
    const x1 = Math.floor((b.x + b.w) / CELL_PX);
    const y0 = Math.floor(b.y / CELL_PX);
    const y1 = Math.floor((b.y + b.h) / CELL_PX);
    for (let cy = y0; cy <= y1; cy++) for (let cx = x0; cx <= x1; cx++) yield cy * 100003 + cx;
  }

  overlaps(b) {
    for (const c of this.cellsOf(b)) {
      const there = this.cells.get(c);
      if (!there) continue;
      for (const o of there) {
        if (b.x < o.x + o.w && o.x < b.x + b.w && b.y < o.y + o.h && o.y < b.y + b.h) return true;
      }
    }
    return false;
  }

  add(b) {
    for (const c of this.cellsOf(b)) {
      const there = this.cells.get(c);
      if (there) there.push(b);
      else this.cells.set(c, [b]);
    }
  }
}

export function drawNames(ctx, f, net, style) {
  const drawn = [];
  const boxes = [];
  const xy = f.xy;
  const size = nameSize(style.fontSize, f.k);
  const all = style.nameAlpha > 0 && net.n > 0;
  const pointed = f.pointed >= 0 && f.pointed !== f.hover ? f.pointed : -1;
  const bold = [f.hover, pointed].filter((i) => i >= 0);
  // A canvas left blank is not touched again, so that it costs nothing to show.
  if (!all && !bold.length && ctx.canvas.blank) return {drawn, boxes};
  ctx.canvas.blank = !all && !bold.length;
  const names = net.shownNames;
  const hidden = f.hidden || null;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
  ctx.setTransform(f.dpr, 0, 0, f.dpr, 0, 0);
  ctx.textBaseline = 'middle';

  const placed = new PlacedBoxes();
  for (const o of f.obstacles || []) placed.add(o);
  const font = size + 'px ' + style.fontFamily;
  const boldSize = Math.max(size, style.fontSize);
  const boldFont = 'bold ' + boldSize + 'px ' + style.fontFamily;

  // The box of node i's name at `at` pixels, or null where it would not lie wholly in the view.
  const boxOf = (i, at, width, grow) => {
    const sx = xy[2 * i] * f.k + f.tx;
    const sy = xy[2 * i + 1] * f.k + f.ty;
    const x = sx + nodeScreenRadius(net, i, f.k, f.sized) * grow + NAME_GAP_PX;
    const b = {
      x: x - NAME_PAD_PX,
      y: sy - at / 2 - NAME_PAD_PX,
      w: width + 2 * NAME_PAD_PX,
      h: at + 2 * NAME_PAD_PX,
    };
    if (!(b.x >= 0 && b.y >= 0 && b.x + b.w <= f.width && b.y + b.h <= f.height)) return null;
    b.textX = x;
    b.textY = sy;
    return b;
  };

  // Bold names are drawn whatever they cover; the others keep clear of them.
  const strong = [];
  for (const i of bold) {
    ctx.font = boldFont;
    const b = boxOf(i, boldSize, ctx.measureText(names[i]).width, HOVER_GROWTH);
    if (b) placed.add(b);
    strong.push([i, b]);
  }

  if (all) {
    ctx.font = font;
    ctx.fillStyle = '#000';
    ctx.globalAlpha = style.nameAlpha * (f.hover >= 0 ? 0.35 : 1);
    const tryName = (i) => {
      if (i === f.hover || i === pointed || (hidden !== null && hidden[i] === 1) || !names[i])
        return;
      const b = boxOf(i, size, nameWidth(net, style, i, size), 1);
      if (!b || placed.overlaps(b)) return;
      placed.add(b);
      b.text = names[i];
      ctx.fillText(names[i], b.textX, b.textY);
      drawn.push(names[i]);
      boxes.push(b);
    };
    if (f.hover >= 0) forEachNeighbour(net, f.hover, (k, j) => tryName(j));
    const order = nameOrder(net);
    const tried = Math.min(order.length, f.moving ? MOVING_TRIED : MAX_TRIED);
    const most = f.moving ? MOVING_LABELS : MAX_LABELS;
    for (let at = 0; at < tried && drawn.length < most; at++) tryName(order[at]);
  }

  ctx.lineWidth = 3;
  ctx.strokeStyle = 'rgba(255,255,255,0.85)';
  ctx.lineJoin = 'round';
  ctx.globalAlpha = 1;
  ctx.font = boldFont;
  for (const [i, b] of strong) {
    // A bold name partly out of view is drawn still, where it starts.
    const x = b
      ? b.textX
      : xy[2 * i] * f.k +
        f.tx +
        nodeScreenRadius(net, i, f.k, f.sized) * HOVER_GROWTH +
        NAME_GAP_PX;
    const y = b ? b.textY : xy[2 * i + 1] * f.k + f.ty;
    ctx.strokeText(names[i], x, y);
    ctx.fillStyle = '#000';
    ctx.fillText(names[i], x, y);
    drawn.push(names[i]);
    if (b) boxes.push(Object.assign(b, {text: names[i], bold: true}));
  }
  ctx.globalAlpha = 1;
  return {drawn, boxes, size};
}
