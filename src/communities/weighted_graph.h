#pragma once

// An undirected network with weighted links, as the community finder works on it: each node's
// links in one run of a flat array, a link between two nodes at most once, and a node's links
// to itself kept apart as its own weight. It stands for the network as given and for each
// network made by taking a community of it as one node.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct TWeightedGraph {
  std::vector<size_t> First;       // node i's links are First[i] .. First[i + 1] - 1
  std::vector<int32_t> Neighbour;  // the other end of each link, never the node itself
  std::vector<double> Weight;      // each link's weight, the sum of the links it stands for
  std::vector<double> OwnWeight;   // per node, its links to itself (inside it), each once
  std::vector<double> Degree;      // per node, the weight of its link ends, 2 per link to itself
  double TotalWeight = 0;          // the weight of every link, each once

  size_t NodeCount() const { return Degree.size(); }
};

// The network of nodeCount nodes and the links sources[i] - targets[i] of weights[i] (1 where
// weights is empty or ends before i). Links with an end out of range, or a weight that is not a
// positive finite number, are left out; links between the same two nodes are added up.
TWeightedGraph BuildLinkGraph(size_t nodeCount, std::span<const int32_t> sources,
                              std::span<const int32_t> targets, std::span<const double> weights);

// The network whose node c stands for the nodes v of graph with cluster[v] == c: a link's
// weight is the sum of the links between the two clusters, a node's own weight that of the
// links inside its cluster. REQUIRES: every cluster[v] is below clusterCount.
TWeightedGraph AggregateGraph(const TWeightedGraph& graph, std::span<const int32_t> cluster,
                              size_t clusterCount);

// The modularity of the partition of graph into clusters (cluster[v] per node, each below the
// node count): the share of link weight inside the clusters less what random links of the same
// degrees would put there. 0 for a network without links.
double Modularity(const TWeightedGraph& graph, std::span<const int32_t> cluster);
