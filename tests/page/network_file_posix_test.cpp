/*
 * Checks what WriteNetworkFile does to the file system on a POSIX host: the permission bits it
 * leaves, the links it follows, the targets it writes in place and the state after a failure. Each
 * test works in its own temporary folder and afterwards looks at bytes, mode, file type or folder
 * entries. Failures come back from WriteFailure as an EInOutError, whose number is compared, and
 * the folder listing shows whether a failed write left a file over.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "core/in_out_error.h"
#include "page/network_file_writer.h"
#include "support/page_file_checks.h"
#include "support/temp_folder.h"

namespace {

const std::string Page = "<html>page</html>";
const std::string PageFile = "\xEF\xBB\xBF<html>page</html>\r\n";

TEST(NetworkFileTest, NewFileHasThePermissionBitsOfAnyNewFile) {
  TTempFolder folder;
  // A file created with 0666 loses the bits of 027 and ends up as 0640. The mask belongs to the
  // whole process, so it is put back before the checks.
  const mode_t oldMask = ::umask(027);
  WriteNetworkFile(folder.PathOf("new.htm"), Page);
  ::umask(oldMask);
  EXPECT_EQ(ReadWholeFile(folder.PathOf("new.htm")), PageFile);
  EXPECT_EQ(PermissionBits(folder.PathOf("new.htm")), 0640u);
}

TEST(NetworkFileTest, ReplacedFileKeepsItsPermissionBits) {
  TTempFolder folder;
  const std::string path = folder.Write("out.htm", "earlier");
  // 0604 is not the 0644 that a usual umask of 022 gives, so it shows that the bits came from the
  // earlier file.
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  WriteNetworkFile(path, Page);
  EXPECT_EQ(ReadWholeFile(path), PageFile);
  EXPECT_EQ(PermissionBits(path), 0604u);
}

TEST(NetworkFileTest, PosixFailuresLeaveNothingBehind) {
  TTempFolder folder;
  std::filesystem::create_directory(folder.PathOf("sub"));
  std::filesystem::create_symlink("missing/new.htm", folder.PathOf("dangling.htm"));
  // Listed once the links are made, so a file left by a failed write would show.
  const std::string entries = folder.ListEntries();
  const struct {
    std::string Path;
    int Number;
  } cases[] = {
      {folder.PathOf("dangling.htm"), 3},  // its folder is missing
      {folder.PathOf("sub/"), 5},
  };
  for (const auto& c : cases) {
    const EInOutError e = WriteFailure(c.Path, Page);
    EXPECT_EQ(e.ErrorNumber, c.Number) << c.Path;
    EXPECT_EQ(e.Path, c.Path);
  }
  EXPECT_EQ(folder.ListEntries(), entries);
  EXPECT_TRUE(std::filesystem::is_empty(folder.PathOf("sub")));
}

// Lowers the largest file size this process may write, restored afterwards. A write beyond it
// raises SIGXFSZ, which would end the process had the writer not set it to be ignored.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &Saved);
    rlimit lowered = Saved;
    // Only the soft limit goes down: an unprivileged process may raise it again up to the hard
    // limit, which the destructor relies on.
    lowered.rlim_cur = bytes;
    Set = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~TFileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &Saved); }
  bool Set = false;

 private:
  rlimit Saved{};
};

TEST(NetworkFileTest, WriteFailingPartWayLeavesTheEarlierFile) {
  TTempFolder folder;
  const std::string path = folder.Write("out.htm", "earlier page");
  std::optional<EInOutError> failure;
  {
    // The mark, 4096 letters and CR LF make 4101 bytes against 1024. The block restores the limit
    // before the outcome is checked.
    TFileSizeLimit limit(1024);
    ASSERT_TRUE(limit.Set);
    failure.emplace(WriteFailure(path, std::string(4096, 'p')));
  }
  EXPECT_EQ(failure->ErrorNumber, 27);
  EXPECT_EQ(failure->what(), std::string("I/O error 27"));
  EXPECT_EQ(ReadWholeFile(path), "earlier page");
  EXPECT_EQ(folder.ListEntries(), "out.htm");
}

TEST(NetworkFileTest, SymbolicLinksAreWrittenThrough) {
  TTempFolder folder;
  const std::string real = folder.Write("real.htm", "earlier");
  std::filesystem::create_directory(folder.PathOf("sub"));
  std::filesystem::create_symlink("real.htm", folder.PathOf("link.htm"));
  std::filesystem::create_symlink("sub/new.htm", folder.PathOf("dangling.htm"));
  // Links to folders on the way, by a relative and by an absolute path, one leading to the other.
  std::filesystem::create_symlink("sub", folder.PathOf("via"));
  std::filesystem::create_symlink(folder.PathOf("via"), folder.PathOf("absolute"));
  WriteNetworkFile(folder.PathOf("link.htm"), Page);
  WriteNetworkFile(folder.PathOf("dangling.htm"), Page);
  // absolute leads over via to sub, .. steps back to the test folder and via leads to sub again,
  // so the page lands in sub/through.htm.
  WriteNetworkFile(folder.PathOf("absolute/../via/through.htm"), Page);
  EXPECT_EQ(ReadWholeFile(real), PageFile);
  EXPECT_EQ(ReadWholeFile(folder.PathOf("sub/new.htm")), PageFile);
  EXPECT_EQ(ReadWholeFile(folder.PathOf("sub/through.htm")), PageFile);
  EXPECT_EQ(std::filesystem::read_symlink(folder.PathOf("link.htm")), "real.htm");
  EXPECT_EQ(std::filesystem::read_symlink(folder.PathOf("dangling.htm")), "sub/new.htm");
  EXPECT_EQ(folder.ListEntries(), "absolute dangling.htm link.htm real.htm sub via");
}

TEST(NetworkFileTest, TargetsThatAreNoFilesAreWrittenInPlace) {
  WriteNetworkFile("/dev/null", Page);
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  // A pipe that nobody reads fails at once instead of blocking the program.
  TTempFolder folder;
  const std::string pipe = folder.PathOf("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  // ENXIO is what a non-blocking open for writing gives on a pipe without a reader.
  EXPECT_EQ(WriteFailure(pipe, Page).ErrorNumber, ENXIO);
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

}  // namespace
