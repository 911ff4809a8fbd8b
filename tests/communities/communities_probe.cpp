// Finds the communities of a network for the checks against another finder:
//   communities_probe NETWORK
// NETWORK holds the node count on its first line, then a link a line, "source target weight",
// node positions from 0. Prints each node's community, a line per node.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "communities/communities.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: communities_probe NETWORK\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  size_t nodeCount = 0;
  if (!(in >> nodeCount)) {
    std::cerr << "communities_probe: " << argv[1] << ": no node count\n";
    return 2;
  }
  std::vector<int32_t> sources;
  std::vector<int32_t> targets;
  std::vector<double> weights;
  int32_t source = 0;
  int32_t target = 0;
  double weight = 0;
  while (in >> source >> target >> weight) {
    sources.push_back(source);
    targets.push_back(target);
    weights.push_back(weight);
  }
  if (!in.eof()) {
    std::cerr << "communities_probe: " << argv[1] << ": a link is not three numbers\n";
    return 2;
  }
  const TCommunities found = FindCommunities(nodeCount, sources, targets, weights);
  std::string out;
  for (const int32_t c : found.Community) out += std::to_string(c) + '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
