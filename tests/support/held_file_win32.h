#pragma once

// A file held open by "another program", as Windows sees it: the system checks a file's sharing
// against every handle open on it, whichever process holds it.

#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/win32/wide_text_win32.h"

class THeldFile {
 public:
  // Opens path (UTF-8) for writing, letting others share it only as share says (0: not at all).
  explicit THeldFile(const std::string& path, DWORD share = 0)
      : Handle(::CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (Handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + path);
  }
  ~THeldFile() { ::CloseHandle(Handle); }
  THeldFile(const THeldFile&) = delete;
  THeldFile& operator=(const THeldFile&) = delete;

 private:
  HANDLE Handle;
};
