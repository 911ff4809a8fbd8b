// Nodes as discs with a rim, as the WebGL renderer's node shader draws them, in device pixels
// (x right, y down) into a band of the picture (./band.js).

// A disc at (cx, cy) of radius r and rim `rim` (CSS pixels, dpr device pixels each), in colour
// rgb (0..1 each) at alpha, its rim in rimRGB: each pixel whose centre lies within r CSS pixels
// and half a device pixel of the middle, covered by clamp((r - d) dpr + 0.5, 0, 1) for d its distance from the
// middle in CSS pixels, the rim mixed in by clamp((d - (r - rim)) dpr + 0.5, 0, 1).
export function disc(band, cx, cy, r, rim, dpr, rgb, alpha, rimRGB) {
  const {width, top, rows, data} = band;
  // Pixels whose centres lie `outer` device pixels from the middle or farther are not covered.
  const outer = r * dpr + 0.5;
  const from = Math.max(top, Math.ceil(cy - outer - 0.5));
  const to = Math.min(top + rows, Math.ceil(cy + outer - 0.5));
  if (from >= to) return;
  const xFrom = Math.max(0, Math.ceil(cx - outer - 0.5));
  const xTo = Math.min(width, Math.ceil(cx + outer - 0.5));
  const inner = r - rim;
  const edge = outer * outer;
  const s = alpha * 255;
  const [red, green, blue] = rgb;
  const rimRed = rimRGB[0] - red;
  const rimGreen = rimRGB[1] - green;
  const rimBlue = rimRGB[2] - blue;
  for (let y = from; y < to; y++) {
    const dy = y + 0.5 - cy;
    for (let x = xFrom, at = 4 * ((y - top) * width + xFrom); x < xTo; x++, at += 4) {
      const dx = x + 0.5 - cx;
      const d2 = dx * dx + dy * dy;
      if (d2 >= edge) continue;
      const d = Math.sqrt(d2) / dpr;
      const cover = Math.min(1, (r - d) * dpr + 0.5);
      if (cover <= 0) continue;
      const mix = rim > 0 ? Math.min(1, Math.max(0, (d - inner) * dpr + 0.5)) : 0;
      // As ./band.js blendAt.
      const keep = 1 - alpha * cover;
      const sc = s * cover;
      data[at] = (red + rimRed * mix) * sc + data[at] * keep;
      data[at + 1] = (green + rimGreen * mix) * sc + data[at + 1] * keep;
      data[at + 2] = (blue + rimBlue * mix) * sc + data[at + 2] * keep;
      data[at + 3] = sc + data[at + 3] * keep;
    }
  }
}
