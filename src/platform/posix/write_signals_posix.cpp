#include "platform/posix/write_signals_posix.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr int IgnoredSignals[] = {SIGXFSZ, SIGPIPE};

// Every signal whose default action ends the program, but SIGKILL, which no handler sees, and
// the two ignored above. Those that report a fault of the program itself (SIGSEGV, SIGBUS, ...)
// are among them: the handler's one system call is safe there too, and the fault then recurs
// under the default action.
const std::vector<int>& EndingSignals() {
  static const std::vector<int> signals = [] {
    std::vector<int> list = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                             SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGALRM,
                             SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS};
#ifdef SIGSTKFLT
    list.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
    list.push_back(SIGPWR);
#endif
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) list.push_back(s);
    return list;
  }();
  return signals;
}

// What the handler needs, in storage a signal handler may read.
volatile sig_atomic_t TemporaryRegistered = 0;
int TemporaryFolder = -1;
char TemporaryName[256];
// The thread that writes, and holds the signals back while it names or renames a file.
volatile pid_t WritingThread = 0;

pid_t ThisThread() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

// Removes the temporary file, then lets the signal do what it would have done: its default
// action, which for these ends the program. The signal is held back while this runs, so the
// raise takes effect when the handler returns.
// A signal sent to the program may come to any of its threads that does not hold it back,
// also while the writing thread does, between a file's naming and its registration. Such a
// signal is sent on to the writing thread, which takes it once what it holds the signal back
// for is done.
void RemoveTemporaryAndEnd(int signalNumber) {
  const int savedErrno = errno;
  if (const pid_t writer = WritingThread; writer != 0 && writer != ThisThread()) {
    ::syscall(SYS_tgkill, ::getpid(), writer, signalNumber);
    errno = savedErrno;
    return;
  }
  if (TemporaryRegistered != 0) ::unlinkat(TemporaryFolder, TemporaryName, 0);
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
  errno = savedErrno;
}

// Sets the new action for signalNumber where the program left the default one; saved gets the
// action found.
void Replace(int signalNumber, void (*handler)(int), struct sigaction& saved) {
  ::sigaction(signalNumber, nullptr, &saved);
  if (saved.sa_handler != SIG_DFL || (saved.sa_flags & SA_SIGINFO) != 0) return;
  struct sigaction action {};
  action.sa_handler = handler;
  // Every ending signal waits while one is handled, so the file is removed once, and fully.
  sigemptyset(&action.sa_mask);
  for (const int s : EndingSignals()) sigaddset(&action.sa_mask, s);
  action.sa_flags = SA_RESTART;
  ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace

TWriteSignals::TWriteSignals() {
  WritingThread = ThisThread();
  for (const int s : IgnoredSignals) Replace(s, SIG_IGN, Saved[s]);
  for (const int s : EndingSignals()) Replace(s, RemoveTemporaryAndEnd, Saved[s]);
}

TWriteSignals::~TWriteSignals() {
  const THold hold;
  ForgetTemporary();
  for (const int s : IgnoredSignals) ::sigaction(s, &Saved[s], nullptr);
  for (const int s : EndingSignals()) ::sigaction(s, &Saved[s], nullptr);
  WritingThread = 0;
}

TWriteSignals::THold::THold() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : EndingSignals()) sigaddset(&set, s);
  ::pthread_sigmask(SIG_BLOCK, &set, &Saved);
}

TWriteSignals::THold::~THold() { ::pthread_sigmask(SIG_SETMASK, &Saved, nullptr); }

void TWriteSignals::RegisterTemporary(int folder, const char* name) {
  TemporaryFolder = folder;
  std::strncpy(TemporaryName, name, sizeof TemporaryName - 1);
  TemporaryName[sizeof TemporaryName - 1] = '\0';
  TemporaryRegistered = 1;
}

void TWriteSignals::ForgetTemporary() { TemporaryRegistered = 0; }
