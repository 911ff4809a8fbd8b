// Starting places: nodes in breadth-first order along a spiral with one node per equal area, so
// that linked nodes start near each other and the first frames stay untangled.

const SPIRAL_STEP = 10 * Math.sqrt(Math.PI); // one node per this side squared of initial area

export function initialPositions(net) {
  const n = net.n;
  const xy = new Float32Array(2 * n);
  const seen = new Uint8Array(n);
  const queue = new Int32Array(n);
  let head = 0;
  let tail = 0;
  let placed = 0;
  // The neighbours are walked here rather than through forEachNeighbour, whose call for each of
  // the twenty million link ends of the largest networks costs a second before the first picture.
  const {firstIncident, neighbour} = net;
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
      for (let e = firstIncident[i], end = firstIncident[i + 1]; e < end; e++) {
        const j = neighbour[e];
        if (!seen[j]) {
          seen[j] = 1;
          queue[tail++] = j;
        }
      }
    }
  }
  return xy;
}
