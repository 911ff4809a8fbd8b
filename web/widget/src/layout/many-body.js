// The many-body force: every pair of nodes repels (or, with a positive strength, attracts) with
// strength * alpha / distance, summed by Barnes-Hut over a quadtree (./quadtree.js). A cell is
// taken as one body at its centre when side / distance < theta; the points of a leaf that is not
// are summed one by one. Distances below 1 count as the square root of their own value, so that
// close pairs do not fly apart. The same force as d3-force's forceManyBody with no maximum
// distance.
//
// The tree is walked once for each group of nearby points (a cell of at most GROUP_POINTS) rather
// than once for each point: a cell that is far enough from every point of the group's box is
// taken as one body for all of them at once, one too near for any of them is opened for all, and
// only a cell on the edge is walked point by point. Each point still meets the cells it would
// meet alone, in the same order, so its force is the one a walk of its own gives.
import {LEAF_POINTS, createQuadtree} from './quadtree.js';
import {seededRandom} from './random.js';

// d3-force's default is 0.9; at 1 the walk costs about a sixth less, its force stays within
// 2 % of the pairwise sum, and the settled layout keeps its quality (the layout quality test).
export const THETA = 1;
export const GROUP_POINTS = 64;

export function forceManyBody() {
  let strength = -30;
  let theta2 = THETA * THETA;
  let state = null;
  let random = seededRandom();
  const tree = createQuadtree();
  // Per cell, the square of the distance beyond which it counts as one body: side^2 / theta^2.
  let reach = new Float64Array(0);
  let reachTheta2 = NaN; // the theta^2 reach was computed for since the tree was last built
  const ax = new Float64Array(GROUP_POINTS);
  const ay = new Float64Array(GROUP_POINTS);
  const ux = new Float64Array(GROUP_POINTS); // the group's points, from place a on
  const uy = new Float64Array(GROUP_POINTS);
  const active = new Int32Array(GROUP_POINTS);
  const away = new Int32Array(GROUP_POINTS);
  const leftFrom = new Int32Array(GROUP_POINTS);
  const backAt = new Int32Array(GROUP_POINTS);

  function force(alpha) {
    if (!strength || !state.n) return;
    force.build();
    force.addTo(state.vx, state.vy, alpha, 0, state.n);
  }

  // Builds the tree over the present positions.
  force.build = () => {
    reachTheta2 = NaN;
    return tree.build(state.x, state.y, state.n);
  };
  // Builds the tree over points sorted elsewhere (./quadtree.js buildSorted).
  force.buildSorted = (sorted, side) => {
    reachTheta2 = NaN;
    return tree.buildSorted(sorted, state.n, side);
  };

  // Adds into ax, ay the force on the points at places a to b - 1 (at most GROUP_POINTS),
  // walking the tree once for all of them. A point that takes a cell as one body where others of
  // the group open it leaves the walk until the walk passes that cell's subtree.
  function walkGroup(a, b, scale) {
    const {sx, sy, weight, mx, my, first, end, skip, leaf} = tree;
    const cells = tree.cells;
    let x0 = Infinity;
    let x1 = -Infinity;
    let y0 = Infinity;
    let y1 = -Infinity;
    const count = b - a;
    let live = 0; // the points still walking are active[0..live - 1], as places from a
    for (let p = a; p < b; p++) {
      ax[p - a] = ay[p - a] = 0;
      ux[p - a] = sx[p];
      uy[p - a] = sy[p];
      active[live++] = p - a;
      if (sx[p] < x0) x0 = sx[p];
      if (sx[p] > x1) x1 = sx[p];
      if (sy[p] < y0) y0 = sy[p];
      if (sy[p] > y1) y1 = sy[p];
    }
    let left = 0; // points that left are away[0..left - 1], back when the walk reaches backAt
    let depth = 0; // backAt[d], from[d]: where the points that left at depth d come back
    let c = 0;
    while (c < cells) {
      while (depth && backAt[depth - 1] === c) {
        depth--;
        while (left > leftFrom[depth]) active[live++] = away[--left];
      }
      const cx = mx[c];
      const cy = my[c];
      const r = reach[c];
      // The nearest and farthest any point of the box can be from the cell's centre. Rounding
      // keeps order, so no point's own squared distance lies outside them.
      const nx = cx < x0 ? x0 - cx : cx > x1 ? cx - x1 : 0;
      const ny = cy < y0 ? y0 - cy : cy > y1 ? cy - y1 : 0;
      const farX = Math.max(cx - x0, x1 - cx);
      const farY = Math.max(cy - y0, y1 - cy);
      if (r < nx * nx + ny * ny) {
        // One body for every point. A body's pull is written out in each kind of cell below: as
        // one function it made the walk a quarter slower (48 ms against 61 at 100000 nodes, the
        // two walks taken in turns in one process, load 44-47).
        const w = weight[c] * scale;
        if (live === count) {
          for (let j = 0; j < count; j++) {
            const dx = cx - ux[j];
            const dy = cy - uy[j];
            let l = dx * dx + dy * dy;
            if (l < 1) l = Math.sqrt(l);
            const f = w / l;
            ax[j] += dx * f;
            ay[j] += dy * f;
          }
        } else {
          for (let k = 0; k < live; k++) {
            const j = active[k];
            const dx = cx - ux[j];
            const dy = cy - uy[j];
            let l = dx * dx + dy * dy;
            if (l < 1) l = Math.sqrt(l);
            const f = w / l;
            ax[j] += dx * f;
            ay[j] += dy * f;
          }
        }
        c = skip[c];
      } else if (r >= farX * farX + farY * farY && !leaf[c]) {
        c++;
      } else if (leaf[c] && end[c] - first[c] > LEAF_POINTS) {
        crowdedLeaf(c, a, live, scale);
        c = skip[c];
      } else if (leaf[c]) {
        // One body for some points, and its points one by one for the others.
        const w = weight[c] * scale;
        for (let k = 0; k < live; k++) {
          const j = active[k];
          const p = a + j;
          const xi = ux[j];
          const yi = uy[j];
          let dx = cx - xi;
          let dy = cy - yi;
          let l = dx * dx + dy * dy;
          if (r < l) {
            if (l < 1) l = Math.sqrt(l);
            const f = w / l;
            ax[j] += dx * f;
            ay[j] += dy * f;
            continue;
          }
          let gx = ax[j];
          let gy = ay[j];
          for (let q = first[c], e = end[c]; q < e; q++) {
            if (q === p) continue;
            dx = sx[q] - xi || random.jiggle();
            dy = sy[q] - yi || random.jiggle();
            l = dx * dx + dy * dy;
            if (l < 1) l = Math.sqrt(l);
            const f = scale / l;
            gx += dx * f;
            gy += dy * f;
          }
          ax[j] = gx;
          ay[j] = gy;
        }
        c = skip[c];
      } else {
        // One body for some points, which leave the walk of its subtree; opened for the others.
        const w = weight[c] * scale;
        const had = left;
        let kept = 0;
        for (let k = 0; k < live; k++) {
          const j = active[k];
          const dx = cx - ux[j];
          const dy = cy - uy[j];
          let l = dx * dx + dy * dy;
          if (r < l) {
            if (l < 1) l = Math.sqrt(l);
            const f = w / l;
            ax[j] += dx * f;
            ay[j] += dy * f;
            away[left++] = j;
          } else {
            active[kept++] = j;
          }
        }
        live = kept;
        if (left > had) {
          leftFrom[depth] = had;
          backAt[depth++] = skip[c];
        }
        c = live ? c + 1 : skip[c];
      }
    }
  }

  // A leaf of more than LEAF_POINTS lies at the deepest level: its points are closer together
  // than a 65536th of the whole, most often all at one place (nodes pinned to one spot, which
  // never move apart). Summed pair by pair they would cost the square of their number on every
  // step, so the leaf is one body for every point of the group, its own points included: for
  // those, the body of the others, at their centre, pushed in a random direction where that
  // centre is the point's own place.
  function crowdedLeaf(c, a, live, scale) {
    const {weight, mx, my, first, end} = tree;
    const w = weight[c];
    for (let k = 0; k < live; k++) {
      const j = active[k];
      const p = a + j;
      let dx = mx[c] - ux[j];
      let dy = my[c] - uy[j];
      let f = w * scale;
      if (p >= first[c] && p < end[c]) {
        // The centre of the others lies beyond the leaf's centre, w / (w - 1) as far.
        dx = (dx * w) / (w - 1) || random.jiggle();
        dy = (dy * w) / (w - 1) || random.jiggle();
        f = (w - 1) * scale;
      }
      let l = dx * dx + dy * dy;
      if (l < 1) l = Math.sqrt(l);
      ax[j] += (dx * f) / l;
      ay[j] += (dy * f) / l;
    }
  }

  // Adds the force on the nodes at places from to to - 1 of the tree's sorted order into vx and
  // vy (indexed by node), from the tree last built.
  force.addTo = (vx, vy, alpha, from, to) => {
    const {side, first, end, skip, leaf, order} = tree;
    const cells = tree.cells;
    // Once a build: a helper asks for several ranges of one tree.
    if (reachTheta2 !== theta2) {
      if (reach.length < cells) reach = new Float64Array(side.length);
      for (let c = 0; c < cells; c++) reach[c] = (side[c] * side[c]) / theta2;
      reachTheta2 = theta2;
    }
    const scale = strength * alpha;
    let c = 0;
    while (c < cells) {
      const a = Math.max(first[c], from);
      const b = Math.min(end[c], to);
      if (a >= b) {
        c = skip[c];
      } else if (end[c] - first[c] <= GROUP_POINTS || leaf[c]) {
        for (let at = a; at < b; at += GROUP_POINTS) {
          const stop = Math.min(b, at + GROUP_POINTS);
          walkGroup(at, stop, scale);
          for (let p = at; p < stop; p++) {
            vx[order[p]] += ax[p - at];
            vy[order[p]] += ay[p - at];
          }
        }
        c = skip[c];
      } else {
        c++;
      }
    }
  };

  // state: {n, x, y, vx, vy} (flat arrays of positions and velocities).
  force.initialize = (nodes, rnd = random) => {
    state = nodes;
    random = rnd;
    return force;
  };
  force.strength = (v) => ((strength = +v), force);
  force.theta = (v) => ((theta2 = v * v), force);
  force.tree = () => tree;
  return force;
}
