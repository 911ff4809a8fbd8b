// Property fuzz of the view address codec: whatever text an address holds, the reader answers
// without throwing, with a view in range, and what the writer makes of that view reads back to
// the text it was written as, exactly.
import assert from 'node:assert/strict';

import {forceRanges} from '../../web/widget/src/view/forces.js';
import {
  MAX_PINS,
  ZOOM_EXTENT,
  decodeView,
  encodeView,
} from '../../web/widget/src/view/view-address.js';
import {pick, runProperty, whole} from './property-run.mjs';

const forces = {repulsion: 30, length: 50, strength: 1};
const context = {
  n: 50,
  groups: [1, 2, 'a b&c=d', undefined, 'é%', '(none)'],
  maxDegree: 12,
  forces,
  ranges: forceRanges(forces),
};

// Pieces an address is made of, right and wrong, and bytes of any kind.
const keys = [
  'at',
  'zoom',
  'node',
  'hide',
  'only',
  'degree',
  'repulsion',
  'length',
  'strength',
  'paused',
  'pin',
  '__proto__',
  'constructor',
  'x',
  '',
];
const numbers = [
  '0',
  '-0',
  '1',
  '50',
  '51',
  '-1',
  '1.5',
  '0.0039063',
  '0.00390625',
  '64',
  '65',
  '1e3',
  '1000000000',
  '-1000000000',
  '1000000000.1',
  '12345678901234567',
  'NaN',
  'Infinity',
  '0x10',
  ' 1',
  '.5',
  '5.',
  '--1',
  '3.0000000000000001',
];
const marks = [
  '&',
  '=',
  ',',
  ';',
  '@',
  '%',
  '%2',
  '%zz',
  '%E2%82%AC',
  '#',
  '+',
  ' ',
  '\u0000',
  '\uD800',
  '\u00e9',
  'a b',
  '(none)',
];

// A value for a key: a number, two, a list of groups or of pins.
function randomValue(random) {
  const number = () => pick(random, numbers);
  switch (whole(random, 4)) {
    case 0:
      return number();
    case 1:
      return number() + ',' + number();
    case 2:
      return Array.from({length: whole(random, 4)}, () =>
        encodeURIComponent(String(pick(random, context.groups))),
      ).join(',');
    default:
      return Array.from(
        {length: 1 + whole(random, 4)},
        () => 1 + whole(random, 60) + '@' + number() + ',' + number(),
      ).join(';');
  }
}

function randomText(random) {
  if (random.next() < 0.6) {
    // Settings of the view, most of them well formed.
    const parts = [];
    for (let p = whole(random, 6); p > 0; p--) {
      parts.push(pick(random, keys) + '=' + randomValue(random));
    }
    return parts.join('&');
  }
  let text = '';
  const parts = whole(random, 12);
  for (let p = 0; p < parts; p++) {
    const kind = whole(random, 10);
    if (kind < 3) text += pick(random, keys) + '=';
    else if (kind < 6) text += pick(random, numbers);
    else if (kind < 8) text += pick(random, marks);
    else text += String.fromCharCode(whole(random, 0x3000));
  }
  return text;
}

let accepted = 0;

function check(text) {
  const read = decodeView(text, context);
  if (read.problem === null && text) accepted++;
  assert.ok(read.problem === null || typeof read.problem === 'string');
  const v = read.view;
  if (v.zoom !== null) assert.ok(v.zoom >= ZOOM_EXTENT[0] && v.zoom <= ZOOM_EXTENT[1]);
  assert.ok(v.pins.length <= MAX_PINS);
  for (const [i] of v.pins) assert.ok(Number.isInteger(i) && i >= 0 && i < context.n);
  const written = encodeView(v, context).text;
  const again = decodeView(written, context);
  assert.equal(again.problem, null, `the writer's own text ${JSON.stringify(written)} is refused`);
  assert.equal(encodeView(again.view, context).text, written, 'the text does not read back');
}

runProperty('view address', randomText, check);
console.log(`view address: ${accepted} of them were views the reader took`);
