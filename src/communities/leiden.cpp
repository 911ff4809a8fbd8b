#include "communities/leiden.h"

#include <algorithm>
#include <numeric>

namespace {

// The weight of one node's links to each cluster its neighbours are in, gathered without a
// map: WeightTo is kept at 0 but for the clusters in Touched, which Clear sets back. Every
// link weight is positive, so a cluster met for the first time still holds 0.
class TClusterWeights {
 public:
  explicit TClusterWeights(size_t clusterCount) : WeightTo(clusterCount, 0) {}

  // Gathers node's links to the clusters of cluster[]; with inside >= 0, only its links to
  // nodes whose group[] is inside.
  void Gather(const TWeightedGraph& graph, int32_t node, std::span<const int32_t> cluster,
              std::span<const int32_t> group = {}, int32_t inside = -1) {
    for (size_t at = graph.First[node]; at < graph.First[node + 1]; ++at) {
      const int32_t neighbour = graph.Neighbour[at];
      if (inside >= 0 && group[neighbour] != inside) continue;
      const int32_t c = cluster[neighbour];
      if (WeightTo[c] == 0) Touched.push_back(c);
      WeightTo[c] += graph.Weight[at];
    }
  }

  void Clear() {
    for (const int32_t c : Touched) WeightTo[c] = 0;
    Touched.clear();
  }

  std::vector<double> WeightTo;
  std::vector<int32_t> Touched;
};

std::vector<int32_t> ShuffledNodes(size_t nodeCount, TFixedRandom& random) {
  std::vector<int32_t> order(nodeCount);
  std::iota(order.begin(), order.end(), 0);
  random.Shuffle(std::span<int32_t>(order));
  return order;
}

// Renumbers the clusters from 0 in the order of the nodes; returns how many there are.
size_t RenumberClusters(std::vector<int32_t>& cluster) {
  std::vector<int32_t> number(cluster.size(), -1);
  int32_t count = 0;
  for (int32_t& c : cluster) {
    if (number[c] < 0) number[c] = count++;
    c = number[c];
  }
  return static_cast<size_t>(count);
}

std::vector<double> ClusterDegrees(const TWeightedGraph& graph, std::span<const int32_t> cluster) {
  std::vector<double> degree(graph.NodeCount(), 0);
  for (size_t node = 0; node < graph.NodeCount(); ++node)
    degree[cluster[node]] += graph.Degree[node];
  return degree;
}

// Moves nodes to the cluster of highest modularity gain, or to an empty one where every
// cluster loses, until none gains by moving. Only the neighbours a move left outside the
// node's new cluster are visited again, so a pass costs little more than one look at each
// link. Cluster numbers stay below the node count.
void MoveNodes(const TWeightedGraph& graph, std::vector<int32_t>& cluster, TFixedRandom& random) {
  const size_t nodeCount = graph.NodeCount();
  const double scale = 1 / (2 * graph.TotalWeight);
  std::vector<double> clusterDegree = ClusterDegrees(graph, cluster);
  std::vector<int32_t> clusterSize(nodeCount, 0);
  for (const int32_t c : cluster) ++clusterSize[c];
  std::vector<int32_t> empty;
  for (size_t c = nodeCount; c-- > 0;)
    if (clusterSize[c] == 0) empty.push_back(static_cast<int32_t>(c));

  // The nodes still to visit, as a ring: first every node in a drawn order.
  std::vector<int32_t> queue = ShuffledNodes(nodeCount, random);
  std::vector<char> queued(nodeCount, 1);
  size_t head = 0;
  size_t waiting = nodeCount;
  TClusterWeights weights(nodeCount);
  while (waiting > 0) {
    const int32_t node = queue[head];
    head = head + 1 == nodeCount ? 0 : head + 1;
    --waiting;
    queued[node] = 0;

    // What the next visits read is asked for now, to arrive while this one works: where the
    // links of the node after next begin, the next node's links, and its neighbours' clusters.
    // A visit is a chain of reads all over memory, each waiting for the last; asked for ahead,
    // they arrive side by side (a sixth off the search on a million nodes). GCC and Clang,
    // which build both programs, take the hint; it changes no result.
    if (waiting > 1) {
      size_t ahead = head + 1;
      if (ahead >= nodeCount) ahead -= nodeCount;
      const int32_t later = queue[ahead];
      __builtin_prefetch(&graph.First[later]);
      __builtin_prefetch(&graph.Degree[later]);
      const int32_t soon = queue[head];
      for (size_t at = graph.First[soon]; at < graph.First[soon + 1]; at += 8) {
        __builtin_prefetch(&graph.Neighbour[at]);
      }
      for (size_t at = graph.First[soon]; at < graph.First[soon + 1]; ++at)
        __builtin_prefetch(&cluster[graph.Neighbour[at]]);
    }
    const int32_t current = cluster[node];
    const double degree = graph.Degree[node];
    weights.Gather(graph, node, cluster);
    clusterDegree[current] -= degree;
    if (--clusterSize[current] == 0) empty.push_back(current);

    int32_t best = current;
    double bestGain = weights.WeightTo[current] - degree * clusterDegree[current] * scale;
    for (const int32_t c : weights.Touched) {
      const double gain = weights.WeightTo[c] - degree * clusterDegree[c] * scale;
      if (gain > bestGain) {
        best = c;
        bestGain = gain;
      }
    }
    // Alone, the node gains 0; when current is empty now, it is the last empty cluster.
    if (bestGain < 0) best = empty.back();
    if (clusterSize[best]++ == 0) empty.pop_back();
    clusterDegree[best] += degree;
    cluster[node] = best;
    weights.Clear();

    if (best == current) continue;
    for (size_t at = graph.First[node]; at < graph.First[node + 1]; ++at) {
      const int32_t neighbour = graph.Neighbour[at];
      if (queued[neighbour] || cluster[neighbour] == best) continue;
      size_t tail = head + waiting;
      if (tail >= nodeCount) tail -= nodeCount;
      queue[tail] = neighbour;
      queued[neighbour] = 1;
      ++waiting;
    }
  }
}

// Splits each cluster into parts that are each connected and well linked to the rest of the
// cluster: from singletons, a node still alone and well linked to its cluster joins the
// neighbouring part of its cluster that gains the most, where that part is well linked too.
// Returns a part number per node, numbered from 0 in the order of the nodes.
std::vector<int32_t> RefinePartition(const TWeightedGraph& graph, std::span<const int32_t> cluster,
                                     TFixedRandom& random) {
  const size_t nodeCount = graph.NodeCount();
  const double scale = 1 / (2 * graph.TotalWeight);
  const std::vector<double> clusterDegree = ClusterDegrees(graph, cluster);
  std::vector<int32_t> part(nodeCount);
  std::iota(part.begin(), part.end(), 0);
  std::vector<double> partDegree(graph.Degree);
  std::vector<char> joined(nodeCount, 0);  // per part: a node has joined it
  // Per part, the weight of its links to the rest of its cluster.
  std::vector<double> outward(nodeCount, 0);
  for (size_t node = 0; node < nodeCount; ++node)
    for (size_t at = graph.First[node]; at < graph.First[node + 1]; ++at)
      if (cluster[graph.Neighbour[at]] == cluster[node]) outward[node] += graph.Weight[at];

  TClusterWeights weights(nodeCount);
  for (const int32_t node : ShuffledNodes(nodeCount, random)) {
    if (part[node] != node || joined[node]) continue;
    const int32_t home = cluster[node];
    const double degree = graph.Degree[node];
    const double homeDegree = clusterDegree[home];
    if (outward[node] < degree * (homeDegree - degree) * scale) continue;

    weights.Gather(graph, node, part, cluster, home);
    int32_t best = -1;
    double bestGain = 0;
    for (const int32_t p : weights.Touched) {
      if (outward[p] < partDegree[p] * (homeDegree - partDegree[p]) * scale) continue;
      const double gain = weights.WeightTo[p] - degree * partDegree[p] * scale;
      if (gain > bestGain) {
        best = p;
        bestGain = gain;
      }
    }
    if (best >= 0) {
      part[node] = best;
      partDegree[best] += degree;
      partDegree[node] = 0;
      outward[best] += outward[node] - 2 * weights.WeightTo[best];
      joined[best] = 1;
    }
    weights.Clear();
  }
  RenumberClusters(part);
  return part;
}

}  // namespace

TPassResult ImprovePartition(TWeightedGraph network, std::span<const int32_t> start,
                             TFixedRandom& random) {
  const size_t nodeCount = network.NodeCount();
  std::vector<int32_t> cluster(start.begin(), start.end());
  std::vector<int32_t> nodeAt(nodeCount);  // each node's place in the level's graph
  std::iota(nodeAt.begin(), nodeAt.end(), 0);
  TWeightedGraph level = std::move(network);
  while (true) {
    MoveNodes(level, cluster, random);
    const size_t clusterCount = RenumberClusters(cluster);
    if (clusterCount == level.NodeCount()) break;

    // Each part becomes a node, in its cluster. Where no cluster splits into parts smaller
    // than itself but singletons, the clusters themselves become the nodes, or the next
    // level would be this one again.
    std::vector<int32_t> part = RefinePartition(level, cluster, random);
    size_t partCount = 1 + static_cast<size_t>(*std::max_element(part.begin(), part.end()));
    if (partCount == level.NodeCount()) {
      part = cluster;
      partCount = clusterCount;
    }
    std::vector<int32_t> partCluster(partCount);
    for (size_t node = 0; node < level.NodeCount(); ++node) partCluster[part[node]] = cluster[node];
    for (int32_t& at : nodeAt) at = part[at];
    // The level before is let go as soon as the next is made: at most two are held at once.
    TWeightedGraph next = AggregateGraph(level, part, partCount);
    level = std::move(next);
    cluster = std::move(partCluster);
  }

  // A level keeps the weight inside and the degree of every cluster of the ones before it, and
  // so their modularity.
  TPassResult result;
  result.Quality = Modularity(level, cluster);
  result.Cluster.resize(nodeCount);
  for (size_t node = 0; node < nodeCount; ++node) result.Cluster[node] = cluster[nodeAt[node]];
  RenumberClusters(result.Cluster);
  return result;
}
