// The shape of the node and link textures: about square, a power of two wide, within the limit;
// and the most nodes the WebGL renderer draws.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {MOST_GL_NODES, NodeTextures} from '../../web/widget/src/render/node-textures.js';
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

test('past 2^24 nodes the WebGL renderer refuses them and says why', () => {
  // A context that would hold the texture: the count alone is refused, before any texture.
  const gl = {getParameter: () => 16384};
  assert.throws(() => new NodeTextures(gl, MOST_GL_NODES + 1), /16777217 nodes are more than/);
});
