// The links drawn one by one: as quads (wide links), as lines (thin links, where there are too
// many colours and widths to draw them from shared node vertices, ./link-lines.js), and their
// arrow heads. Every link of the network is read from the link texture (../link-texture.js) by
// vertex number; the lit node's few links are vertex data of their own, each vertex carrying its
// link's ends, width, colour and corner.
import {
  ARROW_TEXTURE_VS,
  ARROW_VS,
  LINK_FS,
  LINK_TEXTURE_VS,
  LINK_VS,
  LOCATION,
} from '../gl-shaders.js';
import {LINK_UNIT} from '../link-texture.js';
import {linkWidth} from '../link-width-bits.js';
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
  const {source, target} = net;
  for (let j = 0, v = 0; j < count; j++) {
    const k = order[j];
    const width = linkWidth(net, k);
    for (let c = 0; c < per; c++, v++) {
      link[5 * v] = source[k];
      link[5 * v + 1] = target[k];
      link[5 * v + 2] = width;
      link[5 * v + 3] = corners[2 * c];
      link[5 * v + 4] = corners[2 * c + 1];
      colour[v] = rgba[k];
    }
  }
  return {link, colour: new Uint8Array(colour.buffer)};
}

// Links held as vertex data of their own.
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

  // Holds every link of net in `order`, the first time it is asked.
  fill(net, order) {
    if (!this.filled) this.setLinks(net, order);
    this.filled = true;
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

// Every link, as `shape`, read from the link texture: the program has no vertex data.
class TextureShapes extends Program {
  constructor(gl, shape, vertex, mode, edge) {
    super(gl, {vertex, fragment: LINK_FS, buffers: {}});
    this.corners = new Float32Array(12);
    this.corners.set(SHAPES[shape]);
    this.per = SHAPES[shape].length / 2;
    this.mode = mode;
    this.edge = edge;
    this.data = this.vertexData({});
    this.links = null;
  }

  // Reads every link from the link texture that texture() gives, made the first time it is asked.
  fill(net, order, texture) {
    if (!this.links) this.links = texture();
  }

  // Starts drawing frame f; then range() draws links.
  begin(f, alpha, shared) {
    const gl = this.gl;
    const u = this.use(f, alpha, shared);
    if (u.uEdge) gl.uniform1f(u.uEdge, this.edge);
    gl.uniform1i(u.uLinks, LINK_UNIT);
    gl.uniform1i(u.uLinkWidth, this.links.width);
    gl.uniform1i(u.uPer, this.per);
    gl.uniform2fv(u['uCorners[0]'], this.corners);
  }

  // Draws the links start to start + count - 1 of the link texture.
  range(start, count) {
    this.drawArrays(this.data, this.mode, this.per * start, this.per * count);
  }
}

// Up to this many links, every link is vertex data of its own in each shape it is drawn as,
// which the software renderer draws fastest; past it, they are read from the link texture, which
// holds ten million links in 160 MB where their quads alone would take 1.4 GB.
export const VERTEX_LINKS_MAX = 1000000;

const KINDS = {
  quads: ['quad', [LINK_VS, LINK_TEXTURE_VS], 'TRIANGLES', 1],
  singles: ['line', [LINK_VS, LINK_TEXTURE_VS], 'LINES', 0],
  arrows: ['arrow', [ARROW_VS, ARROW_TEXTURE_VS], 'TRIANGLES', 0],
};

// The program that draws every one of m links as `kind` (quads, singles: one-pixel lines, or
// arrows): fill(net, order, texture) before the first begin(f, alpha, shared) and range().
export function everyLink(gl, kind, m) {
  const [shape, [vertex, textured], mode, edge] = KINDS[kind];
  return m <= VERTEX_LINKS_MAX
    ? new LinkShapes(gl, shape, vertex, gl[mode], edge)
    : new TextureShapes(gl, shape, textured, gl[mode], edge);
}

// The lit node's links, drawn at full strength over the faded rest, with their arrow heads.
export class LitLinks {
  constructor(gl) {
    this.gl = gl;
    this.quads = new LinkShapes(gl, 'quad', LINK_VS, gl.TRIANGLES, 1);
    this.arrows = new LinkShapes(gl, 'arrow', ARROW_VS, gl.TRIANGLES, 0);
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
