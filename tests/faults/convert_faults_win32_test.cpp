// Faults of whole runs that only Windows has: a file that another program holds open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "faults/run_fault_test.h"
#include "support/example_network.h"
#include "support/held_file_win32.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

using ::testing::IsEmpty;

// The test holds one of the three files open without sharing while the tool runs.
TEST(HeldFileTest, EachHeldFileIsASharingViolation) {
  for (const char* held : {"nodes.txt", "links.txt", "network.htm"}) {
    TTempFolder folder;
    folder.Write("nodes.txt", ExampleNodesText);
    folder.Write("links.txt", ExampleLinksText);
    const std::string page = folder.Write("network.htm", EarlierPage);
    TProgramRun run;
    {
      const THeldFile holder(folder.PathOf(held));
      run = RunProgram(QUENVALE_CONVERT_PROGRAM, {"nodes.txt", "links.txt", "network.htm"},
                       folder.Path().string());
    }
    EXPECT_EQ(run.ExitStatus, 1) << held;
    EXPECT_THAT(run.Output, IsEmpty());
    EXPECT_EQ(run.Errors, "quenvale-convert: " + std::string(held) + ": I/O error 32.\n");
    EXPECT_EQ(ReadWholeFile(page), EarlierPage) << held;
    EXPECT_EQ(folder.ListEntries(), "links.txt network.htm nodes.txt") << held;
  }
}

// Names outside the code page pass through the command line and open.
TEST(HeldFileTest, CommandLineCarriesNamesOutsideTheCodePage) {
  namespace fs = std::filesystem;
  TTempFolder folder;
  const std::string nodes = "\xE7\xBD\x91\xE7\xBB\x9C.txt", page = "Zo\xC3\xAB.htm";
  std::ofstream(folder.Path() / std::u8string(nodes.begin(), nodes.end()), std::ios::binary)
      << ExampleNodesText;
  folder.Write("links.txt", ExampleLinksText);
  const TProgramRun run =
      RunProgram(QUENVALE_CONVERT_PROGRAM, {nodes, "links.txt", page}, folder.Path().string());
  ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
  std::ifstream written(folder.Path() / std::u8string(page.begin(), page.end()), std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(written), {});
  EXPECT_EQ(DataBlockOf(bytes), ExampleDataBlock);
}

}  // namespace
