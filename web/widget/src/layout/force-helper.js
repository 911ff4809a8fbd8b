// A helper that computes the forces of a share of the nodes, so that several workers share the
// layout's step: the many-body force on a share of the quadtree's order, and the link force on a
// run of nodes whose link tables it was given once. A page opened from a file has no shared
// memory, so there every step the engine hands each helper the positions and gets back its
// forces with them.
//
// In:  {type: 'links', first, end, offsets, other, weight, shared}: the link tables of nodes
//          first..end - 1 (./link.js linkTablesOf), once; shared: where the page allows shared
//          memory, the buffers of positions {predicted, sorted} that every step then leaves in
//          place, or null
//      {type: 'predicted', step, n, predicted, distance, linkAlpha, share, spare}: a step's
//          predicted positions (./positions.js; null in shared memory), by which the link force
//          is computed at once (linkAlpha: alpha times the links' strength; share: which helper
//          this is; spare: the arrays of an earlier answer, {nodes, fx, fy, lx, ly}, handed back
//          to be filled again, or none)
//      {type: 'forces', step, sorted, side, alpha, strength, theta, from, to}: then the points
//          sorted for the many-body force's tree (./positions.js; null in shared memory) and the
//          side of its square; from..to - 1: the places of the tree's order whose many-body
//          force it computes
// Out: {type: 'forces', step, share, count, nodes, fx, fy, lx, ly, predicted, sorted,
//          manyBodyMs}: the many-body force on the first `count` nodes of `nodes` (those of the
//          range), the link force on each node of the run, and the buffers of positions given
//          back, all transferred; and the time the range took, by which the engine sets the next
//          ranges (./balance.js).
import {linkCorrections} from './link.js';
import {forceManyBody} from './many-body.js';
import {predictedOf, sortedRunOf} from './positions.js';
import {seededRandom} from './random.js';

// A range's arrays are made this much larger than it, so that ranges that grow a little as the
// helpers' shares are balanced fit in them.
const SPARE_ROOM = 1.25;

export function createForceHelper(post) {
  const force = forceManyBody();
  let links = {first: 0, end: 0, offsets: new Int32Array(1), shared: null};
  let vx = new Float64Array(0);
  let vy = new Float64Array(0);
  let step = null; // the step whose link force is computed, until its many-body force is asked

  // The link force on the run of nodes, from the predicted positions, while the engine sorts
  // the points for the many-body force.
  function linkForce(msg) {
    const {n, share} = msg;
    const predicted = msg.predicted || links.shared.predicted;
    const random = seededRandom(msg.step * 7919 + share + 1);
    const run = links.end - links.first;
    // The answer's arrays come back with the next step, to be filled again.
    let {lx, ly, fx, fy, nodes} = msg.spare || {};
    if (!lx || lx.length !== run) {
      lx = new Float64Array(run);
      ly = new Float64Array(run);
    }
    const {px, py} = predictedOf(predicted, n);
    linkCorrections(links, px, py, msg.distance, msg.linkAlpha, lx, ly, random);
    step = {step: msg.step, n, share, random, lx, ly, fx, fy, nodes};
    if (msg.predicted) step.predicted = predicted;
  }

  // The many-body force on the range from..to - 1 of the tree's order, and the step's answer.
  function manyBodyForce(msg) {
    if (!step || step.step !== msg.step) return;
    const {n, share, random, lx, ly} = step;
    let {fx, fy, nodes} = step;
    const {from, to} = msg;
    const count = to - from;
    if (!fx || fx.length < count) {
      const room = Math.min(n, Math.ceil(count * SPARE_ROOM));
      fx = new Float64Array(room);
      fy = new Float64Array(room);
      nodes = new Int32Array(room);
    }
    const sorted = msg.sorted || links.shared.sorted;
    let manyBodyMs = 0;
    if (msg.strength) {
      if (vx.length !== n) {
        vx = new Float64Array(n);
        vy = new Float64Array(n);
      }
      force.strength(msg.strength).theta(msg.theta).initialize({n, vx, vy}, random);
      const order = force.buildSorted(sortedRunOf(sorted, n), msg.side).order;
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
    if (msg.sorted) {
      Object.assign(answer, {predicted: step.predicted, sorted});
      transfer.push(step.predicted.buffer, sorted.buffer);
    }
    step = null;
    post(answer, transfer);
  }

  return function receive(msg) {
    if (msg.type === 'links') links = msg;
    else if (msg.type === 'predicted') linkForce(msg);
    else if (msg.type === 'forces') manyBodyForce(msg);
  };
}
