// Writes one network four ways, as networkx writes them: GraphML (network.graphml) and GEXF
// (network.gexf) with a group for each node and a weight for each link, and the tables with a
// header row of the same nodes and links (nodes.csv: id,group; links.csv: source,target,weight),
// for the network file benchmark.
//   quenvale-generate-network-files FOLDER NODES LINKS

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "generated_files.h"

// Streams one made-up undirected network into four files side by side, so nothing is held in
// memory but the current node or link. Each pass of a loop works out its values once and prints
// them to every file that takes them, which keeps the formats in agreement. Nodes come first, then
// links, because the GEXF part closes its node list before opening its edge list. The links come
// from a generator with a fixed start, so the same counts give the same files on every run.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: quenvale-generate-network-files FOLDER NODES LINKS\n");
    return 2;
  }
  const std::string folder = argv[1];
  const unsigned long long nodeCount = std::strtoull(argv[2], nullptr, 10);
  const unsigned long long linkCount = std::strtoull(argv[3], nullptr, 10);
  constexpr unsigned long long Groups = 20;

  // The folder must already exist, since fopen makes none; Create ends the program on failure, so
  // the handles need no check here.
  FILE* graphml = Create(folder + "/network.graphml");
  FILE* gexf = Create(folder + "/network.gexf");
  FILE* nodes = Create(folder + "/nodes.csv");
  FILE* links = Create(folder + "/links.csv");
  // The ids d0 and d1 declared here are what the data elements written below refer to, so both
  // places must change together.
  std::fputs(
      "<?xml version='1.0' encoding='utf-8'?>\n"
      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
      "http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd\">\n"
      "  <key id=\"d1\" for=\"edge\" attr.name=\"weight\" attr.type=\"long\" />\n"
      "  <key id=\"d0\" for=\"node\" attr.name=\"group\" attr.type=\"string\" />\n"
      "  <graph edgedefault=\"undirected\">\n",
      graphml);
  std::fputs(
      "<?xml version='1.0' encoding='utf-8'?>\n"
      "<gexf xmlns=\"http://www.gexf.net/1.2draft\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.gexf.net/1.2draft http://www.gexf.net/1.2draft/gexf.xsd\" "
      "version=\"1.2\">\n"
      "  <graph defaultedgetype=\"undirected\" mode=\"static\" name=\"\">\n"
      "    <attributes mode=\"static\" class=\"node\">\n"
      "      <attribute id=\"0\" title=\"group\" type=\"string\" />\n"
      "    </attributes>\n    <nodes>\n",
      gexf);
  std::fputs("id,group\n", nodes);
  for (unsigned long long i = 1; i <= nodeCount; ++i) {
    // Groups go round in turn: node 1 gets 2, node 19 gets 20, node 20 gets 1.
    const unsigned long long group = i % Groups + 1;
    std::fprintf(graphml,
                 "    <node id=\"n%llu\">\n      <data key=\"d0\">Group %llu</data>\n    </node>\n",
                 i, group);
    std::fprintf(gexf,
                 "      <node id=\"n%llu\" label=\"n%llu\">\n        <attvalues>\n"
                 "          <attvalue for=\"0\" value=\"Group %llu\" />\n        </attvalues>\n"
                 "      </node>\n",
                 i, i, group);
    std::fprintf(nodes, "n%llu,Group %llu\n", i, group);
  }
  std::fputs("    </nodes>\n    <edges>\n", gexf);
  std::fputs("source,target,weight\n", links);
  TNumbers numbers;
  for (unsigned long long i = 0; i < linkCount; ++i) {
    // One draw per statement fixes the order source, target, weight; as arguments of a single call
    // their order would be up to the compiler. Self-links and repeated pairs can occur.
    const unsigned long long source = numbers.Next(nodeCount) + 1;
    const unsigned long long target = numbers.Next(nodeCount) + 1;
    const unsigned long long weight = numbers.Next(9) + 1;
    std::fprintf(
        graphml,
        "    <edge source=\"n%llu\" target=\"n%llu\">\n      <data key=\"d1\">%llu</data>\n"
        "    </edge>\n",
        source, target, weight);
    std::fprintf(gexf,
                 "      <edge source=\"n%llu\" target=\"n%llu\" id=\"%llu\" weight=\"%llu\" />\n",
                 source, target, i, weight);
    std::fprintf(links, "n%llu,n%llu,%llu\n", source, target, weight);
  }
  std::fputs("  </graph>\n</graphml>\n", graphml);
  std::fputs("    </edges>\n  </graph>\n</gexf>\n", gexf);
  for (FILE* file : {graphml, gexf, nodes, links}) {
    // Closing writes out what is still buffered, so a full disk may show only here.
    if (std::fclose(file) != 0) {
      std::perror(folder.c_str());
      return 1;
    }
  }
  return 0;
}
