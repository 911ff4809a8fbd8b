#include <windows.h>

#include <string>

#include "platform/percent_encoding.h"
#include "platform/program_location.h"
#include "platform/win32/wide_text_win32.h"

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // cut off: try again with more room
  }
  if (path.starts_with(L"\\\\?\\")) path.erase(0, 4);
  const size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? "" : Utf8FromWide(path.substr(0, separator));
}

// C:\Program Files\Quenvale\web gives file:///C:/Program%20Files/Quenvale/web, and a share
// \\server\folder gives file://server/folder.
std::string FileUrlOf(const std::string& absolutePath) {
  std::string path = absolutePath;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  std::string url;
  if (path.starts_with("//")) {
    url = "file:";
  } else if (path.size() >= 2 && path[1] == ':') {
    url = "file:///" + path.substr(0, 2);  // the drive's colon stays as it is
    path.erase(0, 2);
  } else {
    url = "file://";
  }
  AppendPercentEncoded(url, path);
  return url;
}
