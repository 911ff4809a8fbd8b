// The label grid: every name at most once, none over another or out of view, the lit node's
// neighbours first, and a name that has no room right of its node tried on its other sides.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {adjacency} from '../../web/widget/src/data/adjacency.js';
import {placeNames} from '../../web/widget/src/render/name-grid.js';

// A hub (node 0) and `leaves` nodes linked to it, in a row `gap` units apart, drawn at scale 2.
function star(leaves, gap) {
  const n = leaves + 1;
  const source = Int32Array.from({length: leaves}, () => 0);
  const target = Int32Array.from({length: leaves}, (_, i) => i + 1);
  const net = {n, m: leaves, source, target, shownNames: []};
  Object.assign(net, adjacency(n, source, target));
  net.shownNames = Array.from({length: n}, (_, i) => (i ? 'Leaf' + i : 'Hub'));
  const xy = new Float32Array(2 * n);
  for (let i = 0; i < n; i++) {
    xy[2 * i] = 200 + i * gap;
    xy[2 * i + 1] = 150;
  }
  return {net, xy};
}

function placed(net, xy, hover = -1) {
  const f = {
    xy,
    k: 2,
    tx: -200,
    ty: -150,
    width: 800,
    height: 300,
    hover,
    pointed: -1,
    hidden: null,
  };
  const order = Int32Array.from({length: net.n}, (_, i) => i);
  return placeNames(f, net, {
    order,
    all: true,
    size: 10,
    boldSize: 12,
    width: (i) => 10 * net.shownNames[i].length,
    boldWidth: (i) => 7 * net.shownNames[i].length,
  });
}

const apart = (a, b) =>
  a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;

describe('label grid', () => {
  test('names crowded in a row go left, below and above their nodes: each once, none overlapping', () => {
    const {net, xy} = star(6, 20);
    for (const hover of [-1, 0]) {
      const boxes = placed(net, xy, hover);
      const nodes = boxes.map((b) => b.i);
      assert.equal(new Set(nodes).size, nodes.length, 'no name twice');
      assert.ok(nodes.length >= 5, `${nodes.length} names`);
      for (let a = 0; a < boxes.length; a++) {
        for (let b = a + 1; b < boxes.length; b++) assert.ok(apart(boxes[a], boxes[b]));
      }
      const sides = new Set(
        boxes.map((b) => Math.sign(Math.round(b.textY - (2 * xy[2 * b.i + 1] - 150)))),
      );
      assert.ok(sides.size > 1, 'some names above or below their nodes');
      if (hover === 0) {
        assert.equal(boxes[boxes.length - 1].bold, true);
        assert.ok(
          boxes.filter((b) => !b.bold).every((b) => b.near),
          'the neighbours are near',
        );
      }
    }
  });

  test('a name is left out where no side has room in view', () => {
    const {net, xy} = star(1, 10);
    xy[0] = 495; // the hub at the right edge, its leaf beyond it
    xy[2] = 505;
    assert.deepEqual(
      placed(net, xy).map((b) => b.i),
      [0],
    );
  });
});
