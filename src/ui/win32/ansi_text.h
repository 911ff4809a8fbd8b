#pragma once

// The window's option texts and messages are byte text in the system's ANSI code page; the
// controls and message boxes take and give UTF-16.

#include <string>
#include <string_view>

std::wstring WideFromAnsi(std::string_view text);

// A character the code page lacks becomes its best fit, or "?".
std::string AnsiFromWide(std::wstring_view text);
