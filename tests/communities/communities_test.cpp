#include "communities/communities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <queue>
#include <set>
#include <string>

#include "communities/fixed_random.h"
#include "communities/weighted_graph.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

struct TLinks {
  std::vector<int32_t> Sources;
  std::vector<int32_t> Targets;
  std::vector<double> Weights;

  void Add(int32_t source, int32_t target, double weight = 1) {
    Sources.push_back(source);
    Targets.push_back(target);
    Weights.push_back(weight);
  }
};

TCommunities Find(size_t nodeCount, const TLinks& links) {
  return FindCommunities(nodeCount, links.Sources, links.Targets, links.Weights);
}

TCommunities Find(size_t nodeCount, std::vector<int32_t> sources, std::vector<int32_t> targets,
                  std::vector<double> weights = {}) {
  return FindCommunities(nodeCount, sources, targets, weights);
}

// count cliques of size nodes each, clique i's last node linked to clique i+1's first, the
// last clique's to the first's: each clique is a community by modularity.
TLinks RingOfCliques(int32_t count, int32_t size) {
  TLinks links;
  for (int32_t clique = 0; clique < count; ++clique) {
    const int32_t first = clique * size;
    for (int32_t a = 0; a < size; ++a)
      for (int32_t b = a + 1; b < size; ++b) links.Add(first + a, first + b);
    links.Add(first + size - 1, (first + size) % (count * size));
  }
  return links;
}

// A sparse random network, where a finder that only moves nodes leaves some communities in
// pieces, drawn from the project's own generator so that it is the same on every platform.
TLinks SparseRandomLinks(int32_t nodeCount, int32_t linkCount, uint64_t seed) {
  TFixedRandom random(seed);
  TLinks links;
  for (int32_t i = 0; i < linkCount; ++i) {
    const auto source = static_cast<int32_t>(random.Below(static_cast<uint64_t>(nodeCount)));
    const auto target = static_cast<int32_t>(random.Below(static_cast<uint64_t>(nodeCount)));
    links.Add(source, target, 1 + static_cast<double>(random.Below(4)));
  }
  return links;
}

TEST(FindCommunities, NoNodesHaveNoCommunities) {
  const TCommunities found = Find(0, {}, {});
  EXPECT_EQ(found.Count, 0);
  EXPECT_TRUE(found.Community.empty());
}

TEST(FindCommunities, LoneNodesAreCommunitiesOfTheirOwnNumberedByPosition) {
  const TCommunities found = Find(3, {}, {});
  EXPECT_EQ(found.Count, 3);
  EXPECT_THAT(found.Community, ElementsAre(1, 2, 3));
}

// The pair 3-4 and the triangle 0-1-2 beside the lone node 5: the triangle is the largest.
TEST(FindCommunities, CommunitiesAreNumberedBySizeLargestFirst) {
  const TCommunities found = Find(6, {3, 0, 1, 2}, {4, 1, 2, 0});
  EXPECT_EQ(found.Count, 3);
  EXPECT_THAT(found.Community, ElementsAre(1, 1, 1, 2, 2, 3));
}

TEST(FindCommunities, LinksWithAnEndOutOfRangeOrAnUnusableWeightAreIgnored) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const TCommunities found =
      Find(3, {0, -1, 0, 1, 1, 0}, {3, 2, 1, 2, 2, 2}, {1, 1, 0, -2, nan, inf});
  EXPECT_EQ(found.Count, 3);
  EXPECT_THAT(found.Community, ElementsAre(1, 2, 3));
}

TEST(FindCommunities, EachCliqueOfARingIsACommunityOfItsOwn) {
  const TCommunities found = Find(30, RingOfCliques(6, 5));
  EXPECT_EQ(found.Count, 6);
  for (int32_t node = 0; node < 30; ++node)
    EXPECT_EQ(found.Community[node], node / 5 + 1) << "node " << node;
}

// Two triangles 0-1-2 and 3-4-5 bridged by 2-3: the bridge alone, made heavy enough, draws
// its two ends into a community of their own.
TEST(FindCommunities, WeightsDecideWhereANodeBelongs) {
  TLinks links;
  for (const auto& [a, b] : {std::pair{0, 1}, {1, 2}, {0, 2}, {3, 4}, {4, 5}, {3, 5}})
    links.Add(a, b);
  links.Add(2, 3);
  const TCommunities light = Find(6, links);
  EXPECT_THAT(light.Community, ElementsAre(1, 1, 1, 2, 2, 2));
  links.Weights.back() = 20;
  const TCommunities heavy = Find(6, links);
  EXPECT_EQ(heavy.Community[2], heavy.Community[3]);
  EXPECT_NE(heavy.Community[0], heavy.Community[2]);
  EXPECT_NE(heavy.Community[5], heavy.Community[3]);
}

// A link given twice, or in both directions, counts as one of the two weights together.
TEST(FindCommunities, RepeatedLinksAddUp) {
  TLinks summed;
  TLinks repeated;
  const TLinks base = SparseRandomLinks(300, 450, 11);
  for (size_t i = 0; i < base.Sources.size(); ++i) {
    summed.Add(base.Sources[i], base.Targets[i], 2 * base.Weights[i]);
    repeated.Add(base.Sources[i], base.Targets[i], base.Weights[i]);
    repeated.Add(base.Targets[i], base.Sources[i], base.Weights[i]);
  }
  EXPECT_THAT(Find(300, repeated).Community, ElementsAreArray(Find(300, summed).Community));
}

// Each community is connected by the links the finder uses: a walk from its first node,
// within it, meets all of it.
void ExpectConnected(size_t nodeCount, const TLinks& links, const TCommunities& found) {
  std::vector<std::vector<int32_t>> neighbours(nodeCount);
  for (size_t i = 0; i < links.Sources.size(); ++i) {
    const int32_t a = links.Sources[i];
    const int32_t b = links.Targets[i];
    const bool usable = a >= 0 && b >= 0 && static_cast<size_t>(a) < nodeCount &&
                        static_cast<size_t>(b) < nodeCount && links.Weights[i] > 0 &&
                        std::isfinite(links.Weights[i]);
    if (!usable) continue;
    neighbours[a].push_back(b);
    neighbours[b].push_back(a);
  }
  std::vector<char> seen(nodeCount, 0);
  std::set<int32_t> started;
  for (size_t node = 0; node < nodeCount; ++node) {
    const int32_t community = found.Community[node];
    if (seen[node]) continue;
    ASSERT_TRUE(started.insert(community).second)
        << "community " << community << " falls apart at node " << node;
    std::queue<int32_t> next;
    next.push(static_cast<int32_t>(node));
    seen[node] = 1;
    while (!next.empty()) {
      for (const int32_t other : neighbours[next.front()])
        if (!seen[other] && found.Community[other] == community) {
          seen[other] = 1;
          next.push(other);
        }
      next.pop();
    }
  }
}

// Every number from 1 to Count is a community, numbered by size, ties by their first node.
void ExpectNumberedBySize(const TCommunities& found) {
  std::vector<int32_t> size(found.Count + 1, 0);
  std::vector<size_t> firstNode(found.Count + 1, 0);
  for (size_t node = found.Community.size(); node-- > 0;) {
    const int32_t c = found.Community[node];
    ASSERT_TRUE(c >= 1 && c <= found.Count) << "node " << node << " in community " << c;
    ++size[c];
    firstNode[c] = node;
  }
  for (int32_t c = 1; c <= found.Count; ++c) {
    ASSERT_GT(size[c], 0) << "community " << c << " is empty";
    if (c == 1) continue;
    EXPECT_TRUE(size[c - 1] > size[c] ||
                (size[c - 1] == size[c] && firstNode[c - 1] < firstNode[c]))
        << "community " << c - 1 << " (" << size[c - 1] << " nodes) before " << c << " (" << size[c]
        << " nodes)";
  }
}

TEST(FindCommunities, EveryCommunityIsConnected) {
  const int32_t nodeCount = 3000;
  const TLinks links = SparseRandomLinks(nodeCount, 4000, 5);
  const TCommunities found = Find(nodeCount, links);
  ExpectConnected(nodeCount, links, found);
  ExpectNumberedBySize(found);
}

// Small networks of every kind: links of nodes to themselves, links given twice, ends out of
// range, weights that are not positive numbers, nodes without links.
TEST(FindCommunities, AnyNetworkGivesConnectedCommunitiesNumberedBySize) {
  const double unusable[] = {0, -1, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
  TFixedRandom random(99);
  for (int network = 0; network < 300; ++network) {
    const auto nodeCount = static_cast<int32_t>(1 + random.Below(40));
    const auto linkCount = static_cast<int32_t>(random.Below(120));
    TLinks links;
    for (int32_t i = 0; i < linkCount; ++i) {
      const auto end = [&] { return static_cast<int32_t>(random.Below(nodeCount + 2)) - 1; };
      const double weight = random.Below(8) == 0 ? unusable[random.Below(4)]
                                                 : 0.5 + static_cast<double>(random.Below(6));
      links.Add(end(), end(), weight);
    }
    SCOPED_TRACE("network " + std::to_string(network));
    const TCommunities found = Find(static_cast<size_t>(nodeCount), links);
    ASSERT_EQ(found.Community.size(), static_cast<size_t>(nodeCount));
    ExpectConnected(static_cast<size_t>(nodeCount), links, found);
    ExpectNumberedBySize(found);
  }
}

// The same communities on every platform: this figure is checked by the Linux build and by
// the Windows build under wine alike.
TEST(FindCommunities, TheSameNetworkGivesTheSameCommunitiesEverywhere) {
  const TCommunities found = Find(5000, SparseRandomLinks(5000, 12000, 2027));
  uint64_t hash = 14695981039346656037ULL;  // FNV-1a over the community numbers
  for (const int32_t c : found.Community)
    hash = (hash ^ static_cast<uint32_t>(c)) * 1099511628211ULL;
  EXPECT_EQ(found.Count, 74);
  EXPECT_EQ(hash, 5763959349374236496ULL);
}

TEST(Modularity, CountsLinksInsideClustersAgainstTheirDegrees) {
  // A triangle 0-1-2 with a link of 0 to itself, and the pair 3-4 linked twice: m = 6.
  TLinks links;
  for (const auto& [a, b] : {std::pair{0, 1}, {1, 2}, {0, 2}, {0, 0}, {3, 4}, {4, 3}})
    links.Add(a, b);
  const TWeightedGraph graph = BuildLinkGraph(5, links.Sources, links.Targets, links.Weights);
  EXPECT_DOUBLE_EQ(graph.TotalWeight, 6);
  EXPECT_THAT(graph.Degree, ElementsAre(4, 2, 2, 2, 2));
  // Inside: 4 of 6 and 2 of 6; degrees 8 and 4 of 12.
  EXPECT_DOUBLE_EQ(Modularity(graph, std::vector<int32_t>{0, 0, 0, 1, 1}),
                   4.0 / 6 + 2.0 / 6 - (8.0 / 12) * (8.0 / 12) - (4.0 / 12) * (4.0 / 12));
  EXPECT_DOUBLE_EQ(Modularity(graph, std::vector<int32_t>{0, 0, 0, 0, 0}), 0);
}

}  // namespace
