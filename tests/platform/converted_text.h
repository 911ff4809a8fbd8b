#pragma once

// The UTF-8 that the code page conversion makes of a text, after a mark that shows the text is
// appended, not put in place of what was there.

#include <string>
#include <string_view>

#include "platform/code_page.h"

inline std::string Converted(std::string_view text) {
  std::string utf8 = "<";
  AppendAnsiAsUtf8(utf8, text);
  return utf8;
}
