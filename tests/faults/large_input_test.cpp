// The largest inputs a script may hand over: a links file of 100 MB, and a nodes file whose one
// name is a single line of 100 MB. Each converts in one pass and holds at most four times the
// page it writes. The tests print their figures (time, throughput, peak memory against the
// page); only the memory bound is asserted, and not under AddressSanitizer, whose allocator
// keeps freed blocks in quarantine and so inflates the peak.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "support/program_run.h"
#include "support/temp_folder.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUENVALE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENVALE_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

constexpr size_t MiB = 1024 * 1024;

// Appends line(i) for i = 0, 1, ... to path until it holds at least size bytes, a chunk at a
// time, so that the test never holds the whole file. Returns the number of lines.
template <typename TLine>
size_t WriteLines(const std::string& path, size_t size, TLine line) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  std::string chunk;
  size_t written = 0, lines = 0;
  while (written < size) {
    chunk.clear();
    while (chunk.size() < MiB && written + chunk.size() < size) chunk += line(lines++);
    file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    written += chunk.size();
  }
  if (!file) ADD_FAILURE() << "cannot write " << path;
  return lines;
}

size_t FileSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  return static_cast<size_t>(file.tellg());
}

// Prints the run's figures and checks its peak memory against the page it wrote.
void Report(const char* what, const TProgramRun& run, size_t inputBytes, size_t pageBytes) {
  const double peakBytes = static_cast<double>(run.PeakMemoryKb) * 1024;
  const double inputMiB = static_cast<double>(inputBytes) / MiB;
  std::printf(
      "%s: input %.1f MiB, page %.1f MiB, %.2f s (%.0f MiB/s), peak memory %.1f MiB = "
      "%.2f x the page\n",
      what, inputMiB, static_cast<double>(pageBytes) / MiB, run.Seconds, inputMiB / run.Seconds,
      peakBytes / MiB, peakBytes / static_cast<double>(pageBytes));
  ::testing::Test::RecordProperty("peak_memory_kb", std::to_string(run.PeakMemoryKb));
  ::testing::Test::RecordProperty("page_bytes", std::to_string(pageBytes));
#ifndef QUENVALE_ADDRESS_SANITIZER
  EXPECT_LE(peakBytes, 4.0 * static_cast<double>(pageBytes)) << what;
#endif
}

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

TEST(LargeInputTest, NameOf100MiBOnOneLineConverts) {
  TTempFolder folder;
  // Non-ASCII text, which the page converts apart, and at its end the bytes it escapes, so that
  // the page comes out a little longer than the name: the hardest case for the memory bound.
  constexpr std::string_view Text = "\xC3\xA9";  // é
  constexpr std::string_view Escapes = "\t\"\\<";
  constexpr std::string_view Escaped = "\\u0009\\\"\\\\\\u003c";
  constexpr size_t TextPieces = 50 * MiB, EscapePieces = 16 * 1024;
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

}  // namespace
