// The layout engine: velocity Verlet with decay over the link, many-body and centring forces,
// cooled from alpha 1 to 0.001 in 300 ticks; the same integration
// and cooling as d3-force's simulation. It runs in the layout worker, or on the page's thread
// when no worker can be had, and speaks only through messages.
//
// What it hears and says is declared in ../contracts.js (LayoutIn, LayoutOut). A start may carry
// helpers, ports to force helpers (./force-helper.js): each step they then compute the many-body
// and link forces, each on its share of the nodes (the many-body force's shares partly in pieces
// that go to whichever helper is free, ./chunks.js).
//
// clock: {now(), later(f, ms), cancel(timer)}; post(message, transfer).
import {balancedBounds, equalBounds} from './balance.js';
import {forceCentre, gravityOf} from './centre.js';
import {networkParts} from './parts.js';
import {chunkPool} from './chunks.js';
import {forceLink, linkShares, linkTablesOf} from './link.js';
import {THETA, forceManyBody} from './many-body.js';
import {PREDICTED, SORTED, predictedOf, sortedRunOf} from './positions.js';
import {seededRandom} from './random.js';
import {relayPlan} from './relay.js';

export const ALPHA_MIN = 0.001;
export const ALPHA_DECAY = 1 - Math.pow(ALPHA_MIN, 1 / 300);
export const VELOCITY_DECAY = 0.4;
export const DRAG_ALPHA_TARGET = 0.3;
export const WARM_ALPHA = 0.3; // resuming and new forces warm the layout to at least this
// The page hears of the positions at most once a slot of SLOT_MS. A slot holds up to
// TICKS_PER_SLOT ticks while they take no more than TICK_BUDGET_MS in all, so that a layout
// that computes fast settles in about 2.5 s rather than 5, and one that computes slowly still
// shows each tick.
export const SLOT_MS = 16;
export const TICKS_PER_SLOT = 2;
const TICK_BUDGET_MS = 8;
// Pieces of the many-body force a helper holds at once (./chunks.js).
const QUEUED_PIECES = 2;

export function createLayoutEngine(post, clock) {
  let state = null;
  let link = null;
  let manyBody = null;
  let centre = null;
  let charge = 0;
  let helpers = [];
  let buffers = []; // per helper, the buffers of positions it last gave back
  let spares = []; // per helper, the arrays of its last answer, handed back with the next step
  let shared = null; // or, in shared memory, the one pair of buffers of every helper
  let relays = new Map(); // the helpers the engine sends a step to, and each one's members
  let linkBounds = [0]; // the first node of each helper's run of link tables
  let bodyBounds = [0]; // the first place in the tree's order of each helper's many-body range
  let waiting = null; // the step the helpers are computing: {step, answers, slot}
  let alpha = 1;
  let alphaTarget = 0;
  let ticks = 0;
  let timer = null;
  let stopped = false;
  let paused = false;
  let pauseAt = null;

  // The forces of one step; then finish(). With helpers, the many-body and link forces are
  // theirs, and finish() waits for their answers.
  function applyForces(slot) {
    alpha += (alphaTarget - alpha) * ALPHA_DECAY;
    if (!helpers.length) {
      forcesHere();
      finish(slot);
      return;
    }
    waiting = {step: ticks, answers: [], slot, began: clock.now()};
    const {n, x, y} = state;
    const {px, py} = link.predict();
    // The link force needs only the predicted positions, so each helper is sent them first and
    // computes its links while the points are sorted here for the many-body force's tree: once,
    // rather than by every helper, which then makes the tree's cells over the sorted run.
    handOut(
      'predicted',
      PREDICTED * n,
      (buffer) => {
        const to = predictedOf(buffer, n);
        to.px.set(px);
        to.py.set(py);
      },
      (share, predicted) => {
        const message = {
          type: 'predicted',
          step: ticks,
          n,
          predicted,
          distance: link.distance(),
          linkAlpha: link.alpha(alpha),
          share,
        };
        const transfer = predicted ? [predicted.buffer] : [];
        const spare = spares[share];
        if (spare) {
          message.spare = spare;
          for (const a of Object.values(spare)) transfer.push(a.buffer);
          spares[share] = null;
        }
        return {message, transfer};
      },
    );
    const tree = manyBody.tree();
    const side = charge ? tree.sort(x, y, n) : 0;
    // Each helper starts on the head of its range; the tails go, piece by piece, to whichever
    // helper asks first (./chunks.js).
    const pool = charge ? chunkPool(bodyBounds) : null;
    const zeros = () => new Array(helpers.length).fill(0);
    Object.assign(waiting, {pool, pending: zeros(), spent: zeros()});
    handOut(
      'sorted',
      SORTED * n,
      (buffer) => {
        if (!charge) return;
        const to = sortedRunOf(buffer, n);
        to.sx.set(tree.sx.subarray(0, n));
        to.sy.set(tree.sy.subarray(0, n));
        to.order.set(tree.order.subarray(0, n));
        to.codes.set(tree.codes.subarray(0, n));
      },
      (share, sorted) => {
        const [from, to] = pool ? pool.heads[share] : [0, 0];
        const message = {type: 'forces', step: ticks, share, sorted, side, alpha, strength: charge};
        Object.assign(message, {theta: THETA, from, to});
        return {message, transfer: sorted ? [sorted.buffer] : []};
      },
    );
    for (let share = 0; share < helpers.length; share++) {
      waiting.pending[share]++;
      askMore(share);
    }
    state.dvx.fill(0);
    state.dvy.fill(0);
  }

  // Sends every helper its message of `kind` ('predicted' or 'sorted', ./positions.js):
  // messageOf(share, buffer) makes it, {message, transfer}, around the buffer of positions it
  // carries, which fill(buffer) fills. In shared memory that is the one buffer every helper reads,
  // filled once; else the engine fills the buffers of the relays (./relay.js) and each relay,
  // sent its members' messages too, fills theirs from its own, so that the copies are made on
  // several threads at once.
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

  // The buffer of `kind` ('predicted' or 'sorted', ./positions.js) helper `share` is sent: in
  // shared memory the one that every helper reads. Else each helper has buffers of its own that
  // go back and forth, handed over each way (the predicted ones with its answer, the sorted ones
  // once the step is done), so that a step copies the positions once for each helper and
  // allocates none.
  function handOver(share, kind, length) {
    if (shared) return shared[kind];
    let buffer = buffers[share]?.[kind];
    // A buffer still on its way back is replaced, so that a step never waits for one.
    if (!buffer || buffer.length !== length) buffer = new Float64Array(length);
    return buffer;
  }

  // The link and many-body forces of a step computed here, into the step's change of velocity
  // (dvx, dvy), then the centring force. Each node's change is its link correction plus its
  // many-body force, one sum of two terms, so that it is the same whichever comes first, here
  // or from helpers.
  function forcesHere() {
    const {n, dvx, dvy} = state;
    link.correct(alpha, dvx, dvy);
    if (charge && n) {
      manyBody.build();
      manyBody.addTo(dvx, dvy, alpha, 0, n);
    }
    centre(alpha);
  }

  // Keeps helper `share` two pieces of the step ahead, the one it computes and the next, so that
  // it never waits for the engine to answer; once the tails are all given out and it has none
  // left, it is told that the step is done.
  function askMore(share) {
    const {pool, pending, step} = waiting;
    while (pool && pending[share] < QUEUED_PIECES) {
      const piece = pool.take(share);
      if (!piece) break;
      helpers[share].postMessage({type: 'more', step, ...piece});
      pending[share]++;
    }
    if (!pending[share] && !shared) helpers[share].postMessage({type: 'done', step});
  }

  // Each answer is added to the step's change of velocity as it comes, while the other helpers
  // still compute; the velocities change only once all have come, so that a step is never half
  // done.
  function heardHelper(msg) {
    if (msg.type === 'sorted') {
      (buffers[msg.share] ||= {}).sorted = msg.sorted;
      return;
    }
    if (!waiting || msg.step !== waiting.step) return;
    const {dvx, dvy} = state;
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
    const slot = waiting.slot;
    waiting = null;
    centre(alpha);
    finish(slot);
  }

  // Without its helpers, the step in hand is finished here: neither positions nor velocities
  // have changed since it began.
  function loseHelpers() {
    for (const port of helpers) port.close?.();
    helpers = [];
    if (!waiting) return;
    const slot = waiting.slot;
    waiting = null;
    forcesHere();
    finish(slot);
  }

  // Gives each helper the link tables of its run of nodes, runs of about as many links each.
  // Where the page allows shared memory, they are given the buffers of positions as well.
  function shareLinks(sharedMemory) {
    const n = state.n;
    const inShared = (doubles) => new Float64Array(new SharedArrayBuffer(8 * doubles * n));
    shared = sharedMemory ? {predicted: inShared(PREDICTED), sorted: inShared(SORTED)} : null;
    linkBounds = linkShares(link.tables().offsets, helpers.length);
    bodyBounds = equalBounds(n, helpers.length);
    relays = shared ? new Map() : relayPlan(helpers.length);
    // Each member of a relay hears its step over a channel from the relay.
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
      const run = linkTablesOf(link.tables(), linkBounds[h], linkBounds[h + 1]);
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

  function finish(slot) {
    tick();
    slot.ticks++;
    // A layout that rests before the step it was to pause at is paused where it rests.
    if (pauseAt !== null && (ticks >= pauseAt || alpha < ALPHA_MIN)) {
      paused = true;
      pauseAt = null;
    }
    const settled = alpha < ALPHA_MIN;
    if (
      !settled &&
      !stopped &&
      !paused &&
      slot.ticks < TICKS_PER_SLOT &&
      clock.now() - slot.began < TICK_BUDGET_MS
    ) {
      applyForces(slot);
      return;
    }
    postPositions(settled);
    if (!settled && !stopped && !paused) {
      timer = clock.later(run, Math.max(0, SLOT_MS - (clock.now() - slot.began)));
    }
  }

  // The forces' change of velocity is added, the velocities decay, and the nodes move by them.
  function tick() {
    const {n, x, y, vx, vy, dvx, dvy, fixed, fx, fy} = state;
    const keep = 1 - VELOCITY_DECAY;
    for (let i = 0; i < n; i++) {
      if (fixed[i]) {
        x[i] = fx[i];
        y[i] = fy[i];
        vx[i] = vy[i] = 0;
      } else {
        x[i] += vx[i] = (vx[i] + dvx[i]) * keep;
        y[i] += vy[i] = (vy[i] + dvy[i]) * keep;
        if (!(x[i] === x[i] && y[i] === y[i])) x[i] = y[i] = vx[i] = vy[i] = 0;
      }
    }
    ticks++;
  }

  function postPositions(settled) {
    const {n, x, y} = state;
    const xy = new Float32Array(2 * n);
    for (let i = 0; i < n; i++) {
      xy[2 * i] = x[i];
      xy[2 * i + 1] = y[i];
    }
    const said = paused ? 'paused' : settled ? 'settled' : 'running';
    const message = {type: 'positions', xy, state: said, ticks, alpha};
    post(message, [xy.buffer]);
  }

  function run() {
    timer = null;
    if (stopped) return;
    applyForces({began: clock.now(), ticks: 0});
  }

  function wake() {
    if (timer === null && !waiting && !stopped && !paused) timer = clock.later(run, 0);
  }

  function warm(to) {
    if (alpha < to) alpha = to;
    wake();
  }

  function hold(i, x, y) {
    state.fixed[i] = 1;
    state.fx[i] = x;
    state.fy[i] = y;
    // Paused, the node is where it is put, with no step to take it there.
    if (paused) {
      state.x[i] = x;
      state.y[i] = y;
    }
  }

  function pause() {
    if (paused || stopped) return;
    paused = true;
    // A step the helpers are computing ends first, and says so when it does.
    if (waiting) return;
    if (timer !== null) clock.cancel(timer);
    timer = null;
    postPositions(alpha < ALPHA_MIN);
  }

  function setForces(msg) {
    charge = msg.charge;
    manyBody.strength(charge);
    link.distance(msg.distance).strength(msg.strength ?? 1);
  }

  function start(msg) {
    const n = msg.n;
    state = {
      n,
      x: new Float64Array(n),
      y: new Float64Array(n),
      vx: new Float64Array(n),
      vy: new Float64Array(n),
      dvx: new Float64Array(n), // a step's change of velocity, from the forces
      dvy: new Float64Array(n),
      fixed: new Uint8Array(n),
      fx: new Float64Array(n),
      fy: new Float64Array(n),
    };
    for (let i = 0; i < n; i++) {
      state.x[i] = msg.xy[2 * i];
      state.y[i] = msg.xy[2 * i + 1];
    }
    alpha = msg.alpha ?? 1;
    ticks = msg.ticks ?? 0;
    const random = seededRandom(msg.seed ?? 1);
    link = forceLink(msg.source, msg.target).initialize(state, random);
    manyBody = forceManyBody().initialize(state, random);
    setForces(msg);
    centre = forceCentre()
      .initialize(state)
      .parts(networkParts(n, msg.source, msg.target), () => gravityOf(charge, link.distance()));
    for (const [i, x, y] of msg.pins || []) {
      if (i >= 0 && i < n) {
        hold(i, x, y);
        state.x[i] = x;
        state.y[i] = y;
      }
    }
    helpers = msg.helpers || [];
    for (const port of helpers) port.onmessage = (e) => heardHelper(e.data);
    if (helpers.length) shareLinks(msg.sharedMemory && typeof SharedArrayBuffer === 'function');
    pauseAt = msg.pauseAt ?? null;
    if (pauseAt !== null && pauseAt <= ticks) {
      paused = true;
      pauseAt = null;
    }
    if (n && alpha >= ALPHA_MIN && !paused) wake();
    else postPositions(alpha < ALPHA_MIN || !n);
  }

  /** @param {import('../contracts.js').LayoutIn} msg */
  return function receive(msg) {
    const valid = state && 'i' in msg && msg.i >= 0 && msg.i < state.n;
    if (msg.type === 'start') {
      start(msg);
    } else if (msg.type === 'drag' && valid) {
      hold(msg.i, msg.x, msg.y);
      alphaTarget = DRAG_ALPHA_TARGET;
      if (alpha < alphaTarget) alpha = Math.max(alpha, ALPHA_MIN);
      wake();
    } else if (msg.type === 'release' && valid) {
      state.fixed[msg.i] = 0;
      alphaTarget = 0;
      wake();
    } else if (msg.type === 'pin' && valid) {
      hold(msg.i, msg.x, msg.y);
      alphaTarget = 0;
      wake();
    } else if (msg.type === 'unpin' && valid) {
      state.fixed[msg.i] = 0;
      warm(WARM_ALPHA);
    } else if (msg.type === 'unpin-all' && state) {
      state.fixed.fill(0);
      warm(WARM_ALPHA);
    } else if (msg.type === 'pause' && state) {
      pause();
    } else if (msg.type === 'resume' && state) {
      paused = false;
      pauseAt = null;
      warm(WARM_ALPHA);
    } else if (msg.type === 'forces' && state) {
      setForces(msg);
      warm(WARM_ALPHA);
    } else if (msg.type === 'stop') {
      stopped = true;
      if (timer !== null) clock.cancel(timer);
      timer = null;
      waiting = null;
      for (const port of helpers) {
        port.postMessage({type: 'end'});
        port.close?.();
      }
    } else if (msg.type === 'helpers-lost') {
      loseHelpers();
    }
  };
}

// The clock of a browser or of Node.
export const realClock = {
  now: () => performance.now(),
  later: (f, ms) => setTimeout(f, ms),
  cancel: (t) => clearTimeout(t),
};
