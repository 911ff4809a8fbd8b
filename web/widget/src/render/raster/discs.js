// Nodes as discs with a rim, as the WebGL renderer's node shader draws them, in device pixels
// (x right, y down) into a band of the picture (./band.js).
import {blendAt} from './band.js';

// A disc at (cx, cy) of radius r and rim `rim` (CSS pixels, dpr device pixels each), in colour
// rgb (0..1 each) at alpha, its rim in rimRGB: each pixel whose centre lies within r + 1 CSS
// pixel of the middle, covered by clamp((r - d) dpr + 0.5, 0, 1) for d its distance from the
// middle in CSS pixels, the rim mixed in by clamp((d - (r - rim)) dpr + 0.5, 0, 1).
export function disc(band, cx, cy, r, rim, dpr, rgb, alpha, rimRGB) {
  const {width, top, rows, data} = band;
  const outer = (r + 1 / dpr) * dpr;
  const from = Math.max(top, Math.ceil(cy - outer - 0.5));
  const to = Math.min(top + rows, Math.ceil(cy + outer - 0.5));
  if (from >= to) return;
  const xFrom = Math.max(0, Math.ceil(cx - outer - 0.5));
  const xTo = Math.min(width, Math.ceil(cx + outer - 0.5));
  const inner = r - rim;
  const c = {r: 0, g: 0, b: 0, a: alpha};
  for (let y = from; y < to; y++) {
    const dy = y + 0.5 - cy;
    for (let x = xFrom; x < xTo; x++) {
      const dx = x + 0.5 - cx;
      const d = Math.sqrt(dx * dx + dy * dy) / dpr;
      const cover = Math.min(1, (r - d) * dpr + 0.5);
      if (cover <= 0) continue;
      const mix = rim > 0 ? Math.min(1, Math.max(0, (d - inner) * dpr + 0.5)) : 0;
      const s = alpha * 255;
      c.r = (rgb[0] + (rimRGB[0] - rgb[0]) * mix) * s;
      c.g = (rgb[1] + (rimRGB[1] - rgb[1]) * mix) * s;
      c.b = (rgb[2] + (rimRGB[2] - rgb[2]) * mix) * s;
      blendAt(data, 4 * ((y - top) * width + x), c, cover);
    }
  }
}
