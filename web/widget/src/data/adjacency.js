// The links at each node, as offsets into one list of link numbers: the links of node i are
// incident[firstIncident[i]] to incident[firstIncident[i + 1] - 1].

export function adjacency(n, source, target) {
  const m = source.length;
  const firstIncident = new Int32Array(n + 1);
  for (let k = 0; k < m; k++) {
    firstIncident[source[k] + 1]++;
    firstIncident[target[k] + 1]++;
  }
  for (let i = 0; i < n; i++) firstIncident[i + 1] += firstIncident[i];
  const fill = firstIncident.slice(0, n);
  const incident = new Int32Array(2 * m);
  for (let k = 0; k < m; k++) {
    incident[fill[source[k]]++] = k;
    incident[fill[target[k]]++] = k;
  }
  return {firstIncident, incident};
}

// Calls visit(link, otherEnd) for every link at node i.
export function forEachNeighbour(net, i, visit) {
  for (let e = net.firstIncident[i]; e < net.firstIncident[i + 1]; e++) {
    const k = net.incident[e];
    visit(k, net.source[k] === i ? net.target[k] : net.source[k]);
  }
}
