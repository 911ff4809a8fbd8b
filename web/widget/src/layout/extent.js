// The smallest and largest of `count` values read from `values` at offset, offset + stride, ...:
// one axis of a bounding box, for flat or interleaved coordinates. [Infinity, -Infinity] for none.
export function extent(values, count, offset = 0, stride = 1) {
  let lo = Infinity;
  let hi = -Infinity;
  for (let i = 0, at = offset; i < count; i++, at += stride) {
    const v = values[at];
    if (v < lo) lo = v;
    if (v > hi) hi = v;
  }
  return [lo, hi];
}
