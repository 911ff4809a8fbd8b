#include "run/conversion_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/in_out_error.h"
#include "run/checked_conversion.h"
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

// A cancelled choice skips what needs it and nothing more: the links dialog still follows a
// cancelled nodes dialog, a cancelled links dialog skips the page, a cancelled output writes
// nothing; every run ends with EndProgram.
TEST(ConversionRunCancelTest, ACancelledChoiceSkipsWhatNeedsItAndTheRunEnds) {
  const struct {
    const char* Cancelled;
    std::vector<std::string> Calls;
    const char* InPage;  // a piece of the page written, or nullptr when none is
  } cases[] = {
      {"nodes",
       {"HideMainWindow", "ChooseNodesFile", "ChooseLinksFile", "ChooseNetworkFile",
        "ReportPageWritten", "EndProgram"},
       R"("links":{"source":[0,1],"target":[1,2],"value":[1,4],"colour":["#666","#999"]},)"
       R"("nodes":{"name":[],"group":[]})"},
      {"links", {"HideMainWindow", "ChooseNodesFile", "ChooseLinksFile", "EndProgram"}, nullptr},
      {"output",
       {"HideMainWindow", "ChooseNodesFile", "ChooseLinksFile", "ChooseNetworkFile", "EndProgram"},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Cancelled);
    const TTempFolder folder;
    TRecordingHost host;
    const std::string cancelled = c.Cancelled;
    if (cancelled != "nodes") host.NodesChoice = folder.Write("nodes.txt", ExampleNodesText);
    if (cancelled != "links") host.LinksChoice = folder.Write("links.txt", ExampleLinksText);
    if (cancelled != "output") host.NetworkChoice = folder.PathOf("network.htm");
    RunConversion(DefaultNetworkSettings(), host);

    EXPECT_EQ(host.Calls, c.Calls);
    // Links alone, as chosen: that the nodes file holds none of their nodes is no news.
    EXPECT_THAT(host.Warnings, IsEmpty());
    if (c.InPage != nullptr) {
      EXPECT_THAT(ReadWholeFile(folder.PathOf("network.htm")), HasSubstr(c.InPage));
    } else {
      EXPECT_FALSE(std::filesystem::exists(folder.PathOf("network.htm")));
    }
  }
}

// The window's Continue and the tool share this rule: a text the page cannot take stops the run
// before its first step.
TEST(CheckedConversionTest, ABadTextStopsBeforeAnythingIsAskedAndGoodOnesRun) {
  TNetworkSettings settings = DefaultNetworkSettings();
  settings.LinkLength = "fifty";
  TRecordingHost refused;
  const std::optional<TSettingsProblem> problem = RunCheckedConversion(settings, refused);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->Field, TSettingsField::LinkLength);
  EXPECT_THAT(refused.Calls, IsEmpty());

  TRecordingHost accepted;
  EXPECT_FALSE(RunCheckedConversion(DefaultNetworkSettings(), accepted).has_value());
  EXPECT_THAT(accepted.Calls,
              ElementsAre("HideMainWindow", "ChooseNodesFile", "ChooseLinksFile", "EndProgram"));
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

constexpr const char* EarlierPage = "\xEF\xBB\xBF<html>the earlier page</html>\r\n";

// A host that, like a user in another window, removes the links file between the dialog and
// the run's opening of it.
class TRemovingHost : public TRecordingHost {
 public:
  TFileChoice ChooseLinksFile() override {
    TFileChoice choice = TRecordingHost::ChooseLinksFile();
    std::filesystem::remove(*choice);
    return choice;
  }
};

// What a file choice names when the run opens it.
enum class TChosen {
  File,               // the file, as written
  MissingFile,        // a file that does not exist
  Folder,             // a folder where a file belongs
  RemovedWhenChosen,  // the file, removed once it is chosen
  InMissingFolder,    // a file in a folder that does not exist
};

// A failure stops the run where it happens: no later step runs, EndProgram included, and
// nothing in the folder changes, the earlier page included.
struct TStopCase {
  const char* Name;
  TChosen Nodes;
  TChosen Links;
  const char* LinksText;  // written as the links file
  TChosen Network;        // File: the earlier page
  int ErrorNumber;
  const char* Message;  // as the error box shows it
  std::vector<std::string> Calls;
  size_t NodesRead;
};

void PrintTo(const TStopCase& c, std::ostream* out) { *out << c.Name; }

class ConversionRunStopTest : public ::testing::TestWithParam<TStopCase> {};

TEST_P(ConversionRunStopTest, StopsAtTheFailingStepAndChangesNothing) {
  const TStopCase& c = GetParam();
  const TTempFolder folder;
  std::filesystem::create_directory(folder.PathOf("folder"));
  const std::string page = folder.Write("network.htm", EarlierPage);
  const auto choice = [&](TChosen chosen, const std::string& file) {
    switch (chosen) {
      case TChosen::MissingFile:
        return folder.PathOf("missing.txt");
      case TChosen::Folder:
        return folder.PathOf("folder");
      case TChosen::InMissingFolder:
        return folder.PathOf("no-such-folder/" + file);
      case TChosen::File:
      case TChosen::RemovedWhenChosen:
        break;
    }
    return folder.PathOf(file);
  };
  folder.Write("nodes.txt", ExampleNodesText);
  folder.Write("links.txt", c.LinksText);
  TRemovingHost removing;
  TRecordingHost plain;
  TRecordingHost& host = c.Links == TChosen::RemovedWhenChosen ? removing : plain;
  host.NodesChoice = choice(c.Nodes, "nodes.txt");
  host.LinksChoice = choice(c.Links, "links.txt");
  host.NetworkChoice = choice(c.Network, "network.htm");

  try {
    RunConversion(DefaultNetworkSettings(), host);
    FAIL() << "the run did not fail";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorNumber, c.ErrorNumber);
    EXPECT_EQ(WithFullStop(e.what()), c.Message);
  }
  EXPECT_EQ(host.Calls, c.Calls);
  EXPECT_EQ(NodeTable.Count(), c.NodesRead);
  EXPECT_EQ(ReadWholeFile(page), EarlierPage);
  EXPECT_EQ(folder.ListEntries(), c.Links == TChosen::RemovedWhenChosen
                                      ? "folder network.htm nodes.txt"
                                      : "folder links.txt network.htm nodes.txt");
  EXPECT_TRUE(std::filesystem::is_empty(folder.PathOf("folder")));
}

using enum TChosen;
const std::vector<std::string> UpToNodes{"HideMainWindow", "ChooseNodesFile"};
const std::vector<std::string> UpToLinks{"HideMainWindow", "ChooseNodesFile", "ChooseLinksFile"};
const std::vector<std::string> UpToNetwork{"HideMainWindow", "ChooseNodesFile", "ChooseLinksFile",
                                           "ChooseNetworkFile"};

INSTANTIATE_TEST_SUITE_P(
    Failures, ConversionRunStopTest,
    ::testing::Values(TStopCase{"MissingNodesFile", MissingFile, File, ExampleLinksText, File,
                                ErrorFileNotFound, "File not found.", UpToNodes, 0},
                      TStopCase{"NodesChoiceIsAFolder", Folder, File, ExampleLinksText, File,
                                ErrorFileAccessDenied, "File access denied.", UpToNodes, 0},
                      TStopCase{"LinksFileRemovedWhenChosen", File, RemovedWhenChosen,
                                ExampleLinksText, File, ErrorFileNotFound, "File not found.",
                                UpToLinks, 3},
                      TStopCase{"LinksChoiceIsAFolder", File, Folder, ExampleLinksText, File,
                                ErrorFileAccessDenied, "File access denied.", UpToLinks, 3},
                      TStopCase{"MalformedNumberOnThirdLinksLine", File, File,
                                "1 2 1 666\n2 3 4 999\n3 x 1 666\n", File, ErrorInvalidNumericInput,
                                "Invalid numeric input.", UpToLinks, 3},
                      TStopCase{"OutputInMissingFolder", File, File, ExampleLinksText,
                                InMissingFolder, ErrorInvalidFilename, "Invalid filename.",
                                UpToNetwork, 3}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

}  // namespace
