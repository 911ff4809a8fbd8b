// The links at each node, as offsets into two lists: the links of node i are
// incident[firstIncident[i]] to incident[firstIncident[i + 1] - 1], and neighbour holds the other
// end of each, so that a walk over the neighbours of many nodes never looks up a link's ends.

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
  const neighbour = new Int32Array(2 * m);
  for (let k = 0; k < m; k++) {
    const s = source[k];
    const t = target[k];
    let e = fill[s]++;
    incident[e] = k;
    neighbour[e] = t;
    e = fill[t]++;
    incident[e] = k;
    neighbour[e] = s;
  }
  return {firstIncident, incident, neighbour};
}

// Calls visit(link, otherEnd) for every link at node i.
export function forEachNeighbour(net, i, visit) {
  const {firstIncident, incident, neighbour} = net;
  for (let e = firstIncident[i], end = firstIncident[i + 1]; e < end; e++) {
    visit(incident[e], neighbour[e]);
  }
}
