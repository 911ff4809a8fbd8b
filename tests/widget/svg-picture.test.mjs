// The network as an SVG document: what it holds, names that XML could not carry, hidden groups
// left out, and the refusal of a network too large for it.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {scaleOrdinal} from 'd3';

import {CATEGORY20, parseCanonicalColour} from '../../web/widget/src/data/colours.js';
import {readNetwork} from '../../web/widget/src/data/network.js';
import {prepareNetwork} from '../../web/widget/src/data/prepare.js';
import {shownNames} from '../../web/widget/src/data/shown-name.js';
import {readStyle} from '../../web/widget/src/data/options.js';
import {GroupVisibility} from '../../web/widget/src/view/group-visibility.js';
import {ViewState} from '../../web/widget/src/view/view-state.js';
import {MAX_SVG_ITEMS, buildSvg} from '../../web/widget/src/view/svg-picture.js';

// Reads "#rgb" and "#rrggbb" as a browser would, and nothing else.
function readColour(text) {
  if (typeof text !== 'string' || !/^#([0-9a-f]{3}|[0-9a-f]{6})$/i.test(text)) return null;
  const hex = text.length === 4 ? text.replace(/[0-9a-f]/gi, (c) => c + c) : text;
  return parseCanonicalColour(hex);
}

function network(names, groups, links) {
  const net = readNetwork({
    nodes: {name: names, group: groups},
    links: {
      source: links.map((l) => l[0]),
      target: links.map((l) => l[1]),
      value: links.map((l) => l[2]),
      colour: links.map((l) => l[3]),
    },
  });
  prepareNetwork(net, scaleOrdinal(CATEGORY20), readColour, () => {});
  net.shownNames = shownNames(net.names);
  return net;
}

const style = {
  arrows: true,
  opacity: 0.9,
  nameAlpha: 1,
  fontSize: 15,
  fontFamily: '"Arial", sans-serif',
};
const xy = new Float32Array([0, 0, 100, 0, 50, 80]);

function svgOf(net, over = {}) {
  return buildSvg({net, xy, style, mask: null, names: net.shownNames, title: 'T', ...over});
}

function count(text, pattern) {
  return (text.match(pattern) || []).length;
}

describe('SVG picture', () => {
  const example = network(
    ['Alpha', 'Beta', 'Gamma'],
    [1, 1, 2],
    [
      [0, 1, 1, '#666'],
      [1, 2, 4, '#999'],
    ],
  );

  test('the example network: nodes in group colours, links in their colours and widths, arrows, names', () => {
    const {svg} = svgOf(example);
    assert.match(
      svg,
      /^<\?xml version="1.0" encoding="UTF-8"\?>\n<svg xmlns="http:\/\/www.w3.org\/2000\/svg" /,
    );
    assert.equal(count(svg, /<circle /g), 3);
    assert.equal(count(svg, /fill="#1f77b4"/g), 2);
    assert.equal(count(svg, /fill="#aec7e8"/g), 1);
    assert.match(
      svg,
      /<path fill="none" stroke="rgb\(102,102,102\)" stroke-opacity="0.6" stroke-width="1" d="M0 0L100 0"\/>/,
    );
    assert.match(
      svg,
      /stroke="rgb\(153,153,153\)" stroke-opacity="0.6" stroke-width="2" d="M100 0L50 80"/,
    );
    assert.equal(count(svg, /<path fill="rgb/g), 2, 'one path of arrow heads per kind of link');
    assert.deepEqual([...svg.matchAll(/<text [^>]*>([^<]*)<\/text>/g)].map((m) => m[1]).sort(), [
      'Alpha',
      'Beta',
      'Gamma',
    ]);
    assert.match(svg, /<g [^>]*stroke="#fff"[^>]*paint-order="stroke">\n<text/, 'names on a halo');
    assert.match(svg, /font-family="&quot;Arial&quot;, sans-serif"/);
  });

  test('arrow heads: readable on a thin link, never longer than the radius of the node they point at', () => {
    const net = network(
      ['A', 'B', 'C'],
      [1, 1, 1],
      [
        [0, 1, 1, '#666'],
        [2, 1, 400, '#999'],
      ],
    );
    // [link's colour, the tip's distance from the centre of the node it points at, head length]
    const heads = [
      ...svgOf(net).svg.matchAll(
        /<path fill="(rgb[^"]+)"[^>]* d="M(\S+) (\S+)L(\S+) (\S+)L(\S+) (\S+)Z"/g,
      ),
    ].map((m) => {
      const [tx, ty, ax, ay, bx, by] = m.slice(2).map(Number);
      return [m[1], Math.hypot(tx - 100, ty), Math.hypot(tx - (ax + bx) / 2, ty - (ay + by) / 2)];
    });
    assert.equal(heads.length, 2);
    for (const [, tipFromCentre, length] of heads) {
      assert.ok(Math.abs(tipFromCentre - 6) < 0.05, 'the tip on the rim');
      assert.ok(length >= 4.9 && length <= 6.05, `a head ${length} long into a node of radius 6`);
    }
  });

  test('names that would pile on each other are left out, the best linked kept, none overlapping', () => {
    // A hub and ten leaves a few units apart on a line: every name would cover its neighbours'.
    const names = ['Hub', ...Array.from({length: 10}, (_, i) => 'Leaf' + i)];
    const net = network(
      names,
      names.map(() => 1),
      names.slice(1).map((_, i) => [0, i + 1, 1, '#666']),
    );
    const xy = new Float32Array(names.flatMap((_, i) => [i * 5, i * 3]));
    const {svg} = buildSvg({net, xy, style, mask: null, names: net.shownNames, title: ''});
    const boxes = [...svg.matchAll(/<text x="([^"]+)" y="([^"]+)">([^<]*)</g)].map((m) => ({
      x: Number(m[1]),
      y: Number(m[2]) - style.fontSize / 2,
      w: m[3].length * style.fontSize * 0.6,
      h: style.fontSize,
      text: m[3],
    }));
    assert.equal(boxes[0].text, 'Hub');
    assert.ok(boxes.length > 1 && boxes.length < names.length, `${boxes.length} names`);
    for (const [a, b] of boxes.flatMap((a, i) => boxes.slice(i + 1).map((b) => [a, b]))) {
      const apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      assert.ok(apart, `${a.text} overlaps ${b.text}`);
    }
    const [, , w, h] = svg
      .match(/viewBox="([^ ]+) ([^ ]+) ([^ ]+) ([^"]+)"/)
      .slice(1)
      .map(Number);
    assert.ok(w > 45 + 12 && h > 30 + 12, 'the picture holds the nodes and the names');
  });

  test('undirected, names hidden: no arrow heads and no text', () => {
    const {svg} = svgOf(example, {style: {...style, arrows: false, nameAlpha: 0}});
    assert.equal(count(svg, /<path fill="rgb/g), 0);
    assert.equal(count(svg, /<text/g), 0);
  });

  test('names with markup, control characters and lone surrogates give well-formed text', () => {
    const names = [
      '<b>&"\'',
      'bell\u0007tab\there',
      'half \ud83d pair',
      '\u{1F600}',
      'x'.repeat(500),
    ];
    const net = network(names, [1, 1, 1, 1, 1], []);
    const {svg} = buildSvg({
      net,
      xy: new Float32Array([0, 0, 0, 40, 0, 80, 0, 120, 0, 160]),
      style,
      mask: null,
      names: net.shownNames,
      title: '<&>',
    });
    const texts = [...svg.matchAll(/<text [^>]*>([^<]*)<\/text>/g)].map((m) => m[1]);
    assert.deepEqual(texts.sort(), [
      '&lt;b&gt;&amp;&quot;&apos;',
      'bell\ufffdtab\there',
      'half \ufffd pair',
      'x'.repeat(100) + '\u2026',
      '\u{1F600}',
    ]);
    assert.match(svg, /<title>&lt;&amp;&gt;<\/title>/);
    assert.doesNotMatch(svg, /[\x00-\x08\x0b\x0c\x0e-\x1f]/);
    assert.doesNotMatch(svg, /&(?!(amp|lt|gt|quot|apos);)/);
  });

  test('hidden groups are left out, with every link at one of their nodes', () => {
    const mask = new GroupVisibility(example).mask([0, 1]);
    const {svg} = svgOf(example, {mask});
    assert.equal(count(svg, /<circle /g), 2);
    assert.equal(count(svg, /#aec7e8/g), 0);
    assert.match(svg, /d="M0 0L100 0"/);
    assert.doesNotMatch(svg, /L50 80/);
  });

  test('options past their bounds and positions the layout lost give no non-finite number', () => {
    const huge = readStyle(
      {fontSize: 1e308, opacity: Infinity, opacityNoHover: 1, arrows: 1, linkDistance: -1e308},
      null,
      () => {},
    );
    const lost = new Float32Array([0, 0, Infinity, NaN, 50, 80]);
    const {svg} = svgOf(example, {style: huge, xy: lost});
    assert.doesNotMatch(svg, /Infinity|NaN/);
    assert.match(svg, /font-size="64"/);
    const [, w, h] = /<svg [^>]*width="([^"]+)" height="([^"]+)"/.exec(svg);
    assert.ok(Number(w) > 0 && Number(w) < 1e4 && Number(h) > 0 && Number(h) < 1e4, `${w} x ${h}`);
  });

  test('a network of more nodes and links than fit is refused with a reason', () => {
    const n = MAX_SVG_ITEMS + 1;
    const net = {n, m: 0, source: [], target: [], nodeColour: [], linkPalette: []};
    const made = buildSvg({
      net,
      xy: new Float32Array(2 * n),
      style,
      mask: null,
      names: [],
      title: '',
    });
    assert.equal(made.svg, undefined);
    assert.match(
      made.refused,
      new RegExp(`${n} nodes and links are shown, at most ${MAX_SVG_ITEMS}`),
    );
  });
});

describe('group visibility', () => {
  const net = network(['a', 'b', 'c', 'd'], [5, 7, 5, 'x'], []);

  test('hiding, showing one alone, revealing a node and showing all', () => {
    const groups = new GroupVisibility(net);
    const state = new ViewState({groups: net.legend.length});
    const masks = [];
    state.subscribe((name, hidden) => masks.push(groups.mask(hidden)));
    state.toggleGroup(0);
    state.onlyGroup(2);
    state.showGroup(groups.groupOf[1]);
    state.showGroup(groups.groupOf[3]);
    state.toggleGroup(0);
    state.onlyGroup(1);
    state.showAllGroups();
    state.showAllGroups();
    assert.deepEqual(
      masks.map((m) => m && Array.from(m)),
      [[1, 0, 1, 0], [1, 1, 1, 0], [1, 0, 1, 0], null, [1, 0, 1, 1], null],
      'showing a group that is shown changes nothing; every group shown gives no mask',
    );
  });
});
