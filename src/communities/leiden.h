#pragma once

// The Leiden algorithm for communities of high modularity: nodes move to the neighbouring
// cluster that gains the most, each cluster is then split into the well-connected parts it is
// made of, and the network of those parts is worked on in turn, until no node moves.

#include <cstdint>
#include <span>
#include <vector>

#include "communities/fixed_random.h"
#include "communities/weighted_graph.h"

struct TPassResult {
  std::vector<int32_t> Cluster;  // per node, numbered from 0 in the order of the nodes
  double Quality = 0;            // the modularity of Cluster
};

// One pass of the algorithm over network, from start: a cluster per node, each below the node
// count (singletons for a first pass; the last pass's result for a next). Each cluster of the
// result is connected. The network is taken, and let go while the pass works on the smaller
// networks its clusters make. Draws its orders of visits from random.
// REQUIRES: network.TotalWeight > 0.
TPassResult ImprovePartition(TWeightedGraph network, std::span<const int32_t> start,
                             TFixedRandom& random);
