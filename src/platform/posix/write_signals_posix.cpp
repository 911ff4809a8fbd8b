#include "platform/posix/write_signals_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace {

constexpr int IgnoredSignals[] = {SIGXFSZ, SIGPIPE};
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What the handler needs, in storage a signal handler may read.
volatile sig_atomic_t TemporaryRegistered = 0;
int TemporaryFolder = -1;
char TemporaryName[256];

// Removes the temporary file, then lets the signal do what it would have done: its default
// action, which for these three ends the program. The signal is held back while this runs, so
// the raise takes effect when the handler returns.
void RemoveTemporaryAndEnd(int signalNumber) {
  const int savedErrno = errno;
  if (TemporaryRegistered != 0) ::unlinkat(TemporaryFolder, TemporaryName, 0);
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
  errno = savedErrno;
}

sigset_t EndingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : EndingSignals) sigaddset(&set, s);
  return set;
}

// Sets the new action for signalNumber where the program left the default one; saved gets the
// action found.
void Replace(int signalNumber, void (*handler)(int), struct sigaction& saved) {
  ::sigaction(signalNumber, nullptr, &saved);
  if (saved.sa_handler != SIG_DFL || (saved.sa_flags & SA_SIGINFO) != 0) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace

TWriteSignals::TWriteSignals() {
  static_assert(std::size(IgnoredSignals) + std::size(EndingSignals) == Count);
  int i = 0;
  for (const int s : IgnoredSignals) Replace(s, SIG_IGN, Saved[i++]);
  for (const int s : EndingSignals) Replace(s, RemoveTemporaryAndEnd, Saved[i++]);
}

TWriteSignals::~TWriteSignals() {
  const THold hold;
  ForgetTemporary();
  int i = 0;
  for (const int s : IgnoredSignals) ::sigaction(s, &Saved[i++], nullptr);
  for (const int s : EndingSignals) ::sigaction(s, &Saved[i++], nullptr);
}

TWriteSignals::THold::THold() {
  const sigset_t set = EndingSignalSet();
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
