// A helper that computes the forces of a share of the nodes, so that several workers share the
// layout's step: the many-body force on a share of the quadtree's order, and the link force on a
// run of nodes whose link tables it was given once. A page opened from a file has no shared
// memory, so there every step the engine hands each helper the positions and gets back its
// forces with them.
//
// In:  {type: 'links', first, end, offsets, other, weight, positions}: the link tables of nodes
//          first..end - 1 (./link.js linkTablesOf), once; positions: where the page allows
//          shared memory, the buffer of positions that every step then leaves in place, or null
//      {type: 'forces', step, n, positions, side, alpha, strength, theta, distance, linkAlpha,
//          share, from, to, spare} (linkAlpha: alpha times the links' strength)
//          (positions: the predicted positions and the points sorted for the many-body force's
//          tree, laid out as ./positions.js says, or null in shared memory; side: the side of
//          the tree's square; share: which helper this is; from..to - 1: the places of the
//          tree's order whose many-body force it computes; spare: the arrays of an earlier
//          answer, {nodes, fx, fy, lx, ly}, handed back to be filled again, or none)
// Out: {type: 'forces', step, share, count, nodes, fx, fy, lx, ly, positions, manyBodyMs}: the
//          many-body force on the first `count` nodes of `nodes` (those of the range), the link
//          force on each node of the run, and the positions' buffer given back, all
//          transferred; and the time the range took, by which the engine sets the next ranges
//          (./balance.js).
import {linkCorrections} from './link.js';
import {forceManyBody} from './many-body.js';
import {sortedRunOf} from './positions.js';
import {seededRandom} from './random.js';

// A range's arrays are made this much larger than it, so that ranges that grow a little as the
// helpers' shares are balanced fit in them.
const SPARE_ROOM = 1.25;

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
    const sorted = sortedRunOf(positions, n);
    const run = links.end - links.first;
    const count = to - from;
    // The answer's arrays come back with the next step, to be filled again.
    let {lx, ly, fx, fy, nodes} = msg.spare || {};
    if (!lx || lx.length !== run) {
      lx = new Float64Array(run);
      ly = new Float64Array(run);
    }
    if (!fx || fx.length < count) {
      const room = Math.min(n, Math.ceil(count * SPARE_ROOM));
      fx = new Float64Array(room);
      fy = new Float64Array(room);
      nodes = new Int32Array(room);
    }
    linkCorrections(links, sorted.px, sorted.py, msg.distance, msg.linkAlpha, lx, ly, random);

    let manyBodyMs = 0;
    if (msg.strength) {
      if (vx.length !== n) {
        vx = new Float64Array(n);
        vy = new Float64Array(n);
      }
      force.strength(msg.strength).theta(msg.theta).initialize({n, vx, vy}, random);
      const order = force.buildSorted(sorted, msg.side).order;
      for (let j = 0; j < count; j++) {
        const i = order[from + j];
        nodes[j] = i;
        vx[i] = vy[i] = 0;
      }
      const began = performance.now();
      force.addTo(vx, vy, msg.alpha, from, to);
      manyBodyMs = performance.now() - began;
      for (let j = 0; j < count; j++) {
        fx[j] = vx[nodes[j]];
        fy[j] = vy[nodes[j]];
      }
    }
    const answer = {type: 'forces', step: msg.step, share, count: msg.strength ? count : 0};
    Object.assign(answer, {nodes, fx, fy, lx, ly, manyBodyMs});
    const transfer = [nodes.buffer, fx.buffer, fy.buffer, lx.buffer, ly.buffer];
    // Positions that were sent go back for the next step.
    if (msg.positions) {
      answer.positions = positions;
      transfer.push(positions.buffer);
    }
    post(answer, transfer);
  };
}
