// The link force: each link pulls or pushes its two ends towards `distance` apart, with the
// strength 1 / (the smaller degree of its ends) and the correction shared by degree, as
// d3-force's forceLink does with its default strength. Positions are looked at where the
// velocities would take them.
import {seededRandom} from './random.js';

export function forceLink(source, target) {
  let distance = 30;
  let factor = 1; // on every link's own strength
  let state = null;
  let random = seededRandom();
  let strength = null;
  let bias = null;

  function force(alpha) {
    const {x: px, y: py, vx: qx, vy: qy} = state;
    const from = source;
    const to = target;
    const s2 = strength;
    const b2 = bias;
    const d = distance;
    const a = alpha * factor;
    const m = from.length;
    for (let k = 0; k < m; k++) {
      const s = from[k];
      const t = to[k];
      let dx = px[t] + qx[t] - px[s] - qx[s] || random.jiggle();
      let dy = py[t] + qy[t] - py[s] - qy[s] || random.jiggle();
      let l = Math.sqrt(dx * dx + dy * dy);
      l = ((l - d) / l) * a * s2[k];
      dx *= l;
      dy *= l;
      const b = b2[k];
      qx[t] -= dx * b;
      qy[t] -= dy * b;
      qx[s] += dx * (1 - b);
      qy[s] += dy * (1 - b);
    }
  }

  force.initialize = (nodes, rnd = random) => {
    state = nodes;
    random = rnd;
    const m = source.length;
    const count = new Int32Array(nodes.n);
    for (let k = 0; k < m; k++) {
      count[source[k]]++;
      count[target[k]]++;
    }
    strength = new Float64Array(m);
    bias = new Float64Array(m);
    for (let k = 0; k < m; k++) {
      const cs = count[source[k]];
      const ct = count[target[k]];
      strength[k] = source[k] === target[k] ? 0 : 1 / Math.min(cs, ct);
      bias[k] = cs / (cs + ct);
    }
    return force;
  };
  force.distance = (v) => ((distance = +v), force);
  force.strength = (v) => ((factor = +v), force);
  return force;
}
