#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_system.h"
#include "support/failure_of.h"
#include "support/temp_folder.h"

namespace {

// The failure that opening path raises.
EInOutError OpenFailure(const std::string& path) {
  return FailureOf([&] { TInputFile file(path); });
}

TEST(InputFileTest, PosixOpenFailures) {
  TTempFolder folder;
  std::filesystem::create_symlink("loop", folder.PathOf("loop"));
  const struct {
    std::string Path;
    int Number;
    const char* Message;
  } cases[] = {
      {folder.PathOf(std::string(5000, 'n')), 3, "Invalid filename"},
      {folder.PathOf("loop"), ELOOP, "I/O error 40"},
  };
  for (const auto& c : cases) {
    const EInOutError e = OpenFailure(c.Path);
    EXPECT_EQ(e.ErrorNumber, c.Number) << c.Path;
    EXPECT_EQ(e.what(), std::string(c.Message)) << c.Path;
  }
}

TEST(InputFileTest, TooManyOpenFiles) {
  TTempFolder folder;
  const std::string path = folder.Write("nodes.txt", "x");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  // The lowest free descriptor becomes the limit, so the next open has none left.
  const int lowestFree = ::dup(0);
  ASSERT_GE(lowestFree, 0);
  ::close(lowestFree);
  rlimit low = saved;
  low.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  const EInOutError e = OpenFailure(path);
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(e.ErrorNumber, 4);
  EXPECT_STREQ(e.what(), "Too many open files");
}

TEST(InputFileTest, SystemNumbersThatEqualOurOwnStillReadAsIoErrors) {
  // EIO is 5 on Linux, the number of "File access denied"; the message must not mix them up.
  const EInOutError e = FileError(EIO, "disk.txt");
  EXPECT_EQ(e.ErrorNumber, EIO);
  EXPECT_EQ(e.what(), "I/O error " + std::to_string(EIO));
}

TEST(InputFileTest, ReadErrorOfTheSystemIsRaised) {
  // Reading a process's memory at address 0 fails with EIO: a real read error.
  TInputFile file("/proc/self/mem");
  char buffer[16];
  try {
    file.Read(buffer, sizeof buffer);
    FAIL() << "read succeeded";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorNumber, EIO);
    EXPECT_EQ(e.what(), "I/O error " + std::to_string(EIO));
  }
}

}  // namespace
