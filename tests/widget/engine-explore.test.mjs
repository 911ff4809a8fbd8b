// The layout engine shaped by the user: paused and resumed, nodes pinned and let go, forces
// changed while it runs, and a layout that pauses at a given step from its start.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {WARM_ALPHA, createLayoutEngine} from '../../web/widget/src/layout/engine.js';
import {communities, fakeClock} from './fake-clock.mjs';

const net = communities({groups: 6, size: 20, inside: 3, across: 0.1});

function startMessage(extra = {}) {
  const xy = new Float32Array(2 * net.n);
  for (let i = 0; i < net.n; i++) {
    xy[2 * i] = (i % 12) * 10;
    xy[2 * i + 1] = Math.floor(i / 12) * 10;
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

function engine(extra) {
  const clock = fakeClock();
  const sent = [];
  const receive = createLayoutEngine((msg) => sent.push(msg), clock);
  receive(startMessage(extra));
  return {clock, sent, receive, last: () => sent[sent.length - 1]};
}

const at = (msg, i) => [msg.xy[2 * i], msg.xy[2 * i + 1]];

function meanLinkLength(xy) {
  let sum = 0;
  for (let k = 0; k < net.source.length; k++) {
    const s = 2 * net.source[k];
    const t = 2 * net.target[k];
    sum += Math.hypot(xy[t] - xy[s], xy[t + 1] - xy[s + 1]);
  }
  return sum / net.source.length;
}

describe('layout engine shaped by the user', () => {
  test('paused, it takes no step and says so once; a node dragged then moves alone', () => {
    const e = engine();
    e.clock.runAll(20);
    e.receive({type: 'pause'});
    const paused = e.last();
    assert.equal(paused.state, 'paused');
    assert.equal(e.clock.pending(), 0);
    e.receive({type: 'drag', i: 3, x: 400, y: 300});
    e.receive({type: 'pin', i: 3, x: 420, y: 310});
    e.clock.runAll();
    assert.equal(e.last(), paused, 'nothing was sent, nothing moved');

    e.receive({type: 'resume'});
    e.clock.runAll(1);
    const resumed = e.last();
    assert.equal(resumed.state, 'running');
    assert.ok(resumed.alpha > 0.9 * paused.alpha, 'it goes on from where it stood');
    assert.ok(resumed.ticks > paused.ticks);
    e.clock.runAll();
    assert.equal(e.last().state, 'settled');
    assert.deepEqual(at(e.last(), 3), [420, 310], 'the pinned node stays where it was dropped');
  });

  test('resuming a settled layout warms it again', () => {
    const e = engine();
    e.clock.runAll();
    e.receive({type: 'pause'});
    e.receive({type: 'resume'});
    e.clock.runAll(1);
    assert.equal(e.last().state, 'running');
    assert.ok(e.last().alpha > 0.9 * WARM_ALPHA);
  });

  test('a layout asked to pause at a step stops there, on the positions of that step', () => {
    const free = engine();
    free.clock.runAll();
    const step38 = free.sent.find((m) => m.ticks === 38);
    const e = engine({pauseAt: 37});
    e.clock.runAll();
    assert.equal(e.last().state, 'paused');
    assert.equal(e.last().ticks, 37);
    const f = engine({pauseAt: 38});
    f.clock.runAll();
    assert.deepEqual(Array.from(f.last().xy), Array.from(step38.xy));
    // One that rests before is paused where it rests.
    const late = engine({pauseAt: 1000});
    late.clock.runAll();
    assert.equal(late.last().state, 'paused');
    assert.equal(late.last().ticks, 300);
    // At step 0: it says so at once and takes no step.
    const g = engine({pauseAt: 0});
    assert.equal(g.sent.length, 1);
    assert.equal(g.last().state, 'paused');
    assert.equal(g.clock.pending(), 0);
  });

  test('pins given at the start hold from the first step; unpinned, the nodes move again', () => {
    const e = engine({
      pins: [
        [5, -300, 200],
        [net.n + 4, 0, 0], // not a node: ignored
      ],
    });
    e.clock.runAll();
    assert.equal(e.last().state, 'settled');
    assert.deepEqual(at(e.last(), 5), [-300, 200]);
    e.receive({type: 'unpin', i: 5});
    e.clock.runAll();
    assert.equal(e.last().state, 'settled');
    assert.notDeepEqual(at(e.last(), 5), [-300, 200]);

    const all = engine({pins: [[1, 500, 500]]});
    all.receive({type: 'pin', i: 2, x: -500, y: -500});
    all.clock.runAll();
    all.receive({type: 'unpin-all'});
    all.clock.runAll();
    assert.notDeepEqual(at(all.last(), 1), [500, 500]);
    assert.notDeepEqual(at(all.last(), 2), [-500, -500]);
  });

  test('new forces apply at once and warm the layout: longer links come out longer', () => {
    const e = engine();
    e.clock.runAll();
    const before = meanLinkLength(e.last().xy);
    e.receive({type: 'forces', charge: -30, distance: 90, strength: 1});
    e.clock.runAll(1);
    assert.equal(e.last().state, 'running');
    e.clock.runAll();
    const longer = meanLinkLength(e.last().xy);
    assert.ok(longer > 1.5 * before, `${before} then ${longer}`);
    // Paused, new forces wait for the layout to go on.
    e.receive({type: 'pause'});
    const sent = e.sent.length;
    e.receive({type: 'forces', charge: -300, distance: 90, strength: 0.2});
    e.clock.runAll();
    assert.equal(e.sent.length, sent);
    e.receive({type: 'resume'});
    e.clock.runAll();
    assert.ok(meanLinkLength(e.last().xy) > longer, 'more repulsion, weaker links: farther apart');
  });
});
