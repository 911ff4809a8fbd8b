// A run over inputs other than the two numbered tables: what it tells the user of its reading.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "run/conversion_run.h"
#include "run/recording_host.h"
#include "support/example_network.h"
#include "support/temp_folder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Gives each test its own folder and host. The tables a test checks, NodeTable and LinkTable, are
// not members: the run fills them and they are read after it.
struct TableRunTest : ::testing::Test {
  TTempFolder Folder;
  TRecordingHost Host;

  // Passing std::nullopt for nodes stands for a user who chose no nodes file; links takes a plain
  // path because these tests always choose one.
  void Run(const TFileChoice& nodes, const std::string& links, const TInputChoices& choices = {}) {
    Host.NodesChoice = nodes;
    Host.LinksChoice = links;
    Host.NetworkChoice = Folder.PathOf("network.htm");
    RunConversion(DefaultNetworkSettings(), Host, DefaultPageSettings(), choices);
  }
};

TEST_F(TableRunTest, ALinksTableAloneGetsCommunitiesAndSaysSoOnce) {
  Run(std::nullopt, Folder.Write("links.csv", "from,to\na,b\nb,c\nx,y\n"));
  EXPECT_THAT(Host.Warnings,
              ElementsAre("Read with guesses: the groups are communities found from the links"));
  // a, b and c hang together and x and y stand apart, which makes two communities. Groups count
  // from 1 while Items counts from 0, so Items[3], the fourth name to appear, is x in group 2.
  EXPECT_THAT(NodeTable.GroupNames, ElementsAre("Community 1", "Community 2"));
  EXPECT_EQ(NodeTable.Items[0].Group, 1);
  EXPECT_EQ(NodeTable.Items[3].Group, 2);
  const std::string page = ReadWholeFile(Folder.PathOf("network.htm"));
  EXPECT_THAT(page, HasSubstr(R"("groups":{"group":[1,2],"name":["Community 1","Community 2"]})"));
}

TEST_F(TableRunTest, GroupsChoiceOverridesOrKeepsTheInputs) {
  const std::string nodes = Folder.Write("nodes.txt", ExampleNodesText);
  const std::string links = Folder.Write("links.txt", ExampleLinksText);
  Run(nodes, links, {{}, TGroupChoice::Communities});
  // The nodes file names groups 1 and 2, so a single group name shows that the communities
  // replaced them: the links 1 to 2 and 2 to 3 join all three nodes.
  EXPECT_EQ(NodeTable.GroupNames.size(), 1u);
  EXPECT_THAT(Host.Warnings, IsEmpty());  // asked for, so no guess

  Run(std::nullopt, Folder.Write("links.csv", "source,target\na,b\n"), {{}, TGroupChoice::None});
  EXPECT_THAT(NodeTable.GroupNames, IsEmpty());
  EXPECT_THAT(Host.Warnings, IsEmpty());
}

TEST_F(TableRunTest, NumberedTablesReadAsAlwaysSayNothingMore) {
  Run(Folder.Write("nodes.txt", ExampleNodesText), Folder.Write("links.txt", ExampleLinksText));
  EXPECT_THAT(Host.Warnings, IsEmpty());
  EXPECT_TRUE(NodeTable.Ids.empty());
}

TEST_F(TableRunTest, LinksOfThreeNumbersALineWarn) {
  // Six numbers taken four at a time give one link, 1 2 3 2; the 3 and 1 left over are too few for
  // a second.
  Run(Folder.Write("nodes.txt", ExampleNodesText), Folder.Write("links.txt", "1 2 3\n2 3 1\n"));
  EXPECT_THAT(Host.Warnings,
              ElementsAre("links.txt:1: 3 numbers on a line where a link has 4 (source, target, "
                          "value, colour); the links run on across lines"));
  EXPECT_EQ(LinkTable.Count(), 1u);  // read as always: the colour is the next line's 2
}

}  // namespace
