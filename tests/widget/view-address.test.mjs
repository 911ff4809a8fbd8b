// The view in the page address: what a view is written as, that reading it back gives the same
// view, that a view too large keeps what fits, and that bad or hostile addresses give the view
// the page opens with and a reason, never an exception.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {forceRanges} from '../../web/widget/src/view/forces.js';
import {
  MAX_ADDRESS,
  MAX_PINS,
  ZOOM_EXTENT,
  decodeView,
  defaultView,
  encodeView,
} from '../../web/widget/src/view/view-address.js';

const forces = {repulsion: 30, length: 50, strength: 1};
const context = {
  n: 5000,
  groups: [1, 2, 'a b&c=d', undefined, 5],
  maxDegree: 12,
  forces,
  ranges: forceRanges(forces),
};

function view(changes) {
  return {...defaultView(forces), ...changes};
}

describe('view address', () => {
  test('the view a page opens with is the empty address, and an empty address reads as it', () => {
    assert.deepEqual(encodeView(defaultView(forces), context), {
      text: '',
      pinsKept: 0,
      groupsLeft: false,
    });
    for (const empty of ['', '#', null, undefined]) {
      assert.deepEqual(decodeView(empty, context), {
        view: defaultView(forces),
        problem: null,
        pinsDropped: 0,
      });
    }
  });

  test('an ordinary view reads as a few words and comes back the same', () => {
    const shaped = view({
      centre: [120.5, -33.25],
      zoom: 2.5,
      selected: 16,
      hidden: [2, 3],
      degree: 2,
      forces: {repulsion: 60, length: 80, strength: 0.5},
      pausedAt: 140,
      pins: [
        [16, 120.54, -33.2],
        [0, -10, 4],
      ],
      sized: true,
      pictureLegend: false,
      palette: 'distinct',
      pngScale: 4,
    });
    const {text} = encodeView(shaped, context);
    assert.equal(
      text,
      'at=120.5,-33.25&zoom=2.5&node=17&only=1,2,5&degree=2' +
        '&repulsion=60&length=80&strength=0.5&paused=140&sized=1&legend=0&palette=distinct&png=4' +
        '&pin=17@120.5,-33.2;1@-10,4',
    );
    const back = decodeView('#' + text, context);
    assert.equal(back.problem, null);
    assert.deepEqual(back.view, {
      ...shaped,
      pins: [
        [16, 120.5, -33.2],
        [0, -10, 4],
      ],
    });
  });

  test('the centre is kept closely enough for the zoom; hiding most groups names those shown', () => {
    const near = encodeView(view({centre: [1.23456789, 2], zoom: 40}), context).text;
    assert.equal(near, 'at=1.235,2&zoom=40');
    const only = encodeView(view({hidden: [0, 1, 2, 3]}), context).text;
    assert.equal(only, 'only=5');
    assert.deepEqual(decodeView(only, context).view.hidden, [0, 1, 2, 3]);
    assert.deepEqual(decodeView('only=', context).view.hidden, [0, 1, 2, 3, 4]);
    // Group names are escaped; the legend's "(none)" names nodes without a group.
    const escaped = encodeView(view({hidden: [2]}), {...context, groups: [...context.groups, 6]});
    assert.equal(escaped.text, 'hide=a%20b%26c%3Dd');
    assert.deepEqual(decodeView('hide=a%20b%26c%3Dd,(none)', context).view.hidden, [2, 3]);
  });

  test('thousands of pins keep the first that fit, and say how many', () => {
    const pins = [];
    for (let i = 0; i < 3000; i++) pins.push([i, i * 1.5, 7 - i]);
    const made = encodeView(view({zoom: 1, centre: [0, 0], pins}), context);
    assert.ok(made.text.length <= MAX_ADDRESS, `${made.text.length} characters`);
    assert.ok(made.pinsKept > 100 && made.pinsKept < 3000, `${made.pinsKept} pins kept`);
    const back = decodeView(made.text, context);
    assert.equal(back.problem, null);
    assert.deepEqual(back.view.pins, pins.slice(0, made.pinsKept));
  });

  test('an address that pins more nodes than the layout should carry keeps the first', () => {
    const many = {...context, n: 20000};
    const pins = Array.from({length: 20000}, (_, i) => i + 1 + '@0,0').join(';');
    const read = decodeView('pin=' + pins, many);
    assert.equal(read.problem, null);
    assert.equal(read.pinsDropped, 20000 - MAX_PINS);
    assert.deepEqual(
      read.view.pins,
      Array.from({length: MAX_PINS}, (_, i) => [i, 0, 0]),
    );
  });

  test('bad or hostile addresses give the view the page opens with and say why', () => {
    const refused = {
      'not a setting': 'hello',
      'unknown key': 'zoom=1&at=0,0&colour=red',
      __proto__: '__proto__=1',
      twice: 'node=1&node=2',
      'node out of range': 'node=5001',
      'node zero': 'node=0',
      'negative node': 'node=-1',
      'node not a number': 'node=1e3',
      'zoom out of range': 'zoom=1000&at=0,0',
      'zoom without at': 'zoom=2',
      infinite: 'at=Infinity,0&zoom=1',
      NaN: 'at=NaN,0&zoom=1',
      hex: 'degree=0x10',
      'blank number': 'degree= 1',
      'degree above the largest': 'degree=13',
      'broken escape': 'hide=%E0%A4%A',
      'unknown group': 'hide=1,7',
      'hide and only': 'hide=1&only=2',
      'repulsion out of range': 'repulsion=99999',
      'pin without place': 'pin=3',
      'pin twice': 'pin=3@1,1;3@2,2',
      'pin far away': 'pin=3@1e308,0',
      'PNG scale not offered': 'png=3',
      'unknown palette': 'palette=constructor',
      'sized neither on nor off': 'sized=yes',
      script: 'node=<script>alert(1)</script>',
      javascript: 'at=javascript:alert(1)&zoom=1',
      'too long': 'pin=' + '1@1,1;'.repeat(200000),
      'huge digits': 'degree=' + '9'.repeat(400),
    };
    for (const [what, address] of Object.entries(refused)) {
      const read = decodeView(address, context);
      assert.deepEqual(read.view, defaultView(forces), what);
      assert.equal(typeof read.problem, 'string', what);
      assert.ok(read.problem.length < 200, `${what}: ${read.problem}`);
    }
    // Whatever it is given, it answers.
    for (const odd of [{}, [], 42, Symbol.iterator.description, '&&&', '=', '%', '#%zz']) {
      assert.doesNotThrow(() => decodeView(odd, context));
    }
    assert.doesNotThrow(() => decodeView({toString: () => 'node=1'}, context));
  });

  test('whatever view the page reaches is written as one it reads back, held in range', () => {
    const [least, most] = ZOOM_EXTENT;
    const cases = [
      // [what, view, the view read back]
      [
        'pins at 1e9 fitted below the least zoom',
        {centre: [1e9, -1e9], zoom: 1e-6},
        {centre: [1e9, -1e9], zoom: 0.0039063},
      ],
      [
        'a zoom JavaScript writes with an exponent',
        {centre: [0, 0], zoom: 1e-7},
        {centre: [0, 0], zoom: 0.0039063},
      ],
      [
        'a centre JavaScript writes with an exponent',
        {centre: [1e21, -5e22], zoom: 1},
        {centre: [1e9, -1e9], zoom: 1},
      ],
      [
        'the least zoom itself',
        {centre: [-0.4, 0.4], zoom: least},
        {centre: [0, 0], zoom: 0.0039063},
      ],
      [
        'the most zoom and more',
        {centre: [1.00004, 2], zoom: most * 10},
        {centre: [1, 2], zoom: most},
      ],
      ['a centre that is no number', {centre: [NaN, 0], zoom: 2}, {}],
      [
        'pins past the edge and no number',
        {
          pins: [
            [1, 2e9, -1e30],
            [2, NaN, 0],
            [3, 5, Infinity],
            [4, 1e-9, -1e-9],
          ],
        },
        {
          pins: [
            [1, 1e9, -1e9],
            [4, 0, 0],
          ],
        },
      ],
      [
        'forces past their ranges',
        {forces: {repulsion: 1e6, length: -5, strength: 3.001}},
        {
          forces: {
            repulsion: context.ranges.repulsion.max,
            length: context.ranges.length.min,
            strength: 3,
          },
        },
      ],
      ['a step past the largest', {pausedAt: 1e12}, {pausedAt: 1e9}],
    ];
    for (const [what, changes, expected] of cases) {
      const {text} = encodeView(view(changes), context);
      const back = decodeView(text, context);
      assert.equal(back.problem, null, `${what}: ${text}`);
      assert.deepEqual(back.view, view(expected), `${what}: ${text}`);
    }
  });

  test('any view in the whole range comes back within its step, and its text exactly', () => {
    let seed = 7;
    const random = () => ((seed = (seed * 16807) % 2147483647) - 1) / 2147483646;
    // Magnitudes spread evenly by their exponent, from far below the steps to far past the range.
    const anyNumber = () => (random() < 0.5 ? -1 : 1) * Math.pow(10, 30 * random() - 8);
    for (let run = 0; run < 2000; run++) {
      const zoom = Math.pow(10, 12 * random() - 6);
      const shaped = view({
        centre: [anyNumber(), anyNumber()],
        zoom,
        pins: [[Math.floor(random() * context.n), anyNumber(), anyNumber()]],
      });
      const {text} = encodeView(shaped, context);
      const back = decodeView(text, context);
      assert.equal(back.problem, null, text);
      assert.equal(encodeView(back.view, context).text, text);
      const kept = Math.min(Math.max(zoom, ZOOM_EXTENT[0]), ZOOM_EXTENT[1]);
      assert.ok(Math.abs(back.view.zoom - kept) <= kept * 1e-4, text);
      const clamped = (v) => Math.min(1e9, Math.max(-1e9, v));
      for (const axis of [0, 1]) {
        const offBy = Math.abs(back.view.centre[axis] - clamped(shaped.centre[axis]));
        assert.ok(offBy * back.view.zoom <= 0.05 + 1e-9, `${text}: ${offBy}`);
        assert.ok(
          Math.abs(back.view.pins[0][axis + 1] - clamped(shaped.pins[0][axis + 1])) <= 0.05 + 1e-9,
          text,
        );
      }
    }
  });
});
