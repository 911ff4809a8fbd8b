#include "communities/communities.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "communities/fixed_random.h"
#include "communities/leiden.h"
#include "communities/weighted_graph.h"

namespace {

// A pass after the first starts from the last one's communities and often gains much (on a
// network of random links, a quarter of the modularity of the first), then less and less (a
// hundredth, then a two-hundredth), each for about the cost of the first: passes go on while
// the last gained at least a hundredth of the modularity.
constexpr int MaxPasses = 10;
constexpr double LeastShareGained = 0.01;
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
  std::vector<int32_t> partition(nodeCount);
  std::iota(partition.begin(), partition.end(), 0);
  TFixedRandom random(Seed);
  double quality = 0;
  for (int pass = 0; pass < MaxPasses; ++pass) {
    // Each pass takes a network of its own, made anew from the links, and lets it go as soon
    // as it has made the next level from it: the first network and two levels after it are
    // never held at once, and making it costs a small part of a pass.
    TWeightedGraph graph = BuildLinkGraph(nodeCount, sources, targets, weights);
    if (graph.TotalWeight <= 0) break;  // no links: every node alone
    if (pass == 0) quality = Modularity(graph, partition);
    TPassResult next = ImprovePartition(std::move(graph), partition, random);
    if (!(next.Quality > quality)) break;
    const double gained = next.Quality - quality;
    partition = std::move(next.Cluster);
    quality = next.Quality;
    if (gained < LeastShareGained * std::abs(quality)) break;
  }
  return NumberBySize(partition);
}
