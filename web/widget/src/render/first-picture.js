// The first picture of a network: its starting positions, drawn at once with a 2D canvas by the
// page's own process, before the renderer is made. Links are lines one device pixel wide in their
// colours, an even sample of them where they are many; nodes are small squares (or discs, where
// they are large) in their groups' colours; nothing is lit, and hidden nodes are left out with
// their links. What the renderers' frames cost more for waits for them: the links grouped by
// width, wide links, arrow heads, rims and names.
import {drawnSizes} from '../data/prepare.js';
import {MIN_NODE_PX, NODE_RADIUS, linkAlpha, screenRadius} from './sizes.js';

const SQUARE_NODE_PX = 2.5; // nodes smaller than this, in device pixels, are drawn as squares

// The links drawn, at most `most` of them evenly spaced, in runs of one colour: {order, runs},
// runs [{colour, start, end}] into order (link numbers), colour an index of net.linkPalette.
function linksByColour(net, most) {
  const {m, linkColourIndex} = net;
  const count = Math.min(m, most);
  const step = m / Math.max(1, count);
  const colours = net.linkPalette.length;
  const starts = new Int32Array(colours + 1);
  for (let j = 0; j < count; j++) starts[linkColourIndex[Math.floor(j * step)] + 1]++;
  for (let c = 0; c < colours; c++) starts[c + 1] += starts[c];
  const fill = starts.slice(0, colours);
  const order = new Uint32Array(count);
  for (let j = 0; j < count; j++) {
    const k = Math.floor(j * step);
    order[fill[linkColourIndex[k]]++] = k;
  }
  const runs = [];
  for (let c = 0; c < colours; c++) {
    if (starts[c + 1] > starts[c]) runs.push({colour: c, start: starts[c], end: starts[c + 1]});
  }
  return {order, runs};
}

// Draws frame f (as the renderers take it; f.dpr the canvas's own pixels a CSS pixel) of net
// into canvas, with at most `links` links, and waits until the picture is complete. Returns
// what was drawn, as a renderer's draw does.
/** @returns {import('../contracts.js').Drawn} */
export function drawFirstPicture(canvas, net, f, links) {
  const ctx = canvas.getContext('2d', {willReadFrequently: true});
  const {xy, hidden, k} = f;
  const {source, target} = net;
  ctx.setTransform(f.dpr * k, 0, 0, f.dpr * k, f.dpr * f.tx, f.dpr * f.ty);
  ctx.lineWidth = 1 / (k * f.dpr);
  ctx.globalAlpha = linkAlpha(f);
  const {order, runs} = linksByColour(net, links);
  for (const {colour, start, end} of runs) {
    ctx.strokeStyle = net.linkPalette[colour].css;
    ctx.beginPath();
    for (let j = start; j < end; j++) {
      const s = source[order[j]];
      const t = target[order[j]];
      if (hidden !== null && (hidden[s] === 1 || hidden[t] === 1)) continue;
      ctx.moveTo(xy[2 * s], xy[2 * s + 1]);
      ctx.lineTo(xy[2 * t], xy[2 * t + 1]);
    }
    ctx.stroke();
  }

  const sizes = drawnSizes(net, f.sized);
  if (!sizes && screenRadius(k) * f.dpr < SQUARE_NODE_PX) {
    drawSquares(ctx, net, f, screenRadius(k) * f.dpr);
  } else {
    drawNodes(ctx, net, f, sizes);
  }
  return {nodes: net.n, links: order.length, arrows: 0};
}

// Nodes of r device pixels as squares, written into the picture's pixels, which costs a tenth of
// what filling as many rectangles costs the canvas. A square covers the pixels whose centres it
// holds, one at least, in the node's colour at the frame's opacity over what lies beneath.
function drawSquares(ctx, net, f, r) {
  const {width, height} = ctx.canvas;
  const image = ctx.getImageData(0, 0, width, height);
  const data = image.data;
  const {xy, hidden, k, tx, ty, dpr} = f;
  const rgba = net.nodeRGBA;
  for (let i = 0; i < net.n; i++) {
    if (hidden !== null && hidden[i] === 1) continue;
    const sx = (xy[2 * i] * k + tx) * dpr;
    const sy = (xy[2 * i + 1] * k + ty) * dpr;
    const x0 = Math.max(0, Math.round(sx - r));
    const y0 = Math.max(0, Math.round(sy - r));
    const x1 = Math.min(width, Math.max(Math.round(sx + r), Math.round(sx - r) + 1));
    const y1 = Math.min(height, Math.max(Math.round(sy + r), Math.round(sy - r) + 1));
    const a = (f.opacity * rgba[4 * i + 3]) / 255;
    for (let y = y0; y < y1; y++) {
      for (let x = x0; x < x1; x++) {
        // Straight alpha, as image data holds it: the colour over the pixel at alpha a.
        const at = 4 * (y * width + x);
        const below = (data[at + 3] / 255) * (1 - a);
        const out = a + below;
        for (let c = 0; c < 3; c++) {
          data[at + c] = (rgba[4 * i + c] * a + data[at + c] * below) / out;
        }
        data[at + 3] = out * 255;
      }
    }
  }
  ctx.putImageData(image, 0, 0);
}

// Nodes as paths of the canvas, squares where they are small, and waits until they are drawn.
function drawNodes(ctx, net, f, sizes) {
  const {xy, hidden, k} = f;
  const byColour = new Map();
  for (let i = 0; i < net.n; i++) {
    if (hidden !== null && hidden[i] === 1) continue;
    const nodes = byColour.get(net.nodeColour[i]);
    if (nodes) nodes.push(i);
    else byColour.set(net.nodeColour[i], [i]);
  }
  const usual = screenRadius(k) / k;
  ctx.globalAlpha = f.opacity;
  for (const [colour, nodes] of byColour) {
    ctx.fillStyle = colour;
    ctx.beginPath();
    for (const i of nodes) {
      const r = sizes ? Math.max(NODE_RADIUS * sizes[i] * k, MIN_NODE_PX) / k : usual;
      const x = xy[2 * i];
      const y = xy[2 * i + 1];
      if (r * k * f.dpr < SQUARE_NODE_PX) {
        ctx.rect(x - r, y - r, 2 * r, 2 * r);
      } else {
        ctx.moveTo(x + r, y);
        ctx.arc(x, y, r, 0, 2 * Math.PI);
      }
    }
    ctx.fill();
  }
  ctx.globalAlpha = 1;
  // Reading a pixel back makes the canvas draw what it was given now, not when it is shown.
  ctx.getImageData(0, 0, 1, 1);
}
