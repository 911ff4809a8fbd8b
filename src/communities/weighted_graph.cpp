/*
 * Builds an undirected network from lists of links, shrinks it to one node per cluster, and scores
 * a partition of it by modularity. A link between two different nodes is stored in the runs of
 * both its ends, so a walk over the runs meets it twice while TotalWeight counts it once; the
 * halvings and factors of 2 follow from that. Building counts the link ends, places them, merges
 * repeats and then sums the degrees, and each step needs the one before.
 */
#include "communities/weighted_graph.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr size_t NoSlot = std::numeric_limits<size_t>::max();

// Infinity would pass weight > 0, so isfinite is asked as well; a NaN fails both.
bool IsUsableLink(size_t nodeCount, int32_t source, int32_t target, double weight) {
  return source >= 0 && target >= 0 && static_cast<size_t>(source) < nodeCount &&
         static_cast<size_t>(target) < nodeCount && std::isfinite(weight) && weight > 0;
}

// Adds up, in place, the links of each node that lead to the same neighbour. slot[j] holds
// where the current node's link to j was written; a slot before the current node's first
// link belongs to an earlier node, so the array is never cleared.
void MergeRepeatedLinks(TWeightedGraph& graph) {
  std::vector<size_t> slot(graph.NodeCount(), NoSlot);
  size_t write = 0;
  for (size_t node = 0; node < graph.NodeCount(); ++node) {
    const size_t readBegin = graph.First[node];
    const size_t readEnd = graph.First[node + 1];
    // The merged run can start here because write never passes read. First[node + 1] still holds
    // the old bound, since only this node's entry is replaced, and only after readBegin was taken
    // from it.
    graph.First[node] = write;
    for (size_t read = readBegin; read < readEnd; ++read) {
      const int32_t neighbour = graph.Neighbour[read];
      const size_t at = slot[neighbour];
      // A run with neighbours 4, 4, 7 and weights 1, 2, 5 becomes 4, 7 with weights 3, 5.
      if (at != NoSlot && at >= graph.First[node]) {
        graph.Weight[at] += graph.Weight[read];
      } else {
        slot[neighbour] = write;
        graph.Neighbour[write] = neighbour;
        graph.Weight[write] = graph.Weight[read];
        ++write;
      }
    }
  }
  graph.First[graph.NodeCount()] = write;
  graph.Neighbour.resize(write);
  graph.Weight.resize(write);
}

}  // namespace

TWeightedGraph BuildLinkGraph(size_t nodeCount, std::span<const int32_t> sources,
                              std::span<const int32_t> targets, std::span<const double> weights) {
  TWeightedGraph graph;
  graph.Degree.assign(nodeCount, 0);
  graph.OwnWeight.assign(nodeCount, 0);
  const size_t linkCount = std::min(sources.size(), targets.size());
  auto weightOf = [&](size_t link) { return link < weights.size() ? weights[link] : 1.0; };

  // First counts each node's link ends, then serves as the cursor where the next one goes.
  graph.First.assign(nodeCount + 1, 0);
  for (size_t link = 0; link < linkCount; ++link) {
    const int32_t source = sources[link];
    const int32_t target = targets[link];
    // The loop that places the links must accept exactly those counted here, or it would write
    // past a run or leave entries unfilled.
    if (!IsUsableLink(nodeCount, source, target, weightOf(link)) || source == target) continue;
    ++graph.First[source + 1];
    ++graph.First[target + 1];
  }
  // The counts sit one place to the right, so adding them up gives starts: 2, 1 and 1 link ends
  // make First 0, 2, 1, 1 and then 0, 2, 3, 4.
  for (size_t node = 0; node < nodeCount; ++node) graph.First[node + 1] += graph.First[node];
  graph.Neighbour.resize(graph.First[nodeCount]);
  graph.Weight.resize(graph.First[nodeCount]);
  std::vector<size_t> next(graph.First.begin(), graph.First.end() - 1);
  for (size_t link = 0; link < linkCount; ++link) {
    const int32_t source = sources[link];
    const int32_t target = targets[link];
    const double weight = weightOf(link);
    if (!IsUsableLink(nodeCount, source, target, weight)) continue;
    graph.TotalWeight += weight;
    if (source == target) {
      graph.OwnWeight[source] += weight;
      continue;
    }
    graph.Neighbour[next[source]] = target;
    graph.Weight[next[source]++] = weight;
    graph.Neighbour[next[target]] = source;
    graph.Weight[next[target]++] = weight;
  }
  next = {};
  MergeRepeatedLinks(graph);

  for (size_t node = 0; node < nodeCount; ++node) {
    // Both ends of a link to itself are here, so the degrees add up to 2 * TotalWeight, as
    // Modularity expects.
    double degree = 2 * graph.OwnWeight[node];
    for (size_t at = graph.First[node]; at < graph.First[node + 1]; ++at)
      degree += graph.Weight[at];
    graph.Degree[node] = degree;
  }
  return graph;
}

TWeightedGraph AggregateGraph(const TWeightedGraph& graph, std::span<const int32_t> cluster,
                              size_t clusterCount) {
  // The nodes of each cluster side by side, in the order of their positions.
  std::vector<size_t> memberFirst(clusterCount + 1, 0);
  for (const int32_t c : cluster) ++memberFirst[c + 1];
  for (size_t c = 0; c < clusterCount; ++c) memberFirst[c + 1] += memberFirst[c];
  std::vector<int32_t> member(graph.NodeCount());
  {
    std::vector<size_t> next(memberFirst.begin(), memberFirst.end() - 1);
    for (size_t node = 0; node < graph.NodeCount(); ++node)
      member[next[cluster[node]]++] = static_cast<int32_t>(node);
  }

  TWeightedGraph aggregate;
  // Grouping only turns links between nodes into own weight, so the total stays the same.
  aggregate.TotalWeight = graph.TotalWeight;
  aggregate.First.assign(clusterCount + 1, 0);
  aggregate.Degree.assign(clusterCount, 0);
  aggregate.OwnWeight.assign(clusterCount, 0);
  // No more links than graph's: room for them all is set aside, and the memory of what is
  // never written is never taken, where growing by copies would hold up to twice the links.
  aggregate.Neighbour.reserve(graph.Neighbour.size());
  aggregate.Weight.reserve(graph.Weight.size());
  std::vector<size_t> slot(clusterCount, NoSlot);
  // Rows are appended in cluster order, one finished before the next begins; that is why a slot
  // below rowBegin can only come from an earlier cluster.
  for (size_t c = 0; c < clusterCount; ++c) {
    const size_t rowBegin = aggregate.Neighbour.size();
    aggregate.First[c] = rowBegin;
    double own = 0;
    double degree = 0;
    for (size_t m = memberFirst[c]; m < memberFirst[c + 1]; ++m) {
      const int32_t node = member[m];
      own += graph.OwnWeight[node];
      degree += graph.Degree[node];
      for (size_t at = graph.First[node]; at < graph.First[node + 1]; ++at) {
        const int32_t other = cluster[graph.Neighbour[at]];
        const double weight = graph.Weight[at];
        if (static_cast<size_t>(other) == c) {
          own += weight / 2;  // met once from each end
        } else if (slot[other] != NoSlot && slot[other] >= rowBegin) {
          aggregate.Weight[slot[other]] += weight;
        } else {
          slot[other] = aggregate.Neighbour.size();
          aggregate.Neighbour.push_back(other);
          aggregate.Weight.push_back(weight);
        }
      }
    }
    aggregate.OwnWeight[c] = own;
    // The members' degrees already count an inside link twice, so their sum equals 2 * own plus
    // the weight of the links leaving the cluster.
    aggregate.Degree[c] = degree;
  }
  aggregate.First[clusterCount] = aggregate.Neighbour.size();
  return aggregate;
}

double Modularity(const TWeightedGraph& graph, std::span<const int32_t> cluster) {
  // Without link weight the divisions below would be by zero.
  if (graph.TotalWeight <= 0) return 0;
  std::vector<double> inside(graph.NodeCount(), 0);
  std::vector<double> degree(graph.NodeCount(), 0);
  for (size_t node = 0; node < graph.NodeCount(); ++node) {
    const int32_t c = cluster[node];
    inside[c] += graph.OwnWeight[node];
    degree[c] += graph.Degree[node];
    for (size_t at = graph.First[node]; at < graph.First[node + 1]; ++at)
      if (cluster[graph.Neighbour[at]] == c) inside[c] += graph.Weight[at] / 2;
  }
  const double m = graph.TotalWeight;
  double quality = 0;
  // Two nodes joined by one link of weight 1 score 1 - (2 / 2)^2 = 0 in one cluster and 2 * (0 -
  // (1 / 2)^2) = -0.5 apart. A number no node uses adds 0.
  for (size_t c = 0; c < graph.NodeCount(); ++c)
    quality += inside[c] / m - (degree[c] / (2 * m)) * (degree[c] / (2 * m));
  return quality;
}
