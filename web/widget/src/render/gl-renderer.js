// Drawing with WebGL 2. Positions reach the GPU once per frame twice over: as a vertex buffer,
// for the thin links, drawn as lines between shared node vertices with one draw per colour and
// width; and as a float texture, for what needs both ends of one link or a quad of its own
// (wide links, arrow heads, nodes). Everything else sits in buffers made once. The links lie in
// those buffers in the order of their buckets (./link-buckets.js): the sample that moving frames
// of a large network draw, then the rest, which frames at rest add. Hidden nodes (setHidden) are
// marked in a byte texture the shaders skip them by; thin lines, which know only their two
// vertices, have their hidden links pointed at a vertex far outside the view instead.
import {partsDrawn, linkBuckets} from './link-buckets.js';
import {movingLinks} from './budget.js';
import {
  HOVER_GROWTH,
  LINK_ALPHA,
  NODE_RADIUS,
  arrowsShown,
  linkAlpha,
  screenRadius,
} from './sizes.js';
import * as shaders from './gl-shaders.js';

const {TEX_WIDTH, LOCATION, NODE_LOCATION} = shaders;
// The corners of a node's quad, two triangles.
const NODE_QUAD = [-1, -1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1];
const MAX_LINE_BUCKETS = 256; // past this many colours and widths, thin links go one by one
const LINE_LIMIT_PX = 1.5; // links at most this wide, in device pixels, are drawn as lines

function program(gl, vs, fs) {
  const p = gl.createProgram();
  for (const [kind, text] of [
    [gl.VERTEX_SHADER, vs],
    [gl.FRAGMENT_SHADER, fs],
  ]) {
    const s = gl.createShader(kind);
    gl.shaderSource(s, text);
    gl.compileShader(s);
    if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
    gl.attachShader(p, s);
  }
  gl.linkProgram(p);
  if (!gl.getProgramParameter(p, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(p));
  p.uniforms = {};
  const count = gl.getProgramParameter(p, gl.ACTIVE_UNIFORMS);
  for (let i = 0; i < count; i++) {
    const name = gl.getActiveUniform(p, i).name;
    p.uniforms[name] = gl.getUniformLocation(p, name);
  }
  return p;
}

// The corners of the shapes a link is drawn as, (along, side) each: a line, the two triangles
// of a quad, an arrow head.
const SHAPES = {
  line: [0, 0, 1, 0],
  quad: [0, -1, 1, -1, 0, 1, 0, 1, 1, -1, 1, 1],
  arrow: [0, 0, 1, -1, 1, 1],
};

// The vertices of the links in `order` as `shape`: per vertex, the link's ends, its width and
// the corner as floats, its colour as bytes. (Instanced drawing would need a vertex a corner
// only, but a software renderer pays for each instance many times what it pays for a vertex.)
function linkVertices(net, order, shape) {
  const corners = SHAPES[shape];
  const per = corners.length / 2;
  const count = order.length;
  const floats = new Float32Array(5 * per * count);
  const bytes = new Uint32Array(per * count);
  const rgba = new Uint32Array(net.linkRGBA.buffer, net.linkRGBA.byteOffset, net.m);
  const {source, target, width} = net;
  for (let j = 0, v = 0; j < count; j++) {
    const k = order[j];
    for (let c = 0; c < per; c++, v++) {
      floats[5 * v] = source[k];
      floats[5 * v + 1] = target[k];
      floats[5 * v + 2] = width[k];
      floats[5 * v + 3] = corners[2 * c];
      floats[5 * v + 4] = corners[2 * c + 1];
      bytes[v] = rgba[k];
    }
  }
  return {floats, bytes: new Uint8Array(bytes.buffer), per};
}

// The alpha of a group of thin links: a line thinner than a device pixel is fainter. The lines
// of a sample stand for all links, so they carry the ink of the links left out, as far as a line
// of full width would.
function bucketAlpha(b, rgba, f, alpha, ink) {
  return ((alpha * rgba[3]) / 255) * Math.min(1, b.width * f.k * f.dpr * ink);
}

export class GlRenderer {
  // Throws where the canvas has no WebGL 2 or a shader does not build; the message says why.
  constructor(canvas) {
    const gl = canvas.getContext('webgl2', {
      antialias: false,
      premultipliedAlpha: true,
      alpha: true,
    });
    if (!gl) throw new Error('this browser gives no WebGL 2 context');
    this.gl = gl;
    this.kind = 'webgl';
    this.lineProgram = program(gl, shaders.LINE_VS, shaders.LINE_FS);
    this.linkProgram = program(gl, shaders.LINK_VS, shaders.LINK_FS);
    this.arrowProgram = program(gl, shaders.ARROW_VS, shaders.LINK_FS);
    this.nodeProgram = program(gl, shaders.NODE_VS, shaders.NODE_FS);
    this.copyProgram = program(gl, shaders.COPY_VS, shaders.COPY_FS);
    this.texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, this.texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    this.buffers = [];
    this.lit = null;
    this.hiddenTexture = gl.createTexture();
    this.hiding = false;
    this.maxPoint = gl.getParameter(gl.ALIASED_POINT_SIZE_RANGE)[1];
  }

  buffer(target, data, usage) {
    const gl = this.gl;
    const b = gl.createBuffer();
    this.buffers.push(b);
    gl.bindBuffer(target, b);
    gl.bufferData(target, data, usage);
    return b;
  }

  // A vertex array of the links in `order` as `shape` (./gl-shaders.js LOCATION).
  linkArray(order, shape, usage) {
    const gl = this.gl;
    const {floats, bytes, per} = linkVertices(this.net, order, shape);
    const vao = gl.createVertexArray();
    gl.bindVertexArray(vao);
    this.buffer(gl.ARRAY_BUFFER, floats, usage);
    gl.enableVertexAttribArray(LOCATION.ends);
    gl.vertexAttribPointer(LOCATION.ends, 2, gl.FLOAT, false, 20, 0);
    gl.enableVertexAttribArray(LOCATION.width);
    gl.vertexAttribPointer(LOCATION.width, 1, gl.FLOAT, false, 20, 8);
    gl.enableVertexAttribArray(LOCATION.corner);
    gl.vertexAttribPointer(LOCATION.corner, 2, gl.FLOAT, false, 20, 12);
    this.buffer(gl.ARRAY_BUFFER, bytes, usage);
    gl.enableVertexAttribArray(LOCATION.colour);
    gl.vertexAttribPointer(LOCATION.colour, 4, gl.UNSIGNED_BYTE, true, 0, 0);
    gl.bindVertexArray(null);
    return {vao, per};
  }

  // All links as `shape`, made the first time a frame needs them: a large network seen whole
  // draws its links as lines and its arrow heads too small to show, and never needs them.
  linkShape(shape) {
    if (!this.shapes[shape]) {
      this.shapes[shape] = this.linkArray(this.grouped.order, shape, this.gl.STATIC_DRAW);
    }
    return this.shapes[shape];
  }

  // Draws links start to start + count - 1 of a link array.
  drawLinkRange(links, mode, start, count) {
    if (count <= 0) return;
    const gl = this.gl;
    gl.bindVertexArray(links.vao);
    gl.drawArrays(mode, links.per * start, links.per * count);
  }

  prepare(net, style) {
    const gl = this.gl;
    this.net = net;
    this.rows = Math.max(1, Math.ceil(net.n / TEX_WIDTH));
    gl.bindTexture(gl.TEXTURE_2D, this.texture);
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
    this.uploadHidden(new Uint8Array(TEX_WIDTH * this.rows));

    const grouped = (this.grouped = linkBuckets(net, movingLinks(net.n)));
    const {order} = grouped;
    const m = net.m;
    this.sharedLines = grouped.kinds <= MAX_LINE_BUCKETS;
    this.shapes = {};
    if (this.sharedLines) {
      this.lines = gl.createVertexArray();
      gl.bindVertexArray(this.lines);
      // One vertex more than there are nodes: the one hidden links are drawn to, out of view.
      const points = new Float32Array(2 * (net.n + 1));
      points.fill(1e30, 2 * net.n);
      this.points = this.buffer(gl.ARRAY_BUFFER, points, gl.DYNAMIC_DRAW);
      const loc = gl.getAttribLocation(this.lineProgram, 'aPoint');
      gl.enableVertexAttribArray(loc);
      gl.vertexAttribPointer(loc, 2, gl.FLOAT, false, 0, 0);
      const ends = new Uint32Array(2 * m);
      for (let k = 0; k < m; k++) {
        ends[2 * k] = net.source[order[k]];
        ends[2 * k + 1] = net.target[order[k]];
      }
      this.ends = ends;
      this.buffer(gl.ELEMENT_ARRAY_BUFFER, ends, gl.DYNAMIC_DRAW);
    }
    this.arrows = Boolean(style.arrows);

    // Nodes as points, one vertex a node; as quads (./gl-shaders.js NODE_VS) only once a frame
    // is zoomed in so far that they would be larger than the largest point.
    const n = net.n;
    this.emphasis = new Float32Array(n);
    this.nodeQuads = null;
    this.nodePoints = gl.createVertexArray();
    gl.bindVertexArray(this.nodePoints);
    this.buffer(
      gl.ARRAY_BUFFER,
      Float32Array.from({length: n}, (_, i) => i),
      gl.STATIC_DRAW,
    );
    gl.enableVertexAttribArray(NODE_LOCATION.index);
    gl.vertexAttribPointer(NODE_LOCATION.index, 1, gl.FLOAT, false, 0, 0);
    this.buffer(gl.ARRAY_BUFFER, net.nodeRGBA, gl.STATIC_DRAW);
    gl.enableVertexAttribArray(NODE_LOCATION.colour);
    gl.vertexAttribPointer(NODE_LOCATION.colour, 4, gl.UNSIGNED_BYTE, true, 0, 0);
    this.pointEmphasis = this.buffer(gl.ARRAY_BUFFER, this.emphasis, gl.DYNAMIC_DRAW);
    gl.enableVertexAttribArray(NODE_LOCATION.emphasis);
    gl.vertexAttribPointer(NODE_LOCATION.emphasis, 1, gl.FLOAT, false, 0, 0);
    gl.bindVertexArray(null);
  }

  // One byte per node, 1 for a node not drawn (nor any link at it); or null for none.
  setHidden(mask) {
    const gl = this.gl;
    const net = this.net;
    this.hiding = mask !== null;
    this.layerKey = null; // the links layer shows the links that were shown before
    const bytes = new Uint8Array(TEX_WIDTH * this.rows);
    if (mask) for (let i = 0; i < net.n; i++) bytes[i] = mask[i] ? 255 : 0;
    this.uploadHidden(bytes);
    if (this.sharedLines) {
      const ends = mask ? this.ends.slice() : this.ends;
      if (mask) {
        for (let e = 0; e < ends.length; e += 2) {
          if (mask[ends[e]] || mask[ends[e + 1]]) ends[e] = ends[e + 1] = net.n;
        }
      }
      gl.bindVertexArray(this.lines);
      gl.bufferSubData(gl.ELEMENT_ARRAY_BUFFER, 0, ends);
      gl.bindVertexArray(null);
    }
  }

  uploadHidden(bytes) {
    const gl = this.gl;
    gl.bindTexture(gl.TEXTURE_2D, this.hiddenTexture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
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
    gl.bindTexture(gl.TEXTURE_2D, this.texture);
  }

  // The nodes as quads, six vertices a node with its number and corner.
  makeNodeQuads() {
    const gl = this.gl;
    const n = this.net.n;
    const corners = new Float32Array(18 * n);
    const colours = new Uint32Array(6 * n);
    const rgba = new Uint32Array(this.net.nodeRGBA.buffer, this.net.nodeRGBA.byteOffset, n);
    for (let i = 0, at = 0; i < n; i++) {
      for (let v = 0; v < 6; v++, at++) {
        corners[3 * at] = i;
        corners[3 * at + 1] = NODE_QUAD[2 * v];
        corners[3 * at + 2] = NODE_QUAD[2 * v + 1];
        colours[at] = rgba[i];
      }
    }
    const vao = gl.createVertexArray();
    gl.bindVertexArray(vao);
    this.buffer(gl.ARRAY_BUFFER, corners, gl.STATIC_DRAW);
    gl.enableVertexAttribArray(NODE_LOCATION.index);
    gl.vertexAttribPointer(NODE_LOCATION.index, 1, gl.FLOAT, false, 12, 0);
    gl.enableVertexAttribArray(NODE_LOCATION.corner);
    gl.vertexAttribPointer(NODE_LOCATION.corner, 2, gl.FLOAT, false, 12, 4);
    this.buffer(gl.ARRAY_BUFFER, new Uint8Array(colours.buffer), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(NODE_LOCATION.colour);
    gl.vertexAttribPointer(NODE_LOCATION.colour, 4, gl.UNSIGNED_BYTE, true, 0, 0);
    const emphasis = this.buffer(gl.ARRAY_BUFFER, new Float32Array(6 * n), gl.DYNAMIC_DRAW);
    gl.enableVertexAttribArray(NODE_LOCATION.emphasis);
    gl.vertexAttribPointer(NODE_LOCATION.emphasis, 1, gl.FLOAT, false, 0, 0);
    gl.bindVertexArray(null);
    this.nodeQuads = {vao, emphasis, dirty: true};
  }

  // Uploads the nodes' emphasis where it changed: per node for points, per vertex for quads.
  uploadEmphasis(points) {
    const gl = this.gl;
    if (points && this.pointsDirty) {
      gl.bindBuffer(gl.ARRAY_BUFFER, this.pointEmphasis);
      gl.bufferSubData(gl.ARRAY_BUFFER, 0, this.emphasis);
      this.pointsDirty = false;
    }
    if (!points && this.nodeQuads.dirty) {
      const n = this.net.n;
      const perVertex = new Float32Array(6 * n);
      for (let i = 0; i < n; i++) perVertex.fill(this.emphasis[i], 6 * i, 6 * i + 6);
      gl.bindBuffer(gl.ARRAY_BUFFER, this.nodeQuads.emphasis);
      gl.bufferSubData(gl.ARRAY_BUFFER, 0, perVertex);
      this.nodeQuads.dirty = false;
    }
  }

  // Whether nodes drawn at scale k fit in the largest point the browser draws.
  pointsFit(f) {
    const outer = screenRadius(f.k) * HOVER_GROWTH + 1 / f.dpr;
    return 2 * outer * f.dpr <= this.maxPoint;
  }

  // Marks nodes: 0 plain, 1 neighbour of the hovered node, 2 the hovered node.
  setEmphasis(nodes, level) {
    for (const i of nodes) this.emphasis[i] = level;
    this.pointsDirty = true;
    if (this.nodeQuads) this.nodeQuads.dirty = true;
  }

  // The links drawn over the faded rest while a node is hovered.
  setLit(links) {
    const gl = this.gl;
    if (this.lit) {
      gl.deleteVertexArray(this.lit.quads.vao);
      if (this.lit.arrows) gl.deleteVertexArray(this.lit.arrows.vao);
      for (const b of this.buffers.splice(this.lit.firstBuffer)) gl.deleteBuffer(b);
      this.lit = null;
    }
    if (!links.length) return;
    const firstBuffer = this.buffers.length;
    this.lit = {
      quads: this.linkArray(links, 'quad', gl.DYNAMIC_DRAW),
      arrows: this.arrows ? this.linkArray(links, 'arrow', gl.DYNAMIC_DRAW) : null,
      count: links.length,
      firstBuffer,
    };
  }

  use(prog, f, alpha) {
    const gl = this.gl;
    const u = prog.uniforms;
    gl.useProgram(prog);
    if (u.uPos) gl.uniform1i(u.uPos, 0);
    if (u.uView) gl.uniform3f(u.uView, f.k, f.tx, f.ty);
    if (u.uSize) gl.uniform2f(u.uSize, f.width, f.height);
    if (u.uDpr) gl.uniform1f(u.uDpr, f.dpr);
    if (u.uAlpha) gl.uniform1f(u.uAlpha, alpha);
    if (u.uRadius) gl.uniform1f(u.uRadius, NODE_RADIUS);
    if (u.uHidden) gl.uniform1i(u.uHidden, 2);
    if (u.uHiding) gl.uniform1f(u.uHiding, this.hiding ? 1 : 0);
    return u;
  }

  // Draws frame f: {xy, xyVersion, k, tx, ty, width, height, dpr, hover, arrows, opacity, resolution,
  // sample}; with `sample` set, only the sample of the links. Returns what it drew.
  draw(f) {
    const gl = this.gl;
    const net = this.net;
    gl.viewport(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight);
    gl.clearColor(0, 0, 0, 0);
    gl.clear(gl.COLOR_BUFFER_BIT);
    if (!net.n) return {nodes: 0, links: 0, arrows: 0};
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.activeTexture(gl.TEXTURE2);
    gl.bindTexture(gl.TEXTURE_2D, this.hiddenTexture);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, this.texture);
    const full = Math.floor(net.n / TEX_WIDTH);
    const rest = net.n % TEX_WIDTH;
    if (full) gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, TEX_WIDTH, full, gl.RG, gl.FLOAT, f.xy);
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
        f.xy,
        full * TEX_WIDTH * 2,
      );
    }

    const parts = partsDrawn(this.grouped, f);
    const links = parts[parts.length - 1].end - parts[0].start;
    const arrows = this.drawLinks(f, parts);
    const u = this.use(this.nodeProgram, f, f.opacity);
    gl.uniform1f(u.uHovering, f.hover >= 0 ? 1 : 0);
    const points = this.pointsFit(f);
    if (!points && !this.nodeQuads) this.makeNodeQuads();
    this.uploadEmphasis(points);
    gl.uniform1f(u.uPoints, points ? 1 : 0);
    if (points) {
      gl.bindVertexArray(this.nodePoints);
      gl.drawArrays(gl.POINTS, 0, net.n);
    } else {
      gl.bindVertexArray(this.nodeQuads.vao);
      gl.drawArrays(gl.TRIANGLES, 0, 6 * net.n);
    }
    gl.bindVertexArray(null);
    return {nodes: net.n, links, arrows: arrows ? links : 0};
  }

  // The links and arrow heads are drawn into a layer, at the frame's resolution, and laid over
  // the canvas; the hovered node's links are drawn over them. The layer is kept while the
  // positions, the view and what it shows stay the same, so that hovering a network at rest
  // costs one copy of the layer, not a drawing of every link. Returns whether arrow heads were
  // drawn.
  drawLinks(full, parts) {
    const gl = this.gl;
    const res = full.resolution;
    const w = Math.max(1, Math.ceil(gl.drawingBufferWidth * res));
    const h = Math.max(1, Math.ceil(gl.drawingBufferHeight * res));
    const arrows = this.arrows && arrowsShown(full, this.net.m);
    const key = [
      full.xy,
      full.xyVersion,
      full.k,
      full.tx,
      full.ty,
      full.dpr,
      w,
      h,
      arrows,
      parts.length,
    ].join();
    if (!this.layer || this.layerKey !== key || this.layer.width < w || this.layer.height < h) {
      this.layer = this.layerOf(w, h);
      // Device pixels of a smaller layer are larger: lines thinner than one fade accordingly.
      const f = {...full, dpr: full.dpr * res, hover: -1};
      // In each part, the links drawn as lines: the groups up to the first wide one.
      const thin = parts.map((part) => {
        let end = part.start;
        for (const b of part.buckets) {
          if (b.width * full.k * full.dpr > LINE_LIMIT_PX) break;
          end = b.start + b.count;
        }
        return end;
      });
      gl.bindFramebuffer(gl.FRAMEBUFFER, this.layer.frame);
      gl.viewport(0, 0, w, h);
      gl.clear(gl.COLOR_BUFFER_BIT);
      this.drawThin(f, parts, thin);
      this.drawWide(f, parts, thin, arrows);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.viewport(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight);
      this.layerKey = key;
    }
    this.copyLayer(full, w, h, linkAlpha(full) / LINK_ALPHA);
    this.drawLit(full, arrows);
    return arrows;
  }

  // The links of each part up to thin[part], as lines.
  drawThin(f, parts, thin) {
    const gl = this.gl;
    const alpha = linkAlpha(f);
    if (this.sharedLines) {
      gl.bindBuffer(gl.ARRAY_BUFFER, this.points);
      gl.bufferSubData(gl.ARRAY_BUFFER, 0, f.xy);
      const u = this.use(this.lineProgram, f, alpha);
      gl.bindVertexArray(this.lines);
      const all = this.grouped.parts;
      const sampled = parts.length < all.length ? parts[0].end - parts[0].start : 0;
      const ink = sampled ? this.net.m / sampled : 1;
      parts.forEach((part, p) => {
        for (const b of part.buckets) {
          if (b.start >= thin[p]) break;
          const rgba = this.net.linkPalette[b.colour].rgba;
          const a = bucketAlpha(b, rgba, f, alpha, ink);
          gl.uniform4f(u.uColour, (rgba[0] / 255) * a, (rgba[1] / 255) * a, (rgba[2] / 255) * a, a);
          gl.drawElements(gl.LINES, 2 * b.count, gl.UNSIGNED_INT, 8 * b.start);
        }
      });
    } else {
      const u = this.use(this.linkProgram, f, alpha);
      gl.uniform1f(u.uEdge, 0);
      parts.forEach((part, p) => {
        this.drawLinkRange(this.linkShape('line'), gl.LINES, part.start, thin[p] - part.start);
      });
    }
  }

  // The wide links of each part (from thin[part] on, in width order), the arrow heads if asked
  // for and the hovered node's links.
  drawWide(f, parts, thin, arrows) {
    const gl = this.gl;
    const alpha = linkAlpha(f);
    const u = this.use(this.linkProgram, f, alpha);
    gl.uniform1f(u.uEdge, 1);
    parts.forEach((part, p) => {
      if (part.end > thin[p]) {
        this.drawLinkRange(this.linkShape('quad'), gl.TRIANGLES, thin[p], part.end - thin[p]);
      }
    });
    if (arrows) {
      this.use(this.arrowProgram, f, alpha);
      for (const part of parts) {
        const count = part.end - part.start;
        if (count) this.drawLinkRange(this.linkShape('arrow'), gl.TRIANGLES, part.start, count);
      }
    }
    gl.bindVertexArray(null);
  }

  // The hovered node's links, at full strength.
  drawLit(f, arrows) {
    const gl = this.gl;
    if (this.lit && f.hover >= 0) {
      const u = this.use(this.linkProgram, f, 1);
      gl.uniform1f(u.uEdge, 1);
      this.drawLinkRange(this.lit.quads, gl.TRIANGLES, 0, this.lit.count);
      if (arrows) {
        this.use(this.arrowProgram, f, 1);
        this.drawLinkRange(this.lit.arrows, gl.TRIANGLES, 0, this.lit.count);
      }
    }
    gl.bindVertexArray(null);
  }

  // Lays the w by h corner of the layer over the whole canvas, faded by `fade`.
  copyLayer(f, w, h, fade) {
    const gl = this.gl;
    const u = this.use(this.copyProgram, f, 1);
    gl.uniform1f(u.uFade, fade);
    gl.activeTexture(gl.TEXTURE1);
    gl.bindTexture(gl.TEXTURE_2D, this.layer.texture);
    gl.uniform1i(u.uLayer, 1);
    gl.uniform2f(u.uScale, w / this.layer.width, h / this.layer.height);
    gl.bindVertexArray(null);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, this.texture);
  }

  // A colour layer at least w by h, kept while it is large enough.
  layerOf(w, h) {
    const gl = this.gl;
    let l = this.layer;
    if (l && l.width >= w && l.height >= h && l.width <= 2 * w && l.height <= 2 * h) return l;
    if (l) {
      gl.deleteFramebuffer(l.frame);
      gl.deleteTexture(l.texture);
    }
    l = {width: w, height: h, texture: gl.createTexture(), frame: gl.createFramebuffer()};
    gl.bindTexture(gl.TEXTURE_2D, l.texture);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.bindFramebuffer(gl.FRAMEBUFFER, l.frame);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, l.texture, 0);
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.bindTexture(gl.TEXTURE_2D, this.texture);
    return l;
  }

  // The colour of one device pixel of what was just drawn, read before the frame is shown.
  pixel(px, py) {
    const gl = this.gl;
    const out = new Uint8Array(4);
    gl.readPixels(px, gl.drawingBufferHeight - 1 - py, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, out);
    return Array.from(out);
  }

  // Waits until the frame just drawn is complete.
  finish() {
    this.pixel(0, 0);
  }

  dispose() {
    const gl = this.gl;
    this.setLit([]);
    for (const b of this.buffers) gl.deleteBuffer(b);
    gl.deleteTexture(this.texture);
    gl.deleteTexture(this.hiddenTexture);
    gl.getExtension('WEBGL_lose_context')?.loseContext();
  }
}
