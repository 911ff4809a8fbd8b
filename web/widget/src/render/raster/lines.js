// Links as one-pixel lines and as wide quads, in device pixels (x right, y down), drawn into the
// part of a picture a band holds (./band.js). A shape is rasterized as if the whole picture were
// drawn and only the band's pixels written, so that bands drawn apart make the same picture.
import {blendAt} from './band.js';

const ONE = 65536; // the fixed point of the minor coordinate: 16 bits below the pixel

// A one-pixel line from (x0, y0) to (x1, y1), as WebGL draws lines: along its major axis, each
// pixel whose centre lies in [start, end) of the line, in the row (or column) the line crosses at
// that centre (in fixed point, from the line alone, so that each band finds the same pixels).
export function thinLine(band, x0, y0, x1, y1, c) {
  const {width, top, rows, data} = band;
  if (!lineRun(width, top, top + rows, x0, y0, x1, y1)) return;
  const [from, to, start, step, across] = run;
  let fixed = start;
  for (let a = from; a < to; a++, fixed += step) {
    const i = across ? (a - top) * width + (fixed >> 16) : ((fixed >> 16) - top) * width + a;
    blendAt(data, 4 * i, c, 1);
  }
}

// The same line only counted at each pixel: counts holds a word a pixel of the rows top to
// bottom - 1 of a picture `width` pixels wide, for ./band.js blendCounts to blend all the lines
// of a colour at once. Most of a frame's time goes here.
export function countLine(counts, width, top, bottom, x0, y0, x1, y1) {
  if (!lineRun(width, top, bottom, x0, y0, x1, y1)) return;
  const from = run[0];
  const to = run[1];
  const step = run[3];
  let fixed = run[2];
  if (run[4]) {
    for (let y = from, at = (from - top) * width; y < to; y++) {
      counts[at + (fixed >> 16)]++;
      at = (at + width) | 0;
      fixed = (fixed + step) | 0;
    }
  } else {
    const off = -top * width;
    for (let x = from; x < to; x++) {
      counts[(fixed >> 16) * width + off + x]++;
      fixed = (fixed + step) | 0;
    }
  }
}

// The pixels of a line within the rows top to bottom - 1 and the columns 0 to width - 1: along
// its major axis, from run[0] to run[1] - 1, the minor coordinate in fixed point starting at
// run[2] and going by run[3] a pixel; run[4] is 1 where the major axis is y. False where it has
// none there. (In 32-bit integers: the pixels drawn lie within the picture, whose fixed-point
// coordinates stay below 2^31 for pictures up to 32767 pixels.)
const run = new Int32Array(5);
function lineRun(width, top, bottom, x0, y0, x1, y1) {
  const dx = x1 - x0;
  const dy = y1 - y0;
  if (Math.abs(dx) >= Math.abs(dy)) {
    if (dx === 0) return false;
    const slope = dy / dx;
    if (dx > 0) return majorRun(x0, y0, x1, slope, 0, width, top, bottom, 0);
    return majorRun(x1, y1, x0, slope, 0, width, top, bottom, 0);
  }
  const slope = dx / dy;
  if (dy > 0) return majorRun(y0, x0, y1, slope, top, bottom, 0, width, 1);
  return majorRun(y1, x1, y0, slope, top, bottom, 0, width, 1);
}

// A line along its major axis from a0 to a1 > a0, at b0 across at a0, going by slope across a
// pixel along: its pixels whose centres lie in [a0, a1) along, within [aLo, aHi) along and
// [bLo, bHi) across.
function majorRun(a0, b0, a1, slope, aLo, aHi, bLo, bHi, across) {
  let from = Math.max(aLo, Math.ceil(a0 - 0.5));
  let to = Math.min(aHi, Math.ceil(a1 - 0.5));
  if (from >= to) return false;
  // Across, pixel a is at (start + a step) >> 16.
  const step = Math.round(slope * ONE);
  const start = Math.floor((b0 + (0.5 - a0) * slope) * ONE);
  const lo = bLo * ONE;
  const hi = bHi * ONE;
  const first = start + from * step;
  const last = start + (to - 1) * step;
  if (first < lo || first >= hi || last < lo || last >= hi) {
    // The a where it lies within [lo, hi), found only for lines that leave the band.
    if (step === 0) return false;
    if (step > 0) {
      from = Math.max(from, Math.ceil((lo - start) / step));
      to = Math.min(to, Math.ceil((hi - start) / step));
    } else {
      from = Math.max(from, Math.floor((hi - start) / step) + 1);
      to = Math.min(to, Math.floor((lo - start) / step) + 1);
    }
    // Where a quotient rounded the wrong way, the end pixels are checked as they will be drawn.
    while (from < to && outside(start + from * step, lo, hi)) from++;
    while (from < to && outside(start + (to - 1) * step, lo, hi)) to--;
    if (from >= to) return false;
  }
  run[0] = from;
  run[1] = to;
  run[2] = start + from * step;
  run[3] = step;
  run[4] = across;
  return true;
}

const outside = (fixed, lo, hi) => fixed < lo || fixed >= hi;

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
