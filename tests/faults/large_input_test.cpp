// The largest inputs a script may hand over: a links file of 100 MB converts in one pass and
// holds at most four times the page it writes. The test prints its figures (time, throughput,
// peak memory against the page); only the memory bound is asserted.

#include "faults/large_input.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

// The elements of the list that follows key (such as "source":[) in page.
size_t ListLength(const std::string& page, std::string_view key) {
  const size_t start = page.find(key);
  if (start == std::string::npos) return 0;
  const size_t from = start + key.size();
  const size_t end = page.find(']', from);
  if (end == from) return 0;
  size_t commas = 0;
  for (size_t i = from; i < end; ++i) commas += page[i] == ',';
  return commas + 1;
}

TEST(LargeInputTest, LinksFileOf100MiBConvertsInOnePass) {
  TTempFolder folder;
  folder.Write("nodes.txt", "1 1 Alpha\n2 1 Beta\n3 2 Gamma\n");
  const auto line = [](size_t i) {
    return std::to_string(i % 5000 + 1) + ' ' + std::to_string(i * 7919 % 5000 + 1) + ' ' +
           std::to_string(i % 97) + ' ' + std::to_string(100 + i % 900) + '\n';
  };
  // A tenth of the size first: the time of the whole grows with the input, not its square.
  size_t links = 0;
  for (const size_t size : {10 * MiB, 100 * MiB}) {
    links = WriteLines(folder.PathOf("links.txt"), size, line);
    const TProgramRun run =
        RunProgram(QUENVALE_CONVERT_PROGRAM, {"nodes.txt", "links.txt", "network.htm"},
                   folder.Path().string());
    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
    Report(size == 10 * MiB ? "links file of 10 MiB" : "links file of 100 MiB", run,
           FileSize(folder.PathOf("links.txt")), FileSize(folder.PathOf("network.htm")));
  }
  const std::string page = ReadWholeFile(folder.PathOf("network.htm"));
  EXPECT_EQ(ListLength(page, R"("source":[)"), links);
  EXPECT_EQ(ListLength(page, R"("colour":[)"), links);
  const size_t last = links - 1;
  const std::string lastValues = std::to_string(last % 97) + R"(],"colour":[)";
  EXPECT_NE(page.find(lastValues), std::string::npos);
  EXPECT_TRUE(page.ends_with("</html>\r\n"));
}

}  // namespace
