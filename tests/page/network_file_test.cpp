/*
 * Checks the bytes WriteNetworkFile puts on disk, over an earlier file and under a new name, and
 * the errors it raises for paths it cannot write. The failing paths run through one table of error
 * number and message, after which the folder must list the same entries as before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/in_out_error.h"
#include "page/network_file_writer.h"
#include "support/failure_of.h"
#include "support/temp_folder.h"

namespace {

const std::string Page = "<html>page</html>";
const std::string PageFile = "\xEF\xBB\xBF<html>page</html>\r\n";

TEST(NetworkFileTest, FileIsMarkPageAndLineEndOnly) {
  TTempFolder folder;
  // 1000 bytes, longer than the 22 of the new page file, so a tail left from the earlier one would
  // show.
  const std::string earlier = folder.Write("earlier.htm", std::string(1000, 'e'));
  WriteNetworkFile(earlier, Page);
  WriteNetworkFile(folder.PathOf("new.htm"), Page);
  EXPECT_EQ(ReadWholeFile(earlier), PageFile);
  EXPECT_EQ(ReadWholeFile(folder.PathOf("new.htm")), PageFile);
  EXPECT_EQ(folder.ListEntries(), "earlier.htm new.htm");
}

TEST(NetworkFileTest, FailuresCarryTheirMessageAndPathAndLeaveNothingBehind) {
  namespace fs = std::filesystem;
  TTempFolder folder;
  const std::string readOnly = folder.Write("read-only.htm", "earlier");
  // No write permission for anyone: a read-only attribute on Windows.
  fs::permissions(readOnly,
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  folder.Write("plain.htm", "plain");
  fs::create_directory(folder.PathOf("sub"));
  // Taken after all the set-up, so the later comparison covers only what the failing writes did.
  const std::string entries = folder.ListEntries();
  const struct {
    std::string Path;
    int Number;
    const char* Message;
  } cases[] = {
      {folder.PathOf("missing/out.htm"), 3, "Invalid filename"},
      {"", 3, "Invalid filename"},
      {folder.PathOf("plain.htm/out.htm"), 3, "Invalid filename"},
      {folder.PathOf("sub"), 5, "File access denied"},
      // Not replaced, even by a user whom the system would let.
      {readOnly, 5, "File access denied"},
  };
  for (const auto& c : cases) {
    const EInOutError e = FailureOf([&] { WriteNetworkFile(c.Path, Page); });
    EXPECT_EQ(e.ErrorNumber, c.Number) << c.Path;
    EXPECT_EQ(e.what(), std::string(c.Message)) << c.Path;
    // The error must name the path as the caller gave it, the empty one included.
    EXPECT_EQ(e.Path, c.Path);
  }
  EXPECT_EQ(ReadWholeFile(readOnly), "earlier");
  EXPECT_EQ(folder.ListEntries(), entries);
  EXPECT_TRUE(fs::is_empty(folder.PathOf("sub")));
}

}  // namespace
