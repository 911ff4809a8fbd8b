/*
 * Shows the program's modal message boxes under a title worked out from the path of the running
 * executable. ShowErrorBox goes through ShowMessageBox, which reads its text as ANSI, while
 * ShowWarningBox calls MessageBoxW itself because its text is UTF-8. Both ask ApplicationTitle
 * anew for the title.
 */
#include "ui/win32/message_boxes.h"

#include <vector>

#include "platform/win32/wide_text_win32.h"
#include "ui/application_title.h"
#include "ui/win32/ansi_text.h"

namespace {

void ShowMessageBox(HWND owner, const std::string& text, UINT icon) {
  MessageBoxW(owner, WideFromAnsi(text).c_str(), ApplicationTitle().c_str(), MB_OK | icon);
}

// wchar_t is UTF-16 here, as char16_t is.
std::u16string_view Utf16Of(std::wstring_view text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

}  // namespace

std::wstring ApplicationTitleOf(std::wstring_view programPath) {
  const size_t folderEnd = programPath.find_last_of(L"\\/:");
  const std::wstring_view name =
      folderEnd == std::wstring_view::npos ? programPath : programPath.substr(folderEnd + 1);
  // The overload called here holds the title rule and takes the lower-casing as a function.
  // CharLowerBuffW works in place, hence the copy.
  const std::u16string title = ::ApplicationTitleOf(Utf16Of(name), [](std::u16string_view text) {
    std::u16string lower(text);
    if (!lower.empty()) {
      CharLowerBuffW(reinterpret_cast<wchar_t*>(lower.data()), static_cast<DWORD>(lower.size()));
    }
    return lower;
  });
  return {reinterpret_cast<const wchar_t*>(title.data()), title.size()};
}

std::wstring ApplicationTitle() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // GetModuleFileNameW returns the buffer's size when it cuts the path, so a smaller length
    // means a complete one.
    if (length < path.size()) return ApplicationTitleOf(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);  // the name was cut: ask again with room for it
  }
}

void ShowErrorBox(HWND owner, const std::string& text) {
  ShowMessageBox(owner, text, MB_ICONERROR);
}

void ShowWarningBox(HWND owner, const std::string& text) {
  MessageBoxW(owner, WideFromUtf8(text).c_str(), ApplicationTitle().c_str(),
              MB_OK | MB_ICONWARNING);
}
