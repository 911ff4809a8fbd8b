// The links drawn one by one, each vertex carrying its link's ends, width and colour and its
// corner: as quads (wide links), as lines (thin links, where there are too many colours and
// widths to draw them from shared node vertices, ./link-lines.js), and their arrow heads. Each
// program holds the links it was given, in the order given.
import {ARROW_VS, LINK_FS, LINK_VS, LOCATION} from '../gl-shaders.js';
import {Program} from './program.js';

// The corners of the shapes a link is drawn as, (along, side) each: a line, the two triangles
// of a quad, an arrow head.
const SHAPES = {
  line: [0, 0, 1, 0],
  quad: [0, -1, 1, -1, 0, 1, 0, 1, 1, -1, 1, 1],
  arrow: [0, 0, 1, -1, 1, 1],
};

const LINK_BUFFERS = {
  link: {
    attributes: [
      {location: LOCATION.ends, size: 2},
      {location: LOCATION.width, size: 1},
      {location: LOCATION.corner, size: 2},
    ],
  },
  colour: {attributes: [{location: LOCATION.colour, size: 4, type: 'byte', normalized: true}]},
};

// The vertices of the links in `order` as `shape`. (Instanced drawing would need a vertex a
// corner only, but a software renderer pays for each instance many times what it pays for a
// vertex.)
function linkVertices(net, order, corners) {
  const per = corners.length / 2;
  const count = order.length;
  const link = new Float32Array(5 * per * count);
  const colour = new Uint32Array(per * count);
  const rgba = new Uint32Array(net.linkRGBA.buffer, net.linkRGBA.byteOffset, net.m);
  const {source, target, width} = net;
  for (let j = 0, v = 0; j < count; j++) {
    const k = order[j];
    for (let c = 0; c < per; c++, v++) {
      link[5 * v] = source[k];
      link[5 * v + 1] = target[k];
      link[5 * v + 2] = width[k];
      link[5 * v + 3] = corners[2 * c];
      link[5 * v + 4] = corners[2 * c + 1];
      colour[v] = rgba[k];
    }
  }
  return {link, colour: new Uint8Array(colour.buffer)};
}

class LinkShapes extends Program {
  constructor(gl, shape, vertex, mode, edge) {
    super(gl, {vertex, fragment: LINK_FS, buffers: LINK_BUFFERS});
    this.corners = SHAPES[shape];
    this.per = this.corners.length / 2;
    this.mode = mode;
    this.edge = edge;
    this.data = null;
    this.count = 0;
  }

  // Holds the links in `order` (link numbers of net) from now on.
  setLinks(net, order, usage = this.gl.STATIC_DRAW) {
    this.free(this.data);
    this.data = null;
    this.count = order.length;
    if (!order.length) return;
    this.data = this.vertexData(linkVertices(net, order, this.corners), {
      link: usage,
      colour: usage,
    });
  }

  // Starts drawing frame f; then range() draws links of the ones held.
  begin(f, alpha, shared) {
    const u = this.use(f, alpha, shared);
    if (u.uEdge) this.gl.uniform1f(u.uEdge, this.edge);
  }

  // Draws the held links start to start + count - 1.
  range(start, count) {
    if (!this.data) return;
    this.drawArrays(this.data, this.mode, this.per * start, this.per * count);
  }
}

export class LinkQuads extends LinkShapes {
  constructor(gl) {
    super(gl, 'quad', LINK_VS, gl.TRIANGLES, 1);
  }
}

export class LinkSingleLines extends LinkShapes {
  constructor(gl) {
    super(gl, 'line', LINK_VS, gl.LINES, 0);
  }
}

export class Arrows extends LinkShapes {
  constructor(gl) {
    super(gl, 'arrow', ARROW_VS, gl.TRIANGLES, 0);
  }
}

// The lit node's links, drawn at full strength over the faded rest, with their arrow heads.
export class LitLinks {
  constructor(gl) {
    this.gl = gl;
    this.quads = new LinkQuads(gl);
    this.arrows = new Arrows(gl);
  }

  set(net, links, arrows) {
    const gl = this.gl;
    this.quads.setLinks(net, links, gl.DYNAMIC_DRAW);
    this.arrows.setLinks(net, arrows ? links : [], gl.DYNAMIC_DRAW);
  }

  draw(f, shared, arrows) {
    if (!this.quads.count) return;
    this.quads.begin(f, 1, shared);
    this.quads.range(0, this.quads.count);
    if (arrows && this.arrows.count) {
      this.arrows.begin(f, 1, shared);
      this.arrows.range(0, this.arrows.count);
    }
  }

  dispose() {
    this.quads.dispose();
    this.arrows.dispose();
  }
}
