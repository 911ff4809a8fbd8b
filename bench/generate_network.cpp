// Writes the largest network the tables hold (10000 nodes, 100000 links) as a nodes file and a
// links file, the same bytes on every run and every machine, for the benchmarks:
//   quenvale-generate-network NODES LINKS

#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr int NodeCount = 10000;
constexpr int LinkCount = 100000;

// A fixed linear congruential sequence: unlike <random>'s distributions, its numbers do not
// depend on the standard library.
class TSequence {
 public:
  // A number from 0 to bound - 1.
  uint32_t Below(uint32_t bound) {
    State = State * 6364136223846793005u + 1442695040888963407u;
    return static_cast<uint32_t>((State >> 33) % bound);
  }

 private:
  uint64_t State = 20240601;
};

// A name of about ten bytes made of syllables, now and then two words, as people and places are.
std::string NodeName(TSequence& sequence) {
  static const char* const Syllables[] = {"ka",  "ro", "mi", "len", "dor", "va",  "si", "tu",
                                          "bel", "an", "or", "es",  "qui", "nal", "te", "fa"};
  std::string name;
  const int words = sequence.Below(5) == 0 ? 2 : 1;
  for (int word = 0; word < words; ++word) {
    if (word > 0) name += ' ';
    const size_t start = name.size();
    const uint32_t syllables = words == 1 ? 3 + sequence.Below(3) : 2 + sequence.Below(2);
    for (uint32_t s = 0; s < syllables; ++s) name += Syllables[sequence.Below(16)];
    name[start] = static_cast<char>(name[start] - 'a' + 'A');
  }
  return name;
}

// Mostly light links, a few heavy ones.
int LinkValue(TSequence& sequence) {
  int value = 1;
  while (value < 50 && sequence.Below(3) != 0) value += 1 + static_cast<int>(sequence.Below(3));
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quenvale-generate-network NODES LINKS\n";
    return 2;
  }
  TSequence sequence;
  std::ofstream nodes(argv[1], std::ios::binary | std::ios::trunc);
  for (int node = 1; node <= NodeCount; ++node) {
    nodes << node << ' ' << 1 + sequence.Below(12) << ' ' << NodeName(sequence) << '\n';
  }
  // Colours whose digits read as CSS colours after a number sign.
  static const char* const Colours[] = {"999", "666", "333", "369", "936", "336699", "996633"};
  std::ofstream links(argv[2], std::ios::binary | std::ios::trunc);
  for (int link = 0; link < LinkCount; ++link) {
    const uint32_t source = 1 + sequence.Below(NodeCount);
    // Half the links stay near their source, as in networks with neighbourhoods.
    const uint32_t target = sequence.Below(2) == 0 ? 1 + (source + sequence.Below(50)) % NodeCount
                                                   : 1 + sequence.Below(NodeCount);
    links << source << ' ' << target << ' ' << LinkValue(sequence) << ' '
          << Colours[sequence.Below(7)] << '\n';
  }
  nodes.close();
  links.close();
  if (!nodes || !links) {
    std::cerr << "quenvale-generate-network: cannot write the files\n";
    return 1;
  }
  return 0;
}
