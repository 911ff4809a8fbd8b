// The textures every WebGL program reads nodes from: the positions (two floats a node) and the
// hidden nodes (a byte a node), both laid out TEX_WIDTH texels a row, node i at texel
// (i % TEX_WIDTH, i / TEX_WIDTH); and the nodes' sizes (a float a node), where nodes are sized
// by their links. The positions are bound to texture unit 0, the hidden nodes to unit 2, the
// sizes to unit 3.
import {TEX_WIDTH} from './gl-shaders.js';

function nearestTexture(gl) {
  const t = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, t);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  return t;
}

export class NodeTextures {
  constructor(gl, n) {
    this.gl = gl;
    this.n = n;
    this.rows = Math.max(1, Math.ceil(n / TEX_WIDTH));
    this.positions = nearestTexture(gl);
    gl.texImage2D(
      gl.TEXTURE_2D,
      0,
      gl.RG32F,
      TEX_WIDTH,
      this.rows,
      0,
      gl.RG,
      gl.FLOAT,
      new Float32Array(TEX_WIDTH * this.rows * 2),
    );
    this.hidden = nearestTexture(gl);
    this.setHidden(null);
    this.sizes = nearestTexture(gl);
    this.setSizes(null);
    this.bind();
  }

  // A float per node, how much larger than usual it is drawn; or null for the usual size.
  setSizes(factors) {
    const gl = this.gl;
    const floats = new Float32Array(TEX_WIDTH * this.rows).fill(1);
    if (factors) floats.set(factors.subarray(0, this.n));
    gl.activeTexture(gl.TEXTURE3);
    gl.bindTexture(gl.TEXTURE_2D, this.sizes);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.R32F, TEX_WIDTH, this.rows, 0, gl.RED, gl.FLOAT, floats);
    gl.activeTexture(gl.TEXTURE0);
  }

  // One byte per node, 1 for a node not drawn; or null for none.
  setHidden(mask) {
    const gl = this.gl;
    const bytes = new Uint8Array(TEX_WIDTH * this.rows);
    if (mask) for (let i = 0; i < this.n; i++) bytes[i] = mask[i] ? 255 : 0;
    gl.activeTexture(gl.TEXTURE2);
    gl.bindTexture(gl.TEXTURE_2D, this.hidden);
    gl.texImage2D(
      gl.TEXTURE_2D,
      0,
      gl.R8,
      TEX_WIDTH,
      this.rows,
      0,
      gl.RED,
      gl.UNSIGNED_BYTE,
      bytes,
    );
    gl.activeTexture(gl.TEXTURE0);
  }

  bind() {
    const gl = this.gl;
    gl.activeTexture(gl.TEXTURE2);
    gl.bindTexture(gl.TEXTURE_2D, this.hidden);
    gl.activeTexture(gl.TEXTURE3);
    gl.bindTexture(gl.TEXTURE_2D, this.sizes);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, this.positions);
  }

  // Uploads the positions xy (two floats a node).
  upload(xy) {
    const gl = this.gl;
    this.bind();
    const full = Math.floor(this.n / TEX_WIDTH);
    const rest = this.n % TEX_WIDTH;
    if (full) gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, TEX_WIDTH, full, gl.RG, gl.FLOAT, xy);
    if (rest) {
      gl.texSubImage2D(
        gl.TEXTURE_2D,
        0,
        0,
        full,
        rest,
        1,
        gl.RG,
        gl.FLOAT,
        xy,
        full * TEX_WIDTH * 2,
      );
    }
  }

  dispose() {
    this.gl.deleteTexture(this.positions);
    this.gl.deleteTexture(this.hidden);
    this.gl.deleteTexture(this.sizes);
  }
}
