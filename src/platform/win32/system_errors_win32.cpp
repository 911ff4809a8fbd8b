#include <windows.h>

#include "platform/file_system.h"

// The program's own numbers are those of Windows' file errors, so the system's answer is
// taken as it comes: 2, 3, 4 and 5 with their messages, any other as "I/O error n" (32 for a
// file another program holds, 123 for a name with a character the system refuses, 112 for a
// full disk).

EInOutError FileError(int systemError, const std::string& path) {
  switch (systemError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_ACCESS_DENIED:
      return EInOutError::OfProgram(systemError, path);
    default:
      return EInOutError::OfSystem(systemError, path);
  }
}
