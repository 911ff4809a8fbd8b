// The view's state: changes through its methods, each real change told once to each subscriber.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {ViewState} from '../../web/widget/src/view/view-state.js';

test('a change is told to every subscriber, a change to the same value to none', () => {
  const state = new ViewState();
  const heard = [];
  const stop = state.subscribe((name, value) => heard.push([name, value]));
  state.subscribe((name) => heard.push(['second', name]));
  const mask = new Uint8Array([0, 1]);
  assert.equal(state.autoFit, true, 'a view follows the layout until told otherwise');
  state.setAutoFit(false);
  state.setAutoFit(false);
  state.setHovered(3);
  state.setHovered(3);
  state.setSelected(1);
  state.setHidden(mask);
  state.setHidden(mask);
  state.setTransform({x: 10, y: 20, k: 2});
  state.setTransform({x: 10, y: 20, k: 2});
  stop();
  state.setHovered(-1);
  assert.deepEqual(heard, [
    ['autoFit', false],
    ['second', 'autoFit'],
    ['hovered', 3],
    ['second', 'hovered'],
    ['selected', 1],
    ['second', 'selected'],
    ['hidden', mask],
    ['second', 'hidden'],
    ['transform', {x: 10, y: 20, k: 2}],
    ['second', 'transform'],
    ['second', 'hovered'],
  ]);
  assert.deepEqual(
    [state.hovered, state.selected, state.hidden, state.transform],
    [-1, 1, mask, {x: 10, y: 20, k: 2}],
  );
  assert.deepEqual(state.toWorld(14, 30), [2, 5]);
});

test('what the user made of the layout is told as it changes, pins in the order pinned', () => {
  const state = new ViewState();
  const heard = [];
  state.subscribe((name, value) => heard.push([name, value]));
  const forces = {repulsion: 30, length: 50, strength: 1};
  state.setForces(forces);
  state.setForces({...forces});
  state.setDegree(2);
  state.setPaused(true);
  state.pin(4, 1, 2);
  state.pin(4, 1, 2);
  state.pin(7, 3, 4);
  state.pin(4, 5, 6);
  state.unpin(9);
  state.unpin(7);
  assert.deepEqual([...state.pins], [[4, [5, 6]]]);
  state.unpin(-1);
  state.unpin(-1);
  assert.deepEqual(heard, [
    ['forces', forces],
    ['degree', 2],
    ['paused', true],
    ['pinned', {i: 4, x: 1, y: 2}],
    ['pinned', {i: 7, x: 3, y: 4}],
    ['pinned', {i: 4, x: 5, y: 6}],
    ['unpinned', 7],
    ['unpinned', -1],
  ]);
});
