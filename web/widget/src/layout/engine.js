// The layout engine: velocity Verlet with decay over the link, many-body and centring forces,
// cooled from alpha 1 to 0.001 in 300 ticks; the same integration
// and cooling as d3-force's simulation. It runs in the layout worker, or on the page's thread
// when no worker can be had, and speaks only through messages.
//
// What it hears and says is declared in ../contracts.js (LayoutIn, LayoutOut). A start may carry
// helpers, ports to force helpers: each step they then compute the many-body and link forces,
// each on its share of the nodes (./helper-pool.js), and the engine integrates their sum.
//
// clock: {now(), later(f, ms), cancel(timer)}; post(message, transfer).
import {forceCentre, gravityOf} from './centre.js';
import {createHelperPool} from './helper-pool.js';
import {forceLink} from './link.js';
import {forceManyBody} from './many-body.js';
import {networkParts} from './parts.js';
import {seededRandom} from './random.js';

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

export function createLayoutEngine(post, clock) {
  let state = null;
  let link = null;
  let manyBody = null;
  let centre = null;
  let charge = 0;
  let helpers = null; // the helper pool, or null where the engine computes alone
  let waiting = null; // the slot of the step the helpers are computing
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
    if (!helpers) {
      forcesHere();
      finish(slot);
      return;
    }
    waiting = slot;
    const {n, x, y, dvx, dvy} = state;
    const predicted = () => {
      const {px, py} = link.predict();
      return {px, py, distance: link.distance(), linkAlpha: link.alpha(alpha)};
    };
    // Sorted once here, while the helpers compute their links.
    const sorted = () => {
      const tree = charge ? manyBody.tree() : null;
      return {tree, side: tree ? tree.sort(x, y, n) : 0, alpha, strength: charge};
    };
    helpers.step(ticks, predicted, sorted, dvx, dvy, () => {
      waiting = null;
      centre(alpha);
      finish(slot);
    });
    // The answers come as messages, after this.
    dvx.fill(0);
    dvy.fill(0);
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

  // Without its helpers, the step in hand is finished here: neither positions nor velocities
  // have changed since it began.
  function loseHelpers() {
    if (helpers) helpers.lose();
    helpers = null;
    if (!waiting) return;
    const slot = waiting;
    waiting = null;
    forcesHere();
    finish(slot);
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
    const ports = msg.helpers || [];
    const sharedMemory = Boolean(msg.sharedMemory) && typeof SharedArrayBuffer === 'function';
    helpers = ports.length ? createHelperPool(ports, link.tables(), n, sharedMemory, clock) : null;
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
      if (helpers) helpers.end();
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
