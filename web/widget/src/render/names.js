// Names, drawn on a 2D canvas over the network: all of them (at the opacity the page asks for)
// where they are large enough to read, and the hovered node's always (f.hover: the node lit; and
// f.pointed, the node under the pointer where that is another). Names are drawn as shortened
// (net.shownNames, ../data/shown-name.js); nodes of hidden groups (f.hidden) have none. Returns
// the names drawn.
import {HOVER_GROWTH, screenRadius} from './sizes.js';

const MIN_LABEL_PX = 7; // names smaller than this on screen are not drawn...
const MAX_LABELS = 2000; // ...nor more than this many in one frame

export function drawNames(ctx, f, net, style) {
  const drawn = [];
  const xy = f.xy;
  const size = style.fontSize * f.k;
  const all = style.nameAlpha > 0 && size >= MIN_LABEL_PX && net.n > 0;
  const pointed = f.pointed >= 0 && f.pointed !== f.hover ? f.pointed : -1;
  const bold = [f.hover, pointed].filter((i) => i >= 0);
  // A canvas left blank is not touched again, so that it costs nothing to show.
  if (!all && !bold.length && ctx.canvas.blank) return drawn;
  ctx.canvas.blank = !all && !bold.length;
  const names = net.shownNames;
  const hidden = f.hidden || null;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
  ctx.setTransform(f.dpr, 0, 0, f.dpr, 0, 0);
  ctx.textBaseline = 'middle';
  const r = screenRadius(f.k);
  if (all) {
    ctx.font = size + 'px ' + style.fontFamily;
    ctx.fillStyle = '#000';
    ctx.globalAlpha = style.nameAlpha * (f.hover >= 0 ? 0.35 : 1);
    for (let i = 0; i < net.n && drawn.length < MAX_LABELS; i++) {
      if (i === f.hover || i === pointed || (hidden !== null && hidden[i] === 1)) continue;
      const sx = xy[2 * i] * f.k + f.tx;
      const sy = xy[2 * i + 1] * f.k + f.ty;
      if (sx < -r || sy < -size || sx > f.width || sy > f.height + size) continue;
      ctx.fillText(names[i], sx + r + 2, sy);
      drawn.push(names[i]);
    }
  }
  for (const h of bold) {
    const hs = Math.max(size, style.fontSize);
    const hx = xy[2 * h] * f.k + f.tx + r * HOVER_GROWTH + 3;
    const hy = xy[2 * h + 1] * f.k + f.ty;
    ctx.globalAlpha = 1;
    ctx.font = 'bold ' + hs + 'px ' + style.fontFamily;
    ctx.lineWidth = 3;
    ctx.strokeStyle = 'rgba(255,255,255,0.85)';
    ctx.lineJoin = 'round';
    ctx.strokeText(names[h], hx, hy);
    ctx.fillStyle = '#000';
    ctx.fillText(names[h], hx, hy);
    drawn.push(names[h]);
  }
  ctx.globalAlpha = 1;
  return drawn;
}
