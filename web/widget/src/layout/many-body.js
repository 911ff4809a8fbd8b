// The many-body force: every pair of nodes repels (or, with a positive strength, attracts) with
// strength * alpha / distance, summed by Barnes-Hut over a quadtree (./quadtree.js). A cell is
// taken as one body at its centre when side / distance < theta; the points of a leaf that is not
// are summed one by one. Distances below 1 count as the square root of their own value, so that
// close pairs do not fly apart. The same force as d3-force's forceManyBody with no maximum
// distance.
import {createQuadtree} from './quadtree.js';
import {seededRandom} from './random.js';

export const THETA = 0.9;

export function forceManyBody() {
  let strength = -30;
  let theta2 = THETA * THETA;
  let state = null;
  let random = seededRandom();
  const tree = createQuadtree();

  function force(alpha) {
    if (!strength || !state.n) return;
    force.build();
    force.addTo(state.vx, state.vy, alpha, 0, state.n);
  }

  // Builds the tree over the present positions.
  force.build = () => tree.build(state.x, state.y, state.n);

  // Adds the force on the nodes at places from to to - 1 of the tree's sorted order into vx and
  // vy (indexed by node), from the tree last built. Hot loop: tables are read through locals.
  force.addTo = (vx, vy, alpha, from, to) => {
    const {sx, sy, order, weight, mx, my, side, first, end, skip, leaf} = tree;
    const cells = tree.cells;
    const scale = strength * alpha;
    const t2 = theta2;
    for (let p = from; p < to; p++) {
      const xi = sx[p];
      const yi = sy[p];
      let ax = 0;
      let ay = 0;
      let c = 0;
      while (c < cells) {
        let dx = mx[c] - xi;
        let dy = my[c] - yi;
        let l = dx * dx + dy * dy;
        const s = side[c];
        if ((s * s) / t2 < l) {
          if (l < 1) l = Math.sqrt(l);
          const f = (weight[c] * scale) / l;
          ax += dx * f;
          ay += dy * f;
          c = skip[c];
        } else if (leaf[c]) {
          for (let q = first[c], e = end[c]; q < e; q++) {
            if (q === p) continue;
            dx = sx[q] - xi || random.jiggle();
            dy = sy[q] - yi || random.jiggle();
            l = dx * dx + dy * dy;
            if (l < 1) l = Math.sqrt(l);
            const f = scale / l;
            ax += dx * f;
            ay += dy * f;
          }
          c = skip[c];
        } else {
          c++;
        }
      }
      const i = order[p];
      vx[i] += ax;
      vy[i] += ay;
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
