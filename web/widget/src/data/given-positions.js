// Positions a network brings with it (net.givenXY, in its file's units), as the layout's starting
// places: the same picture, moved and scaled as a whole so that its links are about as long as
// the layout makes them (the median link the page's link length), or, with no links of any
// length, its nodes as far apart as the starting spiral puts them. The layout's forces then act
// on it as on a layout of their own, and the view fits it whatever the file's units were.

const SPIRAL_AREA = 100 * Math.PI; // the area the starting spiral gives each node

function median(values) {
  if (!values.length) return 0;
  values.sort((a, b) => a - b);
  return values[values.length >> 1];
}

// Float32Array of 2n starting places, or null where the network brings none, or brings every
// node at one place (which is no layout, and the layout could not spread from it).
export function givenPositions(net, linkLength) {
  const given = net.givenXY;
  if (!given) return null;
  const n = net.n;
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -Infinity;
  let y1 = -Infinity;
  for (let i = 0; i < n; i++) {
    x0 = Math.min(x0, given[2 * i]);
    x1 = Math.max(x1, given[2 * i]);
    y0 = Math.min(y0, given[2 * i + 1]);
    y1 = Math.max(y1, given[2 * i + 1]);
  }
  if (!(x1 > x0 || y1 > y0)) return null;
  // A sample of the links is enough for the median of a large network.
  const step = Math.max(1, Math.floor(net.m / 10000));
  const lengths = [];
  for (let k = 0; k < net.m; k += step) {
    const s = net.source[k];
    const t = net.target[k];
    const l = Math.hypot(given[2 * t] - given[2 * s], given[2 * t + 1] - given[2 * s + 1]);
    if (l > 0) lengths.push(l);
  }
  const typical = median(lengths);
  // The side of the square each node has; for nodes along a line, the gap between them.
  const spread = Math.max(Math.sqrt(((x1 - x0) * (y1 - y0)) / n), Math.max(x1 - x0, y1 - y0) / n);
  let scale = 1;
  if (typical > 0 && linkLength > 0) scale = linkLength / typical;
  else if (spread > 0) scale = Math.sqrt(SPIRAL_AREA) / spread;
  const cx = (x0 + x1) / 2;
  const cy = (y0 + y1) / 2;
  const xy = new Float32Array(2 * n);
  for (let i = 0; i < n; i++) {
    xy[2 * i] = (given[2 * i] - cx) * scale;
    xy[2 * i + 1] = (given[2 * i + 1] - cy) * scale;
  }
  return xy;
}
