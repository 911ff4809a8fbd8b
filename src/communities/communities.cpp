#include "communities/communities.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

bool IsUsableLink(size_t nodeCount, int32_t source, int32_t target, double weight) {
  return source >= 0 && target >= 0 && static_cast<size_t>(source) < nodeCount &&
         static_cast<size_t>(target) < nodeCount && std::isfinite(weight) && weight > 0;
}

int32_t FindRoot(std::vector<int32_t>& parent, int32_t node) {
  while (parent[node] != node) {
    parent[node] = parent[parent[node]];
    node = parent[node];
  }
  return node;
}

}  // namespace

// For now the connected components: every community the finder will give lies within one.
TCommunities FindCommunities(size_t nodeCount, std::span<const int32_t> sources,
                             std::span<const int32_t> targets, std::span<const double> weights) {
  std::vector<int32_t> parent(nodeCount);
  std::iota(parent.begin(), parent.end(), 0);
  for (size_t i = 0; i < sources.size() && i < targets.size(); ++i) {
    const double weight = weights.empty() ? 1.0 : weights[i];
    if (!IsUsableLink(nodeCount, sources[i], targets[i], weight)) continue;
    const int32_t a = FindRoot(parent, sources[i]);
    const int32_t b = FindRoot(parent, targets[i]);
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  }

  // Roots are each component's smallest node, so a stable sort by size breaks ties by it.
  std::vector<int32_t> size(nodeCount, 0);
  for (size_t node = 0; node < nodeCount; ++node)
    ++size[FindRoot(parent, static_cast<int32_t>(node))];
  std::vector<int32_t> roots;
  for (size_t node = 0; node < nodeCount; ++node)
    if (parent[node] == static_cast<int32_t>(node)) roots.push_back(static_cast<int32_t>(node));
  std::stable_sort(roots.begin(), roots.end(),
                   [&](int32_t a, int32_t b) { return size[a] > size[b]; });
  std::vector<int32_t> number(nodeCount, 0);
  for (size_t i = 0; i < roots.size(); ++i) number[roots[i]] = static_cast<int32_t>(i + 1);

  TCommunities result;
  result.Count = static_cast<int32_t>(roots.size());
  result.Community.resize(nodeCount);
  for (size_t node = 0; node < nodeCount; ++node)
    result.Community[node] = number[FindRoot(parent, static_cast<int32_t>(node))];
  return result;
}
