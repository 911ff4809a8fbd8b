// A band of the picture: the rows top to top + rows - 1 of a picture `width` device pixels wide,
// as premultiplied RGBA bytes. Shapes are drawn into it over what it holds, as WebGL blends
// with (ONE, ONE_MINUS_SRC_ALPHA): each channel becomes source + destination * (1 - source
// alpha), rounded to a byte.

export function makeBand(width, top, rows, data = new Uint8ClampedArray(4 * width * rows)) {
  // The same pixels a 32-bit word each (red in the low byte, as every browser's machine orders
  // them), for lines blended by their counts (blendCounts).
  const words = new Uint32Array(data.buffer, data.byteOffset, width * rows);
  return {width, top, rows, data, words};
}

// A premultiplied colour from straight r, g, b in 0..1 and alpha a: {r, g, b} in bytes (0..255),
// a in 0..1.
export function premultiplied(r, g, b, a) {
  return {r: r * a * 255, g: g * a * 255, b: b * a * 255, a};
}

// Blends colour c at `cover` (0..1) over the pixel at byte offset at.
export function blendAt(data, at, c, cover) {
  const keep = 1 - c.a * cover;
  data[at] = c.r * cover + data[at] * keep;
  data[at + 1] = c.g * cover + data[at + 1] * keep;
  data[at + 2] = c.b * cover + data[at + 2] * keep;
  data[at + 3] = c.a * cover * 255 + data[at + 3] * keep;
}

// Scales every pixel by `fade`, as a layer copied over an empty canvas at that alpha.
export function fadeBand(band, fade) {
  const d = band.data;
  for (let i = 0; i < d.length; i++) d[i] = d[i] * fade;
}

// Turns the band's premultiplied pixels into straight ones, as image data holds them.
export function unpremultiply(band) {
  const d = band.data;
  for (let i = 0; i < d.length; i += 4) {
    const a = d[i + 3];
    if (a === 0 || a === 255) continue;
    const s = 255 / a;
    d[i] = d[i] * s;
    d[i + 1] = d[i + 1] * s;
    d[i + 2] = d[i + 2] * s;
  }
}

// What blending colour c over a pixel n times makes of each byte of it, for n up to RUN: byte d
// of channel ch (red 0 .. alpha 3) becomes table[RUN_BYTES * ch + 256 * n + d]. Blending is a
// map of each byte onto itself, so n times is the map of n - 1 times applied once more.
export const RUN = 64;
const RUN_BYTES = 256 * (RUN + 1);
export function blendTable(c) {
  const keep = 1 - c.a;
  const from = [c.r, c.g, c.b, c.a * 255];
  const table = new Uint8ClampedArray(4 * RUN_BYTES);
  const once = new Uint8ClampedArray(256);
  for (let ch = 0; ch < 4; ch++) {
    for (let d = 0; d < 256; d++) once[d] = from[ch] + d * keep;
    const at = RUN_BYTES * ch;
    for (let d = 0; d < 256; d++) table[at + d] = d;
    for (let n = 1; n <= RUN; n++) {
      const here = at + 256 * n;
      for (let d = 0; d < 256; d++) table[here + d] = once[table[here - 256 + d]];
    }
  }
  return table;
}

// Blends a colour over each pixel as many times as counts says (table: blendTable of it), and
// clears the counts: the same bytes as blending it that many times one after the other, which
// lines of one colour may be, in any order; a pixel that thousands of lines cross costs a few
// look-ups. (Each byte's map only rises or only falls toward where it rests, so a pixel that RUN
// more blends leave as it is stays so.)
export function blendCounts(words, counts, table) {
  for (let i = 0; i < counts.length; i++) {
    const n = counts[i];
    if (n === 0) continue;
    counts[i] = 0;
    words[i] = blended(table, words[i], n);
  }
}

// Pixel p (a word) with the colour of `table` blended over it n times.
export function blended(table, p, n) {
  const g = RUN_BYTES;
  const b = 2 * RUN_BYTES;
  const a = 3 * RUN_BYTES;
  const most = 256 * RUN;
  while (n > RUN) {
    const q = runOf(table, most, p, g, b, a);
    n = q === p ? 0 : n - RUN;
    p = q;
  }
  return runOf(table, 256 * n, p, g, b, a);
}

function runOf(table, at, p, g, b, a) {
  return (
    (table[at + (p & 255)] |
      (table[g + at + ((p >>> 8) & 255)] << 8) |
      (table[b + at + ((p >>> 16) & 255)] << 16) |
      (table[a + at + (p >>> 24)] << 24)) >>>
    0
  );
}
