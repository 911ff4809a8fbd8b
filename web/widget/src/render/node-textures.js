// The textures every WebGL program reads nodes from: the positions (two floats a node) and the
// hidden nodes (a byte a node), both `width` texels a row (sized from the context's largest
// texture, ./texture-shape.js), node i at texel (i % width, i / width); and the nodes' sizes (a
// float a node, laid out the same), where nodes are sized by their links. The positions are bound
// to texture unit 0, the hidden nodes to unit 2, the sizes to unit 3.
import {textureShape} from './texture-shape.js';

function nearestTexture(gl) {
  const t = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, t);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  return t;
}

// The shaders find a node by its number as a float, which tells whole numbers apart up to 2^24:
// past that many nodes, two nodes would be drawn at one place.
export const MOST_GL_NODES = 2 ** 24;

export class NodeTextures {
  // Throws where the network has more nodes than the shaders can tell apart, or than the largest
  // texture holds.
  constructor(gl, n) {
    if (n > MOST_GL_NODES) {
      throw new Error(`${n} nodes are more than WebGL draws here (${MOST_GL_NODES} at most)`);
    }
    this.gl = gl;
    this.n = n;
    const {width, rows} = textureShape(n, gl.getParameter(gl.MAX_TEXTURE_SIZE));
    // Rows of the byte texture are `width` bytes, which need not be a multiple of four.
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    this.width = width;
    this.rows = rows;
    this.positions = nearestTexture(gl);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RG32F, this.width, this.rows, 0, gl.RG, gl.FLOAT, null);
    this.hidden = nearestTexture(gl);
    this.setHidden(null);
    this.sizes = nearestTexture(gl);
    this.setSizes(null);
    this.bind();
  }

  // A float per node, how much larger than usual it is drawn; or null for the usual size.
  setSizes(factors) {
    const gl = this.gl;
    const floats = new Float32Array(this.width * this.rows).fill(1);
    if (factors) floats.set(factors.subarray(0, this.n));
    gl.activeTexture(gl.TEXTURE3);
    gl.bindTexture(gl.TEXTURE_2D, this.sizes);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.R32F, this.width, this.rows, 0, gl.RED, gl.FLOAT, floats);
    gl.activeTexture(gl.TEXTURE0);
  }

  // One byte per node, 1 for a node not drawn; or null for none.
  setHidden(mask) {
    const gl = this.gl;
    const bytes = new Uint8Array(this.width * this.rows);
    if (mask) for (let i = 0; i < this.n; i++) bytes[i] = mask[i] ? 255 : 0;
    gl.activeTexture(gl.TEXTURE2);
    gl.bindTexture(gl.TEXTURE_2D, this.hidden);
    gl.texImage2D(
      gl.TEXTURE_2D,
      0,
      gl.R8,
      this.width,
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
    const full = Math.floor(this.n / this.width);
    const rest = this.n % this.width;
    if (full) gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, this.width, full, gl.RG, gl.FLOAT, xy);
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
        full * this.width * 2,
      );
    }
  }

  dispose() {
    this.gl.deleteTexture(this.positions);
    this.gl.deleteTexture(this.hidden);
    this.gl.deleteTexture(this.sizes);
  }
}
