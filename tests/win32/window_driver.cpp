/*
 * Plays the user to the program's windows from inside its own process. Keys are posted to the
 * focused control and the queue is emptied through the form's PreTranslateMessage. While a modal
 * box holds the test's thread, a second thread polls for the box by title, reads it and posts the
 * answer, so a watch must be started before the call that opens the box.
 */
#include "window_driver.h"

#include <utility>

namespace {

bool IsShownDialog(HWND window) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  return lstrcmpW(className, L"#32770") == 0 && IsWindowVisible(window);
}

struct TSearch {
  const std::wstring* Title;
  HWND Found;
};

// Returning FALSE ends the enumeration, so the first match is kept. Windows of other processes are
// dropped before their text is read.
BOOL CALLBACK MatchTitle(HWND window, LPARAM search) {
  auto* s = reinterpret_cast<TSearch*>(search);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId() && IsShownDialog(window) && TextOf(window) == *s->Title) {
    s->Found = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK EndHungLoop(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(-1); }

}  // namespace

void Settle(TForm1& form) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that waits for it
      return;
    }
    if (form.PreTranslateMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Press(TForm1& form, WPARAM key, bool shift, bool extended) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE shiftBefore = keys[VK_SHIFT];
  // The high bit marks a key as down. Posted messages leave the key state alone, so it is set here
  // and restored only after Settle has delivered the keys.
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
  const HWND focus = GetFocus();
  const LPARAM extendedKey = extended ? 0x01000000 : 0;
  PostMessageW(focus, WM_KEYDOWN, key, 1 | extendedKey);
  PostMessageW(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001) | extendedKey);
  Settle(form);
  keys[VK_SHIFT] = shiftBefore;
  SetKeyboardState(keys);
}

int RunEventLoopAfter(TForm1& form, const std::function<void()>& first) {
  first();
  // Without a window the system picks the timer's id, and KillTimer needs that id. Left running,
  // the timer could end a later loop.
  const UINT_PTR watchdog = SetTimer(nullptr, 0, 30000, EndHungLoop);
  const int status = RunEventLoop(form);
  KillTimer(nullptr, watchdog);
  return status;
}

HWND WaitForDialog(const std::wstring& title, DWORD timeoutMs) {
  const ULONGLONG until = GetTickCount64() + timeoutMs;
  do {
    TSearch search{&title, nullptr};
    EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
    if (search.Found != nullptr) return search.Found;
    Sleep(20);
  } while (GetTickCount64() < until);
  return nullptr;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  // Cuts the terminator's place off again: "Quit" gets 5 characters and keeps 4.
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

TDialogWatch::TDialogWatch(std::wstring title, std::function<void(HWND dialog)> act)
    : Watcher([this, title = std::move(title), act = std::move(act)] {
        const HWND dialog = WaitForDialog(title);
        Found = dialog != nullptr;
        if (Found) act(dialog);
      }) {}

TDialogWatch::~TDialogWatch() {
  // Seen() may have joined already, and joining twice throws.
  if (Watcher.joinable()) Watcher.join();
}

bool TDialogWatch::Seen() {
  if (Watcher.joinable()) Watcher.join();
  return Found;
}

TMessageBoxSeen ReadAndAnswer(HWND box, int answer) {
  TMessageBoxSeen seen;
  seen.Title = TextOf(box);
  seen.Text = TextOf(GetDlgItem(box, 0xFFFF));  // the message box's text control
  // The icon control shows one of the system's shared icons.
  HICON icon = nullptr;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr && icon == nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    }
  }
  // Shared icons keep one handle, so comparing handles identifies them.
  seen.ErrorIcon = icon != nullptr && icon == LoadIconW(nullptr, MAKEINTRESOURCEW(32513));
  seen.WarningIcon = icon != nullptr && icon == LoadIconW(nullptr, MAKEINTRESOURCEW(32515));
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
  return seen;
}
