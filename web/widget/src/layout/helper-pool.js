// The layout's force helpers (./force-helper.js), seen from the engine: each step they compute
// the many-body and link forces, each on its share of the nodes, and the pool adds their answers
// to the step's change of velocity as they come, while the other helpers still compute.
//
// Each helper is given once the link tables of its run of nodes (runs of about as many links
// each). Each step reaches a helper in two messages: the predicted positions, by which it
// computes its links at once, then the points sorted along the quadtree's curve, which the engine
// sorts meanwhile, so that each helper only makes the tree's cells over them. The many-body
// ranges are set each step from what the last one cost (./balance.js); each helper starts on the
// head of its range, and the tails go, piece by piece, to whichever helper asks first
// (./chunks.js). A page that may share memory with its workers shares one pair of buffers of
// positions; else each helper has buffers of its own that go back and forth, copied for a few
// relays by the pool and for their members by the relays (./relay.js).
import {balancedBounds, equalBounds} from './balance.js';
import {chunkPool} from './chunks.js';
import {linkShares, linkTablesOf} from './link.js';
import {THETA} from './many-body.js';
import {PREDICTED, SORTED, predictedOf, sortedRunOf} from './positions.js';
import {relayPlan} from './relay.js';

// Pieces of the many-body force a helper holds at once.
const QUEUED_PIECES = 2;

// ports: one message port a helper; tables: the link force's tables (forceLink().tables());
// n: the nodes; sharedMemory: whether the buffers of positions may be shared; clock: {now()}.
// REQUIRES: at least one port.
export function createHelperPool(ports, tables, n, sharedMemory, clock) {
  const helpers = ports;
  const buffers = []; // per helper, the buffers of positions it last gave back
  const spares = []; // per helper, the arrays of its last answer, handed back with the next step
  const inShared = (doubles) => new Float64Array(new SharedArrayBuffer(8 * doubles * n));
  const shared = sharedMemory ? {predicted: inShared(PREDICTED), sorted: inShared(SORTED)} : null;
  const linkBounds = linkShares(tables.offsets, helpers.length); // each helper's first node
  let bodyBounds = equalBounds(n, helpers.length); // each one's many-body range, in tree order
  const relays = shared ? new Map() : relayPlan(helpers.length);
  let waiting = null; // the step the helpers are computing

  for (const port of helpers) port.onmessage = (e) => heard(e.data);
  shareLinks();

  // The step numbered stepNumber: predicted() gives the link force's predicted positions and
  // its constants, {px, py, distance, linkAlpha}; sorted() is called once they are sent and
  // gives the many-body force's {tree, side, alpha, strength}, tree being the quadtree over the
  // points it sorted, or null where there is no many-body force. Each answer is added into dvx,
  // dvy (indexed by node) as it comes; done() is called once all have come.
  function step(stepNumber, predicted, sorted, dvx, dvy, done) {
    waiting = {step: stepNumber, answers: [], began: clock.now(), dvx, dvy, done};
    const links = predicted();
    handOut(
      'predicted',
      PREDICTED * n,
      (buffer) => {
        const to = predictedOf(buffer, n);
        to.px.set(links.px);
        to.py.set(links.py);
      },
      (share, buffer) => {
        const message = {
          type: 'predicted',
          step: stepNumber,
          n,
          predicted: buffer,
          distance: links.distance,
          linkAlpha: links.linkAlpha,
          share,
        };
        const transfer = buffer ? [buffer.buffer] : [];
        const spare = spares[share];
        if (spare) {
          message.spare = spare;
          for (const a of Object.values(spare)) transfer.push(a.buffer);
          spares[share] = null;
        }
        return {message, transfer};
      },
    );
    const body = sorted();
    const pool = body.tree ? chunkPool(bodyBounds) : null;
    const zeros = () => new Array(helpers.length).fill(0);
    Object.assign(waiting, {pool, pending: zeros(), spent: zeros()});
    handOut(
      'sorted',
      SORTED * n,
      (buffer) => {
        const {tree} = body;
        if (!tree) return;
        const to = sortedRunOf(buffer, n);
        to.sx.set(tree.sx.subarray(0, n));
        to.sy.set(tree.sy.subarray(0, n));
        to.order.set(tree.order.subarray(0, n));
        to.codes.set(tree.codes.subarray(0, n));
      },
      (share, buffer) => {
        const [from, to] = pool ? pool.heads[share] : [0, 0];
        const message = {
          type: 'forces',
          step: stepNumber,
          share,
          sorted: buffer,
          side: body.side,
          alpha: body.alpha,
          strength: body.strength,
          theta: THETA,
          from,
          to,
        };
        return {message, transfer: buffer ? [buffer.buffer] : []};
      },
    );
    for (let share = 0; share < helpers.length; share++) {
      waiting.pending[share]++;
      askMore(share);
    }
  }

  // Sends every helper its message of `kind` ('predicted' or 'sorted', ./positions.js):
  // messageOf(share, buffer) makes it, {message, transfer}, around the buffer of positions it
  // carries, which fill(buffer) fills. In shared memory that is the one buffer every helper reads,
  // filled once; else the pool fills the buffers of the relays and each relay, sent its members'
  // messages too, fills theirs from its own, so that the copies are made on several threads at
  // once.
  function handOut(kind, length, fill, messageOf) {
    if (shared) {
      fill(shared[kind]);
      helpers.forEach((port, share) => {
        const {message, transfer} = messageOf(share, null);
        port.postMessage(message, transfer);
      });
      return;
    }
    for (const [relay, members] of relays) {
      const buffer = handOver(relay, kind, length);
      fill(buffer);
      const {message, transfer} = messageOf(relay, buffer);
      message.forward = members.map((member) => {
        const sent = messageOf(member, handOver(member, kind, length));
        transfer.push(...sent.transfer);
        return sent.message;
      });
      helpers[relay].postMessage(message, transfer);
    }
  }

  // The buffer of `kind` helper `share` is sent: each helper has buffers of its own that go back
  // and forth, handed over each way (the predicted ones with its answer, the sorted ones once the
  // step is done), so that a step copies the positions once for each helper and allocates none.
  function handOver(share, kind, length) {
    let buffer = buffers[share]?.[kind];
    // A buffer still on its way back is replaced, so that a step never waits for one.
    if (!buffer || buffer.length !== length) buffer = new Float64Array(length);
    return buffer;
  }

  // Keeps helper `share` two pieces of the step ahead, the one it computes and the next, so that
  // it never waits for the engine to answer; once the tails are all given out and it has none
  // left, it is told that the step is done.
  function askMore(share) {
    const {pool, pending, step: stepNumber} = waiting;
    while (pool && pending[share] < QUEUED_PIECES) {
      const piece = pool.take(share);
      if (!piece) break;
      helpers[share].postMessage({type: 'more', step: stepNumber, ...piece});
      pending[share]++;
    }
    if (!pending[share] && !shared) helpers[share].postMessage({type: 'done', step: stepNumber});
  }

  // Each answer is added to the step's change of velocity as it comes; the step is done only once
  // all have come, so that it is never half done.
  function heard(msg) {
    if (msg.type === 'sorted') {
      (buffers[msg.share] ||= {}).sorted = msg.sorted;
      return;
    }
    if (!waiting || msg.step !== waiting.step) return;
    const {dvx, dvy} = waiting;
    const {share, count, nodes, fx, fy} = msg;
    if (msg.type === 'forces') {
      waiting.answers.push(msg);
      msg.after = clock.now() - waiting.began;
      if (msg.predicted) (buffers[share] ||= {}).predicted = msg.predicted;
      const {lx, ly} = msg;
      const first = linkBounds[share];
      for (let j = 0; j < lx.length; j++) {
        dvx[first + j] += lx[j];
        dvy[first + j] += ly[j];
      }
      spares[share] = {nodes, fx, fy, lx, ly};
      waiting.spent[share] += msg.manyBodyMs;
    } else if (msg.type === 'more') {
      waiting.spent[msg.owner] += msg.manyBodyMs;
    } else {
      return;
    }
    for (let j = 0; j < count; j++) {
      dvx[nodes[j]] += fx[j];
      dvy[nodes[j]] += fy[j];
    }
    waiting.pending[share]--;
    askMore(share);
    if (waiting.answers.length < helpers.length || waiting.pending.some((p) => p > 0)) return;
    // Each range's cost, whoever computed its pieces, and each helper's time before it began
    // its head.
    const fixed = new Array(helpers.length).fill(0);
    for (const {share: h, manyBodyMs, after} of waiting.answers) {
      fixed[h] = Math.max(0, after - manyBodyMs);
    }
    bodyBounds = balancedBounds(bodyBounds, waiting.spent, fixed);
    const done = waiting.done;
    waiting = null;
    done();
  }

  // Gives each helper the link tables of its run of nodes, and in shared memory the buffers of
  // positions as well; each member of a relay hears its steps over a channel from the relay.
  function shareLinks() {
    const toMembers = helpers.map(() => []);
    const fromRelay = [];
    for (const [relay, members] of relays) {
      for (const member of members) {
        const channel = new MessageChannel();
        toMembers[relay].push({share: member, port: channel.port1});
        fromRelay[member] = channel.port2;
      }
    }
    helpers.forEach((port, h) => {
      const run = linkTablesOf(tables, linkBounds[h], linkBounds[h + 1]);
      const relayPort = fromRelay[h];
      const message = {
        type: 'links',
        ...run,
        shared,
        members: toMembers[h],
        ...(relayPort ? {relayPort} : {}),
      };
      const transfer = [run.offsets.buffer, run.other.buffer, run.weight.buffer];
      for (const {port: p} of toMembers[h]) transfer.push(p);
      if (relayPort) transfer.push(relayPort);
      port.postMessage(message, transfer);
    });
  }

  return {
    step,
    // Lets go of the helpers; a step in hand is then never done.
    lose() {
      waiting = null;
      for (const port of helpers) port.close?.();
    },
    // Tells the helpers to end, and lets go of them.
    end() {
      waiting = null;
      for (const port of helpers) {
        port.postMessage({type: 'end'});
        port.close?.();
      }
    },
  };
}
