// The nodes, one program for each way of drawing them: as points, one vertex a node, or as quads
// of six vertices, once a frame is zoomed in so far that nodes would be larger than the largest
// point the browser draws. Both draw the emphasis the renderer keeps (0 plain, 1 neighbour of the
// lit node, 2 the lit node), uploaded when it changed since the program last drew.
import {NODE_FS, NODE_LOCATION, NODE_VS} from '../gl-shaders.js';
import {Program} from './program.js';

const INDEX = {location: NODE_LOCATION.index, size: 1};
const CORNER = {location: NODE_LOCATION.corner, size: 2};
const COLOUR = {location: NODE_LOCATION.colour, size: 4, type: 'byte', normalized: true};
const EMPHASIS = {location: NODE_LOCATION.emphasis, size: 1};
// The corners of a node's quad, two triangles.
const NODE_QUAD = [-1, -1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1];

class NodeProgram extends Program {
  // points: whether each node is one vertex drawn as a point (else six, a quad).
  constructor(gl, buffers, points) {
    super(gl, {vertex: NODE_VS, fragment: NODE_FS, buffers});
    this.points = points;
    this.data = null;
    this.vertices = 0; // set by each kind's prepare
    this.emphasisDrawn = -1; // the version of the emphasis the buffer holds
  }

  // The emphasis of each node (one value a node) as the vertices take it.
  perVertex(values) {
    return values;
  }

  // Draws the n nodes of frame f; emphasis: {values, version}.
  draw(f, shared, emphasis) {
    const gl = this.gl;
    if (this.emphasisDrawn !== emphasis.version) {
      this.update(this.data, 'emphasis', this.perVertex(emphasis.values));
      this.emphasisDrawn = emphasis.version;
    }
    const u = this.use(f, f.opacity, shared);
    gl.uniform1f(u.uHovering, f.hover >= 0 ? 1 : 0);
    gl.uniform1f(u.uPoints, this.points ? 1 : 0);
    this.drawArrays(this.data, this.points ? gl.POINTS : gl.TRIANGLES, 0, this.vertices);
  }
}

export class NodePoints extends NodeProgram {
  constructor(gl) {
    super(
      gl,
      {
        index: {attributes: [INDEX]},
        colour: {attributes: [COLOUR]},
        emphasis: {attributes: [EMPHASIS]},
      },
      true,
    );
  }

  prepare(net) {
    const gl = this.gl;
    this.free(this.data);
    this.vertices = net.n;
    this.data = this.vertexData(
      {
        index: Float32Array.from({length: net.n}, (_, i) => i),
        colour: net.nodeRGBA,
        emphasis: new Float32Array(net.n),
      },
      {emphasis: gl.DYNAMIC_DRAW},
    );
    this.emphasisDrawn = -1;
  }
}

export class NodeQuads extends NodeProgram {
  constructor(gl) {
    super(
      gl,
      {
        corners: {attributes: [INDEX, CORNER]},
        colour: {attributes: [COLOUR]},
        emphasis: {attributes: [EMPHASIS]},
      },
      false,
    );
  }

  prepare(net) {
    const gl = this.gl;
    this.free(this.data);
    const n = net.n;
    const corners = new Float32Array(18 * n);
    const colours = new Uint32Array(6 * n);
    const rgba = new Uint32Array(net.nodeRGBA.buffer, net.nodeRGBA.byteOffset, n);
    for (let i = 0, at = 0; i < n; i++) {
      for (let v = 0; v < 6; v++, at++) {
        corners[3 * at] = i;
        corners[3 * at + 1] = NODE_QUAD[2 * v];
        corners[3 * at + 2] = NODE_QUAD[2 * v + 1];
        colours[at] = rgba[i];
      }
    }
    this.vertices = 6 * n;
    this.data = this.vertexData(
      {corners, colour: new Uint8Array(colours.buffer), emphasis: new Float32Array(6 * n)},
      {emphasis: gl.DYNAMIC_DRAW},
    );
    this.emphasisDrawn = -1;
  }

  perVertex(values) {
    const out = new Float32Array(6 * values.length);
    for (let i = 0; i < values.length; i++) out.fill(values[i], 6 * i, 6 * i + 6);
    return out;
  }
}
