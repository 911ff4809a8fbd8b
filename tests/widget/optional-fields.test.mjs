// A data block from an input richer than two numbered tables: ids, named groups, sizes, colours,
// positions and other columns of the nodes, labels and directions of the links. Each is read
// where it has one element per node or link, drawn as the page draws it, and left out, said
// once, where it cannot be read; a block without them reads as it always did.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {scaleOrdinal} from 'd3';

import {CATEGORY20, parseCanonicalColour} from '../../web/widget/src/data/colours.js';
import {givenPositions} from '../../web/widget/src/data/given-positions.js';
import {readNetwork} from '../../web/widget/src/data/network.js';
import {SIZE_RANGE, drawnSizes, prepareNetwork} from '../../web/widget/src/data/prepare.js';
import {shownNames} from '../../web/widget/src/data/shown-name.js';
import {NameIndex} from '../../web/widget/src/view/name-search.js';
import {describeNode, linkText, nodeAttributes} from '../../web/widget/src/view/selection-panel.js';
import {buildSvg} from '../../web/widget/src/view/svg-picture.js';
import {decodeView, defaultView, encodeView} from '../../web/widget/src/view/view-address.js';

function readColour(text) {
  if (typeof text !== 'string' || !/^#([0-9a-f]{3}|[0-9a-f]{6}|[0-9a-f]{8})$/i.test(text)) {
    return null;
  }
  const hex = text.length === 4 ? text.replace(/[0-9a-f]/gi, (c) => c + c) : text;
  const rgba = parseCanonicalColour(hex.slice(0, 7));
  if (hex.length === 9) rgba[3] = parseInt(hex.slice(7), 16);
  return rgba;
}

// A team's mail as a table with a header row gives it: ids, labels, named departments, sizes,
// colours, one column more, decimal weights with labels, and directions.
const team = {
  links: {
    source: [0, 1, 2, 0],
    target: [1, 2, 0, 2],
    value: [3.5, 0.5, 2, 1],
    label: ['weekly', null, 'daily', 7],
    directed: [1, 0, 1, 0],
  },
  nodes: {
    name: ['Zoë', 'Ann, Jr.', 'p3'],
    group: [1, 2, 1],
    id: ['p1', 'p2', 'p3'],
    size: [10, null, 40],
    colour: [null, '#336699', 'not a colour'],
    x: [0, 100, 50],
    y: [0, 0, 200],
    attributes: {
      name: ['Office', 'Age'],
      value: [
        ['Oslo', null, 'Rome'],
        [31, 45, null],
      ],
    },
  },
  groups: {group: [1, 2], name: ['Sales', 'Support']},
};

function prepared(x) {
  const warnings = [];
  const net = readNetwork(x);
  prepareNetwork(net, scaleOrdinal(CATEGORY20), readColour, (w) => warnings.push(w));
  net.shownNames = shownNames(net.names);
  return {net, warnings};
}

describe('the fields of a richer input', () => {
  test('each is read and drawn: group names, own colours, sizes, labels and heads', () => {
    const {net, warnings} = prepared(team);
    assert.deepEqual(net.ignored, []);
    assert.deepEqual(net.ids, ['p1', 'p2', 'p3']);
    assert.deepEqual(
      net.legend.map((e) => [e.group, e.name]),
      [
        [1, 'Sales'],
        [2, 'Support'],
      ],
    );
    // Node 1's own colour; node 2's is no colour: its group's, and said.
    assert.deepEqual(net.nodeColour, [CATEGORY20[0], '#336699', CATEGORY20[0]]);
    assert.deepEqual(Array.from(net.nodeRGBA.subarray(4, 8)), [0x33, 0x66, 0x99, 255]);
    assert.equal(warnings.length, 1);
    assert.match(warnings[0], /^1 node\(s\) .*"not a colour".* group colour/);
    // The largest size is drawn largest; a node with no size as usual.
    assert.deepEqual(Array.from(drawnSizes(net, false)), [1, 1, SIZE_RANGE[1]]);
    assert.equal(drawnSizes(net, true), net.sizeFactor);
    assert.deepEqual(Array.from(net.directed), [1, 0, 1, 0]);
    assert.deepEqual(net.linkLabel, ['weekly', null, 'daily', '7']);
  });

  test('a block of the two tables has none of them, and its links need no colour warning', () => {
    const {net, warnings} = prepared({
      nodes: {name: ['a', 'b'], group: [1, 2]},
      links: {source: [0], target: [1], value: [1]},
    });
    assert.deepEqual(
      [net.ids, net.givenSize, net.givenXY, net.linkLabel, net.directed, net.ignored],
      [null, null, null, null, null, []],
    );
    assert.deepEqual(net.attributes, []);
    assert.deepEqual(
      net.legend.map((e) => e.name),
      ['1', '2'],
    );
    assert.deepEqual(warnings, []);
    assert.equal(net.linkPalette[0].css, 'rgb(153,153,153)');
  });

  // [what, x, fields left out]
  const broken = [
    [
      'lists of another length',
      {nodes: {name: ['a', 'b'], id: ['a'], size: [1, 2, 3]}},
      ['nodes.id', 'nodes.size'],
    ],
    [
      'a link list of another length',
      {nodes: {name: ['a', 'b']}, links: {source: [0], target: [1], label: []}},
      ['links.label'],
    ],
    [
      'attributes that are not columns',
      {nodes: {name: ['a'], attributes: {name: ['x']}}},
      ['nodes.attributes'],
    ],
    [
      'a column of another length',
      {nodes: {name: ['a'], attributes: {name: ['x', 'y'], value: [[1], []]}}},
      ['nodes.attributes "y"'],
    ],
    [
      'groups without a name each',
      {nodes: {name: ['a']}, groups: {group: [1], name: []}},
      ['groups'],
    ],
  ];
  for (const [what, x, ignored] of broken) {
    test(`left out and named: ${what}`, () => {
      assert.deepEqual(readNetwork(x).ignored, ignored);
    });
  }

  test('a link to no node takes its label and direction with it', () => {
    const net = readNetwork({
      nodes: {name: ['a', 'b']},
      links: {source: [0, 5, 1], target: [1, 0, 0], label: ['x', 'y', 'z'], directed: [0, 1, 1]},
    });
    assert.deepEqual(net.linkLabel, ['x', 'z']);
    assert.deepEqual(Array.from(net.directed), [0, 1]);
  });

  test('positions count only where every node has both', () => {
    assert.notEqual(readNetwork(team).givenXY, null);
    const one = {nodes: {...team.nodes, y: [0, null, 1]}, links: team.links};
    assert.equal(readNetwork(one).givenXY, null);
  });
});

describe('the panel, the search and the export of a richer input', () => {
  const {net} = prepared(team);

  test('the panel lists the attributes a node has, and each neighbour with its link', () => {
    assert.deepEqual(nodeAttributes(net, 0), [
      ['Office', 'Oslo'],
      ['Age', '31'],
    ]);
    assert.deepEqual(nodeAttributes(net, 2), [['Office', 'Rome']]);
    const {neighbours, via} = describeNode(net, 0);
    assert.deepEqual(neighbours, [1, 2]);
    assert.deepEqual(
      via.map((k) => linkText(net, k)),
      ['3.5, weekly', '2, daily'],
    );
  });

  test('search finds a node by its id as by its name', () => {
    const index = new NameIndex(net.names, net.ids);
    assert.deepEqual(index.find('p2', 10), [1]);
    assert.deepEqual(index.find('zoe', 10), [0]);
    // "p3" is both a name and an id; "p" starts every id.
    assert.deepEqual(index.find('p', 10), [0, 1, 2]);
  });
});

describe('positions a network brings', () => {
  test('the same picture, centred, its median link the page link length', () => {
    const net = readNetwork(team);
    const xy = givenPositions(net, 50);
    // The links are 100, 206 and 206 long as given: the median becomes 50.
    const at = (i) => [xy[2 * i], xy[2 * i + 1]];
    const scale = 50 / Math.hypot(50, 200);
    for (let i = 0; i < 3; i++) {
      const want = [(team.nodes.x[i] - 50) * scale, (team.nodes.y[i] - 100) * scale];
      at(i).forEach((v, d) => assert.ok(Math.abs(v - want[d]) < 1e-4, `node ${i}`));
    }
  });

  test('without links, nodes as far apart as the spiral starts them; none, or one place: null', () => {
    const net = readNetwork({nodes: {name: ['a', 'b'], x: [0, 0.001], y: [5, 5]}});
    const xy = givenPositions(net, 50);
    const gap = Math.hypot(xy[2] - xy[0], xy[3] - xy[1]);
    assert.ok(gap > 10 && gap < 40, String(gap));
    assert.equal(givenPositions(readNetwork({nodes: {name: ['a']}}), 50), null);
    const stacked = readNetwork({nodes: {name: ['a', 'b', 'c'], x: [3, 3, 3], y: [1, 1, 1]}});
    assert.equal(givenPositions(stacked, 50), null, 'every node at one place');
  });

  test('the address of a page that opens paused says when it runs', () => {
    const context = {
      n: 3,
      groups: [1, 2],
      maxDegree: 2,
      forces: {repulsion: 30, length: 50, strength: 1},
      opensPaused: true,
    };
    const opening = defaultView(context.forces, true);
    assert.equal(encodeView(opening, context).text, '');
    const running = {...opening, pausedAt: null};
    assert.equal(encodeView(running, context).text, 'paused=no');
    assert.equal(decodeView('paused=no', context).view.pausedAt, null);
    assert.equal(decodeView('', context).view.pausedAt, 0);
    assert.equal(encodeView({...opening, pausedAt: 140}, context).text, 'paused=140');
  });
});

test('the SVG draws heads on the directed links alone', () => {
  const {net} = prepared(team);
  const style = {arrows: true, opacity: 1, nameAlpha: 0, fontSize: 12, fontFamily: 'serif'};
  const xy = givenPositions(net, 50);
  const {svg} = buildSvg({net, xy, style, mask: null, names: net.shownNames, title: 't'});
  const heads = [...svg.matchAll(/<path [^>]*d="([^"]*)"/g)].map((m) => m[1].split('Z').length - 1);
  assert.equal(
    heads.reduce((a, b) => a + b, 0),
    2,
  );
});
