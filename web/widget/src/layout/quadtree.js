// A quadtree over points held in flat arrays x and y, rebuilt whole on each build(n) into arrays
// kept between builds. Cells are numbered in creation order, so every child comes after its
// parent; each cell knows its corner (x0, y0), its side, its four children (-1 for none), whether
// it is split, and, as a leaf, the first point of its chain of points (`next` links the chain).
// A chain of more than one point is of coincident points, or of points at the deepest level.
// After the build, every cell holds the count of its points (`weight`) and their centre (mx, my).
import {extent} from './extent.js';

export const MAX_DEPTH = 32;

export function createQuadtree() {
  const tree = {
    cells: 0,
    capacity: 0,
    x0: null,
    y0: null,
    side: null,
    child: null,
    split: null,
    first: null,
    next: new Int32Array(0),
    weight: null,
    mx: null,
    my: null,
    build,
  };
  let x = null;
  let y = null;

  function grow(need) {
    const old = tree.capacity;
    tree.capacity = Math.max(need, 2 * old, 64);
    const more = (Type, a, width = 1) => {
      const b = new Type(tree.capacity * width);
      if (a) b.set(a.subarray(0, old * width));
      return b;
    };
    tree.x0 = more(Float64Array, tree.x0);
    tree.y0 = more(Float64Array, tree.y0);
    tree.side = more(Float64Array, tree.side);
    tree.child = more(Int32Array, tree.child, 4);
    tree.split = more(Uint8Array, tree.split);
    tree.first = more(Int32Array, tree.first);
    tree.weight = more(Float64Array, tree.weight);
    tree.mx = more(Float64Array, tree.mx);
    tree.my = more(Float64Array, tree.my);
  }

  function newCell(x0, y0, side) {
    if (tree.cells === tree.capacity) grow(tree.cells + 1);
    const c = tree.cells++;
    tree.x0[c] = x0;
    tree.y0[c] = y0;
    tree.side[c] = side;
    tree.child.fill(-1, 4 * c, 4 * c + 4);
    tree.split[c] = 0;
    tree.first[c] = -1;
    return c;
  }

  function quadrant(i, c) {
    const half = tree.side[c] / 2;
    return (x[i] >= tree.x0[c] + half ? 1 : 0) | (y[i] >= tree.y0[c] + half ? 2 : 0);
  }

  function childCell(c, q) {
    let k = tree.child[4 * c + q];
    if (k < 0) {
      const half = tree.side[c] / 2;
      k = newCell(tree.x0[c] + (q & 1) * half, tree.y0[c] + (q >> 1) * half, half);
      tree.child[4 * c + q] = k;
    }
    return k;
  }

  function insert(i) {
    const next = tree.next;
    let c = 0;
    for (let depth = 0; ; depth++) {
      if (tree.split[c]) {
        c = childCell(c, quadrant(i, c));
        continue;
      }
      const j = tree.first[c];
      if (j < 0 || depth >= MAX_DEPTH || (x[j] === x[i] && y[j] === y[i])) {
        next[i] = j;
        tree.first[c] = i;
        return;
      }
      const moved = childCell(c, quadrant(j, c));
      tree.first[moved] = j;
      tree.first[c] = -1;
      tree.split[c] = 1;
    }
  }

  // The weights and centres, children before parents.
  function accumulate() {
    const {child, split, first, next, weight, mx, my} = tree;
    for (let c = tree.cells - 1; c >= 0; c--) {
      let w = 0;
      let sx = 0;
      let sy = 0;
      if (split[c]) {
        for (let q = 4 * c; q < 4 * c + 4; q++) {
          const k = child[q];
          if (k >= 0 && weight[k] > 0) {
            w += weight[k];
            sx += mx[k] * weight[k];
            sy += my[k] * weight[k];
          }
        }
      } else {
        for (let p = first[c]; p >= 0; p = next[p]) {
          w++;
          sx += x[p];
          sy += y[p];
        }
      }
      weight[c] = w;
      mx[c] = w ? sx / w : 0;
      my[c] = w ? sy / w : 0;
    }
  }

  // Builds the tree over points 0 to n - 1 of xs and ys.
  function build(xs, ys, n) {
    x = xs;
    y = ys;
    if (tree.next.length < n) tree.next = new Int32Array(n);
    const [xa, xb] = extent(x, n);
    const [ya, yb] = extent(y, n);
    tree.cells = 0;
    newCell(n ? xa : 0, n ? ya : 0, Math.max(xb - xa, yb - ya, 1e-6) * 1.0001);
    for (let i = 0; i < n; i++) insert(i);
    accumulate();
    return tree;
  }

  return tree;
}
