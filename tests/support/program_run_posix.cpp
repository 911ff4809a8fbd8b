/*
 * Runs the child with fork and execve, its output captured in two files of a temporary folder. The
 * argument and environment arrays are complete before the fork, so the child has only system calls
 * left to make. The parent waits with wait4, which gives exit status and memory use in one call,
 * and reads the files back before the folder is removed on return.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

#include "support/program_run.h"
#include "support/temp_folder.h"

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::string& folder, const TProgramLimits& limits) {
  // Output goes to files, so a child that prints much cannot stall on a pipe nobody drains.
  const TTempFolder capture;
  const std::string outputPath = capture.PathOf("stdout");
  const std::string errorsPath = capture.PathOf("stderr");

  std::vector<std::string> command;
  // Without root there are no rights to switch user, so the child then keeps the test's own. The
  // -- ends setpriv's options, so the program and its arguments are not read as such.
  if (limits.Unprivileged && ::geteuid() == 0) {
    const std::string id = std::to_string(UnprivilegedUser);
    command = {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"};
  }
  command.push_back(program);
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of command, which must not change or grow from here until
  // the exec; the same holds for environment and envp below.
  for (std::string& arg : command) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string entry = *variable;
    const bool locale = entry.starts_with("LC_") || entry.starts_with("LANG=");
    // With a locale given, inherited LC_ and LANG entries are dropped, so the LC_ALL added below
    // is the one the child sees.
    if (!limits.Locale || !locale) environment.push_back(entry);
  }
  if (limits.Locale) environment.push_back("LC_ALL=" + *limits.Locale);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // Only async-signal-safe calls between fork and exec. An ignored signal stays ignored
    // across exec, and so does the limit.
    const int input = ::open("/dev/null", O_RDONLY);
    const int output = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errors = ::open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The folder is entered before the exec, so a relative program path is resolved from folder. A
    // failure here shows up as ExitStatus 127, as a failed exec does.
    if (input < 0 || output < 0 || errors < 0 || ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 ||
        ::dup2(errors, 2) < 0 || ::chdir(folder.c_str()) != 0) {
      ::_exit(127);
    }
    if (limits.FileSizeLimit) {
      const auto bytes = static_cast<rlim_t>(*limits.FileSizeLimit);
      // Soft and hard limit are equal, so an unprivileged child cannot raise it again. It covers
      // the captured output too, as that goes to files.
      const rlimit limit{bytes, bytes};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }

  int status = 0;
  rusage usage{};
  while (::wait4(child, &status, 0, &usage) < 0) {
    // A signal to the test process may interrupt the wait; the child is still running then, so the
    // wait is repeated.
    if (errno != EINTR) throw std::runtime_error("wait4 failed");
  }
  TProgramRun run;
  run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  run.PeakMemoryKb = usage.ru_maxrss;
  run.Output = ReadWholeFile(outputPath);
  run.Errors = ReadWholeFile(errorsPath);
  return run;
}
