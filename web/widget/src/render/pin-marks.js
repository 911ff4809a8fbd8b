// The mark of a pinned node: a small dark dot with a white rim on the node's upper left (its name
// is on its right), drawn
// on the names' canvas over either renderer. Nodes hidden (f.hidden) have none.
import {screenRadius} from './sizes.js';

const MARK_PX = 3;

// pins: an iterable of node numbers.
export function drawPinMarks(ctx, f, pins) {
  const r = screenRadius(f.k);
  const xy = f.xy;
  const hidden = f.hidden || null;
  ctx.setTransform(f.dpr, 0, 0, f.dpr, 0, 0);
  ctx.globalAlpha = 1;
  ctx.fillStyle = '#111';
  ctx.strokeStyle = '#fff';
  ctx.lineWidth = 1.5;
  ctx.beginPath();
  let drawn = 0;
  for (const i of pins) {
    if (hidden !== null && hidden[i] === 1) continue;
    const sx = xy[2 * i] * f.k + f.tx - r * 0.75;
    const sy = xy[2 * i + 1] * f.k + f.ty - r * 0.75;
    if (sx < -MARK_PX || sy < -MARK_PX || sx > f.width + MARK_PX || sy > f.height + MARK_PX) {
      continue;
    }
    ctx.moveTo(sx + MARK_PX, sy);
    ctx.arc(sx, sy, MARK_PX, 0, 2 * Math.PI);
    drawn++;
  }
  ctx.fill();
  ctx.stroke();
  // The names' canvas is cleared again before the next frame draws on it.
  if (drawn) ctx.canvas.blank = false;
  return drawn;
}
