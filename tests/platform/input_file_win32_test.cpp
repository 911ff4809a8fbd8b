/*
 * Opens files through TInputFile under conditions particular to Windows: a file held for writing,
 * a refused name, names beyond the code page and a very long path. ReadAll serves the opens that
 * must succeed, FailureOf those that must raise an EInOutError.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/win32/wide_text_win32.h"
#include "support/failure_of.h"
#include "support/held_file_win32.h"
#include "support/temp_folder.h"

namespace {

std::string ReadAll(const std::string& path) {
  TInputFile file(path);
  std::string read;
  char buffer[256];
  while (const size_t count = file.Read(buffer, sizeof buffer)) read.append(buffer, count);
  file.Close();
  return read;
}

TEST(InputFileTest, FileHeldOpenForWritingElsewhereIsASharingViolation) {
  TTempFolder folder;
  const std::string path = folder.Write("nodes.txt", "1 1 Alpha\n");
  {
    // The writer lets others read, yet the open fails, since it does not share writing with a
    // writer already there. The block's end releases the hold before the opens below.
    const THeldFile writer(path, FILE_SHARE_READ);
    const EInOutError e = FailureOf([&] { TInputFile file(path); });
    EXPECT_EQ(e.ErrorNumber, 32);
    EXPECT_STREQ(e.what(), "I/O error 32");
  }
  // Another reader is no obstacle.
  TInputFile reader(path);
  EXPECT_EQ(ReadAll(path), "1 1 Alpha\n");
}

TEST(InputFileTest, NameTheSystemRefuses) {
  TTempFolder folder;
  const EInOutError e = FailureOf([&] { TInputFile file(folder.PathOf("a<b.txt")); });
  EXPECT_EQ(e.ErrorNumber, 123);
  EXPECT_STREQ(e.what(), "I/O error 123");
}

// UTF-8 names reach the system as the characters they are, whatever the code page holds.
TEST(InputFileTest, NamesOutsideTheCodePageOpen) {
  TTempFolder folder;
  for (const std::string name : {"Zo\xC3\xAB.txt", "\xE7\xBD\x91\xE7\xBB\x9C.txt"}) {
    // Going through a u8string makes the bytes count as UTF-8; a plain string would be read in the
    // code page.
    const std::filesystem::path path = folder.Path() / std::u8string(name.begin(), name.end());
    std::ofstream(path, std::ios::binary) << "1 2 N\n";
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
    EXPECT_EQ(ReadAll(folder.Path().string() + "\\" + name), "1 2 N\n") << name;
  }
}

TEST(InputFileTest, LongPathOpens) {
  TTempFolder folder;
  std::string deep = folder.Path().string();
  std::vector<std::string> folders;
  // CreateDirectoryW makes only the last folder of a path, so each level is created in turn until
  // the path is past the usual 260 characters.
  while (deep.size() < 300) {
    deep += "\\folder-of-a-long-path";
    ASSERT_TRUE(::CreateDirectoryW(SystemPath(deep).c_str(), nullptr)) << deep;
    folders.push_back(deep);
  }
  const std::string path = deep + "\\nodes.txt";
  WriteWholeFile(path, {"1 2 N\n"});
  EXPECT_EQ(ReadAll(path), "1 2 N\n");
  // The ordinary calls that remove the test's folder take no path this long.
  ::DeleteFileW(SystemPath(path).c_str());
  // Deepest first, because RemoveDirectoryW takes only empty folders.
  for (auto f = folders.rbegin(); f != folders.rend(); ++f)
    ::RemoveDirectoryW(SystemPath(*f).c_str());
}

}  // namespace
