#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/code_page.h"

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The character set of the user's locale, or nothing when it is UTF-8 or plain ASCII:
// the C/POSIX locale counts as UTF-8, so bytes above 127 are not thrown away.
struct TSystemCodePage {
  bool IsUtf8 = true;
  iconv_t Converter = reinterpret_cast<iconv_t>(-1);
};

bool NamesUtf8(const char* name) {
  return std::strcmp(name, "UTF-8") == 0 || std::strcmp(name, "utf8") == 0 ||
         std::strcmp(name, "ANSI_X3.4-1968") == 0 || std::strcmp(name, "ASCII") == 0 ||
         std::strcmp(name, "US-ASCII") == 0;
}

TSystemCodePage DetectCodePage() {
  TSystemCodePage codePage;
  // The environment's locale, read without changing the program's own.
  locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return codePage;
  const char* name = ::nl_langinfo_l(CODESET, locale);
  if (name != nullptr && !NamesUtf8(name)) {
    codePage.Converter = ::iconv_open("UTF-8", name);
    codePage.IsUtf8 = codePage.Converter == reinterpret_cast<iconv_t>(-1);
  }
  ::freelocale(locale);
  return codePage;
}

const TSystemCodePage& SystemCodePage() {
  static const TSystemCodePage codePage = DetectCodePage();
  return codePage;
}

// The length of the well-formed UTF-8 sequence at text[i], or 0 when none starts there.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  size_t length;
  uint8_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

void AppendValidatedUtf8(std::string& utf8, std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    // Copy the run of plain ASCII in one go: names are nearly always ASCII.
    size_t run = i;
    while (run < text.size() && static_cast<uint8_t>(text[run]) < 0x80) ++run;
    utf8.append(text.data() + i, run - i);
    i = run;
    if (i == text.size()) break;
    if (const size_t length = Utf8SequenceLength(text, i)) {
      utf8.append(text.data() + i, length);
      i += length;
    } else {
      utf8.append(ReplacementCharacter);
      ++i;
    }
  }
}

void AppendConverted(std::string& utf8, std::string_view text, iconv_t converter) {
  ::iconv(converter, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    const size_t result = ::iconv(converter, &in, &inLeft, &out, &outLeft);
    const int error = errno;
    utf8.append(buffer, static_cast<size_t>(out - buffer));
    if (result != static_cast<size_t>(-1) || error == E2BIG) continue;
    // A byte the code page does not define, or a sequence cut off at the end.
    utf8.append(ReplacementCharacter);
    ++in;
    --inLeft;
  }
}

}  // namespace

void AppendAnsiAsUtf8(std::string& utf8, std::string_view text) {
  const TSystemCodePage& codePage = SystemCodePage();
  if (codePage.IsUtf8) {
    AppendValidatedUtf8(utf8, text);
  } else {
    AppendConverted(utf8, text, codePage.Converter);
  }
}
