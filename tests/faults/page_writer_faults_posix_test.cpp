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
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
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

// The two kinds of new file a replacement writes to: one without a name until it is complete,
// where the system offers it, and a named temporary file where it refuses. NamedOnly makes the
// system refuse, as a file system without such files does.
enum class TNewFile { Unnamed, NamedOnly };
constexpr TNewFile BothKinds[] = {TNewFile::Unnamed, TNewFile::NamedOnly};

int OpenAtWithoutUnnamedFiles(int folder, const char* name, int flags, mode_t mode) {
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return SystemWriterCalls().OpenAt(folder, name, flags, mode);
}

void Choose(TNewFile kind) {
  if (kind == TNewFile::NamedOnly) WriterCalls().OpenAt = OpenAtWithoutUnnamedFiles;
}

const char* NameOf(TNewFile kind) { return kind == TNewFile::Unnamed ? "unnamed" : "named"; }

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
int FailLink(int, const char*, int, const char*, int) {
  errno = Injection.Error;
  return -1;
}
int FailFstat(int, struct stat*) {
  errno = Injection.Error;
  return -1;
}
int FailFchown(int, uid_t, gid_t) {
  errno = Injection.Error;
  return -1;
}
int FailFcntl(int, int, int) {
  errno = Injection.Error;
  return -1;
}
int FailFtruncate(int, off_t) {
  errno = Injection.Error;
  return -1;
}
int FailFaccessAt(int, const char*, int, int) {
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
  for (const TNewFile kind : BothKinds) {
    for (const std::string& path : {earlier, fresh}) {
      const TReplacedCalls replaced;
      Injection = c.Injection;
      c.Inject(WriterCalls());
      Choose(kind);
      const EInOutError e = WriteFailure(path, NewPage);
      EXPECT_EQ(e.ErrorNumber, c.ErrorNumber) << path << ", " << NameOf(kind);
      EXPECT_EQ(e.what(), std::string(c.Message)) << path << ", " << NameOf(kind);
      EXPECT_EQ(e.Path, path);
    }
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
        // A new page is linked into place where it can be, renamed where it cannot.
        TCallFault{"NewFileCannotTakeThePagesName",
                   [](TWriterCalls& c) {
                     c.RenameAt = FailRename;
                     c.LinkAt = FailLink;
                   },
                   {EMLINK, 0},
                   EMLINK,
                   "I/O error 31"},
        TCallFault{"NewFileCannotBeLookedAt",
                   [](TWriterCalls& c) { c.Fstat = FailFstat; },
                   {EIO, 0},
                   5,
                   "I/O error 5"}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

// A page written in place (it has a second hard link), and a call that fails on the way: the
// failure is reported, and one that comes before anything is emptied leaves the page whole.
struct TInPlaceFault {
  const char* Name;
  void (*Inject)(TWriterCalls& calls);
  TInjection Injection;
  const char* Message;
  bool LeavesThePageWhole;
};

void PrintTo(const TInPlaceFault& c, std::ostream* out) { *out << c.Name; }

class InPlaceFaultTest : public ::testing::TestWithParam<TInPlaceFault> {};

TEST_P(InPlaceFaultTest, IsReportedAndLeavesThePageWholeWhenNothingWasEmptied) {
  const TInPlaceFault& c = GetParam();
  TTempFolder folder;
  const std::string path = folder.Write("out.htm", EarlierPage);
  ASSERT_EQ(::link(path.c_str(), folder.PathOf("other.htm").c_str()), 0);
  const TReplacedCalls replaced;
  Injection = c.Injection;
  c.Inject(WriterCalls());
  const EInOutError e = WriteFailure(path, NewPage);
  EXPECT_EQ(e.what(), std::string(c.Message));
  if (c.LeavesThePageWhole) {
    EXPECT_EQ(ReadWholeFile(path), EarlierPage);
  }
  EXPECT_EQ(ReadWholeFile(folder.PathOf("other.htm")), ReadWholeFile(path));
  EXPECT_EQ(folder.ListEntries(), "other.htm out.htm");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InPlaceFaultTest,
    ::testing::Values(TInPlaceFault{"PermissionCannotBeTold",
                                    [](TWriterCalls& c) { c.FaccessAt = FailFaccessAt; },
                                    {EACCES, 0},
                                    "File access denied",
                                    true},
                      TInPlaceFault{"OpenedFileCannotBeLookedAt",
                                    [](TWriterCalls& c) { c.Fstat = FailFstat; },
                                    {EIO, 0},
                                    "I/O error 5",
                                    true},
                      TInPlaceFault{"BlockingCannotBeSet",
                                    [](TWriterCalls& c) { c.Fcntl = FailFcntl; },
                                    {EIO, 0},
                                    "I/O error 5",
                                    true},
                      TInPlaceFault{"FileCannotBeEmptied",
                                    [](TWriterCalls& c) { c.Ftruncate = FailFtruncate; },
                                    {EIO, 0},
                                    "I/O error 5",
                                    true},
                      TInPlaceFault{"DiskFullAfterShortWrites",
                                    [](TWriterCalls& c) { c.Write = WriteThenFail; },
                                    {ENOSPC, 70000},
                                    "I/O error 28",
                                    false},
                      TInPlaceFault{"FsyncFails",
                                    [](TWriterCalls& c) { c.Fsync = FailFsync; },
                                    {EIO, 0},
                                    "I/O error 5",
                                    false},
                      TInPlaceFault{"CloseFails",
                                    [](TWriterCalls& c) { c.Close = CloseThenFail; },
                                    {EIO, 0},
                                    "I/O error 5",
                                    false}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

// An earlier page whose group the new file cannot be given is written in place instead, and
// keeps its group.
TEST(PageWriterTest, PageWhoseGroupCannotBeGivenIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file a group it is no member of";
  TTempFolder folder;
  const std::string path = folder.Write("out.htm", EarlierPage);
  ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), UnprivilegedUser), 0);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  const TReplacedCalls replaced;
  Injection = {EPERM, 0};
  WriterCalls().Fchown = FailFchown;
  WriteNetworkFile(path, NewPage);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(ReadWholeFile(path), NewPageFile);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_gid, UnprivilegedUser);
  EXPECT_EQ(folder.ListEntries(), "out.htm");
}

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

int RefuseLink(int, const char*, int, const char*, int) {
  errno = ENOENT;  // as where /proc is missing
  return -1;
}

TEST(PageWriterTest, TemporaryFileIsTheOwnersAloneUntilItTakesTheFinalBits) {
  // Each kind of new file, and an unnamed one that the system then refuses to name, which the
  // writer writes again as a named one.
  const std::pair<const char*, void (*)(TWriterCalls&)> ways[] = {
      {"unnamed", [](TWriterCalls&) {}},
      {"named", [](TWriterCalls& c) { c.OpenAt = OpenAtWithoutUnnamedFiles; }},
      {"unnamed, then refused a name", [](TWriterCalls& c) { c.LinkAt = RefuseLink; }},
  };
  for (const auto& [way, choose] : ways) {
    TTempFolder folder;
    const std::string earlier = folder.Write("earlier.htm", EarlierPage);
    ASSERT_EQ(::chmod(earlier.c_str(), 0664), 0);
    const mode_t savedMask = ::umask(022);
    const TReplacedCalls replaced;
    WriterCalls().Write = WriteNotingMode;
    choose(WriterCalls());
    for (const auto& [name, finalMode] : {std::pair{"earlier.htm", 0664}, {"new.htm", 0644}}) {
      ModeWhileWritten = 0;
      WriteNetworkFile(folder.PathOf(name), NewPage);
      EXPECT_EQ(ModeWhileWritten, 0600u) << name << ", " << way;
      EXPECT_EQ(PermissionBits(folder.PathOf(name)), static_cast<mode_t>(finalMode))
          << name << ", " << way;
      EXPECT_EQ(ReadWholeFile(folder.PathOf(name)), NewPageFile) << name << ", " << way;
    }
    ::umask(savedMask);
    EXPECT_EQ(folder.ListEntries(), "earlier.htm new.htm") << way;
  }
}

// A name that is swapped, between the writer's look at it and its open, for a link or for
// another file: the writer opens no link and empties nothing it did not look at.
int SwapThenOpenAt(int folder, const char* name, int flags, mode_t mode) {
  if (std::strcmp(name, "out.htm") == 0) ::renameat(folder, "swap", folder, "out.htm");
  return SystemWriterCalls().OpenAt(folder, name, flags, mode);
}

TEST(PageWriterTest, TargetSwappedBeforeItIsOpenedIsRefusedUntouched) {
  const std::pair<const char*, void (*)(const TTempFolder&)> swaps[] = {
      {"a link", [](const TTempFolder& f) { fs::create_symlink("victim.txt", f.PathOf("swap")); }},
      {"another file", [](const TTempFolder& f) { f.Write("swap", "victim"); }},
  };
  for (const auto& [swap, make] : swaps) {
    TTempFolder folder;
    // A second hard link, so that the page is written in place.
    const std::string path = folder.Write("out.htm", EarlierPage);
    ASSERT_EQ(::link(path.c_str(), folder.PathOf("other.htm").c_str()), 0);
    folder.Write("victim.txt", "victim");
    make(folder);
    const TReplacedCalls replaced;
    WriterCalls().OpenAt = SwapThenOpenAt;
    const EInOutError e = WriteFailure(path, NewPage);
    EXPECT_EQ(e.what(), std::string("File access denied")) << swap;
    EXPECT_EQ(ReadWholeFile(path), "victim") << swap;
    EXPECT_EQ(ReadWholeFile(folder.PathOf("victim.txt")), "victim") << swap;
    EXPECT_EQ(ReadWholeFile(folder.PathOf("other.htm")), EarlierPage) << swap;
  }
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

// Every signal whose default action ends the program: whichever comes in the middle of the
// write, the program ends as that signal ends it, with the earlier page whole and no temporary
// file, be the new file named or not. SIGKILL cannot be caught: only a file without a name
// leaves nothing after it.
std::vector<int> EndingSignals() {
  std::vector<int> list = {SIGHUP,  SIGINT,    SIGQUIT,  SIGILL,       SIGTRAP, SIGABRT,
                           SIGBUS,  SIGFPE,    SIGUSR1,  SIGSEGV,      SIGUSR2, SIGALRM,
                           SIGTERM, SIGSTKFLT, SIGXCPU,  SIGVTALRM,    SIGPROF, SIGIO,
                           SIGPWR,  SIGSYS,    SIGRTMIN, SIGRTMIN + 1, SIGRTMAX};
  return list;
}

TEST(PageWriterTest, EndingSignalLeavesTheEarlierPageAndNoTemporaryFile) {
  std::vector<std::pair<int, TNewFile>> cases;
  for (const int signalNumber : EndingSignals()) {
    for (const TNewFile kind : BothKinds) cases.emplace_back(signalNumber, kind);
  }
  cases.emplace_back(SIGKILL, TNewFile::Unnamed);
  for (const auto& [signalNumber, kind] : cases) {
    TTempFolder folder;
    const std::string path = folder.Write("out.htm", EarlierPage);
    const int status = ChildStatus([&, signalNumber = signalNumber, kind = kind] {
      // As a program starts, whatever this test program (or a sanitizer) set; and no core file.
      for (const int s : EndingSignals()) ::signal(s, SIG_DFL);
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      WriterCalls().Write = RaiseThenWrite;
      Choose(kind);
      SignalToRaise = signalNumber;
      WriteNetworkFile(path, NewPage);
      return 0;
    });
    const std::string which = std::string(strsignal(signalNumber)) + ", " + NameOf(kind);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << which;
    EXPECT_EQ(ReadWholeFile(path), EarlierPage) << which;
    EXPECT_EQ(folder.ListEntries(), "out.htm") << which;
  }
}

int LinkThenKill(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  const int linked = SystemWriterCalls().LinkAt(fromFolder, from, toFolder, to, flags);
  if (linked == 0) ::raise(SIGKILL);
  return linked;
}

// Nothing can clean up after SIGKILL: a new page is given its own name as it is linked, so
// that no temporary name is left between the link and a rename.
TEST(PageWriterTest, KillAsANewPageIsNamedLeavesThePageAlone) {
  TTempFolder folder;
  const std::string path = folder.PathOf("new.htm");
  const int status = ChildStatus([&] {
    WriterCalls().LinkAt = LinkThenKill;
    WriteNetworkFile(path, NewPage);
    return 0;
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_EQ(folder.ListEntries(), "new.htm");
  EXPECT_EQ(ReadWholeFile(path), NewPageFile);
}

// A signal sent to the program comes to a thread that does not hold it back: here another
// thread, while the writer holds it back as it names the temporary file. The writer must
// still remove that file.
int LinkThenSignalTheProgram(int fromFolder, const char* from, int toFolder, const char* to,
                             int flags) {
  const int linked = SystemWriterCalls().LinkAt(fromFolder, from, toFolder, to, flags);
  if (linked == 0 && to[0] == '.') {
    ::kill(::getpid(), SIGTERM);
    ::usleep(200000);  // time for the other thread to take it
  }
  return linked;
}

TEST(PageWriterTest, SignalTakenByAnotherThreadWhileNamingLeavesNoTemporaryFile) {
  TTempFolder folder;
  const std::string path = folder.Write("out.htm", EarlierPage);
  const int status = ChildStatus([&] {
    ::signal(SIGTERM, SIG_DFL);
    std::thread other([] {
      for (;;) ::pause();
    });
    other.detach();
    WriterCalls().LinkAt = LinkThenSignalTheProgram;
    WriteNetworkFile(path, NewPage);
    return 0;
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(ReadWholeFile(path), EarlierPage);
  EXPECT_EQ(folder.ListEntries(), "out.htm");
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

// A folder anyone may create files in and only owners remove them from, as /tmp: "shared".
// The test's user owns it, as root owns /tmp.
std::string MakeSharedFolder(const TTempFolder& f) {
  std::string shared = f.PathOf("shared");
  EXPECT_EQ(::mkdir(shared.c_str(), 0700), 0);
  ChangeMode(shared, 01777);
  return shared;
}

// A file of the test's user that no one else may read, in a folder no one else may enter:
// "private/secret.txt".
void MakeSecret(const TTempFolder& f) {
  ASSERT_EQ(::mkdir(f.PathOf("private").c_str(), 0700), 0);
  f.Write("private/secret.txt", "secret");
  ChangeMode(f.PathOf("private/secret.txt"), 0600);
}

// A symbolic link at shared/name to target, that the unprivileged user planted.
void PlantLink(const TTempFolder& f, const char* target, const char* name) {
  const std::string link = MakeSharedFolder(f) + "/" + name;
  ASSERT_EQ(::symlink(target, link.c_str()), 0);
  ASSERT_EQ(::lchown(link.c_str(), UnprivilegedUser, UnprivilegedUser), 0);
}

// The inode of out.htm when the case was prepared, to tell a file written in place from one
// replaced.
ino_t PreparedInode = 0;

void PrepareWithAttribute(const TTempFolder& f, const char* name, const std::string& value) {
  const std::string page = f.Write("out.htm", EarlierPage);
  if (::setxattr(page.c_str(), name, value.data(), value.size(), 0) != 0) {
    if (errno == ENOTSUP) GTEST_SKIP() << "the test folder's file system keeps no " << name;
    FAIL() << name << ": " << std::strerror(errno);
  }
  PreparedInode = StatusOf(page).st_ino;
}

std::string AttributeOf(const std::string& path, const char* name) {
  std::string value(256, '\0');
  const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
  value.resize(size < 0 ? 0 : static_cast<size_t>(size));
  return value;
}

// A POSIX access list as the system keeps it: the owner, the group and others as the file's
// bits say, and the unprivileged user allowed to read.
std::string AccessList() {
  struct TEntry {
    uint16_t Tag, Permissions;
    uint32_t Id;
  };
  const uint32_t version = 2, anyone = UINT32_MAX;
  const TEntry entries[] = {{0x01, 6, anyone},
                            {0x02, 4, UnprivilegedUser},
                            {0x04, 0, anyone},
                            {0x10, 4, anyone},
                            {0x20, 0, anyone}};
  std::string list(reinterpret_cast<const char*>(&version), sizeof version);
  list.append(reinterpret_cast<const char*>(entries), sizeof entries);
  return list;
}

void ExpectWrittenInPlaceWith(const TTempFolder& f, const char* name, const std::string& value) {
  ExpectNewPage(f.PathOf("out.htm"));
  EXPECT_EQ(StatusOf(f.PathOf("out.htm")).st_ino, PreparedInode);
  EXPECT_EQ(AttributeOf(f.PathOf("out.htm"), name), value);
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
  if (IsSkipped() || HasFatalFailure()) return;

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
        TTargetCase{"LinkPlantedInAStickyFolderIsNotFollowed",
                    [](const TTempFolder& f) {
                      MakeSecret(f);
                      PlantLink(f, "../private/secret.txt", "out.htm");
                    },
                    false, true, "shared/out.htm",
                    "quenvale-convert: shared/out.htm: File access denied.\n",
                    [](const TTempFolder& f) {
                      EXPECT_EQ(ReadWholeFile(f.PathOf("private/secret.txt")), "secret");
                      EXPECT_EQ(f.ListEntries(), "bin links.txt nodes.txt private shared");
                      EXPECT_EQ(PermissionBits(f.PathOf("private/secret.txt")), 0600u);
                    }},
        TTargetCase{"DanglingLinkPlantedInAStickyFolderCreatesNothing",
                    [](const TTempFolder& f) {
                      MakeSecret(f);
                      PlantLink(f, "../private/new.txt", "out.htm");
                    },
                    false, true, "shared/out.htm",
                    "quenvale-convert: shared/out.htm: File access denied.\n",
                    [](const TTempFolder& f) {
                      EXPECT_FALSE(fs::exists(f.PathOf("private/new.txt")));
                      EXPECT_FALSE(fs::exists(f.PathOf("shared/new.txt")));
                    }},
        TTargetCase{
            "FolderLinkPlantedInAStickyFolderIsNotFollowed",
            [](const TTempFolder& f) {
              MakeSecret(f);
              PlantLink(f, "../private", "reports");
            },
            false, true, "shared/reports/out.htm",
            "quenvale-convert: shared/reports/out.htm: File access denied.\n",
            [](const TTempFolder& f) { EXPECT_FALSE(fs::exists(f.PathOf("private/out.htm"))); }},
        TTargetCase{"OwnLinkInAStickyFolderIsFollowed",
                    [](const TTempFolder& f) {
                      ASSERT_EQ(::mkdir(f.PathOf("mine").c_str(), 0755), 0);
                      GiveToWriter(f.PathOf("mine"));
                      PlantLink(f, "../mine/out.htm", "out.htm");
                    },
                    true, true, "shared/out.htm", "",
                    [](const TTempFolder& f) {
                      ExpectNewPage(f.PathOf("mine/out.htm"));
                      EXPECT_TRUE(fs::is_symlink(f.PathOf("shared/out.htm")));
                    }},
        // The link is made by the test as root, which the system's protected_hardlinks lets
        // through whatever it is set to; another user may make it where that is off.
        TTargetCase{"HardLinkPlantedInAStickyFolderIsRefused",
                    [](const TTempFolder& f) {
                      ASSERT_EQ(::mkdir(f.PathOf("mine").c_str(), 0755), 0);
                      f.Write("mine/notes.txt", "the writer's notes");
                      GiveToWriter(f.PathOf("mine"));
                      GiveToWriter(f.PathOf("mine/notes.txt"));
                      const std::string link = MakeSharedFolder(f) + "/out.htm";
                      ASSERT_EQ(::link(f.PathOf("mine/notes.txt").c_str(), link.c_str()), 0);
                    },
                    true, true, "shared/out.htm",
                    "quenvale-convert: shared/out.htm: File access denied.\n",
                    [](const TTempFolder& f) {
                      EXPECT_EQ(ReadWholeFile(f.PathOf("mine/notes.txt")), "the writer's notes");
                      EXPECT_EQ(StatusOf(f.PathOf("shared/out.htm")).st_nlink, 2u);
                    }},
        TTargetCase{"OwnHardLinkInAStickyFolderIsRefusedToo",
                    [](const TTempFolder& f) {
                      MakeSecret(f);
                      const std::string link = MakeSharedFolder(f) + "/out.htm";
                      ASSERT_EQ(::link(f.PathOf("private/secret.txt").c_str(), link.c_str()), 0);
                    },
                    false, false, "shared/out.htm",
                    "quenvale-convert: shared/out.htm: File access denied.\n",
                    [](const TTempFolder& f) {
                      EXPECT_EQ(ReadWholeFile(f.PathOf("private/secret.txt")), "secret");
                    }},
        TTargetCase{
            "PipePlantedInAStickyFolderIsRefused",
            [](const TTempFolder& f) {
              const std::string pipe = MakeSharedFolder(f) + "/out.htm";
              ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
              ASSERT_EQ(::chown(pipe.c_str(), UnprivilegedUser, UnprivilegedUser), 0);
              ChangeMode(pipe, 0666);
            },
            false, true, "shared/out.htm",
            "quenvale-convert: shared/out.htm: File access denied.\n",
            [](const TTempFolder& f) { EXPECT_TRUE(fs::is_fifo(f.PathOf("shared/out.htm"))); }},
        TTargetCase{"DevicePlantedInAStickyFolderIsRefused",
                    [](const TTempFolder& f) {
                      const std::string device = MakeSharedFolder(f) + "/out.htm";
                      ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
                      ASSERT_EQ(::chown(device.c_str(), UnprivilegedUser, UnprivilegedUser), 0);
                    },
                    false, true, "shared/out.htm",
                    "quenvale-convert: shared/out.htm: File access denied.\n",
                    [](const TTempFolder& f) {
                      EXPECT_TRUE(fs::is_character_file(f.PathOf("shared/out.htm")));
                    }},
        TTargetCase{
            "PageInASetGroupIdFolderKeepsItsGroup",
            [](const TTempFolder& f) {
              ASSERT_EQ(::mkdir(f.PathOf("project").c_str(), 0755), 0);
              ASSERT_EQ(::chown(f.PathOf("project").c_str(), ::geteuid(), UnprivilegedUser), 0);
              ChangeMode(f.PathOf("project"), 02775);
              f.Write("project/out.htm", EarlierPage);
              ASSERT_EQ(::chown(f.PathOf("project/out.htm").c_str(), ::geteuid(), ::getegid()), 0);
              ChangeMode(f.PathOf("project/out.htm"), 0640);
            },
            false, true, "project/out.htm", "",
            [](const TTempFolder& f) {
              ExpectNewPage(f.PathOf("project/out.htm"));
              const struct stat status = StatusOf(f.PathOf("project/out.htm"));
              EXPECT_EQ(status.st_uid, ::geteuid());
              EXPECT_EQ(status.st_gid, ::getegid());
              EXPECT_EQ(status.st_mode & 07777, 0640u);
            }},
        TTargetCase{"UsersPageInAnotherGroupsSetGroupIdFolderKeepsItsGroup",
                    [](const TTempFolder& f) {
                      // The folder's group is root's, which the writer is no member of.
                      ASSERT_EQ(::mkdir(f.PathOf("project").c_str(), 0755), 0);
                      ASSERT_EQ(::chown(f.PathOf("project").c_str(), UnprivilegedUser, 0), 0);
                      ChangeMode(f.PathOf("project"), 02775);
                      f.Write("project/out.htm", EarlierPage);
                      ASSERT_EQ(::chown(f.PathOf("project/out.htm").c_str(), UnprivilegedUser,
                                        UnprivilegedUser),
                                0);
                      ChangeMode(f.PathOf("project/out.htm"), 0640);
                    },
                    true, true, "project/out.htm", "",
                    [](const TTempFolder& f) {
                      ExpectNewPage(f.PathOf("project/out.htm"));
                      const struct stat status = StatusOf(f.PathOf("project/out.htm"));
                      EXPECT_EQ(status.st_uid, UnprivilegedUser);
                      EXPECT_EQ(status.st_gid, UnprivilegedUser);
                      EXPECT_EQ(status.st_mode & 07777, 0640u);
                      EXPECT_EQ(f.ListEntries(), "bin links.txt nodes.txt project");
                    }},
        TTargetCase{"PageWithAnAccessListIsWrittenInPlace",
                    [](const TTempFolder& f) {
                      PrepareWithAttribute(f, "system.posix_acl_access", AccessList());
                    },
                    false, false, "out.htm", "",
                    [](const TTempFolder& f) {
                      ExpectWrittenInPlaceWith(f, "system.posix_acl_access", AccessList());
                    }},
        TTargetCase{
            "PageWithAUsersAttributeIsWrittenInPlace",
            [](const TTempFolder& f) { PrepareWithAttribute(f, "user.origin", "the lab"); }, false,
            false, "out.htm", "",
            [](const TTempFolder& f) { ExpectWrittenInPlaceWith(f, "user.origin", "the lab"); }},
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
