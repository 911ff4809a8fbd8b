// Reading the data block: what the widget draws from a page that holds something other than the
// lists and options a page is written with.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {adjacency, forEachNeighbour} from '../../web/widget/src/data/adjacency.js';
import {readNetwork} from '../../web/widget/src/data/network.js';
import {SQRT_WIDTH_TEXT, readStyle} from '../../web/widget/src/data/options.js';
import {prepareNetwork} from '../../web/widget/src/data/prepare.js';
import {nameOrder} from '../../web/widget/src/render/name-grid.js';
import {DegreeFilter} from '../../web/widget/src/view/degree-filter.js';

const three = {name: ['Alpha', 'Beta', 'Gamma'], group: [1, 1, 2]};

describe('reading the network', () => {
  test('the example network', () => {
    const net = readNetwork({
      nodes: three,
      links: {source: [0, 1], target: [1, 2], value: [1, 4], colour: ['#666', '#999']},
    });
    assert.equal(net.n, 3);
    assert.equal(net.m, 2);
    assert.equal(net.skipped, 0);
    assert.deepEqual(net.names, ['Alpha', 'Beta', 'Gamma']);
    assert.deepEqual(Array.from(net.source), [0, 1]);
    assert.deepEqual(Array.from(net.target), [1, 2]);
    assert.deepEqual(Array.from(net.value), [1, 4]);
    assert.deepEqual(net.colour, ['#666', '#999']);
  });

  // [what, x, nodes, links kept, links skipped]
  const cases = [
    ['no block at all', undefined, 0, 0, 0],
    ['a block that is not an object', 'x', 0, 0, 0],
    ['nodes and links that are not objects', {nodes: 3, links: []}, 0, 0, 0],
    ['names that are not a list', {nodes: {name: 'Alpha'}}, 0, 0, 0],
    ['links with no node table', {links: {source: [0], target: [0]}}, 0, 0, 1],
    [
      'ends that are negative, fractional, text, null or past the table',
      {nodes: three, links: {source: [-1, 0.5, '1', null, 3, 0], target: [1, 1, 1, 1, 1, 2]}},
      3,
      1,
      5,
    ],
    [
      'the wrapped end of source 0 (-1) and of the lowest number',
      {nodes: three, links: {source: [-1, 2147483647], target: [0, 0]}},
      3,
      0,
      2,
    ],
    [
      'source and target lists of different lengths: the shorter counts',
      {nodes: three, links: {source: [0, 1, 2], target: [1]}},
      3,
      1,
      0,
    ],
  ];
  for (const [what, x, n, m, skipped] of cases) {
    test(what, () => {
      const net = readNetwork(x);
      assert.deepEqual([net.n, net.m, net.skipped], [n, m, skipped]);
      assert.equal(net.source.length, m);
      assert.equal(net.colour.length, m);
    });
  }

  test('missing names, groups, values and colours get usable values', () => {
    const net = readNetwork({
      nodes: {name: [null, 7, 'C'], group: [1]},
      links: {source: [0, 1, 2], target: [1, 2, 0], value: ['4', Infinity, -2], colour: [5]},
    });
    assert.deepEqual(net.names, ['', '7', 'C']);
    assert.deepEqual(net.groups, [1, undefined, undefined]);
    assert.deepEqual(Array.from(net.value), [1, 1, -2]);
    assert.deepEqual(net.colour, [5, undefined, undefined]);
  });

  test('NodeID and Group name the lists to read, else name and group', () => {
    const nodes = {label: ['a', 'b'], kind: [3, 4], name: ['x'], group: [9]};
    assert.deepEqual(readNetwork({nodes}, 'label', 'kind').names, ['a', 'b']);
    assert.deepEqual(readNetwork({nodes}, 'label', 'kind').groups, [3, 4]);
    assert.deepEqual(readNetwork({nodes}, 'missing', 'missing').names, ['x']);
  });
});

describe('reading the options', () => {
  const page = {
    colourScale: 'd3.scaleOrdinal(d3.schemeCategory20);',
    NodeID: 'name',
    Group: 'group',
    arrows: 1,
    fontSize: 15,
    fontFamily: 'Times New Roman',
    linkDistance: 50,
    linkWidth: SQRT_WIDTH_TEXT,
    charge: -30,
    opacity: 15,
    opacityNoHover: 1,
  };

  test('the options a page is written with', () => {
    const warnings = [];
    const s = readStyle(page, null, (w) => warnings.push(w));
    assert.deepEqual(warnings, []);
    assert.equal(s.charge, -30);
    assert.equal(s.distance, 50);
    assert.equal(s.arrows, true);
    assert.equal(s.fontSize, 15);
    assert.equal(s.fontFamily, '"Times New Roman", serif');
    assert.equal(s.opacity, 1, 'an opacity above 1 is 1');
    assert.equal(s.nameAlpha, 1);
    assert.equal(s.palette.length, 20);
  });

  test('options of the wrong kind take their defaults; an unknown width is said once', () => {
    const warnings = [];
    const s = readStyle(
      {
        ...page,
        charge: '-30',
        linkDistance: null,
        fontSize: -4,
        arrows: '1',
        opacity: NaN,
        opacityNoHover: -1,
        linkWidth: 'function(d) { return d.value }',
        fontFamily: 'Arial"; color: red',
      },
      null,
      (w) => warnings.push(w),
    );
    assert.deepEqual(
      [s.charge, s.distance, s.fontSize, s.arrows, s.opacity, s.nameAlpha],
      [-30, 30, 12, false, 1, 0],
    );
    assert.equal(s.fontFamily, '"Arial color red", sans-serif');
    assert.equal(warnings.length, 1);
    assert.match(warnings[0], /linkWidth .* square root/);
  });

  // [what, options, charge, distance, fontSize, opacity]: what was typed past the range the
  // widget draws within is read as the range's nearest end.
  const bounds = [
    [
      'within the bounds',
      {charge: -300, linkDistance: 0, fontSize: 4, opacity: 0.5},
      -300,
      0,
      4,
      0.5,
    ],
    [
      'too large',
      {charge: -1e308, linkDistance: 1e308, fontSize: 1e5, opacity: 15},
      -10000,
      10000,
      64,
      1,
    ],
    ['too small', {charge: 30, linkDistance: -1e308, fontSize: 0.5, opacity: -2}, 0, 0, 4, 0],
    [
      'past a double (1e400)',
      {charge: -Infinity, linkDistance: Infinity, fontSize: Infinity, opacity: -Infinity},
      -10000,
      10000,
      64,
      0,
    ],
  ];
  for (const [what, options, charge, distance, fontSize, opacity] of bounds) {
    test(`bounded options: ${what}`, () => {
      const s = readStyle(options, null, () => {});
      assert.deepEqual(
        [s.charge, s.distance, s.fontSize, s.opacity],
        [charge, distance, fontSize, opacity],
      );
    });
  }

  test('no options at all', () => {
    const s = readStyle(undefined, null, () => assert.fail('nothing to warn of'));
    assert.deepEqual([s.charge, s.distance, s.nodeId, s.groupId], [-30, 30, 'name', 'group']);
  });

  test('a colour scale names a scheme d3 has, or the twenty colours', () => {
    const d3 = {schemeTableau10: ['#111', '#222'], schemeBroken: [1, 2]};
    assert.deepEqual(readStyle({colourScale: 'd3.schemeTableau10'}, d3).palette, ['#111', '#222']);
    assert.equal(readStyle({colourScale: 'd3.schemeBroken'}, d3).palette.length, 20);
    assert.equal(readStyle({colourScale: 'd3.schemeMissing'}, d3).palette.length, 20);
  });
});

describe('preparing the network', () => {
  // Four nodes: 0-1 twice, 1-2, a link from 2 to itself, and node 3 alone.
  const links = {source: [0, 1, 2, 1], target: [1, 2, 2, 0], colour: ['#666', 'bad', '#666', 5]};
  const rgba = {'#666': [102, 102, 102, 255], '#999999': [153, 153, 153, 255]};
  const prepared = () => {
    const net = readNetwork({nodes: {name: ['a', 'b', 'c', 'd'], group: [1, 1, 2, 2]}, links});
    const scale = (g) => (g === 1 ? '#666' : '#999999');
    scale.domain = () => [1, 2];
    const warnings = [];
    prepareNetwork(
      net,
      scale,
      (c) => rgba[c] || null,
      (w) => warnings.push(w),
    );
    return {net, warnings};
  };

  test('each link is listed at both of its ends, with the other end', () => {
    const {net} = prepared();
    const seen = [0, 1, 2, 3].map((i) => {
      const at = [];
      forEachNeighbour(net, i, (k, j) => at.push([k, j]));
      return at;
    });
    assert.deepEqual(seen, [
      [
        [0, 1],
        [3, 1],
      ],
      [
        [0, 0],
        [1, 2],
        [3, 0],
      ],
      [
        [1, 1],
        [2, 2],
        [2, 2],
      ],
      [],
    ]);
    assert.deepEqual(
      adjacency(2, new Int32Array(0), new Int32Array(0)).firstIncident,
      new Int32Array(3),
    );
  });

  test('colours and widths of the links, bytes of the colours and what was drawn grey', () => {
    const {net, warnings} = prepared();
    assert.deepEqual(Array.from(net.linkColourIndex), [0, 1, 0, 2]);
    assert.deepEqual(
      Array.from(net.linkRGBA.subarray(0, 8)),
      [102, 102, 102, 255, 153, 153, 153, 255],
    );
    assert.deepEqual(Array.from(net.linkRGBA.subarray(12)), [153, 153, 153, 255]);
    assert.deepEqual(Array.from(net.width), [1, 1, 1, 1]);
    assert.equal(warnings.length, 1);
    assert.match(warnings[0], /^2 link\(s\) .* "bad"/);
  });

  test('links at each node: a link to itself counts once, names go by links, ties by node', () => {
    const {net} = prepared();
    assert.deepEqual(Array.from(new DegreeFilter(net).degree), [2, 3, 2, 0]);
    assert.equal(new DegreeFilter(net).max, 3);
    // In the adjacency node 2 holds its link to itself twice: three entries, as node 1 has.
    assert.deepEqual(Array.from(nameOrder(net)), [1, 2, 0, 3]);
  });
});
