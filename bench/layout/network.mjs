// The benchmarks' network of n nodes (../page/network.mjs) as the layout takes it: the links'
// tables, the links at each node, and the starting places.
import {adjacency} from '../../web/widget/src/data/adjacency.js';
import {initialPositions} from '../../web/widget/src/data/initial-positions.js';
import {LINKS_PER_NODE, forEachBenchLink} from '../page/network.mjs';

export function benchNetwork(n) {
  const source = new Int32Array(n * LINKS_PER_NODE);
  const target = new Int32Array(n * LINKS_PER_NODE);
  let k = 0;
  forEachBenchLink(n, (s, t) => {
    source[k] = s;
    target[k++] = t;
  });
  const net = {n, source, target, ...adjacency(n, source, target)};
  return {...net, xy: initialPositions(net)};
}
