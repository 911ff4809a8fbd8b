// Faults of the file choices that only a whole run meets: a file that is gone by the time the
// run opens it, and a folder chosen where a file belongs. The run stops with the failure of the
// table, the steps after it never come, and the earlier page stays as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/in_out_error.h"
#include "run/conversion_run.h"
#include "run/recording_host.h"
#include "support/example_network.h"
#include "support/temp_folder.h"

namespace {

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

struct TChoiceFault {
  const char* Name;
  bool RemoveLinks;    // the links file is removed when it is chosen
  bool NodesIsFolder;  // the nodes choice is a folder
  bool LinksIsFolder;  // the links choice is a folder
  int ErrorNumber;
  const char* Message;  // as the error box shows it
  std::vector<std::string> Calls;
  size_t NodesRead;
};

void PrintTo(const TChoiceFault& c, std::ostream* out) { *out << c.Name; }

class ChoiceFaultTest : public ::testing::TestWithParam<TChoiceFault> {};

TEST_P(ChoiceFaultTest, StopsWithTheMessageAndLosesNothing) {
  const TChoiceFault& c = GetParam();
  TTempFolder folder;
  std::filesystem::create_directory(folder.PathOf("folder"));
  const std::string nodes = folder.Write("nodes.txt", ExampleNodesText);
  const std::string links = folder.Write("links.txt", ExampleLinksText);
  const std::string page = folder.Write("network.htm", EarlierPage);
  TRemovingHost removing;
  TRecordingHost plain;
  TRecordingHost& host = c.RemoveLinks ? removing : plain;
  host.NodesChoice = c.NodesIsFolder ? folder.PathOf("folder") : nodes;
  host.LinksChoice = c.LinksIsFolder ? folder.PathOf("folder") : links;
  host.NetworkChoice = page;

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
  EXPECT_EQ(folder.ListEntries(), c.RemoveLinks ? "folder network.htm nodes.txt"
                                                : "folder links.txt network.htm nodes.txt");
  EXPECT_TRUE(std::filesystem::is_empty(folder.PathOf("folder")));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ChoiceFaultTest,
    ::testing::Values(TChoiceFault{"LinksFileRemovedWhenChosen",
                                   true,
                                   false,
                                   false,
                                   ErrorFileNotFound,
                                   "File not found.",
                                   {"HideMainWindow", "ChooseNodesFile", "ChooseLinksFile"},
                                   3},
                      TChoiceFault{"NodesChoiceIsAFolder",
                                   false,
                                   true,
                                   false,
                                   ErrorFileAccessDenied,
                                   "File access denied.",
                                   {"HideMainWindow", "ChooseNodesFile"},
                                   0},
                      TChoiceFault{"LinksChoiceIsAFolder",
                                   false,
                                   false,
                                   true,
                                   ErrorFileAccessDenied,
                                   "File access denied.",
                                   {"HideMainWindow", "ChooseNodesFile", "ChooseLinksFile"},
                                   3}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

}  // namespace
