// Barnes-Hut many-body force against the exact sum over all pairs.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {THETA, forceManyBody} from '../../web/widget/src/layout/many-body.js';
import {SORTED, sortedRunOf} from '../../web/widget/src/layout/positions.js';
import {seededRandom} from '../../web/widget/src/layout/random.js';

// The force on every node from every other one, pair by pair, as the many-body force defines it.
function pairwise(x, y, strength, alpha) {
  const n = x.length;
  const fx = new Float64Array(n);
  const fy = new Float64Array(n);
  for (let i = 0; i < n; i++) {
    for (let j = 0; j < n; j++) {
      if (i === j) continue;
      const dx = x[j] - x[i];
      const dy = y[j] - y[i];
      let l = dx * dx + dy * dy;
      if (l < 1) l = Math.sqrt(l);
      fx[i] += (dx * strength * alpha) / l;
      fy[i] += (dy * strength * alpha) / l;
    }
  }
  return {fx, fy};
}

function barnesHut(x, y, strength, alpha, theta) {
  const n = x.length;
  const state = {n, x, y, vx: new Float64Array(n), vy: new Float64Array(n)};
  forceManyBody().strength(strength).theta(theta).initialize(state)(alpha);
  return {fx: state.vx, fy: state.vy};
}

// The force on each point from its own walk of the tree the force last built: the Barnes-Hut
// rule point by point, in the tree's depth-first order.
function pointByPoint(tree, strength, alpha, theta) {
  const {sx, sy, order, weight, mx, my, side, first, end, skip, leaf, cells} = tree;
  const n = order.length;
  const fx = new Float64Array(n);
  const fy = new Float64Array(n);
  const scale = strength * alpha;
  for (let p = 0; p < n; p++) {
    let ax = 0;
    let ay = 0;
    for (let c = 0; c < cells;) {
      const dx = mx[c] - sx[p];
      const dy = my[c] - sy[p];
      let l = dx * dx + dy * dy;
      if ((side[c] * side[c]) / (theta * theta) < l) {
        if (l < 1) l = Math.sqrt(l);
        ax += dx * ((weight[c] * scale) / l);
        ay += dy * ((weight[c] * scale) / l);
        c = skip[c];
        continue;
      }
      if (!leaf[c]) {
        c++;
        continue;
      }
      for (let q = first[c]; q < end[c]; q++) {
        if (q === p) continue;
        const ex = sx[q] - sx[p];
        const ey = sy[q] - sy[p];
        let m = ex * ex + ey * ey;
        if (m < 1) m = Math.sqrt(m);
        ax += ex * (scale / m);
        ay += ey * (scale / m);
      }
      c = skip[c];
    }
    fx[order[p]] = ax;
    fy[order[p]] = ay;
  }
  return {fx, fy};
}

// Points in clumps of very different density, a few within a unit of each other, so that the
// tree is deep in places and the near-distance rule is used.
function cloud(n, seed) {
  const random = seededRandom(seed);
  const x = new Float64Array(n);
  const y = new Float64Array(n);
  for (let i = 0; i < n; i++) {
    const clump = i % 7;
    const spread = clump === 0 ? 0.8 : 20 * clump;
    x[i] = clump * 150 + (random.next() - 0.5) * spread;
    y[i] = (clump % 3) * 90 + (random.next() - 0.5) * spread;
  }
  return {x, y};
}

// The largest error of one node's force, relative to the largest force on any node; and the
// error of all forces together, relative to all forces together.
function errors(exact, approx) {
  let worst = 0;
  let largest = 0;
  let diff2 = 0;
  let norm2 = 0;
  for (let i = 0; i < exact.fx.length; i++) {
    const ex = exact.fx[i];
    const ey = exact.fy[i];
    const d = Math.hypot(approx.fx[i] - ex, approx.fy[i] - ey);
    worst = Math.max(worst, d);
    largest = Math.max(largest, Math.hypot(ex, ey));
    diff2 += d * d;
    norm2 += ex * ex + ey * ey;
  }
  return {worst: worst / largest, overall: Math.sqrt(diff2 / norm2)};
}

describe('many-body force', () => {
  const {x, y} = cloud(700, 3);
  const exact = pairwise(x, y, -30, 0.7);

  test('with theta 0 equals the pairwise sum', () => {
    const e = errors(exact, barnesHut(x, y, -30, 0.7, 0));
    assert.ok(e.worst < 1e-9, `worst relative error ${e.worst}`);
  });

  test('with the working theta is within a few per cent of the pairwise sum', () => {
    const e = errors(exact, barnesHut(x, y, -30, 0.7, THETA));
    assert.ok(e.overall < 0.03, `overall relative error ${e.overall}`);
    assert.ok(e.worst < 0.1, `worst relative error ${e.worst}`);
  });

  test('walking the tree for groups of points gives each the force of its own walk', () => {
    const big = cloud(5000, 11);
    for (const theta of [0.9, 0.5]) {
      const n = big.x.length;
      const state = {n, x: big.x, y: big.y, vx: new Float64Array(n), vy: new Float64Array(n)};
      const force = forceManyBody().strength(-30).theta(theta).initialize(state);
      force(0.7);
      const own = pointByPoint(force.tree(), -30, 0.7, theta);
      assert.deepEqual(Array.from(state.vx), Array.from(own.fx), `theta ${theta}`);
      assert.deepEqual(Array.from(state.vy), Array.from(own.fy), `theta ${theta}`);
    }
  });

  // As the engine sorts the points once and each helper makes its tree over the run it is sent.
  test('a tree made over points sorted elsewhere gives the forces of a tree of its own', () => {
    const big = cloud(5000, 5);
    const n = big.x.length;
    for (let i = 0; i < 40; i++) {
      big.x[i + 40] = big.x[i]; // coincident points, whose order the sort must keep
      big.y[i + 40] = big.y[i];
    }
    const forces = (build) => {
      const vx = new Float64Array(n);
      const vy = new Float64Array(n);
      const force = forceManyBody().strength(-30).initialize({n, x: big.x, y: big.y, vx, vy});
      build(force);
      force.addTo(vx, vy, 0.7, 0, n);
      return [Array.from(vx), Array.from(vy)];
    };
    const sorter = forceManyBody().initialize({n}).tree();
    const side = sorter.sort(big.x, big.y, n);
    const run = sortedRunOf(new Float64Array(SORTED * n), n);
    for (const key of ['sx', 'sy', 'order', 'codes']) run[key].set(sorter[key].subarray(0, n));
    const elsewhere = forces((force) => force.buildSorted(run, side));
    assert.deepEqual(
      elsewhere,
      forces((force) => force.build()),
    );
    // A tree that was given a run builds its own again after it.
    assert.deepEqual(
      forces((force) => {
        force.buildSorted(run, side);
        force.build();
      }),
      elsewhere,
    );
  });

  test('coincident points are pushed apart, not left at NaN', () => {
    const px = Float64Array.from([5, 5, 5, 40]);
    const py = Float64Array.from([5, 5, 5, -3]);
    const f = barnesHut(px, py, -30, 1, 0.9);
    for (let i = 0; i < 4; i++) assert.ok(Number.isFinite(f.fx[i]) && Number.isFinite(f.fy[i]));
    assert.ok(f.fx[3] > 0, 'the lone point is pushed away from the three');
  });

  // Thousands of nodes pinned to one spot share the deepest leaf, and never move apart.
  test('points crowded at one spot are one body, not a sum over their pairs', () => {
    const k = 3000;
    const px = new Float64Array(k + 1).fill(12.5);
    const py = new Float64Array(k + 1).fill(-7);
    px[k] = 40;
    py[k] = -3;
    const random = seededRandom(9);
    let jiggles = 0;
    const counted = {next: () => random.next(), jiggle: () => (jiggles++, random.jiggle())};
    const state = {
      n: k + 1,
      x: px,
      y: py,
      vx: new Float64Array(k + 1),
      vy: new Float64Array(k + 1),
    };
    forceManyBody().strength(-30).theta(0.5).initialize(state, counted)(1);
    assert.ok(jiggles <= 2 * k, `${jiggles} random offsets for ${k} points at one spot`);
    const exact = pairwise(px, py, -30, 1);
    assert.ok(Math.abs(state.vx[k] - exact.fx[k]) < 1e-9 * Math.abs(exact.fx[k]));
    assert.ok(Math.abs(state.vy[k] - exact.fy[k]) < 1e-9 * Math.abs(exact.fy[k]));
    // Each crowded point is pushed by the others as one body (at most k - 1 of them, each
    // pushing by at most the strength at such distances) and by the lone point.
    for (let i = 0; i < k; i++) {
      const push = Math.hypot(state.vx[i], state.vy[i]);
      assert.ok(push > 0 && push <= 30 * k, `point ${i}: ${push}`);
    }
  });

  test('a strength of 0 or an empty network adds nothing', () => {
    assert.deepEqual(Array.from(barnesHut(x, y, 0, 1, 0.9).fx.slice(0, 5)), [0, 0, 0, 0, 0]);
    const none = barnesHut(new Float64Array(0), new Float64Array(0), -30, 1, 0.9);
    assert.equal(none.fx.length, 0);
  });
});
