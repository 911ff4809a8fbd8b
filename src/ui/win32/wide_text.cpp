/*
 * Converts whole strings between UTF-16 and a byte code page. Each direction calls the system
 * twice: once to measure, once to fill a string of exactly that length. The public functions
 * differ in direction and code page.
 */
#include "ui/win32/wide_text.h"

#include <windows.h>

namespace {

std::wstring WideFrom(unsigned codePage, std::string_view text) {
  // The system call treats a length of 0 as an error, so empty text is answered before it.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string BytesFrom(unsigned codePage, std::wstring_view text) {
  // Empty text returns early here for the same reason.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view text) { return WideFrom(CP_UTF8, text); }
std::string Utf8FromWide(std::wstring_view text) { return BytesFrom(CP_UTF8, text); }
std::wstring WideFromAnsi(std::string_view text) { return WideFrom(CP_ACP, text); }
std::string AnsiFromWide(std::wstring_view text) { return BytesFrom(CP_ACP, text); }
