// How a picture `height` rows high is cut into bands for `count` workers: as even as rows allow,
// top to bottom, none empty. Returns [{top, rows}].
export function bandsOf(height, count) {
  const c = Math.max(1, Math.min(count, height));
  const bands = [];
  for (let b = 0; b < c; b++) {
    const top = Math.floor((b * height) / c);
    bands.push({top, rows: Math.floor(((b + 1) * height) / c) - top});
  }
  return bands;
}
