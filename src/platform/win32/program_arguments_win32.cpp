/*
 * Splits the system's UTF-16 command line and converts each argument to UTF-8, falling back to
 * argv when the split fails.
 */
#include <windows.h>
// after windows.h, which it builds on
#include <shellapi.h>

#include "platform/program_arguments.h"
#include "platform/win32/wide_text_win32.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  // The strings share one block with their array, so a single LocalFree follows the copying.
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  ::LocalFree(wide);
  return arguments;
}
