#pragma once

// Drives the program's windows from a test as the system's own input would: keys posted to the
// focused control and the queue run as the event loop runs it, and windows that open modally
// (dialogs, message boxes) found by their titles and worked from a second thread while the
// test's thread waits inside them.

#include <windows.h>

#include <functional>
#include <string>
#include <thread>

#include "ui/win32/main_window.h"

// Delivers everything queued for the thread, as RunEventLoop does, without waiting.
void Settle(TForm1& form);

// Posts a key press (down and up) to the focused control, with Shift held when shift, as a key
// of the extended keyboard when extended (the keypad's Enter), and delivers it.
void Press(TForm1& form, WPARAM key, bool shift = false, bool extended = false);

// RunEventLoop(form) with first posted ahead of it; a run that does not end within 30 s ends
// the loop with status -1.
int RunEventLoopAfter(TForm1& form, const std::function<void()>& first);

// The top-level dialog (class #32770) of this process titled title, once it is shown; null
// after timeoutMs.
HWND WaitForDialog(const std::wstring& title, DWORD timeoutMs = 20000);

// The window's text.
std::wstring TextOf(HWND window);

// Waits on a thread of its own for a dialog titled title, then runs act on it. The destructor
// waits for the thread. Whether the dialog was seen tells Seen().
class TDialogWatch {
 public:
  TDialogWatch(std::wstring title, std::function<void(HWND dialog)> act);
  ~TDialogWatch();
  TDialogWatch(const TDialogWatch&) = delete;
  TDialogWatch& operator=(const TDialogWatch&) = delete;
  bool Seen();

 private:
  std::thread Watcher;
  bool Found = false;
};

// What a message box showed, read before it is answered.
struct TMessageBoxSeen {
  std::wstring Title;
  std::wstring Text;
  bool ErrorIcon = false;
  bool WarningIcon = false;
};

// Reads the message box and presses its button answer (IDOK, IDYES, IDNO).
TMessageBoxSeen ReadAndAnswer(HWND box, int answer);
