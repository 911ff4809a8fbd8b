#pragma once

// Runs a program as a child process, the way a shell would, under limits a test may set, and
// reports how it ended, what it printed, how long it took and the most memory it held.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Limits that only POSIX sets for a child; on Windows a run with any of them set throws.
struct TProgramLimits {
  // The largest file the child may write (RLIMIT_FSIZE). A write beyond it raises SIGXFSZ,
  // whose default action ends the child, unless the program ignores it.
  std::optional<uint64_t> FileSizeLimit;
  // When set, the child's LC_ALL (and so its code page); its other locale variables go.
  std::optional<std::string> Locale;
  // The child runs as a user without privileges: when the test runs as root, as CI does, as
  // UnprivilegedUser through setpriv; otherwise as the test's own user.
  bool Unprivileged = false;
};

// The user and group an unprivileged child runs as: ids no account of the machine needs to
// have. Files it must read or folders it must enter are to be open to others.
constexpr unsigned UnprivilegedUser = 65534;

struct TProgramRun {
  int ExitStatus = -1;  // the status it exited with; -1 when a signal ended it
  int Signal = 0;       // the signal that ended it, or 0 (always on Windows)
  std::string Errors;   // standard error (standard output must stay empty: see Output)
  std::string Output;   // standard output
  // The child's largest resident set (ru_maxrss, PeakWorkingSetSize), KiB; 0 where the system
  // does not tell (wine, for a run of a fraction of a second).
  long PeakMemoryKb = 0;
  double Seconds = 0;  // wall-clock time from start to end
};

// Runs program with args (argv[1] on) in folder, standard input empty, and waits for it.
// REQUIRES: the caller holds no large memory at the call: the child starts as its copy, and
// that copy would count towards its peak memory.
// Throws std::runtime_error when the process cannot be started.
TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::string& folder, const TProgramLimits& limits = {});
