#include "platform/win32/wide_text_win32.h"

#include <windows.h>

#include <climits>
#include <string>

namespace {

// The ordinary form of a path holds at most MAX_PATH characters with its end; a folder that
// is to take a temporary name beside its file needs room for that name too.
constexpr size_t OrdinaryPathRoom = MAX_PATH - 30;

int Length(size_t size) { return size > INT_MAX ? INT_MAX : static_cast<int>(size); }

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = Length(utf8.size());
  const int wideLength = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), wideLength);
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length = Length(wide.size());
  const int utf8Length =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(utf8Length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), utf8Length, nullptr, nullptr);
  return utf8;
}

std::wstring SystemPath(const std::string& utf8Path) {
  const std::wstring wide = WideFromUtf8(utf8Path);
  if (wide.empty() || wide.starts_with(L"\\\\?\\")) return wide;
  // Relative paths are made absolute here: the "\\?\" form and some calls (ReplaceFileW under
  // wine) take no other.
  DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;  // the system will say what is wrong with it
  std::wstring full(size, L'\0');
  size = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (size == 0 || size >= full.size()) return wide;
  full.resize(size);
  if (full.size() < OrdinaryPathRoom) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share
  return L"\\\\?\\" + full;
}

std::wstring FolderOfSystemPath(const std::wstring& path) {
  const size_t separator = path.find_last_of(L'\\');
  return separator == std::wstring::npos ? L"." : path.substr(0, separator);
}
