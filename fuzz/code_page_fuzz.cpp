// Fuzz target: the conversion of names from a code page other than UTF-8, under a locale made
// for the run (Western, code page 1252, built with localedef into a folder of its own, so that
// no installed locale is needed), against the code page's table.
//
// Every byte stands for one character: ASCII as it is, 0xA0 to 0xFF for U+00A0 to U+00FF, and
// 0x80 to 0x9F for the table's typographic characters, where the five bytes the code page
// leaves undefined become U+FFFD. The input is converted whole, and also appended after text
// already converted, which must stay as it was.

#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_input_file.h"
#include "platform/code_page.h"

namespace {

// U+0080 to U+009F's places in code page 1252; 0 where it defines no character.
constexpr uint16_t HighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& text, uint32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string Reference(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    uint32_t code = byte;
    if (byte >= 0x80 && byte < 0xA0) {
      code = HighControls[byte - 0x80];
      if (code == 0) code = 0xFFFD;
    }
    AppendUtf8(text, code);
  }
  return text;
}

// Removes folder, with all in it, when the process ends normally.
void RemoveAtExit(const std::string& folder) {
  static std::string removed;
  removed = folder;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(removed, ignored);
  });
}

std::string Hex(std::string_view text) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string shown;
  for (const char c : text) {
    shown += Digits[static_cast<uint8_t>(c) >> 4];
    shown += Digits[static_cast<uint8_t>(c) & 15];
  }
  return shown;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = std::getenv("TMPDIR");
  std::string folder = std::string(base && *base ? base : "/tmp") + "/quenvale-locale-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) FuzzFailure("no folder for the locale", folder);
  const std::string make = "localedef -c -i en_US -f CP1252 '" + folder + "/en_US.CP1252' 2>&1";
  if (std::system(make.c_str()) != 0) FuzzFailure("localedef could not make the locale", make);
  RemoveAtExit(folder);
  ::setenv("LOCPATH", folder.c_str(), 1);
  ::setenv("LC_ALL", "en_US.CP1252", 1);
  // The conversion reads the locale once, on first use: it must see this one. The C library
  // keeps a list of LOCPATH's folders for good, which the leak check is not to count.
  std::string probe;
  __lsan_disable();
  AppendAnsiAsUtf8(probe, "\x80");
  __lsan_enable();
  if (probe != "\xE2\x82\xAC") FuzzFailure("the locale made is not code page 1252", probe);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string expected = Reference(bytes);
  std::string converted;
  AppendAnsiAsUtf8(converted, bytes);
  if (converted != expected) FuzzFailure("converted otherwise than the table says", Hex(converted));
  // Appended to what is there, the earlier text stays.
  std::string after = "earlier \xC3\xA9";
  AppendAnsiAsUtf8(after, bytes);
  if (after != "earlier \xC3\xA9" + expected) FuzzFailure("the earlier text changed");
  return 0;
}
