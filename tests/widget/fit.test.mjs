// Fitting what is shown into the view, and the order the legend lists groups in.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {compareGroups} from '../../web/widget/src/data/prepare.js';
import {nameSize} from '../../web/widget/src/render/sizes.js';
import {MAX_FIT_SCALE, fitTransform} from '../../web/widget/src/view/fit.js';

const area = {left: 50, top: 10, width: 600, height: 400};

// The screen box of the nodes (radius 6 at scale k, at least 1.5 px) and of names `wide` pixels
// wide at 100 px.
function screenBox(t, xy, wide) {
  const size = nameSize(15, t.k);
  const b = {left: Infinity, right: -Infinity, top: Infinity, bottom: -Infinity};
  for (let i = 0; i < xy.length / 2; i++) {
    const x = xy[2 * i] * t.k + t.x;
    const y = xy[2 * i + 1] * t.k + t.y;
    const r = Math.max(6 * t.k, 1.5);
    b.left = Math.min(b.left, x - r);
    b.right = Math.max(b.right, x + r + (wide ? 4 + (wide * size) / 100 : 0));
    b.top = Math.min(b.top, y - Math.max(r, size / 2));
    b.bottom = Math.max(b.bottom, y + Math.max(r, size / 2));
  }
  return b;
}

describe('fitting', () => {
  // [what, positions, name width at 100 px or 0, the scale expected, or null for one below the
  // most that fills the area]
  const cases = [
    ['a small network zooms in, up to the most', [0, 0, 20, 10], 0, MAX_FIT_SCALE],
    ['a wide network zooms out', [-5000, 0, 5000, 0], 0, null],
    ['names are fitted too', [0, 0, 120, 0], 1000, null],
    ['one node alone, with its name', [7, 7], 200, MAX_FIT_SCALE],
  ];
  for (const [what, positions, wide, k] of cases) {
    test(what, () => {
      const xy = Float32Array.from(positions);
      const names = wide
        ? {order: [0, 1].slice(0, xy.length / 2), width: () => wide, fontSize: 15}
        : null;
      const t = fitTransform({xy, n: xy.length / 2, mask: null, area, sizeFactor: null, names});
      if (k) assert.equal(t.k, k);
      else assert.ok(t.k < MAX_FIT_SCALE, `scale ${t.k}`);
      const b = screenBox(t, xy, wide);
      assert.ok(
        b.left >= area.left - 2 && b.right <= area.left + area.width + 2,
        JSON.stringify(b),
      );
      assert.ok(b.top >= area.top - 2 && b.bottom <= area.top + area.height + 2, JSON.stringify(b));
      const filled = Math.max((b.right - b.left) / area.width, (b.bottom - b.top) / area.height);
      assert.ok(t.k === MAX_FIT_SCALE || filled > 0.97, `fills ${filled}`);
    });
  }

  test('hidden nodes and positions that are not finite are left out; nothing shown gives null', () => {
    const xy = Float32Array.from([0, 0, 1e6, 0, NaN, 0]);
    const t = fitTransform({
      xy,
      n: 3,
      mask: Uint8Array.from([0, 1, 0]),
      area,
      sizeFactor: null,
      names: null,
    });
    assert.equal(t.k, MAX_FIT_SCALE);
    assert.equal(
      fitTransform({xy, n: 3, mask: Uint8Array.from([1, 1, 1]), area, names: null}),
      null,
    );
  });
});

test('the legend lists numbers in ascending order, then texts, then the rest', () => {
  const groups = [30, 'b10', undefined, -2, 'b9', 4];
  assert.deepEqual(groups.sort(compareGroups), [-2, 4, 30, 'b9', 'b10', undefined]);
});
