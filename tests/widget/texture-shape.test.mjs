// The shape of the node and link textures: about square, a power of two wide, within the limit.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {textureShape} from '../../web/widget/src/render/texture-shape.js';

test('textures hold every item within the largest texture, or say they cannot', () => {
  for (const [count, max, width, rows] of [
    [0, 8192, 1, 1],
    [3, 8192, 2, 2],
    [1024, 8192, 32, 32],
    [1000000, 8192, 1024, 977],
    [10000000, 8192, 4096, 2442],
    [10000000, 4096, 4096, 2442],
    [3000000, 2048, 2048, 1465],
    [4096, 64, 64, 64],
  ]) {
    assert.deepEqual(textureShape(count, max), {width, rows}, `${count} in ${max}`);
  }
  assert.throws(() => textureShape(4097, 64), /4097 items do not fit in a texture of at most 64/);
});
