// The layout engine driven by a fake clock: what it sends for a start, a drag, a release and a
// stop, and that the same network and seed give the same layout, with or without helpers; and
// how the helpers' shares of the many-body force are set.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {balancedBounds, equalBounds} from '../../web/widget/src/layout/balance.js';
import {chunkPool} from '../../web/widget/src/layout/chunks.js';
import {SLOT_MS, TICKS_PER_SLOT, createLayoutEngine} from '../../web/widget/src/layout/engine.js';
import {createForceHelper} from '../../web/widget/src/layout/force-helper.js';
import {helperCount} from '../../web/widget/src/layout/start-layout.js';
import {communities, fakeClock} from './fake-clock.mjs';

function startMessage(net, extra = {}) {
  const xy = new Float32Array(2 * net.n);
  for (let i = 0; i < net.n; i++) {
    // Every node of a community starts on the same spot: only the seeded jiggle parts them.
    xy[2 * i] = (net.group[i] % 5) * 10;
    xy[2 * i + 1] = Math.floor(net.group[i] / 5) * 10;
  }
  return {
    type: 'start',
    n: net.n,
    xy,
    source: net.source,
    target: net.target,
    charge: -30,
    distance: 30,
    ...extra,
  };
}

function engine() {
  const clock = fakeClock();
  const sent = [];
  const receive = createLayoutEngine((msg) => sent.push(msg), clock);
  return {clock, sent, receive, last: () => sent[sent.length - 1]};
}

const net = communities({groups: 6, size: 20, inside: 3, across: 0.1});

describe('layout engine', () => {
  test('runs 300 steps, a message a slot, then settles and sets no more timers', () => {
    const e = engine();
    e.receive(startMessage(net));
    e.clock.runAll();
    // The fake clock stands still while the engine computes: every slot holds its most ticks.
    assert.equal(e.sent.length, 300 / TICKS_PER_SLOT);
    assert.deepEqual(
      e.sent.slice(0, 3).map((m) => m.ticks),
      [1, 2, 3].map((s) => s * TICKS_PER_SLOT),
    );
    assert.ok(e.sent.slice(0, -1).every((m) => m.state === 'running'));
    assert.equal(e.last().state, 'settled');
    assert.equal(e.last().ticks, 300);
    assert.equal(e.last().xy.length, 2 * net.n);
    assert.ok(e.last().xy.every(Number.isFinite));
    assert.equal(e.clock.pending(), 0);
  });

  test('slots are a slot apart on the clock; slow ticks get a slot each', () => {
    const e = engine();
    e.receive(startMessage(net));
    e.clock.runAll(3);
    assert.equal(e.clock.time, 2 * SLOT_MS);
    // A clock that moves 10 ms whenever it is read makes each tick use up a slot's budget.
    const slow = engine();
    const now = slow.clock.now;
    slow.clock.now = () => (slow.clock.time += 10) && now();
    slow.receive(startMessage(net));
    slow.clock.runAll(3);
    assert.deepEqual(
      slow.sent.map((m) => m.ticks),
      [1, 2, 3],
    );
  });

  test('the same seed gives the same positions; another seed other ones', () => {
    const run = (seed) => {
      const e = engine();
      e.receive(startMessage(net, {seed}));
      e.clock.runAll();
      return Array.from(e.last().xy);
    };
    assert.deepEqual(run(5), run(5));
    assert.notDeepEqual(run(5), run(6));
  });

  test('a dragged node stays where it is held; released, the layout settles again', () => {
    const e = engine();
    e.receive(startMessage(net));
    e.clock.runAll();
    e.receive({type: 'drag', i: 3, x: 500, y: -200});
    e.clock.runAll(20);
    const held = e.last();
    assert.equal(held.state, 'running');
    assert.deepEqual([held.xy[6], held.xy[7]], [500, -200]);
    // Held, it stays warm: the layout does not settle while the node is dragged.
    e.clock.runAll(600);
    assert.equal(e.last().state, 'running');
    e.receive({type: 'release', i: 3});
    e.clock.runAll();
    assert.equal(e.last().state, 'settled');
    assert.notDeepEqual([e.last().xy[6], e.last().xy[7]], [500, -200]);
  });

  test('a drag or release of a node the network does not hold is ignored', () => {
    const e = engine();
    e.receive(startMessage(net));
    e.clock.runAll();
    const sent = e.sent.length;
    e.receive({type: 'drag', i: net.n, x: 0, y: 0});
    e.receive({type: 'release', i: -1});
    e.clock.runAll();
    assert.equal(e.sent.length, sent);
  });

  test('stop ends the layout at once, even mid-drag', () => {
    const e = engine();
    e.receive(startMessage(net));
    e.clock.runAll(10);
    e.receive({type: 'drag', i: 0, x: 1, y: 1});
    e.receive({type: 'stop'});
    const sent = e.sent.length;
    e.clock.runAll();
    assert.equal(e.sent.length, sent);
    assert.equal(e.clock.pending(), 0);
  });

  test('lone nodes and small parts rest near the network, the network keeps its size, whatever the forces', () => {
    // A ring of 40 nodes, a pair and three lone nodes.
    const n = 45;
    const source = [];
    const target = [];
    for (let i = 0; i < 40; i++) (source.push(i), target.push((i + 1) % 40));
    source.push(40);
    target.push(41);
    for (const [charge, distance] of [
      [-30, 30],
      [-200, 150],
    ]) {
      const e = engine();
      const xy = new Float32Array(2 * n).map((_, j) => ((j * 7919) % 101) - 50);
      e.receive({type: 'start', n, xy, source, target, charge, distance});
      e.clock.runAll();
      const p = e.last().xy;
      const r = (i) => Math.hypot(p[2 * i], p[2 * i + 1]);
      const ring = Array.from({length: 40}, (_, i) => r(i));
      const outer = Math.max(...ring);
      // The ring keeps the size its links and the repulsion give it; pushed out by the ring
      // alone, the others would rest about as far out as the ring, or farther.
      assert.ok(outer > (40 * distance) / (2 * Math.PI), `the ring's radius ${outer}`);
      for (let i = 40; i < n; i++) {
        assert.ok(r(i) < 0.75 * outer, `node ${i} at ${r(i)}, the ring out to ${outer}`);
      }
    }
  });

  test('an empty network settles at once', () => {
    const e = engine();
    e.receive(
      startMessage({n: 0, group: [], source: new Int32Array(0), target: new Int32Array(0)}),
    );
    assert.equal(e.sent.length, 1);
    assert.equal(e.sent[0].state, 'settled');
    assert.equal(e.clock.pending(), 0);
  });

  test('a layout taken over from elsewhere goes on from its alpha and step count', () => {
    const e = engine();
    e.receive(startMessage(net));
    e.clock.runAll(100);
    const handed = e.last();
    const f = engine();
    f.receive({
      ...startMessage(net),
      xy: handed.xy.slice(),
      alpha: handed.alpha,
      ticks: handed.ticks,
    });
    f.clock.runAll();
    assert.equal(handed.ticks, 100 * TICKS_PER_SLOT);
    assert.equal(f.sent.length, (300 - handed.ticks) / TICKS_PER_SLOT);
    assert.equal(f.last().ticks, 300);
    assert.equal(f.last().state, 'settled');
  });
});

describe('layout engine with force helpers', () => {
  // Helpers in this process, each behind a real message channel.
  function withHelpers(count) {
    const channels = Array.from({length: count}, () => new MessageChannel());
    const helpers = channels.map(({port2}) => {
      const receive = createForceHelper((msg, transfer) => port2.postMessage(msg, transfer));
      port2.onmessage = (e) => receive(e.data);
      return receive;
    });
    return {
      ports: channels.map((c) => c.port1),
      // As a worker ends: its ports to other helpers close too.
      close: () => {
        helpers.forEach((receive) => receive({type: 'end'}));
        channels.forEach((c) => c.port2.close());
      },
    };
  }

  // Runs timers and lets messages through until the layout settles.
  async function settle(e) {
    while (e.last()?.state !== 'settled') {
      e.clock.runAll(1);
      await new Promise((resolve) => setImmediate(resolve));
    }
  }

  const big = communities({groups: 10, size: 40, inside: 4, across: 0.3});
  // A hub of 60 links, a self-link and a link given twice, so that the helpers' runs of links
  // are uneven and the link tables meet each case.
  const uneven = {
    ...big,
    source: Int32Array.from([...big.source, ...Array.from({length: 60}, () => 0), 5, 7, 7]),
    target: Int32Array.from([
      ...big.target,
      ...Array.from({length: 60}, (_, k) => 7 * k + 3),
      5,
      9,
      9,
    ]),
  };
  // Nodes start apart, so that no jiggle, which helpers draw from random numbers of their own,
  // is needed.
  const apart = startMessage(uneven);
  apart.xy = apart.xy.map((v, k) => v + (k >> 1) * (k % 2 ? 0.37 : 0.61));

  const alone = engine();
  alone.receive(apart);
  alone.clock.runAll();

  for (const [count, sharedMemory] of [
    [1, false],
    [2, false],
    [3, false],
    [7, false],
    [3, true],
  ]) {
    const memory = sharedMemory ? 'shared memory' : 'positions sent';
    test(`give the same layout as the engine alone: ${count} helpers, ${memory}`, async () => {
      const helped = engine();
      const h = withHelpers(count);
      helped.receive({...apart, helpers: h.ports, sharedMemory});
      await settle(helped);
      helped.receive({type: 'stop'});
      h.close();
      assert.equal(helped.sent.length, 300 / TICKS_PER_SLOT);
      assert.deepEqual(Array.from(helped.last().xy), Array.from(alone.last().xy));
    });
  }

  // A pin from the start, new forces after 20 messages, a pause after 40 (held for a while) and
  // the resume: run alike by an engine alone and one with helpers, which the helpers must follow.
  async function shaped(e, countSteps) {
    e.receive({...apart, pins: [[3, 100, -50]]});
    const script = new Map([
      [20, {type: 'forces', charge: -60, distance: 40, strength: 0.5}],
      [40, {type: 'pause'}],
    ]);
    let pausedSteps = null;
    while (e.last()?.state !== 'settled') {
      const said = script.get(e.sent.length);
      script.delete(e.sent.length);
      if (said) e.receive(said);
      if (e.last()?.state === 'paused' && pausedSteps === null) {
        pausedSteps = countSteps();
        for (let k = 0; k < 5; k++) {
          e.clock.runAll(1);
          await new Promise((resolve) => setImmediate(resolve));
        }
        assert.equal(countSteps(), pausedSteps, 'no steps while paused');
        e.receive({type: 'resume'});
      }
      e.clock.runAll(1);
      await new Promise((resolve) => setImmediate(resolve));
    }
    assert.notEqual(pausedSteps, null);
  }

  test('pins, new forces and a pause reach the helpers as they reach the engine alone', async () => {
    const one = engine();
    await shaped(one, () => one.sent.length);
    const helped = engine();
    const h = withHelpers(3);
    let steps = 0;
    const ports = h.ports.map((port) => ({
      postMessage: (msg, transfer) => {
        if (msg.type === 'forces') steps++;
        port.postMessage(msg, transfer);
      },
      set onmessage(f) {
        port.onmessage = f;
      },
      close: () => port.close(),
    }));
    const receive = helped.receive;
    helped.receive = (msg) => receive(msg.type === 'start' ? {...msg, helpers: ports} : msg);
    await shaped(helped, () => steps);
    helped.receive({type: 'stop'});
    h.close();
    const xy = helped.last().xy;
    assert.deepEqual([xy[6], xy[7]], [100, -50]);
    assert.deepEqual(Array.from(xy), Array.from(one.last().xy));
  });

  test('once lost, the engine finishes the step in hand and goes on alone', async () => {
    const e = engine();
    const h = withHelpers(2);
    e.receive({...startMessage(big), helpers: h.ports});
    e.clock.runAll(1); // a step is now with the helpers
    h.close();
    e.receive({type: 'helpers-lost'});
    assert.equal(e.sent.length, 1);
    e.clock.runAll();
    assert.equal(e.last().state, 'settled');
    assert.equal(e.last().ticks, 300);
  });
});

describe('helpers for the layout', () => {
  test('one for each 8000 nodes, at least two, leaving a core for the page and one for drawing, twelve at most', () => {
    const cases = [
      // [nodes, cores, helpers]
      [4999, 16, 0],
      [5000, 16, 2],
      [10000, 16, 2],
      [100000, 16, 12],
      [100000, 14, 12],
      [100000, 13, 11],
      [100000, 8, 6],
      [100000, 4, 2],
      [100000, 3, 0],
      [100000, undefined, 0],
      [1000000, 64, 12],
    ];
    for (const [n, cores, helpers] of cases) {
      assert.equal(helperCount(n, cores), helpers, `${n} nodes, ${cores} cores`);
    }
  });
});

describe('shares of the many-body force', () => {
  test('move towards ranges that end together', () => {
    const cases = [
      // [what, spent, fixed]: ranges of 1000 places each
      ['equal helpers keep equal ranges', [10, 10, 10], [5, 5, 5]],
      ['a dense range shrinks', [10, 30, 10], [5, 5, 5]],
      ['a helper that starts late takes less', [10, 10, 10], [1, 4, 9]],
    ];
    for (const [what, spent, fixed] of cases) {
      let bounds = equalBounds(3000, 3);
      // Costs spread evenly over each first range, and the same fixed part every step.
      const density = spent.map((t) => t / 1000);
      const costOf = (from, to) => {
        let c = 0;
        for (let p = from; p < to; p++) c += density[Math.min(2, Math.floor(p / 1000))];
        return c;
      };
      for (let step = 0; step < 12; step++) {
        const now = [0, 1, 2].map((h) => costOf(bounds[h], bounds[h + 1]));
        bounds = balancedBounds(bounds, now, fixed);
        assert.equal(bounds[0], 0, what);
        assert.equal(bounds[3], 3000, what);
        for (let h = 0; h < 3; h++) assert.ok(bounds[h] <= bounds[h + 1], what);
      }
      const finish = [0, 1, 2].map((h) => fixed[h] + costOf(bounds[h], bounds[h + 1]));
      const spread = Math.max(...finish) - Math.min(...finish);
      assert.ok(spread < 0.5, `${what}: ends ${finish.map((t) => t.toFixed(2))}`);
    }
  });

  test('a helper busy past the end of the others takes none; nothing spent keeps the bounds', () => {
    let bounds = equalBounds(3000, 3);
    for (let step = 0; step < 12; step++) bounds = balancedBounds(bounds, [10, 10, 10], [0, 0, 40]);
    assert.equal(bounds[2], 3000);
    assert.deepEqual(balancedBounds([0, 5, 10], [0, 0], [3, 1]), [0, 5, 10]);
  });

  test('in pieces: a helper takes its own tail first, then the far end of the fullest one', () => {
    // Shares of 10000, 10000, none and 30000 places: tails of 3000 (two pieces), 3000, 0 and
    // 9000 (four pieces).
    const pool = chunkPool([0, 10000, 20000, 20000, 50000]);
    assert.deepEqual(pool.heads, [
      [0, 7000],
      [10000, 17000],
      [20000, 20000],
      [20000, 41000],
    ]);
    const taken = [pool.take(0), pool.take(0), pool.take(0), pool.take(2)];
    assert.deepEqual(taken, [
      {from: 7000, to: 8500, owner: 0},
      {from: 8500, to: 10000, owner: 0},
      {from: 47750, to: 50000, owner: 3},
      {from: 45500, to: 47750, owner: 3},
    ]);
    // Every place is given out once, heads and pieces together, whoever asks.
    const places = new Uint8Array(50000);
    const mark = (from, to) => {
      for (let p = from; p < to; p++) places[p]++;
    };
    for (const [from, to] of pool.heads) mark(from, to);
    for (const piece of taken) mark(piece.from, piece.to);
    for (let h = 3, piece; (piece = pool.take(h)); h = (h + 1) % 4) mark(piece.from, piece.to);
    assert.ok(places.every((times) => times === 1));
  });
});
