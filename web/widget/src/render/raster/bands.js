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

// The same cut, each band given about as much of the weight of the rows (weights: a number a row)
// as any other, so that the workers finish about together; none empty.
export function bandsByWeight(weights, count) {
  const height = weights.length;
  const c = Math.max(1, Math.min(count, height));
  let total = 0;
  for (let r = 0; r < height; r++) total += weights[r];
  if (!(total > 0)) return bandsOf(height, count);
  const bands = [];
  let top = 0;
  let sum = 0;
  let r = 0;
  for (let b = 1; b < c; b++) {
    const goal = (b * total) / c;
    // At least a row each, and a row left for each band after this one.
    while (r < height - (c - b) && (r < top + 1 || sum + weights[r] / 2 < goal))
      sum += weights[r++];
    bands.push({top, rows: r - top});
    top = r;
  }
  bands.push({top, rows: height - top});
  return bands;
}

// What a band's rows cost to draw, a number a row of a picture `height` device pixels high: the
// nodes whose middles lie in the row (xy in world units, seen at scale k, shifted by tx, ty CSS
// pixels, dpr device pixels to one), each bringing its links, and as much again spread evenly for
// what every row costs (clearing, blending, links that cross it).
export function rowWeights(xy, n, f, height, into = new Float32Array(height)) {
  const w = into.length === height ? into : new Float32Array(height);
  w.fill(n / height);
  const k = f.k * f.dpr;
  const ty = f.ty * f.dpr;
  for (let i = 0; i < n; i++) {
    const row = Math.floor(xy[2 * i + 1] * k + ty);
    if (row >= 0 && row < height) w[row]++;
  }
  return w;
}
