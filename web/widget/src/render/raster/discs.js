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

// Discs of one radius and rim in moving frames, drawn from a stamp: the cover and rim mix of
// each pixel around the middle, worked out once for each of PHASES x PHASES places of the middle
// within its pixel (the middle of each place standing for it, so a pixel's cover is off by at
// most 0.045), so that a node costs a few look-ups a pixel.
export const PHASES = 16;

export function discStamp(r, rim, dpr) {
  const outer = r * dpr + 0.5;
  const reach = Math.ceil(outer);
  const side = 2 * reach + 1;
  const cover = new Float32Array(PHASES * PHASES * side * side);
  const mix = new Float32Array(cover.length);
  const inner = r - rim;
  for (let py = 0; py < PHASES; py++) {
    for (let px = 0; px < PHASES; px++) {
      const at = (py * PHASES + px) * side * side;
      for (let oy = -reach; oy <= reach; oy++) {
        const dy = oy + 0.5 - (py + 0.5) / PHASES;
        for (let ox = -reach; ox <= reach; ox++) {
          const dx = ox + 0.5 - (px + 0.5) / PHASES;
          const d = Math.sqrt(dx * dx + dy * dy) / dpr;
          const i = at + (oy + reach) * side + ox + reach;
          cover[i] = Math.max(0, Math.min(1, (r - d) * dpr + 0.5));
          mix[i] = rim > 0 ? Math.min(1, Math.max(0, (d - inner) * dpr + 0.5)) : 0;
        }
      }
    }
  }
  // The offsets from the middle's pixel that some place of the middle covers.
  let lo = reach;
  let hi = -reach;
  for (let i = 0; i < cover.length; i++) {
    if (cover[i] === 0) continue;
    const o = (i % side) - reach;
    lo = Math.min(lo, o);
    hi = Math.max(hi, o);
  }
  // Each place's covered pixels alone, for discs that lie wholly within a band: their offsets
  // from the middle's pixel (across, then down), cover and mix, place after place.
  const first = new Int32Array(PHASES * PHASES + 1);
  const dx = [];
  const dy = [];
  const covers = [];
  const mixes = [];
  for (let p = 0; p < PHASES * PHASES; p++) {
    first[p] = dx.length;
    for (let oy = lo; oy <= hi; oy++) {
      for (let ox = lo; ox <= hi; ox++) {
        const i = p * side * side + (oy + reach) * side + ox + reach;
        if (cover[i] === 0) continue;
        dx.push(ox);
        dy.push(oy);
        covers.push(cover[i]);
        mixes.push(mix[i]);
      }
    }
  }
  first[PHASES * PHASES] = dx.length;
  const covered = {
    first,
    dx: Int32Array.from(dx),
    dy: Int32Array.from(dy),
    cover: Float32Array.from(covers),
    mix: Float32Array.from(mixes),
    offsets: null, // dy * width + dx, for the width of the last band drawn into
    width: 0,
  };
  return {r, rim, dpr, reach, side, lo, hi, cover, mix, covered};
}

// The covered pixels' offsets for pictures `width` pixels wide.
function offsetsOf(covered, width) {
  if (covered.width !== width) {
    covered.offsets = covered.dx.map((x, i) => covered.dy[i] * width + x);
    covered.width = width;
  }
  return covered.offsets;
}

// A disc at (cx, cy) from stamp, in colour rgb at alpha, its rim in rimRGB, as disc draws it.
export function stampDisc(band, stamp, cx, cy, rgb, alpha, rimRGB) {
  const {width, top, rows, words} = band;
  const {reach, side, lo, hi, cover, mix} = stamp;
  const x0 = Math.floor(cx);
  const y0 = Math.floor(cy);
  const phase = Math.floor((cy - y0) * PHASES) * PHASES + Math.floor((cx - x0) * PHASES);
  const from = Math.max(top, y0 + lo);
  const to = Math.min(top + rows, y0 + hi + 1);
  const xFrom = Math.max(0, x0 + lo);
  const xTo = Math.min(width, x0 + hi + 1);
  const s = alpha * 255;
  const [red, green, blue] = rgb;
  const rimRed = rimRGB[0] - red;
  const rimGreen = rimRGB[1] - green;
  const rimBlue = rimRGB[2] - blue;
  if (from === y0 + lo && to === y0 + hi + 1 && xFrom === x0 + lo && xTo === x0 + hi + 1) {
    // Wholly within the band, as most discs are: only the covered pixels.
    const {first, cover: cs, mix: ms} = stamp.covered;
    const offsets = offsetsOf(stamp.covered, width);
    const middle = (y0 - top) * width + x0;
    for (let e = first[phase], end = first[phase + 1]; e < end; e++) {
      const at = middle + offsets[e];
      words[at] = stamped(
        words[at],
        cs[e],
        ms[e],
        alpha,
        s,
        red,
        green,
        blue,
        rimRed,
        rimGreen,
        rimBlue,
      );
    }
    return;
  }
  const base = phase * side * side + reach * side + reach - y0 * side - x0;
  for (let y = from; y < to; y++) {
    for (let x = xFrom, at = (y - top) * width + xFrom; x < xTo; x++, at++) {
      const i = base + y * side + x;
      const c = cover[i];
      if (c === 0) continue;
      words[at] = stamped(
        words[at],
        c,
        mix[i],
        alpha,
        s,
        red,
        green,
        blue,
        rimRed,
        rimGreen,
        rimBlue,
      );
    }
  }
}

// Pixel p (a word) with a stamp's disc over it at cover c and rim mix m, as disc blends it, the
// bytes rounded half up (where a byte store rounds half to even): a word for all four.
function stamped(p, c, m, alpha, s, red, green, blue, rimRed, rimGreen, rimBlue) {
  const keep = 1 - alpha * c;
  const sc = s * c;
  const r = ((red + rimRed * m) * sc + (p & 255) * keep + 0.5) | 0;
  const g = ((green + rimGreen * m) * sc + ((p >>> 8) & 255) * keep + 0.5) | 0;
  const b = ((blue + rimBlue * m) * sc + ((p >>> 16) & 255) * keep + 0.5) | 0;
  const a = (sc + (p >>> 24) * keep + 0.5) | 0;
  return r | (g << 8) | (b << 16) | (a << 24);
}
