// The link force: each link pulls or pushes its two ends towards `distance` apart, with the
// strength 1 / (the smaller degree of its ends) and the correction shared by degree, as
// d3-force's forceLink does with its default strength. Positions are looked at where the
// velocities would take them.
//
// Every link's correction is computed from the velocities as they were before the force, and a
// node's corrections are summed over its links in a fixed order. So the force on any run of
// nodes can be computed anywhere from the predicted positions alone, and a layout shared between
// workers gives the same velocities as one computed in a single place, however it is shared.
// (d3-force lets each link see the corrections of the links before it; the layout keeps the
// same quality, which the layout quality test holds it to.)
import {seededRandom} from './random.js';

// The links of each node, in the order of the links: node i's entries are offsets[i] to
// offsets[i + 1] - 1; each names the node at the other end and the share of the link's
// correction that moves this end (its strength times this end's share). Self-links have none.
export function linkTables(n, source, target) {
  const m = source.length;
  const degree = new Int32Array(n);
  for (let k = 0; k < m; k++) {
    degree[source[k]]++;
    degree[target[k]]++;
  }
  const offsets = new Int32Array(n + 1);
  for (let k = 0; k < m; k++) {
    if (source[k] === target[k]) continue;
    offsets[source[k] + 1]++;
    offsets[target[k] + 1]++;
  }
  for (let i = 0; i < n; i++) offsets[i + 1] += offsets[i];
  const other = new Int32Array(offsets[n]);
  const weight = new Float64Array(offsets[n]);
  const at = offsets.slice(0, n);
  for (let k = 0; k < m; k++) {
    const s = source[k];
    const t = target[k];
    if (s === t) continue;
    const ds = degree[s];
    const dt = degree[t];
    const strength = 1 / Math.min(ds, dt);
    const bias = ds / (ds + dt);
    other[at[t]] = s;
    weight[at[t]++] = strength * bias;
    other[at[s]] = t;
    weight[at[s]++] = strength * (1 - bias);
  }
  return {offsets, other, weight};
}

// The tables of nodes first..end - 1 alone (offsets counted from the run's first entry).
export function linkTablesOf(tables, first, end) {
  const from = tables.offsets[first];
  const to = tables.offsets[end];
  const offsets = tables.offsets.slice(first, end + 1);
  for (let i = 0; i < offsets.length; i++) offsets[i] -= from;
  return {
    first,
    end,
    offsets,
    other: tables.other.slice(from, to),
    weight: tables.weight.slice(from, to),
  };
}

// The first node of each of `shares` runs of nodes holding about as many link entries each:
// returns shares + 1 bounds, from 0 to n.
export function linkShares(offsets, shares) {
  const n = offsets.length - 1;
  const total = offsets[n];
  const bounds = [0];
  let i = 0;
  for (let s = 1; s < shares; s++) {
    const goal = (total * s) / shares;
    while (i < n && offsets[i] < goal) i++;
    bounds.push(Math.max(i, bounds[s - 1]));
  }
  bounds.push(n);
  return bounds;
}

// The correction of the velocities of nodes run.first..run.end - 1 (run: tables of those nodes,
// as linkTablesOf makes them) into outX and outY, indexed from run.first; px and py are the
// predicted positions of every node.
export function linkCorrections(run, px, py, distance, alpha, outX, outY, random) {
  const {first, end, offsets, other, weight} = run;
  for (let i = first; i < end; i++) {
    const xi = px[i];
    const yi = py[i];
    let ax = 0;
    let ay = 0;
    for (let e = offsets[i - first], stop = offsets[i - first + 1]; e < stop; e++) {
      const j = other[e];
      let dx = px[j] - xi || random.jiggle();
      let dy = py[j] - yi || random.jiggle();
      let l = Math.sqrt(dx * dx + dy * dy);
      l = ((l - distance) / l) * alpha * weight[e];
      ax += dx * l;
      ay += dy * l;
    }
    outX[i - first] = ax;
    outY[i - first] = ay;
  }
}

// The force on every node at once, for a layout computed in one place.
export function forceLink(source, target) {
  let distance = 30;
  let factor = 1; // on every link's own strength
  let state = null;
  let run = null;
  let random = seededRandom();
  let px = null;
  let py = null;
  let ox = null;
  let oy = null;

  function force(alpha) {
    const {n, vx, vy} = state;
    force.correct(alpha, ox, oy);
    for (let i = 0; i < n; i++) {
      vx[i] += ox[i];
      vy[i] += oy[i];
    }
  }

  // The correction of every node's velocity, written into outX and outY.
  force.correct = (alpha, outX, outY) => {
    force.predict();
    linkCorrections(run, px, py, distance, force.alpha(alpha), outX, outY, random);
  };

  // Where the velocities would take each node: what the force looks at.
  force.predict = () => {
    const {n, x, y, vx, vy} = state;
    for (let i = 0; i < n; i++) {
      px[i] = x[i] + vx[i];
      py[i] = y[i] + vy[i];
    }
    return {px, py};
  };

  force.initialize = (nodes, rnd = random) => {
    state = nodes;
    random = rnd;
    const n = nodes.n;
    const tables = linkTables(n, source, target);
    run = {first: 0, end: n, ...tables};
    px = new Float64Array(n);
    py = new Float64Array(n);
    ox = new Float64Array(n);
    oy = new Float64Array(n);
    return force;
  };
  force.tables = () => run;
  // The alpha the corrections are computed with: the layout's, times the links' strength.
  force.alpha = (alpha) => alpha * factor;
  force.distance = (v) => (v === undefined ? distance : ((distance = +v), force));
  force.strength = (v) => ((factor = +v), force);
  return force;
}
