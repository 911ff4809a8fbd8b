// A band of the picture: the rows top to top + rows - 1 of a picture `width` device pixels wide,
// as premultiplied RGBA bytes. Shapes are drawn into it over what it holds, as WebGL blends
// with (ONE, ONE_MINUS_SRC_ALPHA): each channel becomes source + destination * (1 - source
// alpha), rounded to a byte.

export function makeBand(width, top, rows, data = new Uint8ClampedArray(4 * width * rows)) {
  return {width, top, rows, data};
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
