/*
 * Checks the warnings that PageWarnings gives for a built page: links whose ends lie outside the
 * node table, and a data block longer than a browser reads. WarningsFor passes the same tables to
 * BuildNetworkPage and to PageWarnings, so page and tables agree. The messages name a file without
 * its folder.
 */
#include "run/page_warnings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "page/network_page.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TNodeTable ThreeNodes() { return {{{"Alpha", 1}, {"Beta", 1}, {"Gamma", 2}}}; }

const TConversionFiles Files{"/data/karate/nodes.txt", "/data/karate/links.txt",
                             "/home/a/karate.htm"};

std::vector<std::string> WarningsFor(const TLinkTable& links) {
  const TNodeTable nodes = ThreeNodes();
  return PageWarnings(Files, nodes, links,
                      BuildNetworkPage(DefaultNetworkSettings(), nodes, links));
}

TEST(PageWarningsTest, AWellFormedNetworkGivesNone) {
  // With three nodes the valid numbers are 1 to 3; the last link joins node 3 to itself, which
  // draws no warning.
  EXPECT_THAT(WarningsFor({{{1, 2, 1, 666}, {2, 3, 4, 999}, {3, 3, 1, 0}}}), IsEmpty());
}

// A link counts once, whether its source, its target or both lie outside 1 to the node count.
TEST(PageWarningsTest, LinksOutsideTheNodesAreCountedOnceEach) {
  // Only the second link has both ends within 1 to 3, so 5 of the 6 count; 4 to 0 misses at both
  // ends and still adds one. INT_MIN matters because taking 1 from it, as for a number counted
  // from 0, would overflow.
  EXPECT_THAT(WarningsFor({{{0, 1, 1, 666},
                            {1, 2, 1, 666},
                            {4, 0, 1, 666},
                            {2, INT_MIN, 1, 0},
                            {INT_MAX, 3, 1, 0},
                            {-1, 2, 1, 0}}}),
              ElementsAre("links.txt: 5 links refer to nodes that are not in nodes.txt; node "
                          "numbers start at 1"));
  // A single such link turns the wording to the singular.
  EXPECT_THAT(WarningsFor({{{1, 2, 1, 666}, {3, 4, 1, 666}}}),
              ElementsAre("links.txt: 1 link refers to a node that is not in nodes.txt; node "
                          "numbers start at 1"));
}

TEST(PageWarningsTest, NoNodesFileChosenGivesNoWordOnTheLinks) {
  // The node table is empty here, so by count this link would lie outside it; the absent nodes
  // path is what keeps the warning away.
  const TLinkTable links{{{1, 2, 1, 666}}};
  EXPECT_THAT(PageWarnings({std::nullopt, "links.txt", "n.htm"}, {}, links,
                           BuildNetworkPage(DefaultNetworkSettings(), {}, links)),
              IsEmpty());
}

// The data block's length as a browser reads it, against a limit made small for the test: at
// the limit the page draws, one code unit past it it does not.
TEST(PageWarningsTest, APageWhoseDataBlockPassesTheLongestTextIsReported) {
  const TNodeTable nodes = ThreeNodes();
  const TLinkTable links{{{1, 2, 1, 666}}};
  const std::string page = BuildNetworkPage(DefaultNetworkSettings(), nodes, links);
  // Measured on the page itself, so the limits below follow when the page's contents change.
  const size_t length = DataBlockLength(page);
  EXPECT_THAT(PageWarnings(Files, nodes, links, page, length), IsEmpty());
  EXPECT_THAT(PageWarnings(Files, nodes, links, page, length - 1),
              ElementsAre("karate.htm: the network takes " + std::to_string(length) +
                          " characters in the page, more than the " + std::to_string(length - 1) +
                          " a browser reads as one text (Chromium's limit), so browsers built on "
                          "Chromium open it blank; leave out links or split the network"));
}

TEST(PageWarningsTest, WarningsTextEndsEachWithAFullStopAndPartsThemByABlankLine) {
  EXPECT_EQ(WarningsText({"one", "two"}), "one.\n\ntwo.");
  EXPECT_EQ(WarningsText({}), "");
}

}  // namespace
