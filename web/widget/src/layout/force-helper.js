// A helper that computes the forces of a share of the nodes, so that several workers share the
// layout's step: the many-body force on a share of the quadtree's order, and the link force on a
// run of nodes whose link tables it was given once. A page opened from a file has no shared
// memory, so there every step the engine hands each helper the positions and gets back its
// forces with them.
//
// In:  {type: 'links', first, end, offsets, other, weight, shared, members, relayPort}: the link
//          tables of nodes first..end - 1 (./link.js linkTablesOf), once; shared: where the page
//          allows shared memory, the buffers of positions {predicted, sorted} that every step
//          then leaves in place, or null; members: [{share, port}], the helpers this one relays
//          a step's positions to (./relay.js), and relayPort, the port its own relay sends on,
//          where it has one
//      {type: 'predicted', step, n, predicted, distance, linkAlpha, share, spare}: a step's
//          predicted positions (./positions.js; null in shared memory), by which the link force
//          is computed at once (linkAlpha: alpha times the links' strength; share: which helper
//          this is; spare: the arrays of an earlier answer, {nodes, fx, fy, lx, ly}, handed back
//          to be filled again, or none)
//      {type: 'forces', step, sorted, side, alpha, strength, theta, from, to}: then the points
//          sorted for the many-body force's tree (./positions.js; null in shared memory) and the
//          side of its square; from..to - 1: the first places of the tree's order whose
//          many-body force it computes
//      {type: 'more', step, from, to, owner}: more places of the same tree (./chunks.js; owner:
//          the share they are cut from)
//      {type: 'done', step}: the step has every force it needs
//      {type: 'end'}: the layout is over; the ports to other helpers close
//      A relay's 'predicted' and 'forces' carry `forward` too: its members' messages, each with
//      an empty buffer of positions that it fills with a copy of its own before it passes them on.
// Out: {type: 'forces', step, share, count, nodes, fx, fy, lx, ly, predicted, manyBodyMs}: the
//          many-body force on the first `count` nodes of `nodes` (those of the range), the link
//          force on each node of the run, and the buffer of predicted positions given back, all
//          transferred; and the time the range took, by which the engine sets the next ranges
//          (./balance.js)
//      {type: 'more', step, share, owner, count, nodes, fx, fy, manyBodyMs}: the same for a piece
//      {type: 'sorted', share, sorted}: once done, the buffer of sorted points given back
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
  let held = null; // then the step whose tree is built, until it is done
  let early = []; // pieces of a step whose tree is not built yet (they come on another port)
  let members = new Map(); // a relay's ports to its members, by share (./relay.js)
  let relayPort = null;

  // A relay passes its members their messages of the step, each with a copy of the positions it
  // was sent (`kind`: the buffer's field), before it computes its own.
  function relayOn(msg, kind) {
    for (const message of msg.forward || []) {
      message[kind].set(msg[kind]);
      const transfer = [message[kind].buffer];
      for (const a of Object.values(message.spare || {})) transfer.push(a.buffer);
      members.get(message.share).postMessage(message, transfer);
    }
  }

  // The link force on the run of nodes, from the predicted positions, while the engine sorts
  // the points for the many-body force.
  function linkForce(msg) {
    relayOn(msg, 'predicted');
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

  // The many-body force on places from..to - 1 of the tree built last into fx, fy and the nodes'
  // numbers into nodes; returns the time it took.
  function rangeForce(from, to, nodes, fx, fy) {
    const order = force.tree().order;
    for (let j = 0; j < to - from; j++) {
      const i = order[from + j];
      nodes[j] = i;
      vx[i] = vy[i] = 0;
    }
    const began = performance.now();
    force.addTo(vx, vy, held.alpha, from, to);
    const spent = performance.now() - began;
    for (let j = 0; j < to - from; j++) {
      fx[j] = vx[nodes[j]];
      fy[j] = vy[nodes[j]];
    }
    return spent;
  }

  // The tree over the sorted points, the many-body force on the range from..to - 1 of its order,
  // and the step's answer with its link force. The tree and the sorted points are kept for the
  // pieces asked next, until the step is done.
  function manyBodyForce(msg) {
    relayOn(msg, 'sorted');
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
    held = {step: msg.step, share, alpha: msg.alpha, sorted: msg.sorted, strength: msg.strength};
    let manyBodyMs = 0;
    if (msg.strength) {
      if (vx.length !== n) {
        vx = new Float64Array(n);
        vy = new Float64Array(n);
      }
      force.strength(msg.strength).theta(msg.theta).initialize({n, vx, vy}, random);
      force.buildSorted(sortedRunOf(sorted, n), msg.side);
      manyBodyMs = rangeForce(from, to, nodes, fx, fy);
    }
    const answer = {type: 'forces', step: msg.step, share, count: msg.strength ? count : 0};
    Object.assign(answer, {nodes, fx, fy, lx, ly, manyBodyMs});
    const transfer = [nodes.buffer, fx.buffer, fy.buffer, lx.buffer, ly.buffer];
    // Positions that were sent go back: the predicted ones now, the sorted ones once the step is
    // done.
    if (step.predicted) {
      answer.predicted = step.predicted;
      transfer.push(step.predicted.buffer);
    }
    step = null;
    post(answer, transfer);
    const waiting = early.filter((m) => m.step === held.step);
    early = [];
    for (const m of waiting) morePlaces(m);
  }

  // A piece of another range of the same step's tree.
  function morePlaces(msg) {
    if (!held || held.step < msg.step) {
      early.push(msg);
      return;
    }
    if (held.step !== msg.step || !held.strength) return;
    const count = msg.to - msg.from;
    const nodes = new Int32Array(count);
    const fx = new Float64Array(count);
    const fy = new Float64Array(count);
    const manyBodyMs = rangeForce(msg.from, msg.to, nodes, fx, fy);
    const answer = {type: 'more', step: msg.step, share: held.share, owner: msg.owner, count};
    Object.assign(answer, {nodes, fx, fy, manyBodyMs});
    post(answer, [nodes.buffer, fx.buffer, fy.buffer]);
  }

  // The step is done: sorted points that were sent go back for the next one.
  function done(msg) {
    if (!held || held.step !== msg.step) return;
    if (held.sorted) {
      post({type: 'sorted', share: held.share, sorted: held.sorted}, [held.sorted.buffer]);
    }
    held = null;
  }

  function receive(msg) {
    if (msg.type === 'links') {
      links = msg;
      members = new Map(msg.members.map(({share, port}) => [share, port]));
      relayPort = msg.relayPort || null;
      if (relayPort) relayPort.onmessage = (e) => receive(e.data);
    } else if (msg.type === 'predicted') linkForce(msg);
    else if (msg.type === 'forces') manyBodyForce(msg);
    else if (msg.type === 'more') morePlaces(msg);
    else if (msg.type === 'done') done(msg);
    else if (msg.type === 'end') {
      for (const port of members.values()) port.close?.();
      relayPort?.close?.();
    }
  }
  return receive;
}
