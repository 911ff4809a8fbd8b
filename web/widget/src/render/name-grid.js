// Where names go, as a label grid: names are placed one by one, the more important first, and a
// name that would overlap one already placed (or an obstacle: a box of the viewer's controls) or
// not lie wholly in the view is tried on the node's other sides (SIDES), and left out where
// none has room. Zooming in spreads the nodes, so more names find room.
// The order: the lit node (f.hover: the selected or hovered one) and the node under the pointer
// (f.pointed), bold, placed whatever they cover; then, where the names of every node are shown,
// the lit node's neighbours, drawn dark while the rest fade, and the rest by number of links,
// most first. Nodes of hidden groups (f.hidden) have none. The screen and the saved SVG place
// their names by this one grid, so that neither shows a name over another. Touches no DOM.
import {forEachNeighbour} from '../data/adjacency.js';
import {HOVER_GROWTH, nodeScreenRadius} from './sizes.js';

export const NAME_GAP_PX = 2; // between a node's rim and its name
export const NAME_PAD_PX = 2; // kept free around each name
const CELL_PX = 48; // the side of a cell of the grid the placed boxes are found by
// Where a name may go, in the order tried: right of its node, where it is read first, then left,
// below and above, then at the corners ([across, down]). Bold names go to the right.
const SIDES = [
  [1, 0],
  [-1, 0],
  [0, 1],
  [0, -1],
  [1, -1],
  [1, 1],
  [-1, -1],
  [-1, 1],
];

// The boxes placed so far, found by the cells of a grid they touch.
export class PlacedBoxes {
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

// The names of frame f ({xy, k, tx, ty, width, height, hover, pointed, hidden, sized,
// obstacles}), as boxes {i, x, y, w, h, textX, textY, bold, near} in CSS pixels, the bold ones
// last (box null where a bold name does not lie wholly in view: it is drawn still, where it
// starts). p: {order (the nodes by importance), all (whether the names of every node are
// drawn, or only the lit ones), size and boldSize (the names' sizes in pixels), width(i) and
// boldWidth(i) (node i's name's width at them), most (names at most), tried (nodes of the order
// tried at most), bounded (false: names may lie past the view, as in a picture that grows to
// hold them)}.
export function placeNames(f, net, p) {
  const names = net.shownNames;
  const xy = f.xy;
  const hidden = f.hidden || null;
  const bounded = p.bounded !== false;
  const pointed = f.pointed >= 0 && f.pointed !== f.hover ? f.pointed : -1;
  const placed = new PlacedBoxes();
  for (const o of f.obstacles || []) placed.add(o);

  // The box of node i's name at `at` pixels on `side` of its node (SIDES), or null where it
  // would not lie wholly in the view.
  const boxOf = (i, at, width, grow, side = 0) => {
    const sx = xy[2 * i] * f.k + f.tx;
    const sy = xy[2 * i + 1] * f.k + f.ty;
    const gap = nodeScreenRadius(net, i, f.k, f.sized) * grow + NAME_GAP_PX;
    const w = width + 2 * NAME_PAD_PX;
    const h = at + 2 * NAME_PAD_PX;
    const [across, down] = SIDES[side];
    // At a corner the box touches the disc's rim where its diagonal meets it.
    const reach = across && down ? gap * Math.SQRT1_2 : gap;
    const b = {
      i,
      x:
        across > 0
          ? sx + reach - NAME_PAD_PX
          : across < 0
            ? sx - reach - w + NAME_PAD_PX
            : sx - w / 2,
      y: down > 0 ? sy + reach - NAME_PAD_PX : down < 0 ? sy - reach - h + NAME_PAD_PX : sy - h / 2,
      w,
      h,
    };
    b.textX = b.x + NAME_PAD_PX;
    b.textY = b.y + h / 2;
    if (!(Number.isFinite(b.x) && Number.isFinite(b.y))) return null;
    if (bounded && !(b.x >= 0 && b.y >= 0 && b.x + b.w <= f.width && b.y + b.h <= f.height)) {
      return null;
    }
    return b;
  };

  const strong = [];
  for (const i of [f.hover, pointed]) {
    if (i < 0 || !names[i]) continue;
    const b = boxOf(i, p.boldSize, p.boldWidth(i), HOVER_GROWTH);
    if (b) placed.add(b);
    strong.push({i, box: b});
  }

  const boxes = [];
  const named = new Set();
  const tryName = (i, near) => {
    if (i === f.hover || i === pointed || (hidden !== null && hidden[i] === 1) || !names[i]) {
      return;
    }
    if (named.has(i)) return;
    let b = null;
    for (let side = 0; side < SIDES.length && !b; side++) {
      b = boxOf(i, p.size, p.width(i), 1, side);
      if (b && placed.overlaps(b)) b = null;
    }
    if (!b) return;
    placed.add(b);
    named.add(i);
    b.near = near;
    boxes.push(b);
  };
  if (p.all) {
    if (f.hover >= 0) forEachNeighbour(net, f.hover, (k, j) => tryName(j, true));
    const {order} = p;
    const tried = Math.min(order.length, p.tried ?? order.length);
    const most = p.most ?? Infinity;
    for (let at = 0; at < tried && boxes.length < most; at++) tryName(order[at], false);
  }
  for (const s of strong) {
    if (s.box) boxes.push(Object.assign(s.box, {bold: true}));
    else boxes.push({i: s.i, bold: true, outside: true, ...startOf(f, net, s.i, xy)});
  }
  return boxes;
}

// Where a bold name partly out of view starts.
function startOf(f, net, i, xy) {
  return {
    textX:
      xy[2 * i] * f.k + f.tx + nodeScreenRadius(net, i, f.k, f.sized) * HOVER_GROWTH + NAME_GAP_PX,
    textY: xy[2 * i + 1] * f.k + f.ty,
  };
}
