// Drawing with a 2D canvas, for browsers without WebGL 2: one path per bucket of links
// (./link-buckets.js) and one per colour of node. Nodes of hidden groups, and links with such a
// node at either end, are skipped (setHidden).
import {linkCSS} from '../data/prepare.js';
import {bucketsOf, partsDrawn} from './link-buckets.js';
import {
  ARROW_SIDE,
  DIM_NODE_ALPHA,
  HOVER_GROWTH,
  MIN_NODE_PX,
  NODE_RADIUS,
  arrowLength,
  arrowsShown,
  drawsArrow,
  linkAlpha,
  screenRadius,
} from './sizes.js';

// Whether link k has a hidden end.
function linkHidden(net, hidden, k) {
  return hidden !== null && (hidden[net.source[k]] === 1 || hidden[net.target[k]] === 1);
}

function strokeLinks(ctx, xy, net, links, from, to, colour, width, hidden) {
  ctx.strokeStyle = colour;
  ctx.lineWidth = width;
  ctx.beginPath();
  for (let j = from; j < to; j++) {
    if (linkHidden(net, hidden, links[j])) continue;
    const s = 2 * net.source[links[j]];
    const t = 2 * net.target[links[j]];
    ctx.moveTo(xy[s], xy[s + 1]);
    ctx.lineTo(xy[t], xy[t + 1]);
  }
  ctx.stroke();
}

// Node i's radius in world units at scale k; sizes: how much larger each node is, or null.
function radiusOf(sizes, i, k) {
  return (sizes ? Math.max(NODE_RADIUS * sizes[i] * k, MIN_NODE_PX) : screenRadius(k)) / k;
}

function fillArrows(ctx, xy, net, links, from, to, colour, k, hidden, sizes) {
  ctx.fillStyle = colour;
  ctx.beginPath();
  for (let j = from; j < to; j++) {
    if (linkHidden(net, hidden, links[j]) || !drawsArrow(net, links[j])) continue;
    const s = 2 * net.source[links[j]];
    const t = 2 * net.target[links[j]];
    let dx = xy[t] - xy[s];
    let dy = xy[t + 1] - xy[s + 1];
    const l = Math.sqrt(dx * dx + dy * dy) || 1;
    dx /= l;
    dy /= l;
    const r = radiusOf(sizes, net.target[links[j]], k);
    const len = arrowLength(net.width[links[j]] * k, r * k) / k;
    const side = len * ARROW_SIDE;
    const tipX = xy[t] - dx * r;
    const tipY = xy[t + 1] - dy * r;
    ctx.moveTo(tipX, tipY);
    ctx.lineTo(tipX - dx * len - dy * side, tipY - dy * len + dx * side);
    ctx.lineTo(tipX - dx * len + dy * side, tipY - dy * len - dx * side);
    ctx.closePath();
  }
  ctx.fill();
}

/** @typedef {import('../contracts.js').Renderer} Renderer */

/** @implements {Renderer} */
export class CanvasRenderer {
  constructor(canvas) {
    this.ctx = canvas.getContext('2d');
    this.kind = '2d';
    this.lit = [];
    this.hidden = null;
    this.sizes = null;
  }

  prepare(net) {
    this.net = net;
    this.grouped = bucketsOf(net);
    this.setColours(net);
  }

  // The nodes took other colours (net.nodeColour).
  setColours(net) {
    const byColour = new Map();
    for (let i = 0; i < net.n; i++) {
      let c = byColour.get(net.nodeColour[i]);
      if (!c) byColour.set(net.nodeColour[i], (c = []));
      c.push(i);
    }
    this.nodeBuckets = Array.from(byColour.entries());
  }

  setEmphasis() {}

  // How much larger than usual each node is drawn (a float a node), or null for the usual size.
  setSizes(factors) {
    this.sizes = factors;
  }

  // One byte per node, 1 for a node not drawn; or null.
  setHidden(mask) {
    this.hidden = mask;
  }

  setLit(links) {
    this.lit = links.slice();
  }

  draw(f) {
    const {ctx, net, hidden, sizes} = this;
    const xy = f.xy;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
    ctx.setTransform(f.dpr * f.k, 0, 0, f.dpr * f.k, f.dpr * f.tx, f.dpr * f.ty);
    const hovering = f.hover >= 0;
    const devicePx = 1 / (f.k * f.dpr);
    const parts = partsDrawn(this.grouped, f);
    const order = this.grouped.order;
    const links = parts[parts.length - 1].end - parts[0].start;
    const arrows = arrowsShown(f, net.m);
    ctx.globalAlpha = linkAlpha(f);
    for (const part of parts) {
      for (const b of part.buckets) {
        const css = net.linkPalette[b.colour].css;
        const end = b.start + b.count;
        const width = Math.max(b.width, devicePx);
        strokeLinks(ctx, xy, net, order, b.start, end, css, width, hidden);
        if (arrows) fillArrows(ctx, xy, net, order, b.start, end, css, f.k, hidden, sizes);
      }
    }
    const lit = hovering ? this.lit : [];
    ctx.globalAlpha = 1;
    lit.forEach((k, e) => {
      const css = linkCSS(net, k);
      strokeLinks(ctx, xy, net, lit, e, e + 1, css, Math.max(net.width[k], devicePx), hidden);
      if (arrows) fillArrows(ctx, xy, net, lit, e, e + 1, css, f.k, hidden, sizes);
    });
    const r = screenRadius(f.k) / f.k;
    for (const [colour, nodes] of this.nodeBuckets) {
      ctx.globalAlpha = f.opacity * (hovering ? DIM_NODE_ALPHA : 1);
      ctx.fillStyle = colour;
      ctx.beginPath();
      for (const i of nodes) {
        if (hidden !== null && hidden[i] === 1) continue;
        const ri = sizes ? radiusOf(sizes, i, f.k) : r;
        ctx.moveTo(xy[2 * i] + ri, xy[2 * i + 1]);
        ctx.arc(xy[2 * i], xy[2 * i + 1], ri, 0, 2 * Math.PI);
      }
      ctx.fill();
      if (r * f.k >= 3) {
        ctx.strokeStyle = '#fff';
        ctx.lineWidth = Math.min(1.5, r * 0.35);
        ctx.stroke();
      }
    }
    if (hovering) {
      const near = [f.hover];
      for (const k of lit) {
        if (!linkHidden(net, hidden, k))
          near.push(net.source[k] === f.hover ? net.target[k] : net.source[k]);
      }
      ctx.globalAlpha = f.opacity;
      ctx.strokeStyle = '#333';
      near.forEach((i, e) => {
        const ri = (sizes ? radiusOf(sizes, i, f.k) : r) * (e === 0 ? HOVER_GROWTH : 1);
        ctx.fillStyle = net.nodeColour[i];
        ctx.beginPath();
        ctx.arc(xy[2 * i], xy[2 * i + 1], ri, 0, 2 * Math.PI);
        ctx.fill();
        ctx.lineWidth = Math.min(1.5, ri * 0.35);
        ctx.stroke();
      });
    }
    ctx.globalAlpha = 1;
    return {nodes: net.n, links, arrows: arrows ? links : 0};
  }

  pixel(px, py) {
    return Array.from(this.ctx.getImageData(px, py, 1, 1).data);
  }

  finish() {
    this.pixel(0, 0);
  }

  frameDone() {
    return true;
  }

  dispose() {}
}
