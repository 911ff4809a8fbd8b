/*
 * Checks that TInputFile reads a file in pieces and that a failed open raises an EInOutError with
 * number, message and the path as given.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_system.h"
#include "support/failure_of.h"
#include "support/temp_folder.h"

namespace {

TEST(InputFileTest, ReadsTheWholeFileInPieces) {
  TTempFolder folder;
  const std::string path = folder.Write("data.txt", "0123456789");
  TInputFile file(path);
  EXPECT_EQ(file.Size(), 10u);
  // Smaller than the ten bytes, so one read cannot fetch them; the loop appends just the count
  // returned, and a count of 0 ends it.
  char buffer[4];
  std::string read;
  while (const size_t count = file.Read(buffer, sizeof buffer)) read.append(buffer, count);
  file.Close();
  EXPECT_EQ(read, "0123456789");
}

TEST(InputFileTest, OpenFailuresCarryTheirMessageAndPath) {
  TTempFolder folder;
  // Used as a folder below, this file gives 3 like a missing folder, not 2.
  folder.Write("plain.txt", "x");
  std::filesystem::create_directory(folder.PathOf("sub"));
  const struct {
    std::string Path;
    int Number;
    const char* Message;
  } cases[] = {
      {folder.PathOf("missing.txt"), 2, "File not found"},
      {folder.PathOf("no-such-folder/nodes.txt"), 3, "Invalid filename"},
      {folder.PathOf("plain.txt/nodes.txt"), 3, "Invalid filename"},
      {folder.PathOf("sub"), 5, "File access denied"},
  };
  for (const auto& c : cases) {
    const EInOutError e = FailureOf([&] { TInputFile file(c.Path); });
    EXPECT_EQ(e.ErrorNumber, c.Number) << c.Path;
    EXPECT_EQ(e.what(), std::string(c.Message)) << c.Path;
    EXPECT_EQ(e.Path, c.Path);
  }
}

}  // namespace
