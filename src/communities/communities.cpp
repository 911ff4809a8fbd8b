#include "communities/communities.h"

#include <algorithm>
#include <numeric>

#include "communities/fixed_random.h"
#include "communities/leiden.h"
#include "communities/weighted_graph.h"

namespace {

// Passes after the first gain little (on a planted partition of a million nodes, the second
// gains a fiftieth of a percent of the modularity, the third a thousandth) and each costs
// about as much as the first: they stop at the first that gains less than LeastGain.
constexpr int MaxPasses = 10;
constexpr double LeastGain = 1e-4;
constexpr uint64_t Seed = 0x5eed'c0ff'ee15'2027ULL;

// Numbers the clusters from 1 by size, largest first, ties by their first node.
TCommunities NumberBySize(std::span<const int32_t> cluster) {
  const size_t nodeCount = cluster.size();
  std::vector<int32_t> size(nodeCount, 0);
  std::vector<int32_t> firstNode(nodeCount, -1);
  for (size_t node = 0; node < nodeCount; ++node) {
    const int32_t c = cluster[node];
    if (size[c]++ == 0) firstNode[c] = static_cast<int32_t>(node);
  }
  std::vector<int32_t> order;
  for (size_t c = 0; c < nodeCount; ++c)
    if (size[c] > 0) order.push_back(static_cast<int32_t>(c));
  std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return size[a] != size[b] ? size[a] > size[b] : firstNode[a] < firstNode[b];
  });
  std::vector<int32_t> number(nodeCount, 0);
  for (size_t i = 0; i < order.size(); ++i) number[order[i]] = static_cast<int32_t>(i + 1);

  TCommunities result;
  result.Count = static_cast<int32_t>(order.size());
  result.Community.resize(nodeCount);
  for (size_t node = 0; node < nodeCount; ++node) result.Community[node] = number[cluster[node]];
  return result;
}

}  // namespace

TCommunities FindCommunities(size_t nodeCount, std::span<const int32_t> sources,
                             std::span<const int32_t> targets, std::span<const double> weights) {
  const TWeightedGraph graph = BuildLinkGraph(nodeCount, sources, targets, weights);
  std::vector<int32_t> partition(nodeCount);
  std::iota(partition.begin(), partition.end(), 0);
  if (graph.TotalWeight > 0) {
    TFixedRandom random(Seed);
    double quality = Modularity(graph, partition);
    for (int pass = 0; pass < MaxPasses; ++pass) {
      std::vector<int32_t> next = ImprovePartition(graph, partition, random);
      const double nextQuality = Modularity(graph, next);
      if (!(nextQuality > quality + LeastGain)) break;
      partition = std::move(next);
      quality = nextQuality;
    }
  }
  return NumberBySize(partition);
}
