// The degree filter: nodes with fewer than k links are hidden, as the nodes of hidden groups are
// (a link from a node to itself counts once, as the panel of the selected node counts it).

export class DegreeFilter {
  constructor(net) {
    // The links at each node, from the adjacency's offsets, less one for each link to itself
    // (which the adjacency lists at both of its ends).
    const {n, m, source, target, firstIncident} = net;
    const degree = new Int32Array(n);
    for (let i = 0; i < n; i++) degree[i] = firstIncident[i + 1] - firstIncident[i];
    for (let k = 0; k < m; k++) if (source[k] === target[k]) degree[source[k]]--;
    let max = 0;
    for (let i = 0; i < n; i++) max = Math.max(max, degree[i]);
    this.degree = degree;
    this.max = max;
  }

  // One byte per node, 1 where it has fewer than k links; null where none has.
  mask(k) {
    if (k <= 0) return null;
    const mask = new Uint8Array(this.degree.length);
    let any = 0;
    for (let i = 0; i < mask.length; i++) any |= mask[i] = this.degree[i] < k ? 1 : 0;
    return any ? mask : null;
  }
}

// The nodes hidden in either mask (each one byte per node, or null for none).
export function eitherMask(a, b) {
  if (!a || !b) return a || b;
  const mask = new Uint8Array(a.length);
  for (let i = 0; i < mask.length; i++) mask[i] = a[i] | b[i];
  return mask;
}

// How many of n nodes a mask leaves shown.
export function shownCount(mask, n) {
  if (!mask) return n;
  let hidden = 0;
  for (let i = 0; i < mask.length; i++) hidden += mask[i];
  return n - hidden;
}
