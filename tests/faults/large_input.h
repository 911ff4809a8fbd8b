#pragma once

// What the tests of the largest inputs share: writing a file of some size line by line, and
// printing a run's figures with its peak memory checked against the page it wrote (not under
// AddressSanitizer, whose allocator keeps freed blocks in quarantine and so inflates the peak).

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/program_run.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUENVALE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENVALE_ADDRESS_SANITIZER 1
#endif
#endif

inline constexpr size_t MiB = 1024 * 1024;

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

inline size_t FileSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  return static_cast<size_t>(file.tellg());
}

// Prints the run's figures and checks its peak memory against the page it wrote.
inline void Report(const char* what, const TProgramRun& run, size_t inputBytes, size_t pageBytes) {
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
