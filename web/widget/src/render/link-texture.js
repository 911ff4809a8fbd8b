// Every link in one texture, in the order of their buckets (./link-buckets.js): four unsigned
// integers a link (source, target, the bits of its float width, its colour's bytes), link k at
// texel (k % width, k / width). The programs that draw every link as a shape of its own read it
// by vertex number, so that a link costs 16 bytes whatever shapes it is drawn as. Bound to
// texture unit 3.
import {linkWidthBits} from './link-width-bits.js';
import {textureShape} from './texture-shape.js';

export const LINK_UNIT = 3;

export class LinkTexture {
  constructor(gl, net, order) {
    this.gl = gl;
    const {width, rows} = textureShape(net.m, gl.getParameter(gl.MAX_TEXTURE_SIZE));
    this.width = width;
    const texels = new Uint32Array(4 * width * rows);
    const widthBits = new Uint32Array(net.width.buffer, net.width.byteOffset, net.m);
    const rgba = new Uint32Array(net.linkRGBA.buffer, net.linkRGBA.byteOffset, net.m);
    for (let j = 0; j < net.m; j++) {
      const k = order[j];
      texels[4 * j] = net.source[k];
      texels[4 * j + 1] = net.target[k];
      texels[4 * j + 2] = linkWidthBits(net, k, widthBits[k]);
      texels[4 * j + 3] = rgba[k];
    }
    this.texture = gl.createTexture();
    gl.activeTexture(gl.TEXTURE0 + LINK_UNIT);
    gl.bindTexture(gl.TEXTURE_2D, this.texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texImage2D(
      gl.TEXTURE_2D,
      0,
      gl.RGBA32UI,
      width,
      rows,
      0,
      gl.RGBA_INTEGER,
      gl.UNSIGNED_INT,
      texels,
    );
    gl.activeTexture(gl.TEXTURE0);
  }

  dispose() {
    this.gl.deleteTexture(this.texture);
  }
}
