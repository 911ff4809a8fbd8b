/*
 * Runs the child with CreateProcessW, its three standard handles replaced by inheritable ones: NUL
 * for input, two files of a temporary folder for output and errors. The arguments are joined into
 * one quoted command line, as Windows passes no array. The parent closes its copies of the handles
 * once the child is created, waits for the process to end, asks its handle for exit code and peak
 * memory, and then reads the files back.
 */
#include <windows.h>
// after windows.h, which it builds on
#include <psapi.h>

#include <stdexcept>
#include <string>

#include "platform/win32/wide_text_win32.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

// Appends argument to a command line so that the child's CommandLineToArgvW reads it back as
// it is: quoted, with the backslashes before a quotation mark, and the mark itself, escaped.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
  if (!line.empty()) line += L' ';
  line += L'"';
  // Backslashes are counted, not written, until the next character shows whether they need
  // doubling: they are special only before a quotation mark.
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // One backslash before a quotation mark gives 2 * 1 + 1 = 3, then the mark: two stand for the
    // backslash, the third escapes the mark. Before any other character the count is written as it
    // is.
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

HANDLE InheritableFile(const std::wstring& path, DWORD access, DWORD disposition) {
  // TRUE makes the handle inheritable; without it the child could not use it, even with handle
  // inheritance on in CreateProcessW.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE handle = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open the child's files");
  return handle;
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

}  // namespace

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::string& folder, const TProgramLimits& limits) {
  // Refused before anything is created, so a test cannot pass with a limit that was never applied.
  if (limits.FileSizeLimit || limits.Locale || limits.Unprivileged) {
    throw std::runtime_error("a file size limit, a locale or another user is set on POSIX only");
  }
  // Output goes to files, so a child that prints much cannot stall on a pipe nobody drains.
  const TTempFolder capture;
  const std::string outputPath = capture.PathOf("stdout");
  const std::string errorsPath = capture.PathOf("stderr");

  std::wstring commandLine;
  // The program comes first because the child takes the first item of the command line as argv[0].
  AppendQuoted(commandLine, WideFromUtf8(program));
  for (const std::string& arg : args) AppendQuoted(commandLine, WideFromUtf8(arg));

  const HANDLE input = InheritableFile(L"NUL", GENERIC_READ, OPEN_EXISTING);
  const HANDLE output = InheritableFile(WideFromUtf8(outputPath), GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE errors = InheritableFile(WideFromUtf8(errorsPath), GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = errors;
  PROCESS_INFORMATION child{};
  const LARGE_INTEGER start = [] {
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return now;
  }();
  // The command line is passed as a writable buffer, which CreateProcessW requires. The program is
  // also named on its own, so it is not searched for along the PATH.
  const BOOL started =
      ::CreateProcessW(WideFromUtf8(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                       CREATE_NO_WINDOW, nullptr, WideFromUtf8(folder).c_str(), &startup, &child);
  ::CloseHandle(input);
  ::CloseHandle(output);
  ::CloseHandle(errors);
  if (!started) {
    throw std::runtime_error("cannot start " + program + ": error " +
                             std::to_string(::GetLastError()));
  }

  ::WaitForSingleObject(child.hProcess, INFINITE);
  LARGE_INTEGER end{}, frequency{};
  ::QueryPerformanceCounter(&end);
  ::QueryPerformanceFrequency(&frequency);
  TProgramRun run;
  run.Seconds =
      static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
  DWORD status = 0;
  ::GetExitCodeProcess(child.hProcess, &status);
  // An exit code above the range of int turns negative: 0xC0000005 is read as -1073741819.
  run.ExitStatus = static_cast<int>(status);
  PROCESS_MEMORY_COUNTERS memory{};
  // When the query fails, PeakMemoryKb keeps its 0, which stands for not known.
  if (::GetProcessMemoryInfo(child.hProcess, &memory, sizeof memory)) {
    run.PeakMemoryKb = static_cast<long>(memory.PeakWorkingSetSize / 1024);
  }
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);
  // The child writes its text with Windows' line ends; read back as text, they are LF.
  run.Output = WithoutCarriageReturns(ReadWholeFile(outputPath));
  run.Errors = WithoutCarriageReturns(ReadWholeFile(errorsPath));
  return run;
}
