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

// The link a sample takes of the `every` from `from` on (of m): one at a place that differs
// from run to run of them, so that a sample of every 16th link does not miss the links a file
// lists every 10th (as a network whose nodes each list ten links, the last a long one).
function sampled(from, every, m) {
  if (every === 1) return from;
  return Math.min(m - 1, from + ((Math.imul(from / every + 1, 0x9e3779b1) >>> 0) % every));
}

// What a band's rows cost to draw, a number a row of a picture `height` device pixels high (xy
// in world units, seen at scale k, shifted by tx, ty CSS pixels, dpr device pixels to one).
// Without links: the nodes whose middles lie in the row, each bringing its links, and as much
// again spread evenly for what every row costs (clearing, blending, links that cross it).
// With links ({source, target, m}): about the nanoseconds a band spends on the row, from a
// sample of the links, each spread over the rows it crosses: setting the line up, and its
// pixels at the links' resolution f.resolution. Lines of a dense middle cost far more than its
// nodes say, and a band cut by nodes alone waits on the middle one.
const ROW_NS = 25000; // blending, widening and handing back a row of 1280 pixels
const NODE_NS = 80;
const LINE_NS = 40;
const PIXEL_NS = 2.2;
const LINKS_SAMPLED = 65536;
export function rowWeights(xy, n, f, height, into = new Float32Array(height), links = null) {
  const w = into.length === height ? into : new Float32Array(height);
  const k = f.k * f.dpr;
  const ty = f.ty * f.dpr;
  if (links === null) {
    w.fill(n / height);
    addNodes(w, xy, n, k, ty, 1);
    return w;
  }
  // Rows weighed by a running sum: each line adds its cost a row from its first row on and takes
  // it back after its last.
  w.fill(0);
  const {source, target, m} = links;
  const every = Math.max(1, Math.ceil(m / LINKS_SAMPLED));
  const res = f.resolution || 1;
  for (let from = 0; from < m; from += every) {
    const j = sampled(from, every, m);
    const s = source[j];
    const t = target[j];
    const ys = xy[2 * s + 1] * k + ty;
    const yt = xy[2 * t + 1] * k + ty;
    const lo = Math.max(0, Math.floor(Math.min(ys, yt)));
    const hi = Math.min(height - 1, Math.floor(Math.max(ys, yt)));
    if (lo > hi) continue;
    const along = Math.max(Math.abs(xy[2 * s] - xy[2 * t]) * k, Math.abs(ys - yt));
    const cost = (every * (LINE_NS + PIXEL_NS * res * along)) / (hi - lo + 1);
    w[lo] += cost;
    if (hi + 1 < height) w[hi + 1] -= cost;
  }
  for (let r = 1; r < height; r++) w[r] += w[r - 1];
  for (let r = 0; r < height; r++) w[r] = Math.max(0, w[r]) + ROW_NS;
  addNodes(w, xy, n, k, ty, NODE_NS);
  return w;
}

// Adds `each` to the row of each node (of a sample of them, each standing for as many nodes as
// the sample leaves out, where there are more: the page's thread weighs the rows each frame).
const NODES_SAMPLED = 65536;
function addNodes(w, xy, n, k, ty, each) {
  const every = Math.max(1, Math.ceil(n / NODES_SAMPLED));
  const height = w.length;
  for (let i = 0; i < n; i += every) {
    const row = Math.floor(xy[2 * i + 1] * k + ty);
    if (row >= 0 && row < height) w[row] += each * every;
  }
}

// What the model of rowWeights misses (the machine, a band's own costs, lines longer or shorter
// than the sample says) is learnt from the bands' drawing times: a factor a row, that of the band
// it was last drawn in, its cost against its weight as a share of the whole frame's, halfway
// each frame, so that bands drawn slower than others shrink. corrections: a number a row (1 to
// begin with), changed in place; bands: [{top, rows}]; ms: each band's drawing time; weights:
// the uncorrected weights they were cut by.
const LEARN = 0.5;
const MOST_CORRECTION = 8;
export function learnCorrections(corrections, bands, ms, weights) {
  const guessed = bands.map(({top, rows}) => {
    let sum = 0;
    for (let r = top; r < top + rows; r++) sum += weights[r] * corrections[r];
    return sum;
  });
  const allGuessed = guessed.reduce((a, b) => a + b, 0);
  const allMs = ms.reduce((a, b) => a + b, 0);
  if (!(allGuessed > 0) || !(allMs > 0)) return corrections;
  bands.forEach(({top, rows}, b) => {
    if (!(guessed[b] > 0) || !(ms[b] >= 0)) return;
    const off = ms[b] / allMs / (guessed[b] / allGuessed);
    const factor = Math.min(2, Math.max(0.5, off)) ** LEARN;
    for (let r = top; r < top + rows; r++) {
      const c = corrections[r] * factor;
      corrections[r] = Math.min(MOST_CORRECTION, Math.max(1 / MOST_CORRECTION, c));
    }
  });
  return corrections;
}

// The weights times their corrections, into `into`.
export function corrected(weights, corrections, into = new Float32Array(weights.length)) {
  for (let r = 0; r < weights.length; r++) into[r] = weights[r] * corrections[r];
  return into;
}
