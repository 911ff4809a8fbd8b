#include "page/json_text.h"

#include <array>
#include <charconv>

namespace {

// Bytes that a JSON string in the page cannot hold as they are.
constexpr std::array<bool, 256> NeedsEscape = [] {
  std::array<bool, 256> table{};
  for (int byte = 0; byte < 0x20; ++byte) table[byte] = true;
  table['"'] = table['\\'] = table['<'] = true;
  return table;
}();

}  // namespace

// UTF-8 bytes from 0x80 up are never one of the escaped characters, so the text is escaped
// byte by byte and copied in runs.
void AppendEscaped(std::string& page, std::string_view utf8) {
  static constexpr char HexDigits[] = "0123456789abcdef";
  size_t runStart = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (!NeedsEscape[byte]) continue;
    page.append(utf8.data() + runStart, i - runStart);
    runStart = i + 1;
    if (byte == '"' || byte == '\\') {
      page += '\\';
      page += static_cast<char>(byte);
    } else {
      const char escape[] = {'\\', 'u', '0', '0', HexDigits[byte >> 4], HexDigits[byte & 0xF]};
      page.append(escape, sizeof escape);
    }
  }
  page.append(utf8.data() + runStart, utf8.size() - runStart);
}

void AppendTextOrNull(std::string& page, std::string_view utf8) {
  if (utf8.empty()) {
    page += "null";
    return;
  }
  page += '"';
  AppendEscaped(page, utf8);
  page += '"';
}

void AppendNumber(std::string& page, double number) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, number);
  page.append(text, result.ptr);
}

void AppendNumbers(std::string& page, const std::vector<double>& numbers) {
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) page += ',';
    AppendNumber(page, numbers[i]);
  }
}
