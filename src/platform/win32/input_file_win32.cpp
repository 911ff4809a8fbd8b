#include <windows.h>

#include <algorithm>

#include "platform/file_system.h"
#include "platform/win32/wide_text_win32.h"

namespace {

HANDLE SystemHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

int LastError() { return static_cast<int>(::GetLastError()); }

}  // namespace

TInputFile::TInputFile(const std::string& path) : FilePath(path), Handle(-1) {
  // Other programs may read the file meanwhile, but none may hold it open for writing: the
  // system then answers with a sharing violation (32). A folder is refused with 5.
  const HANDLE handle =
      ::CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw FileError(LastError(), path);
  Handle = reinterpret_cast<intptr_t>(handle);
  LARGE_INTEGER size{};
  if (::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileSizeEx(handle, &size)) {
    OpenedSize = static_cast<uint64_t>(size.QuadPart);
  }
}

TInputFile::~TInputFile() {
  if (Handle != -1) ::CloseHandle(SystemHandle(Handle));
}

size_t TInputFile::Read(char* buffer, size_t size) {
  DWORD count = 0;
  const auto wanted = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  if (::ReadFile(SystemHandle(Handle), buffer, wanted, &count, nullptr)) return count;
  const int error = LastError();
  if (error == ERROR_BROKEN_PIPE) return 0;  // the writing end of a pipe has closed
  throw FileError(error, FilePath);
}

void TInputFile::Close() {
  if (Handle == -1) return;
  const HANDLE handle = SystemHandle(Handle);
  Handle = -1;
  if (!::CloseHandle(handle)) throw FileError(LastError(), FilePath);
}

bool IsDevice(const std::string& path) {
  // Opened for no access at all, which asks nothing of the device but its kind.
  const HANDLE handle = ::CreateFileW(SystemPath(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool device = ::GetFileType(handle) == FILE_TYPE_CHAR;
  ::CloseHandle(handle);
  return device;
}
