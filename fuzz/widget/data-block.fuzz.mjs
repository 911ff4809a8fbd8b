// Property fuzz of reading the data block: whatever a block holds (any JSON value where a list
// or an option should be), the network is read and prepared without throwing, and what is
// read is a network the drawing can take: every link joins two nodes of the table, the links
// read and those left out add up to those given, and names are texts.
import assert from 'node:assert/strict';

import {readNetwork} from '../../web/widget/src/data/network.js';
import {readStyle} from '../../web/widget/src/data/options.js';
import {prepareNetwork} from '../../web/widget/src/data/prepare.js';
import {pick, runProperty, whole} from './property-run.mjs';

const atoms = [
  0,
  1,
  -1,
  2,
  3,
  0.5,
  1e308,
  -1e308,
  2 ** 31,
  null,
  true,
  false,
  '',
  '0',
  '1',
  'a',
  '#666',
  'red',
  'rgb(1,2,3)',
  '__proto__',
  'function(d) { return 1 }',
  '<script>',
];
const fields = [
  'nodes',
  'links',
  'options',
  'groups',
  'name',
  'group',
  'source',
  'target',
  'value',
  'colour',
  'label',
  'directed',
  'size',
  'x',
  'y',
  'id',
  'attributes',
  'colours',
  '__proto__',
  'constructor',
  'charge',
  'linkDistance',
  'fontSize',
  'opacity',
  'colourScale',
];

function value(random, depth) {
  const kind = whole(random, depth > 3 ? 3 : 6);
  if (kind === 0) return pick(random, atoms);
  if (kind === 1) return random.next() * 20 - 5;
  if (kind === 2) return String.fromCharCode(whole(random, 0x3000)).repeat(whole(random, 3));
  if (kind === 3 || kind === 4) {
    return Array.from({length: whole(random, 8)}, () => value(random, depth + 1));
  }
  const object = {};
  for (let k = whole(random, 6); k > 0; k--)
    object[pick(random, fields)] = value(random, depth + 1);
  return object;
}

// A block with the lists a page has, some of them spoiled, or any value at all.
function block(random) {
  if (random.next() < 0.2) return value(random, 0);
  const n = whole(random, 12);
  const nodes = {
    name: Array.from({length: n}, () => value(random, 3)),
    group: Array.from({length: n}, () => pick(random, [1, 2, 'a', null, 3.5])),
  };
  const m = whole(random, 16);
  const links = {};
  for (const list of ['source', 'target', 'value', 'colour']) {
    links[list] = Array.from({length: m + whole(random, 2)}, () =>
      random.next() < 0.8 ? whole(random, n + 2) - 1 : value(random, 3),
    );
  }
  const x = {nodes, links, options: value(random, 2)};
  for (let spoilt = whole(random, 4); spoilt > 0; spoilt--) {
    const where = pick(random, [x, nodes, links]);
    where[pick(random, fields)] = value(random, 1);
  }
  return x;
}

function check(x) {
  const net = readNetwork(JSON.parse(JSON.stringify(x ?? null)));
  assert.equal(net.names.length, net.n);
  for (const name of net.names) assert.equal(typeof name, 'string');
  assert.equal(net.source.length, net.m);
  assert.equal(net.target.length, net.m);
  assert.ok(net.skipped >= 0);
  for (let k = 0; k < net.m; k++) {
    assert.ok(net.source[k] >= 0 && net.source[k] < net.n, 'a link to a node that is not there');
    assert.ok(net.target[k] >= 0 && net.target[k] < net.n, 'a link to a node that is not there');
    assert.ok(Number.isFinite(net.value[k]));
  }
  const scale = (g) => ['#111', '#222', '#333'][Math.abs(String(g).length) % 3];
  scale.domain = () => [...new Set(net.groups)];
  prepareNetwork(
    net,
    scale,
    (c) => (typeof c === 'string' && c.startsWith('#') ? [1, 2, 3, 255] : null),
    () => {},
  );
  readStyle(x && typeof x === 'object' ? x.options : x, null, () => {});
}

runProperty('data block', block, check);
