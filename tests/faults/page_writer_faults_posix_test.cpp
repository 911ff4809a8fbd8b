// The page writer against every kind of target and every fault: system calls that fail on
// demand (through the writer's table of calls), signals during the write, targets it must write
// in place or refuse, another user's files (as an unprivileged user, through setpriv, when the
// tests run as root), a path through /proc, a pipe whose reader quits, and a folder deeper
// than the system's path limit. A failed replacement leaves the earlier page whole and no
// temporary file.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/in_out_error.h"
#include "page/network_file_writer.h"
#include "platform/posix/writer_calls_posix.h"
#include "support/example_network.h"
#include "support/page_file_checks.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

constexpr const char* EarlierPage = "\xEF\xBB\xBF<html>the earlier page</html>\r\n";
// Large enough to take many writes, so a fault can fall in the middle.
const std::string NewPage(200000, 'p');
const std::string NewPageFile = "\xEF\xBB\xBF" + NewPage + "\r\n";

// The writer's calls, put back as they were when this goes.
class TReplacedCalls {
 public:
  TReplacedCalls() : Saved(WriterCalls()) {}
  ~TReplacedCalls() { WriterCalls() = Saved; }
  TReplacedCalls(const TReplacedCalls&) = delete;
  TReplacedCalls& operator=(const TReplacedCalls&) = delete;

 private:
  TWriterCalls Saved;
};

// What the replaced calls do: fail with Error, a write once Allowance bytes have gone through.
struct TInjection {
  int Error = 0;
  size_t Allowance = 0;
};
TInjection Injection;

ssize_t WriteThenFail(int handle, const void* bytes, size_t size) {
  if (Injection.Allowance == 0) {
    errno = Injection.Error;
    return -1;
  }
  const size_t part = std::min(size, Injection.Allowance);
  Injection.Allowance -= part;
  return SystemWriterCalls().Write(handle, bytes, part);
}
int FailFsync(int) {
  errno = Injection.Error;
  return -1;
}
int FailFchmod(int, mode_t) {
  errno = Injection.Error;
  return -1;
}
int FailRename(int, const char*, int, const char*) {
  errno = Injection.Error;
  return -1;
}
int CloseThenFail(int handle) {
  SystemWriterCalls().Close(handle);
  errno = Injection.Error;
  return -1;
}

struct TCallFault {
  const char* Name;
  void (*Inject)(TWriterCalls& calls);
  TInjection Injection;
  int ErrorNumber;
  const char* Message;
};

void PrintTo(const TCallFault& c, std::ostream* out) { *out << c.Name; }

class CallFaultTest : public ::testing::TestWithParam<TCallFault> {};

TEST_P(CallFaultTest, LeavesTheEarlierPageWholeAndNoTemporaryFile) {
  const TCallFault& c = GetParam();
  TTempFolder folder;
  const std::string earlier = folder.Write("earlier.htm", EarlierPage);
  const std::string fresh = folder.PathOf("new.htm");
  for (const std::string& path : {earlier, fresh}) {
    const TReplacedCalls replaced;
    Injection = c.Injection;
    c.Inject(WriterCalls());
    const EInOutError e = WriteFailure(path, NewPage);
    EXPECT_EQ(e.ErrorNumber, c.ErrorNumber) << path;
    EXPECT_EQ(e.what(), std::string(c.Message)) << path;
    EXPECT_EQ(e.Path, path);
  }
  EXPECT_EQ(ReadWholeFile(earlier), EarlierPage);
  EXPECT_EQ(folder.ListEntries(), "earlier.htm");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CallFaultTest,
    ::testing::Values(
        TCallFault{"WriteFailsAtOnce",
                   [](TWriterCalls& c) { c.Write = WriteThenFail; },
                   {EIO, 0},
                   5,
                   "I/O error 5"},
        TCallFault{"DiskFullAfterShortWrites",
                   [](TWriterCalls& c) { c.Write = WriteThenFail; },
                   {ENOSPC, 70000},
                   28,
                   "I/O error 28"},
        TCallFault{
            "FsyncFails", [](TWriterCalls& c) { c.Fsync = FailFsync; }, {EIO, 0}, 5, "I/O error 5"},
        TCallFault{"ModeCannotBeSet",
                   [](TWriterCalls& c) { c.Fchmod = FailFchmod; },
                   {EPERM, 0},
                   5,
                   "File access denied"},
        TCallFault{"CloseFails",
                   [](TWriterCalls& c) { c.Close = CloseThenFail; },
                   {EIO, 0},
                   5,
                   "I/O error 5"},
        TCallFault{"RenameFails",
                   [](TWriterCalls& c) { c.RenameAt = FailRename; },
                   {EMLINK, 0},
                   EMLINK,
                   "I/O error 31"}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

// The permission bits of the file each write goes to, as first seen.
mode_t ModeWhileWritten = 0;
ssize_t WriteNotingMode(int handle, const void* bytes, size_t size) {
  struct stat status {};
  if (ModeWhileWritten == 0 && ::fstat(handle, &status) == 0) {
    ModeWhileWritten = status.st_mode & 07777;
  }
  // Short writes, which the writer must carry on from.
  return SystemWriterCalls().Write(handle, bytes, std::min<size_t>(size, 1000));
}

TEST(PageWriterTest, TemporaryFileIsTheOwnersAloneUntilItTakesTheFinalBits) {
  TTempFolder folder;
  const std::string earlier = folder.Write("earlier.htm", EarlierPage);
  ASSERT_EQ(::chmod(earlier.c_str(), 0664), 0);
  const mode_t savedMask = ::umask(022);
  const TReplacedCalls replaced;
  WriterCalls().Write = WriteNotingMode;
  for (const auto& [name, finalMode] : {std::pair{"earlier.htm", 0664}, {"new.htm", 0644}}) {
    ModeWhileWritten = 0;
    WriteNetworkFile(folder.PathOf(name), NewPage);
    EXPECT_EQ(ModeWhileWritten, 0600u) << name;
    EXPECT_EQ(PermissionBits(folder.PathOf(name)), static_cast<mode_t>(finalMode)) << name;
    EXPECT_EQ(ReadWholeFile(folder.PathOf(name)), NewPageFile) << name;
  }
  ::umask(savedMask);
  EXPECT_EQ(folder.ListEntries(), "earlier.htm new.htm");
}

// Runs body in a child process and returns how it ended, as waitpid reports it. The child leaves
// with body's value, so nothing of the test's own process runs in it after body.
int ChildStatus(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    int code = 100;
    try {
      code = body();
    } catch (const EInOutError& e) {
      code = e.ErrorNumber;
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

int SignalToRaise = 0;
ssize_t RaiseThenWrite(int handle, const void* bytes, size_t size) {
  if (SignalToRaise != 0) ::raise(std::exchange(SignalToRaise, 0));
  return SystemWriterCalls().Write(handle, bytes, size);
}

TEST(PageWriterTest, EndingSignalRemovesTheTemporaryFileAndEndsAsItWould) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    TTempFolder folder;
    const std::string path = folder.Write("out.htm", EarlierPage);
    const int status = ChildStatus([&] {
      WriterCalls().Write = RaiseThenWrite;
      SignalToRaise = signalNumber;
      WriteNetworkFile(path, NewPage);
      return 0;
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << signalNumber;
    EXPECT_EQ(ReadWholeFile(path), EarlierPage);
    EXPECT_EQ(folder.ListEntries(), "out.htm");
  }
}

TEST(PageWriterTest, SignalTheProgramIgnoresStaysIgnored) {
  TTempFolder folder;
  const std::string path = folder.Write("out.htm", EarlierPage);
  const int status = ChildStatus([&] {
    ::signal(SIGHUP, SIG_IGN);  // as nohup leaves it
    WriterCalls().Write = RaiseThenWrite;
    SignalToRaise = SIGHUP;
    WriteNetworkFile(path, NewPage);
    return ::signal(SIGHUP, SIG_DFL) == SIG_IGN ? 0 : 1;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadWholeFile(path), NewPageFile);
  EXPECT_EQ(folder.ListEntries(), "out.htm");
}

TEST(PageWriterTest, FileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
  TTempFolder folder;
  const std::string path = folder.Write("out.htm", EarlierPage);
  const int status = ChildStatus([&] {
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    WriteNetworkFile(path, NewPage);
    return 0;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EFBIG) << status;
  EXPECT_EQ(ReadWholeFile(path), EarlierPage);
  EXPECT_EQ(folder.ListEntries(), "out.htm");
}

// A chain of folders whose absolute path is longer than the system allows a path to be, made
// and removed one step at a time, each relative to the one before.
class TDeepFolder {
 public:
  explicit TDeepFolder(const fs::path& root) {
    Steps.push_back(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (size_t depth = 0; depth * (Name.size() + 1) <= PATH_MAX; ++depth) {
      ::mkdirat(Steps.back(), Name.c_str(), 0700);
      Steps.push_back(::openat(Steps.back(), Name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
  }
  ~TDeepFolder() {
    for (size_t i = Steps.size() - 1; i > 0; --i) {
      ::unlinkat(Steps[i], "out.htm", 0);
      ::close(Steps[i]);
      ::unlinkat(Steps[i - 1], Name.c_str(), AT_REMOVEDIR);
    }
    ::close(Steps[0]);
  }
  int Deepest() const { return Steps.back(); }
  bool Made() const { return std::find(Steps.begin(), Steps.end(), -1) == Steps.end(); }

 private:
  const std::string Name = std::string(200, 'd');
  std::vector<int> Steps;
};

TEST(PageWriterTest, FolderDeeperThanThePathLimitIsWrittenEveryTime) {
  TTempFolder folder;
  const TDeepFolder deep(folder.Path());
  ASSERT_TRUE(deep.Made());
  const int saved = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::fchdir(deep.Deepest()), 0);
  std::vector<std::string> failures;
  for (int run = 0; run < 2; ++run) {  // the second replaces the first
    try {
      WriteNetworkFile("out.htm", NewPage + std::to_string(run));
    } catch (const EInOutError& e) {
      failures.push_back(e.what());
    }
  }
  struct stat status {};
  const int found = ::fstatat(deep.Deepest(), "out.htm", &status, 0);
  ASSERT_EQ(::fchdir(saved), 0);
  ::close(saved);
  EXPECT_THAT(failures, IsEmpty());
  EXPECT_EQ(found, 0);
  EXPECT_EQ(static_cast<size_t>(status.st_size), NewPageFile.size() + 1);
}

// A conversion by the tool into a folder set up as a row of the table says: the target's
// kind, its owner, the folder's permission, the user who writes.
struct TTargetCase {
  const char* Name;
  void (*Prepare)(const TTempFolder& folder);
  bool Unprivileged;  // the tool runs as a user without privileges
  bool NeedsRoot;     // the setup gives files to another user
  const char* Output;
  const char* Errors;  // "" when it converts
  void (*Check)(const TTempFolder& folder);
};

void PrintTo(const TTargetCase& c, std::ostream* out) { *out << c.Name; }

bool RunAsRoot() { return ::geteuid() == 0; }

// Gives path to the user an unprivileged run writes as (when the test runs as root).
void GiveToWriter(const std::string& path) {
  if (RunAsRoot()) {
    ASSERT_EQ(::chown(path.c_str(), UnprivilegedUser, UnprivilegedUser), 0);
  }
}

void ChangeMode(const std::string& path, mode_t mode) {
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

struct stat StatusOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status;
}

void ExpectNewPage(const std::string& path) {
  const std::string written = ReadWholeFile(path);
  EXPECT_TRUE(written.starts_with("\xEF\xBB\xBF<html")) << path;
  EXPECT_EQ(DataBlockOf(written), ExampleDataBlock) << path;
}

class TargetTest : public ::testing::TestWithParam<TTargetCase> {};

TEST_P(TargetTest, IsWrittenInPlaceReplacedOrRefusedAsItsRowSays) {
  const TTargetCase& c = GetParam();
  if (c.NeedsRoot && !RunAsRoot()) GTEST_SKIP() << "only root can give a file to another user";
  TTempFolder folder;
  // The program and the inputs where any user may run and read them.
  const fs::path program = folder.Path() / "bin" / "quenvale-convert";
  fs::create_directory(program.parent_path());
  fs::copy_file(QUENVALE_CONVERT_PROGRAM, program);
  folder.Write("nodes.txt", ExampleNodesText);
  folder.Write("links.txt", ExampleLinksText);
  ChangeMode(folder.Path(), 0755);
  c.Prepare(folder);

  TProgramLimits limits;
  limits.Unprivileged = c.Unprivileged;
  const TProgramRun run = RunProgram(
      program, {"--self-contained", "nodes.txt", "links.txt", c.Output}, folder.Path(), limits);

  EXPECT_EQ(run.ExitStatus, *c.Errors == '\0' ? 0 : 1);
  EXPECT_EQ(run.Errors, c.Errors);
  c.Check(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, TargetTest,
    ::testing::Values(
        TTargetCase{"SecondHardLinkStaysOneFile",
                    [](const TTempFolder& f) {
                      f.Write("out.htm", EarlierPage);
                      ASSERT_EQ(::link(f.PathOf("out.htm").c_str(), f.PathOf("other.htm").c_str()),
                                0);
                    },
                    false, false, "out.htm", "",
                    [](const TTempFolder& f) {
                      ExpectNewPage(f.PathOf("other.htm"));
                      EXPECT_EQ(StatusOf(f.PathOf("out.htm")).st_ino,
                                StatusOf(f.PathOf("other.htm")).st_ino);
                    }},
        TTargetCase{"AnotherUsersPageKeepsItsOwner",
                    [](const TTempFolder& f) {
                      f.Write("out.htm", EarlierPage);
                      ASSERT_EQ(
                          ::chown(f.PathOf("out.htm").c_str(), UnprivilegedUser, UnprivilegedUser),
                          0);
                      ChangeMode(f.PathOf("out.htm"), 0640);
                    },
                    false, true, "out.htm", "",
                    [](const TTempFolder& f) {
                      ExpectNewPage(f.PathOf("out.htm"));
                      const struct stat status = StatusOf(f.PathOf("out.htm"));
                      EXPECT_EQ(status.st_uid, UnprivilegedUser);
                      EXPECT_EQ(status.st_gid, UnprivilegedUser);
                      EXPECT_EQ(status.st_mode & 07777, 0640u);
                    }},
        TTargetCase{"PagePlantedInAStickyFolderIsRefused",
                    [](const TTempFolder& f) {
                      f.Write("out.htm", EarlierPage);
                      ASSERT_EQ(
                          ::chown(f.PathOf("out.htm").c_str(), UnprivilegedUser, UnprivilegedUser),
                          0);
                      ChangeMode(f.PathOf("out.htm"), 0666);
                      ChangeMode(f.Path(), 01777);
                    },
                    false, true, "out.htm", "quenvale-convert: out.htm: File access denied.\n",
                    [](const TTempFolder& f) {
                      EXPECT_EQ(ReadWholeFile(f.PathOf("out.htm")), EarlierPage);
                      EXPECT_EQ(StatusOf(f.PathOf("out.htm")).st_uid, UnprivilegedUser);
                    }},
        TTargetCase{"WritablePageInAFolderClosedToTheWriter",
                    [](const TTempFolder& f) {
                      f.Write("out.htm", EarlierPage);
                      GiveToWriter(f.PathOf("out.htm"));
                      ChangeMode(f.Path(), 0555);
                    },
                    true, false, "out.htm", "",
                    [](const TTempFolder& f) {
                      ExpectNewPage(f.PathOf("out.htm"));
                      EXPECT_EQ(f.ListEntries(), "bin links.txt nodes.txt out.htm");
                    }},
        TTargetCase{
            "NewPageInAFolderClosedToTheWriter",
            [](const TTempFolder& f) { ChangeMode(f.Path(), 0555); }, true, false, "out.htm",
            "quenvale-convert: out.htm: File access denied.\n",
            [](const TTempFolder& f) { EXPECT_EQ(f.ListEntries(), "bin links.txt nodes.txt"); }},
        TTargetCase{
            "UnreadableNodesFile",
            [](const TTempFolder& f) { ChangeMode(f.PathOf("nodes.txt"), 0); }, true, false,
            "out.htm", "quenvale-convert: nodes.txt: File access denied.\n",
            [](const TTempFolder& f) { EXPECT_EQ(f.ListEntries(), "bin links.txt nodes.txt"); }}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

// A shell around the tool, for redirections and pipes.
TProgramRun RunInShell(const TTempFolder& folder, const std::string& script) {
  return RunProgram("/bin/bash", {"-c", script, QUENVALE_CONVERT_PROGRAM}, folder.Path());
}

TEST(PageWriterTest, PathToAnOpenDescriptorWritesThroughIt) {
  for (const char* output : {"/dev/stdout", "/proc/self/fd/1"}) {
    TTempFolder folder;
    folder.Write("nodes.txt", ExampleNodesText);
    folder.Write("links.txt", ExampleLinksText);
    folder.Write("log.txt", "log\n");
    const TProgramRun run =
        RunInShell(folder, std::string("{ echo before; \"$0\" nodes.txt links.txt ") + output +
                               " && \"$0\" nodes.txt links.txt page.htm; echo after; } >> log.txt");
    EXPECT_THAT(run.Errors, IsEmpty()) << output;
    const std::string page = ReadWholeFile(folder.PathOf("page.htm"));
    EXPECT_EQ(ReadWholeFile(folder.PathOf("log.txt")), "log\nbefore\n" + page + "after\n")
        << output;
  }
}

TEST(PageWriterTest, PipeWhoseReaderQuitFailsTheWrite) {
  TTempFolder folder;
  folder.Write("nodes.txt", ExampleNodesText);
  // A page larger than a pipe holds, so the write meets the reader's end whenever it comes.
  std::string links;
  for (int i = 0; i < 20000; ++i) links += "1 2 1 666\n";
  folder.Write("links.txt", links);
  const TProgramRun run =
      RunInShell(folder, "\"$0\" nodes.txt links.txt /dev/stdout | true; exit ${PIPESTATUS[0]}");
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Errors, "quenvale-convert: /dev/stdout: I/O error 32.\n");
}

}  // namespace
