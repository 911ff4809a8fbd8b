// Writes one network twice: as the two numbered tables (nodes.txt, links.txt) and as tables
// with a header row whose ids are text (nodes.csv: id,label,group; links.csv:
// source,target,weight), the same nodes, groups and links, for the table benchmark.
//   quenvale-generate-tables FOLDER NODES LINKS

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "generated_files.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: quenvale-generate-tables FOLDER NODES LINKS\n");
    return 2;
  }
  const std::string folder = argv[1];
  const uint64_t nodeCount = std::strtoull(argv[2], nullptr, 10);
  const uint64_t linkCount = std::strtoull(argv[3], nullptr, 10);
  constexpr uint64_t Groups = 20;

  FILE* nodesText = Create(folder + "/nodes.txt");
  FILE* nodesTable = Create(folder + "/nodes.csv");
  std::fputs("id,label,group\n", nodesTable);
  for (uint64_t i = 1; i <= nodeCount; ++i) {
    const auto group = static_cast<unsigned long long>(i % Groups + 1);
    const auto number = static_cast<unsigned long long>(i);
    std::fprintf(nodesText, "%llu %llu Node %llu\n", number, group, number);
    std::fprintf(nodesTable, "n%llu,Node %llu,g%llu\n", number, number, group);
  }
  std::fclose(nodesText);
  std::fclose(nodesTable);

  TNumbers numbers;
  FILE* linksText = Create(folder + "/links.txt");
  FILE* linksTable = Create(folder + "/links.csv");
  std::fputs("source,target,weight\n", linksTable);
  for (uint64_t i = 0; i < linkCount; ++i) {
    const unsigned long long source = numbers.Next(nodeCount) + 1;
    const unsigned long long target = numbers.Next(nodeCount) + 1;
    const unsigned long long weight = numbers.Next(9) + 1;
    std::fprintf(linksText, "%llu %llu %llu 999\n", source, target, weight);
    std::fprintf(linksTable, "n%llu,n%llu,%llu\n", source, target, weight);
  }
  std::fclose(linksText);
  std::fclose(linksTable);
  return 0;
}
