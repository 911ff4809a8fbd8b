// The parts of a network that no link joins (its connected components): {of (each node's part,
// from 0), sizes (each part's nodes), count}. Found once a layout, by joining the ends of each
// link in a forest of nodes with paths halved as they are walked.
export function networkParts(n, source, target) {
  const up = new Int32Array(n);
  for (let i = 0; i < n; i++) up[i] = i;
  const root = (i) => {
    while (up[i] !== i) i = up[i] = up[up[i]];
    return i;
  };
  for (let k = 0; k < source.length; k++) {
    const a = root(source[k]);
    const b = root(target[k]);
    if (a !== b) up[Math.max(a, b)] = Math.min(a, b);
  }
  const of = new Int32Array(n);
  const number = new Int32Array(n).fill(-1);
  const sizes = [];
  for (let i = 0; i < n; i++) {
    const r = root(i);
    if (number[r] < 0) {
      number[r] = sizes.length;
      sizes.push(0);
    }
    of[i] = number[r];
    sizes[of[i]]++;
  }
  return {of, sizes: Int32Array.from(sizes), count: sizes.length};
}
