// The shape of a texture that holds `count` items a texel, in a context whose textures are at
// most `max` texels a side: about square, its width a power of two, so that networks far larger
// than the first ones drawn still fit. Throws where even a max by max texture is too small.
export function textureShape(count, max) {
  const side = Math.max(1, Math.ceil(Math.sqrt(count)));
  const width = Math.min(max, 2 ** Math.ceil(Math.log2(side)));
  const rows = Math.max(1, Math.ceil(count / width));
  if (rows > max) {
    throw new Error(`${count} items do not fit in a texture of at most ${max} by ${max} texels`);
  }
  return {width, rows};
}
