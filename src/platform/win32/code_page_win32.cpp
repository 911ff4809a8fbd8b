#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/code_page.h"

// The system's ANSI code page (GetACP: 1252 on a Western system) to UTF-16 to UTF-8. A byte
// that the code page leaves undefined becomes what the system makes of it, never invalid UTF-8.

namespace {

// Texts are converted a piece at a time, so that a name of 100 MB needs no UTF-16 copy of it.
constexpr size_t PieceSize = 64 * 1024;

// Where a piece of text that starts at start may end, at most PieceSize bytes on, without
// cutting a character of a code page of two-byte characters in two.
size_t PieceEnd(std::string_view text, size_t start, bool twoByteCodePage) {
  const size_t limit = std::min(text.size(), start + PieceSize);
  if (!twoByteCodePage || limit == text.size()) return limit;
  size_t i = start;
  while (i < limit) {
    i += ::IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text[i])) ? 2 : 1;
  }
  return std::min(i, text.size());
}

bool HasTwoByteCharacters() {
  CPINFO info{};
  return ::GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 1;
}

}  // namespace

void AppendAnsiAsUtf8(std::string& utf8, std::string_view text) {
  if (IsAscii(text)) {
    utf8 += text;
    return;
  }
  static const bool twoByteCodePage = HasTwoByteCharacters();
  std::wstring wide;
  for (size_t start = 0; start < text.size();) {
    const size_t end = PieceEnd(text, start, twoByteCodePage);
    const int size = static_cast<int>(end - start);
    wide.resize(static_cast<size_t>(size));  // one byte gives at most one UTF-16 unit
    const int wideSize =
        ::MultiByteToWideChar(CP_ACP, 0, text.data() + start, size, wide.data(), size);
    const int utf8Size =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, nullptr, 0, nullptr, nullptr);
    const size_t old = utf8.size();
    utf8.resize(old + static_cast<size_t>(utf8Size));
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, utf8.data() + old, utf8Size, nullptr,
                          nullptr);
    start = end;
  }
}
