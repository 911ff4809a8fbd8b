// The benchmarks' networks: clusters of consecutive nodes (50 of them up to 10000 nodes, 200 in
// larger networks), each node linking nine nodes of its own cluster and one anywhere, with values
// 1 to 4 and three colours. Deterministic: the same n gives the same network.
export const LINKS_PER_NODE = 10;
export const LINK_COLOURS = [666, 999, 336699];
const clusterOf = (n) => (n > 10000 ? 200 : 50);

// Calls link(source, target, value, colour) for every link, node by node (0-based numbers).
export function forEachBenchLink(n, link) {
  let seed = 12345;
  const random = () => (seed = (seed * 48271) % 2147483647) / 2147483647;
  const cluster = clusterOf(n);
  for (let i = 0; i < n; i++) {
    const first = Math.floor(i / cluster) * cluster;
    const size = Math.min(cluster, n - first);
    for (let k = 0; k < LINKS_PER_NODE; k++) {
      const t =
        k < LINKS_PER_NODE - 1 ? first + Math.floor(random() * size) : Math.floor(random() * n);
      link(i, t, 1 + Math.floor(random() * 4), LINK_COLOURS[k % 3]);
    }
  }
}

// The group of node i: its cluster, in 20 groups.
export const benchGroup = (n, i) => (Math.floor(i / clusterOf(n)) % 20) + 1;
