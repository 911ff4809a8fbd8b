#pragma once

// Text inside the program is byte text in the system's code page: on Windows the ANSI code
// page (1252 on a Western system); on POSIX the character set of the locale (LC_CTYPE), with
// the C/POSIX locale taken as UTF-8.

#include <string>
#include <string_view>

// True when every byte of text is below 0x80: such text is the same bytes in every code page
// of either platform and in UTF-8, so it needs no conversion.
inline bool IsAscii(std::string_view text) {
  unsigned char any = 0;
  for (const char c : text) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

// Appends text, converted from the system's code page, to utf8 as UTF-8; the result is always
// valid UTF-8. A byte sequence that is not valid in the code page becomes U+FFFD; a byte that
// Windows' own conversion takes for a character of its own (0x81 in code page 1252 gives
// U+0081) becomes that character there.
// On POSIX the locale is read on first use (setlocale(LC_CTYPE, "") if the program has not set
// it).
void AppendAnsiAsUtf8(std::string& utf8, std::string_view text);
