/*
 * Checks that FileUrlOf percent-encodes bytes a URL cannot hold as they are, such as # as %23, and
 * that ProgramFolder gives an absolute path with no slash at its end.
 */
#include <gtest/gtest.h>

#include "platform/program_location.h"

namespace {

TEST(ProgramLocationTest, FileUrlsOfPosixPaths) {
  const struct {
    const char* Path;
    const char* Url;
  } cases[] = {
      {"/usr/share/quenvale/web", "file:///usr/share/quenvale/web"},
      {"/home/Zo\xC3\xAB/#1 web", "file:///home/Zo%C3%AB/%231%20web"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileUrlOf(c.Path), c.Url) << c.Path;
}

TEST(ProgramLocationTest, ProgramFolderIsTheFolderOfTheTestProgram) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_TRUE(folder.ends_with("/bin")) << folder;
}

}  // namespace
