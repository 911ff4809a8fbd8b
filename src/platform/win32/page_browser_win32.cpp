#include <windows.h>
// after windows.h, which it builds on
#include <shellapi.h>

#include <string>

#include "platform/page_browser.h"
#include "platform/win32/wide_text_win32.h"

void OpenInBrowser(const std::string& path) {
  wchar_t disabled[2] = {};
  if (GetEnvironmentVariableW(WideFromUtf8(NoBrowserVariable).c_str(), disabled, 2) > 0) return;
  if (!IsPageFileName(path)) return;
  // The program the user chose for pages opens it: the class of ".htm" is named, so that the
  // shell asks nothing of the name itself (a name the system reads otherwise, with a trailing
  // dot or a stream, cannot lead it to another program). ShellExecuteW's own form with the flag
  // that keeps the shell from showing a message of its own where no program is chosen; a
  // failure leaves nothing to undo.
  const std::wstring file = WideFromUtf8(path);
  SHELLEXECUTEINFOW execute{};
  execute.cbSize = sizeof execute;
  execute.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_CLASSNAME;
  execute.lpClass = L".htm";
  execute.lpVerb = L"open";
  execute.lpFile = file.c_str();
  execute.nShow = SW_SHOWNORMAL;
  (void)ShellExecuteExW(&execute);
}
