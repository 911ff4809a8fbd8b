#pragma once

// Text inside the program is byte text in the system's code page: on this platform the
// character set of the locale (LC_CTYPE), with the C/POSIX locale taken as UTF-8.

#include <string>
#include <string_view>

// Appends text, converted from the system's code page, to utf8 as UTF-8. A byte sequence
// that is not valid in the code page becomes U+FFFD, so the result is always valid UTF-8.
// The locale is read on first use (setlocale(LC_CTYPE, "") if the program has not set it).
void AppendAnsiAsUtf8(std::string& utf8, std::string_view text);
