#pragma once

// The window's texts cross between the system's UTF-16 and the program's byte texts here:
// option texts and messages are in the ANSI code page, paths are carried as UTF-8.

#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// A character the code page lacks becomes its best fit, or "?".
std::wstring WideFromAnsi(std::string_view text);
std::string AnsiFromWide(std::wstring_view text);
