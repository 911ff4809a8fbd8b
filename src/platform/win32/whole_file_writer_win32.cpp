#include <windows.h>
// after windows.h, which it builds on
#include <aclapi.h>

#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/win32/wide_text_win32.h"
#include "platform/win32/writer_calls_win32.h"

// The Windows half of WriteWholeFile, by the rule stated with it in platform/file_system.h: a
// temporary file beside the target, given the old file's access list and attributes and renamed
// over it, or the target written in place.

namespace {

int LastError() { return static_cast<int>(::GetLastError()); }

struct THandleCloser {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using THandle = std::unique_ptr<void, THandleCloser>;

// Writes the pieces in order. Returns 0 or the system's error.
int WriteAll(HANDLE handle, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) {
    const char* next = piece.data();
    size_t left = piece.size();
    while (left > 0) {
      const auto size = static_cast<DWORD>(std::min<size_t>(left, 1u << 30));
      DWORD written = 0;
      if (!WriterCalls().WriteFile(handle, next, size, &written, nullptr)) return LastError();
      next += written;
      left -= written;
    }
  }
  return 0;
}

// True when the file open as handle belongs to the user this program runs as: a file put in
// its place by us would belong to us, and so change hands.
bool OwnedByUs(HANDLE handle) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                        nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  bool ours = false;
  HANDLE token = nullptr;
  if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    if (size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
      ours = ::EqualSid(owner, reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid) != FALSE;
    }
    ::CloseHandle(token);
  }
  ::LocalFree(descriptor);
  return ours;
}

// The path of the file or folder open as handle, as the system resolved it ("\\?\" form);
// empty when the system does not tell.
std::wstring FinalPath(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (int tries = 0; tries < 4; ++tries) {
    const DWORD size = ::GetFinalPathNameByHandleW(
        handle, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
    if (size == 0) return {};
    if (size < path.size()) {
      path.resize(size);
      return path;
    }
    path.resize(size);  // the size wanted, end included
  }
  return {};
}

// True when the system resolved target to a file under another name: a link, which wine shows
// without any reparse point for a Unix symbolic link. The folder's resolved path stands for the
// folder, so that a drive mapped to a share or a folder reached through a junction makes no
// difference; names that differ in case only are the same. True too when it cannot be told.
bool ResolvedElsewhere(HANDLE file, const std::wstring& target) {
  std::wstring folderPath = FolderOfSystemPath(target);
  const std::wstring name = target.substr(folderPath.size() + 1);
  if (folderPath.ends_with(L':')) folderPath += L'\\';  // a drive's root
  THandle folder(::CreateFileW(folderPath.c_str(), 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (folder.get() == INVALID_HANDLE_VALUE) {
    folder.release();
    return true;
  }
  std::wstring expected = FinalPath(folder.get());
  const std::wstring resolved = FinalPath(file);
  if (expected.empty() || resolved.empty()) return true;
  if (!expected.ends_with(L'\\')) expected += L'\\';
  expected += name;
  return ::CompareStringOrdinal(expected.c_str(), -1, resolved.c_str(), -1, TRUE) != CSTR_EQUAL;
}

// Gives the file open as to the access list of the file open as from, as the system would give
// it to a file made where from is: its own entries, and those it inherits from its folder
// inherited afresh. False when the system does not tell or take it.
bool TakeAccessList(HANDLE from, HANDLE to) {
  PACL list = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(from, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &list,
                        nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ::GetSecurityDescriptorControl(descriptor, &control, &revision);
  const SECURITY_INFORMATION which =
      DACL_SECURITY_INFORMATION |
      ((control & SE_DACL_PROTECTED) != 0 ? PROTECTED_DACL_SECURITY_INFORMATION
                                          : UNPROTECTED_DACL_SECURITY_INFORMATION);
  const bool taken = ::SetSecurityInfo(to, SE_FILE_OBJECT, which, nullptr, nullptr, list,
                                       nullptr) == ERROR_SUCCESS;
  ::LocalFree(descriptor);
  return taken;
}

// Renames temporary over target; returns 0 or the error. Another program that holds target
// open without sharing its deletion makes the rename a denial: that is said as what it is, a
// sharing violation (32), as the rest of the file layer says a file held open elsewhere. A
// program that opens and closes it over and over may be gone by the time that is asked: the
// rename is then tried again, and where it is denied every time while the name could be
// deleted in between, the denial was that program's holding, a sharing violation too.
int RenameOver(const std::wstring& temporary, const std::wstring& target) {
  constexpr int Tries = 20;
  for (int tries = 1;; ++tries) {
    if (WriterCalls().MoveFileEx(temporary.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return 0;
    }
    const int error = LastError();
    if (error != ERROR_ACCESS_DENIED) return error;
    const HANDLE probe = ::CreateFileW(target.c_str(), DELETE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
      return LastError() == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION : error;
    }
    ::CloseHandle(probe);
    if (tries == Tries) return ERROR_SHARING_VIOLATION;
  }
}

// A temporary name beside target, with a part that differs from call to call.
std::wstring TemporaryName(const std::wstring& target, unsigned attempt) {
  const size_t separator = target.find_last_of(L'\\');
  const std::wstring folder = target.substr(0, separator + 1);
  const std::wstring name = target.substr(separator + 1).substr(0, 200);
  const ULONGLONG mix = ::GetTickCount64() ^ (ULONGLONG{::GetCurrentProcessId()} << 20) ^
                        (ULONGLONG{attempt} * 0x9E3779B97F4A7C15u);
  wchar_t unique[17];
  ::swprintf(unique, 17, L"%016llx", mix);
  return folder + L"." + name + L"." + unique + L".tmp";
}

// Creates the temporary file beside target; returns nothing, with error set, when it cannot.
THandle CreateTemporary(const std::wstring& target, std::wstring& temporary, int& error) {
  static unsigned attempts = 0;
  for (int tries = 0; tries < 100; ++tries) {
    temporary = TemporaryName(target, ++attempts);
    const HANDLE handle =
        WriterCalls().CreateFile(temporary.c_str(), GENERIC_WRITE | DELETE | WRITE_DAC, 0, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return THandle(handle);
    error = LastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return nullptr;
  }
  return nullptr;
}

// Writes the pieces into the temporary file and flushes it; returns 0 or the error.
int WriteTemporary(THandle file, std::initializer_list<std::string_view> pieces) {
  int error = WriteAll(file.get(), pieces);
  if (error == 0 && !WriterCalls().FlushFileBuffers(file.get())) error = LastError();
  if (!::CloseHandle(file.release()) && error == 0) error = LastError();
  return error;
}

// Writes over the file open as handle from its first byte and cuts it after the last. A device
// or a pipe takes the bytes as they come.
void WriteInPlace(HANDLE handle, std::initializer_list<std::string_view> pieces,
                  const std::string& path) {
  const bool disk = ::GetFileType(handle) == FILE_TYPE_DISK;
  int error = 0;
  if (disk) {
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(handle, start, nullptr, FILE_BEGIN)) error = LastError();
  }
  if (error == 0) error = WriteAll(handle, pieces);
  if (error == 0 && disk && !::SetEndOfFile(handle)) error = LastError();
  if (error == 0 && disk && !WriterCalls().FlushFileBuffers(handle)) error = LastError();
  if (error != 0) throw FileError(error, path);
}

void WriteNewFile(const std::wstring& target, std::initializer_list<std::string_view> pieces,
                  const std::string& path) {
  std::wstring temporary;
  int error = 0;
  THandle file = CreateTemporary(target, temporary, error);
  if (!file) throw FileError(error, path);
  error = WriteTemporary(std::move(file), pieces);
  if (error == 0) error = RenameOver(temporary, target);
  if (error != 0) {
    ::DeleteFileW(temporary.c_str());
    throw FileError(error, path);
  }
}

// True when target is a reparse point (a symbolic link or a junction) that another user made:
// its maker may point it at any file of this user's, and change it at will.
bool IsOthersReparsePoint(const std::wstring& target) {
  THandle link(::CreateFileW(target.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (link.get() == INVALID_HANDLE_VALUE) {
    link.release();
    return false;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  return ::GetFileInformationByHandle(link.get(), &information) &&
         (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
         !OwnedByUs(link.get());
}

}  // namespace

void WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> pieces) {
  const std::wstring target = SystemPath(path);
  if (IsOthersReparsePoint(target)) throw FileError(ERROR_ACCESS_DENIED, path);
  // The target is opened first as writing it in place would open it, so that the system answers
  // for it at once: 5 for a read-only file or a folder, 32 for a file that another program holds
  // open, 3 for a missing folder. The handle is kept while the target is looked at, so that no
  // one else can write it meanwhile.
  THandle existing(WriterCalls().CreateFile(target.c_str(), GENERIC_WRITE | READ_CONTROL,
                                            FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (existing.get() == INVALID_HANDLE_VALUE) {
    existing.release();
    const int error = LastError();
    if (error != ERROR_FILE_NOT_FOUND) throw FileError(error, path);
    WriteNewFile(target, pieces, path);
    return;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = ::GetFileType(existing.get()) == FILE_TYPE_DISK &&
                     ::GetFileInformationByHandle(existing.get(), &information);
  // The read-only attribute is the user's mark that the file must not be replaced; it holds for
  // a privileged user too, whom the system lets open it for writing (root under wine).
  if (known && (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
    throw FileError(ERROR_ACCESS_DENIED, path);
  }
  const DWORD linkAttributes = ::GetFileAttributesW(target.c_str());
  const bool replaceable = known && information.nNumberOfLinks == 1 &&
                           linkAttributes != INVALID_FILE_ATTRIBUTES &&
                           (linkAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
                           OwnedByUs(existing.get()) && !ResolvedElsewhere(existing.get(), target);
  std::wstring temporary;
  int error = 0;
  THandle file = replaceable ? CreateTemporary(target, temporary, error) : nullptr;
  // A folder that takes no new file still lets its files be written; any other failure to
  // create one (a full disk) is the write's failure, before anything is lost.
  if (!file && replaceable && error != ERROR_ACCESS_DENIED) throw FileError(error, path);
  // The new file must carry what the earlier one carries: its access list, or it is not made.
  if (file && !TakeAccessList(existing.get(), file.get())) {
    file.reset();
    ::DeleteFileW(temporary.c_str());
  }
  if (!file) {
    WriteInPlace(existing.get(), pieces, path);
    if (!::CloseHandle(existing.release())) throw FileError(LastError(), path);
    return;
  }
  error = WriteTemporary(std::move(file), pieces);
  // The new page looks as the old one did in a folder listing (hidden, say).
  constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                   FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if (error == 0 && (information.dwFileAttributes & KeptAttributes) != 0 &&
      !::SetFileAttributesW(temporary.c_str(), information.dwFileAttributes & KeptAttributes)) {
    error = LastError();
  }
  existing.reset();  // the target must be free for the replacement
  // A rename over the name: it succeeds whole or changes nothing, leaves no file of its own
  // behind (ReplaceFileW under wine left one, rfXXXX.tmp, when the page was held open), and
  // replaces whatever the name has become meanwhile, a link included, never what a link names.
  if (error == 0) error = RenameOver(temporary, target);
  if (error != 0) {
    ::DeleteFileW(temporary.c_str());
    throw FileError(error, path);
  }
}
