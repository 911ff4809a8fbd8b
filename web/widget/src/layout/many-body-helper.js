// A helper that computes the many-body force on a share of the nodes, so that several workers
// share the layout's costliest step. A page opened from a file has no shared memory, so every
// step the engine sends each helper the positions and gets back the force on its share.
//
// In:  {type: 'forces', step, n, x, y, alpha, strength, theta, share, shares}
//      (x and y: Float64Array positions; share of shares: which part of the tree's order)
// Out: {type: 'forces', step, nodes, fx, fy}: the force on each node of the share, transferred.
import {forceManyBody} from './many-body.js';
import {seededRandom} from './random.js';

// The places first..end of the tree's sorted order that share `share` of `shares` covers.
export function shareRange(n, share, shares) {
  return [Math.floor((share * n) / shares), Math.floor(((share + 1) * n) / shares)];
}

export function createManyBodyHelper(post) {
  const force = forceManyBody();
  return function receive(msg) {
    if (msg.type !== 'forces') return;
    const {n, share, shares} = msg;
    const [first, end] = shareRange(n, share, shares);
    const vx = new Float64Array(n);
    const vy = new Float64Array(n);
    force
      .strength(msg.strength)
      .theta(msg.theta)
      .initialize({n, x: msg.x, y: msg.y, vx, vy}, seededRandom(msg.step * 7919 + share + 1));
    const tree = force.build();
    force.addTo(vx, vy, msg.alpha, first, end);
    const nodes = tree.order.slice(first, end);
    const fx = new Float64Array(end - first);
    const fy = new Float64Array(end - first);
    for (let j = 0; j < nodes.length; j++) {
      fx[j] = vx[nodes[j]];
      fy[j] = vy[nodes[j]];
    }
    post({type: 'forces', step: msg.step, nodes, fx, fy}, [nodes.buffer, fx.buffer, fy.buffer]);
  };
}
