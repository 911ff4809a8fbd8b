// The centring force: moves every node by the same amount so that their mean is at the origin.
// With parts (the parts of the network no link joins, from ./parts.js), it also pulls each part
// that is not the whole network towards the middle as one body: each of its nodes is pulled
// by the part's mean place, times gravity(). Lone nodes and small parts, which the many-body
// force alone pushes out to the edges, then rest near the rest; a part keeps its own shape,
// and a connected network is drawn as it would be without.
//
// The pull balances the repulsion of the network's N nodes, about |charge| N / d at a distance
// d, where gravity d = |charge| N / d, at d = sqrt(|charge| N / gravity); a connected network
// of N nodes spreads to a radius of about its link distance times sqrt(N): GRAVITY |charge| /
// distance^2 holds the parts within about that radius whatever the forces.
export const GRAVITY = 4;

export function gravityOf(charge, distance) {
  const d = Math.max(Math.abs(distance), 1);
  return (GRAVITY * Math.abs(charge)) / (d * d);
}

export function forceCentre() {
  let state = null;
  let parts = null;
  let gravity = () => 0;
  let sums = null;
  function force(alpha) {
    const {n, x, y} = state;
    if (!n) return;
    let sx = 0;
    let sy = 0;
    for (let i = 0; i < n; i++) {
      sx += x[i];
      sy += y[i];
    }
    sx /= n;
    sy /= n;
    for (let i = 0; i < n; i++) {
      x[i] -= sx;
      y[i] -= sy;
    }
    const g = gravity() * alpha;
    if (parts && parts.count > 1 && g > 0) pull(g);
  }

  // Each node's change of velocity takes its part's mean place times g, towards the middle.
  function pull(g) {
    const {n, x, y, dvx, dvy} = state;
    const {of, sizes, count} = parts;
    sums.fill(0);
    for (let i = 0; i < n; i++) {
      sums[2 * of[i]] += x[i];
      sums[2 * of[i] + 1] += y[i];
    }
    for (let p = 0; p < count; p++) {
      sums[2 * p] *= g / sizes[p];
      sums[2 * p + 1] *= g / sizes[p];
    }
    for (let i = 0; i < n; i++) {
      dvx[i] -= sums[2 * of[i]];
      dvy[i] -= sums[2 * of[i] + 1];
    }
  }

  force.initialize = (nodes) => ((state = nodes), force);
  // parts: {of (each node's part), sizes, count}; strength(): the gravity at the forces of now.
  force.parts = (p, strength) => {
    parts = p;
    gravity = strength;
    sums = new Float64Array(2 * p.count);
    return force;
  };
  return force;
}
