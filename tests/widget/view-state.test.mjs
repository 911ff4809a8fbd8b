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
