/*
 * Checks the URLs that FileUrlOf makes of Windows paths, written with either slash, and that
 * ProgramFolder starts with a drive.
 */
#include <gtest/gtest.h>

#include "platform/program_location.h"

namespace {

TEST(ProgramLocationTest, FileUrlsOfWindowsPaths) {
  // A drive path follows three slashes; a network path follows two, its server becoming the URL's
  // host.
  const struct {
    const char* Path;
    const char* Url;
  } cases[] = {
      {"C:\\Program Files\\Quenvale\\web", "file:///C:/Program%20Files/Quenvale/web"},
      {"D:/Quenvale/web", "file:///D:/Quenvale/web"},
      {"C:\\Users\\Zo\xC3\xAB\\#1 web", "file:///C:/Users/Zo%C3%AB/%231%20web"},
      {"\\\\server\\share\\web", "file://server/share/web"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileUrlOf(c.Path), c.Url) << c.Path;
}

TEST(ProgramLocationTest, ProgramFolderIsTheFolderOfTheTestProgram) {
  const std::string folder = ProgramFolder();
  ASSERT_GE(folder.size(), 3u);
  EXPECT_EQ(folder[1], ':');
  EXPECT_TRUE(folder.ends_with("\\bin")) << folder;
}

}  // namespace
