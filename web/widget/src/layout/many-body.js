// The many-body force: every pair of nodes repels (or, with a positive strength, attracts) with
// strength * alpha / distance, summed by Barnes-Hut over a quadtree. A cell is taken as one body
// at its centre when side / distance < theta; distances below 1 count as the square root of
// their own value, so that close pairs do not fly apart. The same force as d3-force's
// forceManyBody with no maximum distance.
import {MAX_DEPTH, createQuadtree} from './quadtree.js';
import {seededRandom} from './random.js';

export function forceManyBody() {
  let strength = -30;
  let theta2 = 0.81;
  let state = null;
  let random = seededRandom();
  const tree = createQuadtree();
  const stack = new Int32Array(4 * (MAX_DEPTH + 2));
  const distanceMin2 = 1;

  function force(alpha) {
    if (!strength || !state.n) return;
    force.build();
    force.addTo(state.vx, state.vy, alpha, 0, state.n);
  }

  // Builds the tree over the present positions.
  force.build = () => tree.build(state.x, state.y, state.n);

  // Adds the force on nodes from to to - 1 into vx and vy (indexed by node), from the tree last
  // built. Hot loop: tables are read through locals.
  force.addTo = (vx, vy, alpha, from, to) => {
    const {x: px, y: py} = state;
    const {weight, mx, my, side, child, split, first, next} = tree;
    const heap = stack;
    const scale = strength * alpha;
    const t2 = theta2;
    for (let i = from; i < to; i++) {
      const xi = px[i];
      const yi = py[i];
      let ax = 0;
      let ay = 0;
      let top = 0;
      heap[top++] = 0;
      while (top) {
        const c = heap[--top];
        const w = weight[c];
        if (!w) continue;
        let dx = mx[c] - xi;
        let dy = my[c] - yi;
        let l = dx * dx + dy * dy;
        const s = side[c];
        if ((s * s) / t2 < l) {
          if (l < distanceMin2) l = Math.sqrt(distanceMin2 * l);
          const f = (w * scale) / l;
          ax += dx * f;
          ay += dy * f;
        } else if (split[c]) {
          for (let q = 4 * c; q < 4 * c + 4; q++) {
            if (child[q] >= 0) heap[top++] = child[q];
          }
        } else {
          for (let j = first[c]; j >= 0; j = next[j]) {
            if (j === i) continue;
            dx = px[j] - xi || random.jiggle();
            dy = py[j] - yi || random.jiggle();
            l = dx * dx + dy * dy;
            if (l < distanceMin2) l = Math.sqrt(distanceMin2 * l);
            const f = scale / l;
            ax += dx * f;
            ay += dy * f;
          }
        }
      }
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
