#pragma once

// Groups for a network that has none: its communities, found from the links alone.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct TCommunities {
  std::vector<int32_t> Community;  // per node, from 1; 1 is the largest community
  int32_t Count = 0;               // the number of communities, the highest number in Community
};

// The communities of a network of nodeCount nodes, whose links run from sources[i] to
// targets[i] with weight weights[i]. Node positions count from 0; a link with an end out of
// range, or with a weight that is not a positive finite number, is ignored. Empty weights
// means every weight is 1. Links are taken as undirected; a node without links is a community
// of its own. Communities are numbered by size, largest first, ties by their smallest node
// position. The result depends on the input alone, the same on every platform and every run.
// REQUIRES: nodeCount below 2^31; sources.size() == targets.size(); weights empty or of the
// same size.
TCommunities FindCommunities(size_t nodeCount, std::span<const int32_t> sources,
                             std::span<const int32_t> targets, std::span<const double> weights);
