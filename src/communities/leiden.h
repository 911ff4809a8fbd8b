#pragma once

// The Leiden algorithm for communities of high modularity: nodes move to the neighbouring
// cluster that gains the most, each cluster is then split into the well-connected parts it is
// made of, and the network of those parts is worked on in turn, until no node moves.

#include <cstdint>
#include <span>
#include <vector>

#include "communities/fixed_random.h"
#include "communities/weighted_graph.h"

// One pass of the algorithm over graph, from start: a cluster per node, each below the node
// count (singletons for a first pass; the last pass's result for a next). Returns a cluster
// per node, numbered from 0 in the order of the nodes, each cluster connected. Draws its
// orders of visits from random.
// REQUIRES: graph.TotalWeight > 0.
std::vector<int32_t> ImprovePartition(const TWeightedGraph& graph, std::span<const int32_t> start,
                                      TFixedRandom& random);
