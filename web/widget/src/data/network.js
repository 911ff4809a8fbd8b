// The node and link tables of the data block (x.nodes: parallel lists of names and groups;
// x.links: parallel lists source, target, value, colour, with 0-based node positions) as flat
// arrays. A page may hold anything: what is not a list counts as an empty one, and links that
// name a node the table does not hold are left out and counted in `skipped`
// (`skippedToNodeZero` tells whether one named node 0). The optional fields of richer inputs
// (./node-fields.js; per link: `label`, `directed`) are read where the block has them.
import {readNodeFields} from './node-fields.js';
import {finiteOr} from './options.js';

function listOr(v, fallback) {
  return Array.isArray(v) ? v : fallback;
}

function objectOr(v) {
  return v && typeof v === 'object' ? v : {};
}

/** @returns {import('../contracts.js').PreparedNetwork} the fields read; prepareNetwork adds the rest */
export function readNetwork(x, nodeId = 'name', groupId = 'group') {
  x = objectOr(x);
  const nodes = objectOr(x.nodes);
  const links = objectOr(x.links);
  const names = listOr(nodes[nodeId], listOr(nodes.name, []));
  const groups = listOr(nodes[groupId], listOr(nodes.group, []));
  const n = names.length;
  const net = /** @type {import('../contracts.js').PreparedNetwork} */ ({
    n,
    names: new Array(n),
    groups: new Array(n),
  });
  for (let i = 0; i < n; i++) {
    net.names[i] = names[i] == null ? '' : String(names[i]);
    net.groups[i] = groups[i];
  }
  Object.assign(net, readNodeFields(nodes, n, x.groups));

  const sources = listOr(links.source, []);
  const targets = listOr(links.target, []);
  const values = listOr(links.value, []);
  const colours = listOr(links.colour, []);
  const given = Math.min(sources.length, targets.length);
  const labels = perLink(links, 'label', given, net.ignored);
  const directed = perLink(links, 'directed', given, net.ignored);
  const label = labels && new Array(given);
  const direction = directed && new Uint8Array(given);
  const source = new Int32Array(given);
  const target = new Int32Array(given);
  const value = new Float64Array(given);
  const colour = new Array(given);
  let m = 0;
  let toNodeZero = false;
  for (let k = 0; k < given; k++) {
    const s = sources[k];
    const t = targets[k];
    if (!(Number.isInteger(s) && s >= 0 && s < n && Number.isInteger(t) && t >= 0 && t < n)) {
      if (s === -1 || t === -1) toNodeZero = true;
      continue;
    }
    source[m] = s;
    target[m] = t;
    value[m] = finiteOr(values[k], 1);
    colour[m] = colours[k];
    if (label) label[m] = labels[k] === null || labels[k] === undefined ? null : String(labels[k]);
    if (direction) direction[m] = directed[k] === 1 || directed[k] === true ? 1 : 0;
    m++;
  }
  net.m = m;
  net.skipped = given - m;
  // A links file numbered from 0, as many tools write, names node 0, which the page holds as -1.
  net.skippedToNodeZero = toNodeZero;
  net.source = source.subarray(0, m);
  net.target = target.subarray(0, m);
  net.value = value.subarray(0, m);
  net.colour = m === given ? colour : colour.slice(0, m);
  net.linkLabel = label && (m === given ? label : label.slice(0, m));
  net.directed = direction && direction.subarray(0, m);
  return net;
}

// A list of links' `name` with an element for each of the `given` links, or null; a list of
// another length is named in ignored.
function perLink(links, name, given, ignored) {
  const v = links[name];
  if (v === undefined) return null;
  if (Array.isArray(v) && v.length === given) return v;
  ignored.push('links.' + name);
  return null;
}
