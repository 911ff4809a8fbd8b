// A quadtree over points held in flat arrays x and y, laid out for a fast walk. Points are
// sorted along a Z-order curve of the square that holds them (16 levels of quadrants), so that
// the points of every cell lie side by side in the sorted order; cells are kept in depth-first
// order, each knowing where its subtree ends (`skip`), so a walk needs no stack: from cell c it
// goes on to c + 1 to open c, or to skip[c] to pass it by.
//
// Every cell knows its side, its count of points (`weight`), their centre (mx, my) and its run
// first..end of the sorted points; a leaf holds at most LEAF_POINTS points, or lies at the
// deepest level. Empty cells are not made. The arrays are kept between builds.
//
// Sorting is the larger part of a build, and every force helper needs the same tree: so the
// points can be sorted once (sort) and the tree's cells made elsewhere over that sorted run,
// read in place (buildSorted), to the same tree as a build of its own.
import {extent} from './extent.js';

export const LEVELS = 16;
export const LEAF_POINTS = 8;
const CELLS_PER_LEVEL = 1 << LEVELS;
// From this many points, sorting by sixteen bits at a time pays for its table of counts.
const WIDE_SORT_POINTS = 1 << 15;

// Spreads the 16 low bits of v to the even bits.
function spread(v) {
  v = (v | (v << 8)) & 0x00ff00ff;
  v = (v | (v << 4)) & 0x0f0f0f0f;
  v = (v | (v << 2)) & 0x33333333;
  return (v | (v << 1)) & 0x55555555;
}

export function createQuadtree() {
  const tree = {
    cells: 0,
    // Per point, in sorted order: its number and its place.
    order: new Int32Array(0),
    sx: new Float64Array(0),
    sy: new Float64Array(0),
    // Per cell.
    side: new Float64Array(0),
    weight: new Float64Array(0),
    mx: new Float64Array(0),
    my: new Float64Array(0),
    first: new Int32Array(0),
    end: new Int32Array(0),
    skip: new Int32Array(0),
    leaf: new Uint8Array(0),
    // Per point, in sorted order: its code along the curve.
    codes: new Uint32Array(0),
    build,
    sort,
    buildSorted,
  };
  // The sorted run the cells are made over: this tree's own, or one sorted elsewhere.
  let codes = new Uint32Array(0);
  // This tree's own arrays, which sort() fills.
  const own = {order: tree.order, sx: tree.sx, sy: tree.sy, codes};
  let spareCodes = new Uint32Array(0);
  let spareOrder = new Int32Array(0);
  let counts = new Int32Array(0);

  function reservePoints(n) {
    if (own.order.length < n) {
      own.order = new Int32Array(n);
      own.sx = new Float64Array(n);
      own.sy = new Float64Array(n);
      own.codes = new Uint32Array(n);
      spareCodes = new Uint32Array(n);
      spareOrder = new Int32Array(n);
    }
  }

  function reserveCells(n) {
    // A tree over n points has at most 2n cells past the first levels' few.
    const cells = 2 * n + 4 * LEVELS + 1;
    if (tree.side.length < cells) {
      tree.side = new Float64Array(cells);
      tree.weight = new Float64Array(cells);
      tree.mx = new Float64Array(cells);
      tree.my = new Float64Array(cells);
      tree.first = new Int32Array(cells);
      tree.end = new Int32Array(cells);
      tree.skip = new Int32Array(cells);
      tree.leaf = new Uint8Array(cells);
    }
  }

  // Sorts the points by code, stably: a radix sort in two passes of sixteen bits for many
  // points, or four of eight, whose tables of counts are cheaper to clear for few.
  function sortByCode(n) {
    const bits = n >= WIDE_SORT_POINTS ? 16 : 8;
    const mask = (1 << bits) - 1;
    if (counts.length !== 1 << bits) counts = new Int32Array(1 << bits);
    let keys = codes;
    let order = tree.order;
    let outKeys = spareCodes;
    let outOrder = spareOrder;
    for (let shift = 0; shift < 32; shift += bits) {
      counts.fill(0);
      for (let i = 0; i < n; i++) counts[(keys[i] >>> shift) & mask]++;
      for (let b = 0, at = 0; b <= mask; b++) {
        const c = counts[b];
        counts[b] = at;
        at += c;
      }
      for (let i = 0; i < n; i++) {
        const key = keys[i];
        const to = counts[(key >>> shift) & mask]++;
        outKeys[to] = key;
        outOrder[to] = order[i];
      }
      [keys, outKeys] = [outKeys, keys];
      [order, outOrder] = [outOrder, order];
    }
    // An even number of passes ends where it began: the sorted run is in codes and tree.order.
  }

  // The first place in first..end whose code, from bit `shift` up, is at least `bits`.
  function lowerBound(first, end, shift, bits) {
    while (first < end) {
      const mid = (first + end) >>> 1;
      if (codes[mid] >>> shift < bits) first = mid + 1;
      else end = mid;
    }
    return first;
  }

  // Makes the cell of points first..end at `level` and, unless it is a leaf, its subtree.
  function makeCell(first, end, level, side) {
    const c = tree.cells++;
    tree.side[c] = side;
    tree.first[c] = first;
    tree.end[c] = end;
    let w = 0;
    let sx = 0;
    let sy = 0;
    if (end - first <= LEAF_POINTS || level === LEVELS) {
      tree.leaf[c] = 1;
      for (let p = first; p < end; p++) {
        sx += tree.sx[p];
        sy += tree.sy[p];
      }
      w = end - first;
    } else {
      tree.leaf[c] = 0;
      const shift = 30 - 2 * level;
      // The code bits above this level's two, shared by every point of the cell (a shift by 32
      // is no shift in JavaScript, so the root's are 0 by hand).
      const prefix = level ? (codes[first] >>> (shift + 2)) << 2 : 0;
      let from = first;
      for (let q = 0; q < 4; q++) {
        const to = q === 3 ? end : lowerBound(from, end, shift, prefix + q + 1);
        if (to > from) {
          const k = makeCell(from, to, level + 1, side / 2);
          const wk = tree.weight[k];
          w += wk;
          sx += tree.mx[k] * wk;
          sy += tree.my[k] * wk;
        }
        from = to;
      }
    }
    tree.weight[c] = w;
    tree.mx[c] = sx / w;
    tree.my[c] = sy / w;
    tree.skip[c] = tree.cells;
    return c;
  }

  // Sorts points 0 to n - 1 of x and y along the curve, into the tree's order, sx, sy and codes;
  // returns the side of the square that holds them. It makes no cells, so a tree that only
  // sorts for others holds none.
  function sort(x, y, n) {
    reservePoints(n);
    tree.order = own.order;
    tree.sx = own.sx;
    tree.sy = own.sy;
    tree.codes = codes = own.codes;
    if (!n) return 0;
    const [x0, x1] = extent(x, n);
    const [y0, y1] = extent(y, n);
    const side = Math.max(x1 - x0, y1 - y0, 1e-6) * 1.0001;
    const toCell = CELLS_PER_LEVEL / side;
    for (let i = 0; i < n; i++) {
      const qx = Math.min(CELLS_PER_LEVEL - 1, Math.floor((x[i] - x0) * toCell));
      const qy = Math.min(CELLS_PER_LEVEL - 1, Math.floor((y[i] - y0) * toCell));
      codes[i] = (spread(qx) | (spread(qy) << 1)) >>> 0;
      tree.order[i] = i;
    }
    sortByCode(n);
    for (let p = 0; p < n; p++) {
      tree.sx[p] = x[tree.order[p]];
      tree.sy[p] = y[tree.order[p]];
    }
    return side;
  }

  // Builds the tree over points 0 to n - 1 of x and y.
  function build(x, y, n) {
    const side = sort(x, y, n);
    reserveCells(n);
    tree.cells = 0;
    if (n) makeCell(0, n, 0, side);
    return tree;
  }

  // Builds the tree over n points another tree sorted: its {order, sx, sy, codes} (or arrays
  // that hold the same) and the side sort() returned. The arrays are read in place, and the
  // tree holds them until its next build.
  function buildSorted(sorted, n, side) {
    reserveCells(n);
    tree.order = sorted.order;
    tree.sx = sorted.sx;
    tree.sy = sorted.sy;
    tree.codes = codes = sorted.codes;
    tree.cells = 0;
    if (n) makeCell(0, n, 0, side);
    return tree;
  }

  return tree;
}
