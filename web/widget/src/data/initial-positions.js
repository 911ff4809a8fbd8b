// Starting places: nodes in breadth-first order along a spiral with one node per equal area, so
// that linked nodes start near each other and the first frames stay untangled.

const SPIRAL_STEP = 10 * Math.sqrt(Math.PI); // one node per this side squared of initial area

export function initialPositions(net) {
  const {n, firstIncident, incident, source, target} = net;
  const xy = new Float32Array(2 * n);
  const seen = new Uint8Array(n);
  const queue = new Int32Array(n);
  let head = 0;
  let tail = 0;
  let placed = 0;
  for (let start = 0; start < n; start++) {
    if (seen[start]) continue;
    seen[start] = 1;
    queue[tail++] = start;
    while (head < tail) {
      const i = queue[head++];
      const r = SPIRAL_STEP * Math.sqrt(placed / Math.PI);
      const angle = 2 * Math.sqrt(Math.PI * placed);
      xy[2 * i] = r * Math.cos(angle);
      xy[2 * i + 1] = r * Math.sin(angle);
      placed++;
      // The neighbours of i, read here rather than through a callback: this runs before the
      // first picture.
      for (let e = firstIncident[i]; e < firstIncident[i + 1]; e++) {
        const k = incident[e];
        const j = source[k] === i ? target[k] : source[k];
        if (!seen[j]) {
          seen[j] = 1;
          queue[tail++] = j;
        }
      }
    }
  }
  return xy;
}
