#include "communities/communities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

using ::testing::ElementsAre;

namespace {

TCommunities Find(size_t nodeCount, std::vector<int32_t> sources, std::vector<int32_t> targets,
                  std::vector<double> weights = {}) {
  return FindCommunities(nodeCount, sources, targets, weights);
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

}  // namespace
