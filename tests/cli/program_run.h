#pragma once

// Runs a program as its own process, the way a shell would, and keeps what it printed.

#include <string>
#include <vector>

struct TProgramRun {
  int ExitStatus = -1;  // the status it exited with; -1 when a signal ended it
  std::string Output;   // standard output
  std::string Errors;   // standard error
};

// Runs program with args (argv[1] on) in folder, standard input empty, and waits for it.
// Throws std::runtime_error when the process cannot be started.
TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::string& folder);
