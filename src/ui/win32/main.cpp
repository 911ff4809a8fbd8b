// quenvale.exe: the desktop program on Windows. Shows the window; Continue runs the one
// conversion, after which the program ends (status 0, or 1 once a failure has been shown in
// the error box). It takes no arguments.

#include <windows.h>

#include "ui/win32/main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  TForm1 Form1(instance);
  ShowWindow(Form1.Handle(), show);
  UpdateWindow(Form1.Handle());
  return RunEventLoop(Form1);
}
