#include "ui/win32/message_boxes.h"

#include <vector>

#include "core/in_out_error.h"  // WithFullStop
#include "platform/win32/wide_text_win32.h"
#include "ui/win32/ansi_text.h"

namespace {

void ShowMessageBox(HWND owner, const std::string& message, UINT icon) {
  MessageBoxW(owner, WideFromAnsi(WithFullStop(message)).c_str(), ApplicationTitle().c_str(),
              MB_OK | icon);
}

}  // namespace

std::wstring ApplicationTitleOf(std::wstring_view programPath) {
  const size_t folderEnd = programPath.find_last_of(L"\\/:");
  std::wstring name(folderEnd == std::wstring_view::npos ? programPath
                                                         : programPath.substr(folderEnd + 1));
  name = name.substr(0, name.find(L'.'));
  if (name.empty()) return name;
  // A first character outside the basic plane is two code units; keep both as they are.
  const size_t first = IS_HIGH_SURROGATE(name.front()) && name.size() > 1 ? 2 : 1;
  if (name.size() > first) {
    CharLowerBuffW(name.data() + first, static_cast<DWORD>(name.size() - first));
  }
  return name;
}

std::wstring ApplicationTitle() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return ApplicationTitleOf(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);  // the name was cut: ask again with room for it
  }
}

void ShowErrorBox(HWND owner, const std::string& message) {
  ShowMessageBox(owner, message, MB_ICONERROR);
}

void ShowWarningBox(HWND owner, const std::string& message) {
  ShowMessageBox(owner, message, MB_ICONWARNING);
}

void ShowUtf8WarningBox(HWND owner, const std::string& text) {
  MessageBoxW(owner, WideFromUtf8(text).c_str(), ApplicationTitle().c_str(),
              MB_OK | MB_ICONWARNING);
}
