#pragma once

// The program's message boxes: the error box that reports a failed run, and the warning about
// a typed option. Both are titled with the application title.

#include <windows.h>

#include <string>
#include <string_view>

// The application title of the program file at programPath (the title rule of
// ui/application_title.h, after the last \, / or :, with the system's lower case):
// C:\Tools\DATAVIEW.EXE gives Dataview.
std::wstring ApplicationTitleOf(std::wstring_view programPath);

// The title of this program file (GetModuleFileNameW), which titles its message boxes.
std::wstring ApplicationTitle();

// The error box: modal to owner (may be hidden, or null), error icon, one OK button, the text
// (byte text in the ANSI code page) as given. Returns once it is closed.
void ShowErrorBox(HWND owner, const std::string& text);

// The same with the warning icon and UTF-8 text, as file names come on Windows: for a typed
// option that the page cannot take, and for what the user should know of a written page.
void ShowWarningBox(HWND owner, const std::string& text);
