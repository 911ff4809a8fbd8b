// The community finder's time and peak memory on planted partitions:
//   quenvale_communities_bench [NODES LINKS [RUNS [random]]]
// Without arguments: 100000 nodes and 1000000 links (the goal: at most 2 s), then 1000000 and
// 10000000, then 100000 and 1000000 drawn at random. Communities of 1000 nodes on average, a
// fifth of each node's links outside its own; "random" draws every link between any two nodes,
// a network without communities, where the finder has the most to try. Prints the load with
// each figure: the machine may be shared.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "communities/communities.h"
#include "communities/fixed_random.h"

namespace {

struct TNetwork {
  std::vector<int32_t> Sources;
  std::vector<int32_t> Targets;
  std::vector<double> Weights;
  std::vector<int32_t> Planted;
};

// Communities of 500 to 1500 nodes; each link from a node drawn at random goes to its own
// community four times in five, or to any node when random.
TNetwork PlantedPartition(size_t nodeCount, size_t linkCount, bool random) {
  TFixedRandom draw(2027);
  TNetwork network;
  std::vector<size_t> first;  // the first node of each community, and nodeCount
  network.Planted.resize(nodeCount);
  for (size_t node = 0; node < nodeCount;) {
    const size_t size = std::min(nodeCount - node, 500 + static_cast<size_t>(draw.Below(1001)));
    for (size_t i = 0; i < size; ++i)
      network.Planted[node + i] = static_cast<int32_t>(first.size());
    first.push_back(node);
    node += size;
  }
  first.push_back(nodeCount);
  network.Sources.reserve(linkCount);
  network.Targets.reserve(linkCount);
  network.Weights.assign(linkCount, 1.0);
  for (size_t link = 0; link < linkCount; ++link) {
    const size_t source = draw.Below(nodeCount);
    size_t target = draw.Below(nodeCount);
    if (!random && draw.Below(5) != 0) {
      const size_t c = static_cast<size_t>(network.Planted[source]);
      target = first[c] + draw.Below(first[c + 1] - first[c]);
    }
    network.Sources.push_back(static_cast<int32_t>(source));
    network.Targets.push_back(static_cast<int32_t>(target));
  }
  return network;
}

double LoadAverage() {
  std::ifstream load("/proc/loadavg");
  double minute = 0;
  load >> minute;
  return minute;
}

// The process's peak resident memory in MiB since the last ResetPeakMemory.
double PeakMemory() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

double InputMemory(const TNetwork& network) {
  return static_cast<double>(network.Sources.size() * (2 * sizeof(int32_t) + sizeof(double))) /
         (1024 * 1024);
}

void Run(size_t nodeCount, size_t linkCount, int runs, bool random) {
  const TNetwork network = PlantedPartition(nodeCount, linkCount, random);
  std::vector<double> seconds;
  std::vector<double> cpuSeconds;  // the process's own time, which a busy machine inflates less
  double peak = 0;
  TCommunities found;
  for (int run = 0; run < runs; ++run) {
    found = {};
    ResetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    found = FindCommunities(nodeCount, network.Sources, network.Targets, network.Weights);
    cpuSeconds.push_back(static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    peak = std::max(peak, PeakMemory());
  }
  std::sort(seconds.begin(), seconds.end());
  std::sort(cpuSeconds.begin(), cpuSeconds.end());
  std::printf(
      "%zu nodes, %zu links (%s): %d communities; median %.3f s (processor %.3f s), best %.3f s "
      "of %d runs; peak resident %.0f MiB, the links given %.0f MiB; load %.1f\n",
      nodeCount, linkCount,
      random
          ? "at random"
          : (std::to_string(*std::max_element(network.Planted.begin(), network.Planted.end()) + 1) +
             " planted communities")
                .c_str(),
      found.Count, seconds[seconds.size() / 2], cpuSeconds[cpuSeconds.size() / 2], seconds.front(),
      runs, peak, InputMemory(network), LoadAverage());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const bool random = argc == 5 && std::string(argv[4]) == "random";
  if ((argc == 3 || argc == 4 || random) && std::atoi(argv[1]) > 0) {
    const int runs = argc >= 4 ? std::atoi(argv[3]) : 5;
    Run(std::strtoull(argv[1], nullptr, 10), std::strtoull(argv[2], nullptr, 10), std::max(runs, 1),
        random);
    return 0;
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: quenvale_communities_bench [NODES LINKS [RUNS [random]]]\n");
    return 2;
  }
  Run(100000, 1000000, 5, false);
  Run(1000000, 10000000, 3, false);
  Run(100000, 1000000, 5, true);
  return 0;
}
