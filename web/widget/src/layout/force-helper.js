// A helper that computes the forces of a share of the nodes, so that several workers share the
// layout's step: the many-body force on a share of the quadtree's order, and the link force on a
// run of nodes whose link tables it was given once. A page opened from a file has no shared
// memory, so there every step the engine hands each helper the positions and gets back its
// forces with them.
//
// In:  {type: 'links', first, end, offsets, other, weight, positions}: the link tables of nodes
//          first..end - 1 (./link.js linkTablesOf), once; positions: where the page allows
//          shared memory, the buffer of positions that every step then leaves in place, or null
//      {type: 'forces', step, n, positions, alpha, strength, theta, distance, linkAlpha, share,
//          from, to} (linkAlpha: alpha times the links' strength)
//          (positions: Float64Array of 4n, the positions x and y, then the predicted ones, or
//          null in shared memory; share: which helper this is; from..to - 1: the places of the
//          tree's order whose many-body force it computes)
// Out: {type: 'forces', step, share, nodes, fx, fy, lx, ly, positions, manyBodyMs}: the
//          many-body force on each node of the range, the link force on each node of the run,
//          and the positions' buffer given back, all transferred; and the time the range took,
//          by which the engine sets the next ranges (./balance.js).
import {linkCorrections} from './link.js';
import {forceManyBody} from './many-body.js';
import {seededRandom} from './random.js';

export function createForceHelper(post) {
  const force = forceManyBody();
  let links = {first: 0, end: 0, offsets: new Int32Array(1)};
  let vx = new Float64Array(0);
  let vy = new Float64Array(0);
  return function receive(msg) {
    if (msg.type === 'links') {
      links = msg;
      return;
    }
    if (msg.type !== 'forces') return;
    const {n, share, from, to} = msg;
    const positions = msg.positions || links.positions;
    const random = seededRandom(msg.step * 7919 + share + 1);
    const x = positions.subarray(0, n);
    const y = positions.subarray(n, 2 * n);
    const lx = new Float64Array(links.end - links.first);
    const ly = new Float64Array(links.end - links.first);
    const px = positions.subarray(2 * n, 3 * n);
    const py = positions.subarray(3 * n, 4 * n);
    linkCorrections(links, px, py, msg.distance, msg.linkAlpha, lx, ly, random);

    const fx = new Float64Array(to - from);
    const fy = new Float64Array(to - from);
    let nodes = new Int32Array(0);
    let manyBodyMs = 0;
    if (msg.strength) {
      if (vx.length !== n) {
        vx = new Float64Array(n);
        vy = new Float64Array(n);
      }
      force.strength(msg.strength).theta(msg.theta).initialize({n, x, y, vx, vy}, random);
      const tree = force.build();
      nodes = tree.order.slice(from, to);
      for (const i of nodes) vx[i] = vy[i] = 0;
      const began = performance.now();
      force.addTo(vx, vy, msg.alpha, from, to);
      manyBodyMs = performance.now() - began;
      for (let j = 0; j < nodes.length; j++) {
        fx[j] = vx[nodes[j]];
        fy[j] = vy[nodes[j]];
      }
    }
    const answer = {type: 'forces', step: msg.step, share, nodes, fx, fy, lx, ly, manyBodyMs};
    const transfer = [nodes.buffer, fx.buffer, fy.buffer, lx.buffer, ly.buffer];
    // Positions that were sent go back for the next step.
    if (msg.positions) {
      answer.positions = positions;
      transfer.push(positions.buffer);
    }
    post(answer, transfer);
  };
}
