// Thin links as lines between shared vertices, one vertex a node: the positions go up once a
// frame as they are, the links are an index list, and each group of one colour and width is one
// draw with its colour as a uniform. One vertex more than there are nodes lies far outside the
// view: the links of hidden nodes are pointed at it.
import {LINE_FS, LINE_VS} from '../gl-shaders.js';
import {Program} from './program.js';

export class LinkLines extends Program {
  constructor(gl) {
    super(gl, {
      vertex: LINE_VS,
      fragment: LINE_FS,
      buffers: {points: {attributes: [{location: 0, size: 2}]}, ends: {element: true}},
    });
    this.data = null;
  }

  // The links of net in `order`.
  prepare(net, order) {
    const gl = this.gl;
    this.free(this.data);
    this.n = net.n;
    const points = new Float32Array(2 * (net.n + 1));
    points.fill(1e30, 2 * net.n);
    const ends = new Uint32Array(2 * net.m);
    for (let k = 0; k < net.m; k++) {
      ends[2 * k] = net.source[order[k]];
      ends[2 * k + 1] = net.target[order[k]];
    }
    this.ends = ends;
    this.data = this.vertexData({points, ends}, {points: gl.DYNAMIC_DRAW, ends: gl.DYNAMIC_DRAW});
  }

  // One byte per node, 1 for a node not drawn; or null.
  setHidden(mask) {
    const ends = mask ? this.ends.slice() : this.ends;
    if (mask) {
      for (let e = 0; e < ends.length; e += 2) {
        if (mask[ends[e]] || mask[ends[e + 1]]) ends[e] = ends[e + 1] = this.n;
      }
    }
    this.update(this.data, 'ends', ends);
  }

  // Starts drawing frame f at the positions f.xy; then group() draws runs of links.
  begin(f, alpha, shared) {
    const gl = this.gl;
    gl.bindBuffer(gl.ARRAY_BUFFER, this.data.buffers.points);
    gl.bufferSubData(gl.ARRAY_BUFFER, 0, f.xy, 0, 2 * this.n);
    this.uniforms = this.use(f, alpha, shared);
    gl.bindVertexArray(this.data.vao);
  }

  // Draws links start to start + count - 1 in the colour (r, g, b premultiplied by a).
  group(start, count, r, g, b, a) {
    const gl = this.gl;
    gl.uniform4f(this.uniforms.uColour, r, g, b, a);
    gl.drawElements(gl.LINES, 2 * count, gl.UNSIGNED_INT, 8 * start);
  }

  end() {
    this.gl.bindVertexArray(null);
  }
}
