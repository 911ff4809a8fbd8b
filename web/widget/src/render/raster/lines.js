// Links as one-pixel lines and as wide quads, in device pixels (x right, y down), drawn into the
// part of a picture a band holds (./band.js). A shape is rasterized as if the whole picture were
// drawn and only the band's pixels written, so that bands drawn apart make the same picture.
import {blendAt} from './band.js';

const ONE = 65536; // the fixed point of the minor coordinate: 16 bits below the pixel

// A one-pixel line from (x0, y0) to (x1, y1), as WebGL draws lines: along its major axis, each
// pixel whose centre lies in [start, end) of the line, in the row (or column) the line crosses at
// that centre (in fixed point, from the line alone, so that each band finds the same pixels). A
// colour with counts (a word a pixel of the band) only counts the lines at each pixel, for
// ./band.js blendCounts to blend them all at once.
export function thinLine(band, x0, y0, x1, y1, c) {
  const dx = x1 - x0;
  const dy = y1 - y0;
  if (Math.abs(dx) >= Math.abs(dy)) {
    if (dx === 0) return;
    if (dx < 0) xMajor(band, x1, y1, x0, y0, c);
    else xMajor(band, x0, y0, x1, y1, c);
  } else if (dy < 0) {
    yMajor(band, x1, y1, x0, y0, c);
  } else {
    yMajor(band, x0, y0, x1, y1, c);
  }
}

// x0 < x1, |slope| <= 1.
function xMajor(band, x0, y0, x1, y1, c) {
  const {width, top, rows, data} = band;
  const bottom = top + rows;
  const counts = c.counts;
  const slope = (y1 - y0) / (x1 - x0);
  let from = Math.max(0, Math.ceil(x0 - 0.5));
  let to = Math.min(width, Math.ceil(x1 - 0.5)); // columns from..to-1
  if (slope === 0) {
    if (y0 < top || y0 >= bottom) return;
  } else {
    // The columns where the line is within the band's rows, one column wider either side.
    const xa = x0 + (top - y0) / slope - 0.5;
    const xb = x0 + (bottom - y0) / slope - 0.5;
    from = Math.max(from, Math.floor(Math.min(xa, xb)) - 1);
    to = Math.min(to, Math.ceil(Math.max(xa, xb)) + 2);
  }
  if (from >= to) return;
  // Row of column x: (base + x step) >> 16.
  const step = Math.round(slope * ONE);
  const base = Math.floor((y0 + (0.5 - x0) * slope) * ONE);
  const topFixed = top * ONE;
  const bottomFixed = bottom * ONE;
  for (let x = from; x < to; x++) {
    const yf = base + x * step;
    if (yf < topFixed || yf >= bottomFixed) continue;
    const i = ((yf >> 16) - top) * width + x;
    if (counts) counts[i]++;
    else blendAt(data, 4 * i, c, 1);
  }
}

// y0 < y1, |slope| < 1.
function yMajor(band, x0, y0, x1, y1, c) {
  const {width, top, rows, data} = band;
  const counts = c.counts;
  const slope = (x1 - x0) / (y1 - y0);
  const from = Math.max(top, Math.ceil(y0 - 0.5));
  const to = Math.min(top + rows, Math.ceil(y1 - 0.5));
  if (from >= to) return;
  const step = Math.round(slope * ONE);
  const base = Math.floor((x0 + (0.5 - y0) * slope) * ONE);
  const right = width * ONE;
  for (let y = from; y < to; y++) {
    const xf = base + y * step;
    if (xf < 0 || xf >= right) continue;
    const i = (y - top) * width + (xf >> 16);
    if (counts) counts[i]++;
    else blendAt(data, 4 * i, c, 1);
  }
}

// The x in [lo, hi) where c0 + c1 * x lies in [a, b), for lo..hi an interval; as [lo, hi].
function within(c0, c1, a, b, range) {
  if (c1 === 0) {
    if (c0 < a || c0 >= b) range[1] = range[0] - 1;
    return;
  }
  let u = (a - c0) / c1;
  let v = (b - c0) / c1;
  if (u > v) [u, v] = [v, u];
  range[0] = Math.max(range[0], u);
  range[1] = Math.min(range[1], v);
}

const span = [0, 0];

// A link drawn as a quad from (x0, y0) to (x1, y1) whose sides are `half` + 0.5 device pixels
// from its middle line, its edges faded over the last pixel (as the WebGL renderer's link
// quads): each pixel whose centre lies in the quad gets c at the cover
// clamp(half + 0.5 - distance from the middle line, 0, 1).
export function wideLine(band, x0, y0, x1, y1, half, c) {
  const dx = x1 - x0;
  const dy = y1 - y0;
  const l2 = dx * dx + dy * dy;
  if (l2 === 0) return;
  const l = Math.sqrt(l2);
  const {width, top, rows, data} = band;
  const reach = half + 0.5;
  const yMin = Math.min(y0, y1) - reach;
  const yMax = Math.max(y0, y1) + reach;
  const from = Math.max(top, Math.floor(yMin - 0.5));
  const to = Math.min(top + rows, Math.ceil(yMax + 0.5));
  for (let y = from; y < to; y++) {
    const yc = y + 0.5 - y0;
    // along(x) = ((x - x0) dx + yc dy) / l2 in [0, 1); side(x) = ((x - x0) dy - yc dx) / l.
    span[0] = -0.5;
    span[1] = width - 0.5;
    within((yc * dy - x0 * dx) / l2, dx / l2, 0, 1, span);
    within((-x0 * dy - yc * dx) / l, dy / l, -reach, reach, span);
    const xFrom = Math.max(0, Math.floor(span[0] - 0.5) - 1);
    const xTo = Math.min(width, Math.ceil(span[1] - 0.5) + 2);
    for (let x = xFrom; x < xTo; x++) {
      const px = x + 0.5 - x0;
      const along = (px * dx + yc * dy) / l2;
      if (along < 0 || along >= 1) continue;
      const side = Math.abs(px * dy - yc * dx) / l;
      if (side >= reach) continue;
      const cover = Math.min(1, reach - side);
      blendAt(data, 4 * ((y - top) * width + x), c, cover);
    }
  }
}
