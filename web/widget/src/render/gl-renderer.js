// Drawing with WebGL 2, one program for each kind of element (./programs): node points, node
// quads, thin links as lines between shared node vertices (or one by one where there are too many
// colours and widths), wide links as quads, arrow heads, the lit node's links and the cached link
// layer. Each program owns the vertex data it draws; the renderer only decides what each draws.
// Positions reach the GPU once per frame twice over: as the lines' vertex buffer and as a float
// texture (./node-textures.js), for what needs both ends of one link or a quad of its own. The
// links lie in the programs' buffers in the order of their buckets (./link-buckets.js): the
// sample that moving frames of a large network draw, then the rest, which frames at rest add.
import {bucketsOf, partsDrawn} from './link-buckets.js';
import {LinkTexture} from './link-texture.js';
import {NodeTextures} from './node-textures.js';
import {
  HOVER_GROWTH,
  LINK_ALPHA,
  NODE_RADIUS,
  arrowsShown,
  LINE_LIMIT_PX,
  MAX_LINE_BUCKETS,
  lineAlpha,
  linkAlpha,
  screenRadius,
} from './sizes.js';
import {LinkLayer} from './programs/link-layer.js';
import {LinkLines} from './programs/link-lines.js';
import {LitLinks, everyLink} from './programs/links.js';
import {NodePoints, NodeQuads} from './programs/nodes.js';

// The alpha of a group of thin links; the lines of a sample carry the ink of the links left out.
function bucketAlpha(b, rgba, f, alpha, ink) {
  return lineAlpha(b.width, rgba[3], f, alpha, ink);
}

/** @typedef {import('../contracts.js').Renderer} Renderer */

/** @implements {Renderer} */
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
    this.maxPoint = gl.getParameter(gl.ALIASED_POINT_SIZE_RANGE)[1];
    this.nodePoints = new NodePoints(gl);
    this.nodeQuads = new NodeQuads(gl);
    this.linkLines = new LinkLines(gl);
    this.litLinks = new LitLinks(gl);
    this.linkLayer = new LinkLayer(gl);
    this.programs = [
      this.nodePoints,
      this.nodeQuads,
      this.linkLines,
      this.litLinks,
      this.linkLayer,
    ];
    this.textures = null;
    this.linkTexture = null;
  }

  prepare(net, style) {
    this.net = net;
    const gl = this.gl;
    // Programs drawing every link as a shape of its own, made for the network's size.
    this.every = {};
    for (const kind of ['quads', 'singles', 'arrows']) {
      this.every[kind] = everyLink(gl, kind, net.m);
      this.programs.push(this.every[kind]);
    }
    this.textures = new NodeTextures(gl, net.n);
    this.shared = {radius: NODE_RADIUS, hiding: false, texWidth: this.textures.width, largest: 0};
    const grouped = (this.grouped = bucketsOf(net));
    this.sharedLines = grouped.kinds <= MAX_LINE_BUCKETS;
    if (this.sharedLines) this.linkLines.prepare(net, grouped.order);
    // What a large network seen whole never needs is made the first time a frame does.
    this.made = {nodeQuads: false};
    this.arrows = Boolean(style.arrows);
    this.emphasis = {values: new Float32Array(net.n), version: 0};
    this.nodePoints.prepare(net);
    this.layerKey = null;
  }

  // The program drawing every link as `kind`, filled the first time a frame needs it.
  links(kind) {
    const program = this.every[kind];
    program.fill(this.net, this.grouped.order, () => {
      if (!this.linkTexture) {
        this.linkTexture = new LinkTexture(this.gl, this.net, this.grouped.order);
      }
      return this.linkTexture;
    });
    return program;
  }

  // One byte per node, 1 for a node not drawn (nor any link at it); or null for none.
  setHidden(mask) {
    this.shared.hiding = mask !== null;
    this.layerKey = null; // the links layer shows the links that were shown before
    this.textures.setHidden(mask);
    if (this.sharedLines) this.linkLines.setHidden(mask);
  }

  // How much larger than usual each node is drawn (a float a node), or null for the usual size.
  setSizes(factors) {
    this.shared.largest = factors ? factors.reduce((a, b) => Math.max(a, b), 0) : 0;
    this.layerKey = null; // arrow heads touch their target's rim
    this.textures.setSizes(factors);
  }

  // The nodes took other colours (net.nodeRGBA).
  setColours(net) {
    this.nodePoints.prepare(net);
    if (this.made.nodeQuads) this.nodeQuads.prepare(net);
  }

  // Marks nodes: 0 plain, 1 neighbour of the lit node, 2 the lit node.
  setEmphasis(nodes, level) {
    for (const i of nodes) this.emphasis.values[i] = level;
    this.emphasis.version++;
  }

  // The links drawn over the faded rest while a node is lit.
  setLit(links) {
    this.litLinks.set(this.net, links, this.arrows);
  }

  // Whether nodes drawn at scale k fit in the largest point the browser draws.
  pointsFit(f) {
    const outer = screenRadius(f.k * (this.shared.largest || 1)) * HOVER_GROWTH + 1 / f.dpr;
    return 2 * outer * f.dpr <= this.maxPoint;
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
    this.textures.upload(f.xy);

    const parts = partsDrawn(this.grouped, f);
    const links = parts[parts.length - 1].end - parts[0].start;
    const arrows = this.drawLinks(f, parts);
    let nodes = this.nodePoints;
    if (!this.pointsFit(f)) {
      if (!this.made.nodeQuads) {
        this.nodeQuads.prepare(net);
        this.made.nodeQuads = true;
      }
      nodes = this.nodeQuads;
    }
    nodes.draw(f, this.shared, this.emphasis);
    return {nodes: net.n, links, arrows: arrows ? links : 0};
  }

  // The links and arrow heads are drawn into the link layer and laid over the canvas; the lit
  // node's links are drawn over them. The layer is kept while the positions, the view and what
  // it shows stay the same, so that hovering a network at rest costs one copy of the layer, not a
  // drawing of every link. Returns whether arrow heads were drawn.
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
    if (this.layerKey !== key || !this.linkLayer.holds(w, h)) {
      this.linkLayer.begin(w, h);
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
      this.drawThin(f, parts, thin);
      this.drawWide(f, parts, thin, arrows);
      this.linkLayer.end();
      this.layerKey = key;
    }
    this.linkLayer.copy(full, w, h, linkAlpha(full) / LINK_ALPHA);
    if (full.hover >= 0) this.litLinks.draw(full, this.shared, arrows);
    return arrows;
  }

  // The links of each part up to thin[part], as lines.
  drawThin(f, parts, thin) {
    const alpha = linkAlpha(f);
    if (this.sharedLines) {
      const lines = this.linkLines;
      lines.begin(f, alpha, this.shared);
      const sampled = parts.length < this.grouped.parts.length ? parts[0].end - parts[0].start : 0;
      const ink = sampled ? this.net.m / sampled : 1;
      parts.forEach((part, p) => {
        for (const b of part.buckets) {
          if (b.start >= thin[p]) break;
          const rgba = this.net.linkPalette[b.colour].rgba;
          const a = bucketAlpha(b, rgba, f, alpha, ink);
          lines.group(
            b.start,
            b.count,
            (rgba[0] / 255) * a,
            (rgba[1] / 255) * a,
            (rgba[2] / 255) * a,
            a,
          );
        }
      });
      lines.end();
    } else {
      const singles = this.links('singles');
      singles.begin(f, alpha, this.shared);
      parts.forEach((part, p) => singles.range(part.start, thin[p] - part.start));
    }
  }

  // The wide links of each part (from thin[part] on, in width order) and the arrow heads if
  // asked for.
  drawWide(f, parts, thin, arrows) {
    const alpha = linkAlpha(f);
    if (parts.some((part, p) => part.end > thin[p])) {
      const quads = this.links('quads');
      quads.begin(f, alpha, this.shared);
      parts.forEach((part, p) => quads.range(thin[p], part.end - thin[p]));
    }
    if (arrows) {
      const heads = this.links('arrows');
      heads.begin(f, alpha, this.shared);
      for (const part of parts) heads.range(part.start, part.end - part.start);
    }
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

  // Whether the frames drawn so far are complete, asked without waiting: true once a fence set
  // after them has passed.
  frameDone() {
    const gl = this.gl;
    if (!this.fence) {
      this.fence = gl.fenceSync(gl.SYNC_GPU_COMMANDS_COMPLETE, 0);
      gl.flush();
      return false;
    }
    if (gl.getSyncParameter(this.fence, gl.SYNC_STATUS) !== gl.SIGNALED) return false;
    gl.deleteSync(this.fence);
    this.fence = null;
    return true;
  }

  dispose() {
    for (const p of this.programs) p.dispose();
    if (this.textures) this.textures.dispose();
    if (this.linkTexture) this.linkTexture.dispose();
    this.gl.getExtension('WEBGL_lose_context')?.loseContext();
  }
}
