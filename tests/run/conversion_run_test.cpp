#include "run/conversion_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/in_out_error.h"
#include "run/recording_host.h"
#include "support/example_network.h"
#include "support/temp_folder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ConversionRunTest : public ::testing::Test {
 protected:
  TTempFolder Folder;
  TRecordingHost Host;
  std::string NodesPath = Folder.Write("nodes.txt", ExampleNodesText);
  std::string LinksPath = Folder.Write("links.txt", ExampleLinksText);
  std::string PagePath = Folder.PathOf("network.htm");

  void Run() { RunConversion(DefaultNetworkSettings(), Host); }
  bool PageWritten() const { return std::filesystem::exists(PagePath); }
};

TEST_F(ConversionRunTest, AllThreeChosenReadsBothTablesAndWritesThePage) {
  Host.NodesChoice = NodesPath;
  Host.LinksChoice = LinksPath;
  Host.NetworkChoice = PagePath;
  Run();

  EXPECT_THAT(Host.Calls, ElementsAre("HideMainWindow", "ChooseNodesFile", "ChooseLinksFile",
                                      "ChooseNetworkFile", "ReportPageWritten", "EndProgram"));
  EXPECT_EQ(Host.WrittenPath, PagePath);
  EXPECT_THAT(Host.Warnings, IsEmpty());
  EXPECT_EQ(NodeTable.Count(), 3u);
  EXPECT_EQ(LinkTable.Count(), 2u);
  const std::string page = ReadWholeFile(PagePath);
  EXPECT_THAT(page, HasSubstr(R"("source":[0,1],"target":[1,2],"value":[1,4])"));
  EXPECT_THAT(page, HasSubstr(R"("name":["Alpha","Beta","Gamma"],"group":[1,1,2])"));
}

TEST_F(ConversionRunTest, CancelledNodesStillAsksForLinksAndWritesLinksAlone) {
  Host.LinksChoice = LinksPath;
  Host.NetworkChoice = PagePath;
  Run();

  EXPECT_THAT(Host.Calls, ElementsAre("HideMainWindow", "ChooseNodesFile", "ChooseLinksFile",
                                      "ChooseNetworkFile", "ReportPageWritten", "EndProgram"));
  // Links alone, as chosen: that the nodes file holds none of their nodes is no news.
  EXPECT_THAT(Host.Warnings, IsEmpty());
  const std::string page = ReadWholeFile(PagePath);
  EXPECT_THAT(page, HasSubstr(R"("nodes":{"name":[],"group":[]})"));
  EXPECT_THAT(page, HasSubstr(R"("source":[0,1])"));
}

TEST_F(ConversionRunTest, CancelledLinksSkipsThePageAndEnds) {
  Host.NodesChoice = NodesPath;
  Host.NetworkChoice = PagePath;
  Run();

  EXPECT_THAT(Host.Calls,
              ElementsAre("HideMainWindow", "ChooseNodesFile", "ChooseLinksFile", "EndProgram"));
  EXPECT_FALSE(PageWritten());
}

TEST_F(ConversionRunTest, CancelledOutputWritesNothingAndEnds) {
  Host.NodesChoice = NodesPath;
  Host.LinksChoice = LinksPath;
  Run();

  EXPECT_THAT(Host.Calls, ElementsAre("HideMainWindow", "ChooseNodesFile", "ChooseLinksFile",
                                      "ChooseNetworkFile", "EndProgram"));
  EXPECT_EQ(Folder.ListEntries(), "links.txt nodes.txt");
}

TEST_F(ConversionRunTest, EmptyInputsGiveAPageWithEveryListEmpty) {
  Host.NodesChoice = Folder.Write("nodes.txt", "");
  Host.LinksChoice = Folder.Write("links.txt", "");
  Host.NetworkChoice = PagePath;
  Run();

  EXPECT_THAT(ReadWholeFile(PagePath),
              HasSubstr(R"({"links":{"source":[],"target":[],"value":[],"colour":[]},)"
                        R"("nodes":{"name":[],"group":[]})"));
}

// Links numbered from 0, as many tools write them: the page is written all the same, and then
// the host hears how many links name no node of the nodes file.
TEST_F(ConversionRunTest, LinksToMissingNodesAreReportedOnceThePageIsWritten) {
  Host.NodesChoice = NodesPath;
  Host.LinksChoice = Folder.Write("links.txt", "0 1 1 666\n1 2 1 666\n2 0 4 999\n3 4 1 666\n");
  Host.NetworkChoice = PagePath;
  Run();

  EXPECT_THAT(Host.Calls, ElementsAre("HideMainWindow", "ChooseNodesFile", "ChooseLinksFile",
                                      "ChooseNetworkFile", "ReportPageWritten", "EndProgram"));
  EXPECT_THAT(Host.Warnings, ElementsAre("links.txt: 3 links refer to nodes that are not in "
                                         "nodes.txt; node numbers start at 1"));
  EXPECT_THAT(ReadWholeFile(PagePath), HasSubstr(R"("source":[-1,0,1,2],"target":[0,1,-1,3])"));
}

TEST_F(ConversionRunTest, EachRunStartsFromEmptyTables) {
  Host.NodesChoice = NodesPath;
  Host.LinksChoice = LinksPath;
  Run();
  TRecordingHost second;
  second.LinksChoice = LinksPath;
  RunConversion(DefaultNetworkSettings(), second);

  EXPECT_EQ(NodeTable.Count(), 0u);
}

// A failure stops the run where it happens: no later step runs, EndProgram included.
struct TStopCase {
  const char* Name;
  const char* LinksText;       // written as the links file
  bool NodesMissing;           // the nodes choice names a file that does not exist
  bool OutputInMissingFolder;  // the output choice lies in a folder that does not exist
  int ErrorNumber;
  std::string Message;
  std::vector<std::string> Calls;
};

void PrintTo(const TStopCase& c, std::ostream* out) { *out << c.Name; }

class ConversionRunStopTest : public ::testing::TestWithParam<TStopCase> {};

TEST_P(ConversionRunStopTest, StopsAtTheFailingStep) {
  const TStopCase& c = GetParam();
  TTempFolder folder;
  TRecordingHost host;
  host.NodesChoice =
      c.NodesMissing ? folder.PathOf("missing.txt") : folder.Write("nodes.txt", ExampleNodesText);
  host.LinksChoice = folder.Write("links.txt", c.LinksText);
  host.NetworkChoice = c.OutputInMissingFolder ? folder.PathOf("no-such-folder/network.htm")
                                               : folder.PathOf("n.htm");

  try {
    RunConversion(DefaultNetworkSettings(), host);
    FAIL() << "the run did not fail";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorNumber, c.ErrorNumber);
    EXPECT_EQ(WithFullStop(e.what()), c.Message);
  }
  EXPECT_EQ(host.Calls, c.Calls);
  EXPECT_FALSE(std::filesystem::exists(folder.PathOf("n.htm")));
}

INSTANTIATE_TEST_SUITE_P(Failures, ConversionRunStopTest,
                         ::testing::Values(TStopCase{"MissingNodesFile",
                                                     ExampleLinksText,
                                                     true,
                                                     false,
                                                     2,
                                                     "File not found.",
                                                     {"HideMainWindow", "ChooseNodesFile"}},
                                           TStopCase{"MalformedNumberOnThirdLinksLine",
                                                     "1 2 1 666\n2 3 4 999\n3 x 1 666\n",
                                                     false,
                                                     false,
                                                     106,
                                                     "Invalid numeric input.",
                                                     {"HideMainWindow", "ChooseNodesFile",
                                                      "ChooseLinksFile"}},
                                           TStopCase{"OutputInMissingFolder",
                                                     ExampleLinksText,
                                                     false,
                                                     true,
                                                     3,
                                                     "Invalid filename.",
                                                     {"HideMainWindow", "ChooseNodesFile",
                                                      "ChooseLinksFile", "ChooseNetworkFile"}}),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

}  // namespace
