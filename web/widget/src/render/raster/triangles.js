// Arrow heads as filled triangles, in device pixels (x right, y down), drawn into a band of the
// picture (./band.js): each pixel whose centre lies inside (or on an edge), without edge fading,
// as the WebGL renderer draws them.
import {blendAt} from './band.js';

export function triangle(band, ax, ay, bx, by, cx, cy, c) {
  const {width, top, rows, data} = band;
  // Twice the signed area: its sign turns every edge test the same way round.
  const area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  if (area === 0) return;
  const s = area > 0 ? 1 : -1;
  const from = Math.max(top, Math.ceil(Math.min(ay, by, cy) - 0.5));
  const to = Math.min(top + rows, Math.ceil(Math.max(ay, by, cy) - 0.5) + 1);
  const xFrom = Math.max(0, Math.ceil(Math.min(ax, bx, cx) - 0.5));
  const xTo = Math.min(width, Math.ceil(Math.max(ax, bx, cx) - 0.5) + 1);
  for (let y = from; y < to; y++) {
    const py = y + 0.5;
    for (let x = xFrom; x < xTo; x++) {
      const px = x + 0.5;
      const e0 = s * ((bx - ax) * (py - ay) - (by - ay) * (px - ax));
      const e1 = s * ((cx - bx) * (py - by) - (cy - by) * (px - bx));
      const e2 = s * ((ax - cx) * (py - cy) - (ay - cy) * (px - cx));
      if (e0 >= 0 && e1 >= 0 && e2 >= 0) blendAt(data, 4 * ((y - top) * width + x), c, 1);
    }
  }
}
