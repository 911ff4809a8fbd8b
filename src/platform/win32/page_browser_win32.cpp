#include <windows.h>
// after windows.h, which it builds on
#include <shellapi.h>

#include <string>

#include "platform/page_browser.h"
#include "platform/win32/wide_text_win32.h"

void OpenInBrowser(const std::string& path) {
  wchar_t disabled[2] = {};
  if (GetEnvironmentVariableW(WideFromUtf8(NoBrowserVariable).c_str(), disabled, 2) > 0) return;
  // The program the user chose for pages opens it; a failure leaves nothing to undo.
  (void)ShellExecuteW(nullptr, L"open", WideFromUtf8(path).c_str(), nullptr, nullptr,
                      SW_SHOWNORMAL);
}
