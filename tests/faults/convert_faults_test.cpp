// Faults of whole runs of quenvale-convert: input bytes that spreadsheets and scripts produce
// (NUL bytes, a byte-order mark) and outputs that cannot be written (a full disk, a read-only
// earlier page, a folder). Every run answers with a page or with the one line of its failure;
// a failed write leaves the earlier page byte for byte and no temporary file beside it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "faults/run_fault_test.h"
#include "support/example_network.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

using ::testing::IsEmpty;

constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";

// The text with every "|" made a NUL byte.
std::string WithNuls(std::string text) {
  std::replace(text.begin(), text.end(), '|', '\0');
  return text;
}

TEST(ConvertFaultTest, NulBytesAreBlanksBetweenNumbersAndStayInNames) {
  TTempFolder folder;
  folder.Write("nodes.txt", WithNuls("1| 1|Al|pha|\r\n||\n2|1 Beta\n"));
  folder.Write("links.txt", WithNuls("1|2|1|666|\n|2 3 4 999\n"));

  const TProgramRun run = RunProgram(
      QUENVALE_CONVERT_PROGRAM, {"nodes.txt", "links.txt", "network.htm"}, folder.Path().string());

  ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
  // Two nodes: the link to node 3 names none of them.
  EXPECT_EQ(run.Errors,
            "quenvale-convert: warning: links.txt: 1 link refers to a node that is not in "
            "nodes.txt; node numbers start at 1.\n");
  const std::string page = ReadWholeFile(folder.PathOf("network.htm"));
  // The NUL inside the name is written as its escape; the data block stays JSON.
  EXPECT_NE(page.find(R"("name":["Al\u0000pha","Beta"])"), std::string::npos);
  const nlohmann::json data = nlohmann::json::parse(DataBlockOf(page));
  EXPECT_EQ(data["x"]["nodes"]["name"][0], WithNuls("Al|pha"));
  EXPECT_EQ(data["x"]["nodes"]["group"], nlohmann::json({1, 1}));
  EXPECT_EQ(data["x"]["links"]["source"], nlohmann::json({0, 1}));
  EXPECT_EQ(data["x"]["links"]["colour"], nlohmann::json({"#666", "#999"}));
}

TEST_P(RunFaultTest, PrintsTheMessageAndLosesNothing) {
  const TRunFault& c = GetParam();
  TTempFolder folder;
  folder.Write("nodes.txt", c.NodesText);
  folder.Write("links.txt", c.LinksText);
  const std::string page = folder.PathOf("network.htm");
  if (c.Output == TOutput::Folder) {
    std::filesystem::create_directory(page);
  } else {
    folder.Write("network.htm", EarlierPage);
    if (c.Output == TOutput::ReadOnlyPage) {
      namespace fs = std::filesystem;
      fs::permissions(page,
                      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    }
  }
  const std::string entries = folder.ListEntries();

  const TProgramRun run =
      RunProgram(QUENVALE_CONVERT_PROGRAM, {"nodes.txt", "links.txt", "network.htm"},
                 folder.Path().string(), c.Limits);

  EXPECT_EQ(run.ExitStatus, 1) << run.Errors;
  EXPECT_THAT(run.Output, IsEmpty());
  EXPECT_EQ(run.Errors, c.Errors);
  EXPECT_EQ(folder.ListEntries(), entries);  // no temporary file was left
  if (c.Output == TOutput::Folder) {
    EXPECT_TRUE(std::filesystem::is_empty(page));
  } else {
    EXPECT_EQ(ReadWholeFile(page), EarlierPage);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RunFaultTest,
    ::testing::Values(TRunFault{"ByteOrderMarkBeforeNodes",
                                ByteOrderMark + std::string(ExampleNodesText),
                                ExampleLinksText,
                                TOutput::Page,
                                {},
                                "quenvale-convert: nodes.txt:1: Invalid numeric input.\n"},
                      TRunFault{"ByteOrderMarkBeforeLinks",
                                ExampleNodesText,
                                ByteOrderMark + std::string(ExampleLinksText),
                                TOutput::Page,
                                {},
                                "quenvale-convert: links.txt:1: Invalid numeric input.\n"},
                      TRunFault{"ReadOnlyEarlierPage",
                                ExampleNodesText,
                                ExampleLinksText,
                                TOutput::ReadOnlyPage,
                                {},
                                "quenvale-convert: network.htm: File access denied.\n"},
                      TRunFault{"OutputIsAFolder",
                                ExampleNodesText,
                                ExampleLinksText,
                                TOutput::Folder,
                                {},
                                "quenvale-convert: network.htm: File access denied.\n"}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

}  // namespace
