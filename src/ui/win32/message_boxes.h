#pragma once

// The program's message boxes: the error box that reports a failed run, and the warning about
// a typed option. Both are titled with the application title.

#include <windows.h>

#include <string>
#include <string_view>

// Exit status of a program whose run failed and was reported.
constexpr int ExitAfterFailure = 1;

// The program file's name without its folder, cut at its first full stop, with every character
// after the first in lower case (C:\Tools\DATAVIEW.EXE gives Dataview, NETTOOL.V2.EXE gives
// Nettool). A name starting with a full stop gives an empty title.
std::wstring ApplicationTitleOf(std::wstring_view programPath);

// The title of this program file (GetModuleFileNameW), which titles its message boxes.
std::wstring ApplicationTitle();

// The error box: modal to owner (may be hidden, or null), error icon, one OK button, the message
// (byte text in the ANSI code page) with WithFullStop's full stop. Returns once it is closed.
void ShowErrorBox(HWND owner, const std::string& message);

// The same with the warning icon, for a typed option that the page cannot take.
void ShowWarningBox(HWND owner, const std::string& message);

// The warning box for UTF-8 text as it stands (the warnings about a written page, which name
// files by their UTF-8 paths).
void ShowUtf8WarningBox(HWND owner, const std::string& text);
