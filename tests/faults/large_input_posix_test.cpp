// A nodes file whose one name is a single line of 100 MB of UTF-8 text, under a UTF-8 locale:
// it converts in one pass and holds at most four times the page it writes. A name larger than
// the memory the tool may have is reported as that file's failure.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <string_view>

#include "faults/large_input.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

TEST(LargeInputTest, NameOf100MiBOnOneLineConverts) {
  TTempFolder folder;
  // Non-ASCII text, which the page converts apart, and at its end the bytes it escapes, so that
  // the page comes out a little longer than the name: the hardest case for the memory bound.
  constexpr std::string_view Text = "\xC3\xA9";  // é
  constexpr std::string_view Escapes = "\t\"\\<";
  constexpr std::string_view Escaped = "\\u0009\\\"\\\\\\u003c";
  constexpr size_t TextPieces = 50 * MiB, EscapePieces = size_t{16} * 1024;
  const std::string nodes = folder.PathOf("nodes.txt");
  {
    std::ofstream file(nodes, std::ios::binary);
    file << "1 7 ";
    std::string chunk;
    while (chunk.size() < MiB * Text.size()) chunk += Text;
    for (size_t i = 0; i < TextPieces / MiB; ++i) file << chunk;
    for (size_t i = 0; i < EscapePieces; ++i) file << Escapes;
    file << "end\n2 8 Beta\n";
  }
  folder.Write("links.txt", "1 2 1 666\n");

  TProgramLimits limits;
  limits.Locale = "C.UTF-8";  // the name's bytes are UTF-8 text
  const TProgramRun run =
      RunProgram(QUENVALE_CONVERT_PROGRAM, {"nodes.txt", "links.txt", "network.htm"},
                 folder.Path().string(), limits);
  ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
  Report("one name of 100 MiB", run, FileSize(nodes), FileSize(folder.PathOf("network.htm")));

  const std::string page = ReadWholeFile(folder.PathOf("network.htm"));
  const std::string key = R"("name":[")";
  size_t at = page.find(key);
  ASSERT_NE(at, std::string::npos);
  at += key.size();
  const auto expect = [&](std::string_view piece, size_t count) {
    for (size_t i = 0; i < count; ++i, at += piece.size()) {
      if (page.compare(at, piece.size(), piece) != 0) {
        ADD_FAILURE() << "at byte " << at << " the name is written as "
                      << page.substr(at, piece.size());
        return;
      }
    }
  };
  expect(Text, TextPieces);
  expect(Escaped, EscapePieces);
  expect(R"(end","Beta"],"group":[7,8]})", 1);
}

// A name of 4 GiB of NUL bytes (which stay in names), in a file with holes so that it takes no
// disk, read by the tool with 256 MiB of address space: the lack of memory is the nodes file's
// failure, in the words of every other.
TEST(LargeInputTest, NameLargerThanMemoryIsTheNodesFilesFailure) {
#ifdef QUENVALE_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
  TTempFolder folder;
  const std::string nodes = folder.Write("nodes.txt", "1 7 ");
  ASSERT_EQ(::truncate(nodes.c_str(), static_cast<off_t>(MiB * 4096)), 0);
  folder.Write("links.txt", "1 2 1 666\n");
  const TProgramRun run =
      RunProgram("/bin/sh",
                 {"-c", "ulimit -v 262144 && exec \"$0\" nodes.txt links.txt out.htm",
                  QUENVALE_CONVERT_PROGRAM},
                 folder.Path().string());
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Errors, "quenvale-convert: nodes.txt: Not enough memory.\n");
  EXPECT_EQ(folder.ListEntries(), "links.txt nodes.txt");
}

// A name of 40 MiB that the reader holds within 256 MiB of address space, but whose NUL bytes
// the page writes as six bytes each: the page's lack of memory is said in the same words, and
// nothing is written.
TEST(LargeInputTest, PageLargerThanMemoryIsSaidInTheReadersWords) {
#ifdef QUENVALE_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
  TTempFolder folder;
  const std::string nodes = folder.Write("nodes.txt", "1 7 a");
  ASSERT_EQ(::truncate(nodes.c_str(), static_cast<off_t>(MiB * 40)), 0);
  std::ofstream(nodes, std::ios::binary | std::ios::app) << "z\n";
  folder.Write("links.txt", "1 1 1 666\n");
  const TProgramRun run =
      RunProgram("/bin/sh",
                 {"-c", "ulimit -v 262144 && exec \"$0\" nodes.txt links.txt out.htm",
                  QUENVALE_CONVERT_PROGRAM},
                 folder.Path().string());
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Errors, "quenvale-convert: Not enough memory.\n");
  EXPECT_EQ(folder.ListEntries(), "links.txt nodes.txt");
}

}  // namespace
