#include <gtest/gtest.h>
#include <windows.h>

#include "platform/code_page.h"
#include "platform/converted_text.h"

namespace {

// The tests run with the Western code page, 1252, as set up for them (see the wine session).
TEST(CodePageTest, WesternCodePageBytesBecomeTheirCharacters) {
  ASSERT_EQ(::GetACP(), 1252u);
  const struct {
    std::string_view Input;
    std::string_view Expected;
  } cases[] = {
      {"Alpha", "<Alpha"},
      {"\x80\xE9", "<\xE2\x82\xAC\xC3\xA9"},    // euro sign, e acute
      {"Zo\xEB \x9F", "<Zo\xC3\xAB \xC5\xB8"},  // e and Y with diaeresis
      {"\xC3\xA9", "<\xC3\x83\xC2\xA9"},        // UTF-8 bytes are two characters here
      {std::string_view("a\0b", 3), std::string_view("<a\0b", 4)},
  };
  for (const auto& c : cases) EXPECT_EQ(Converted(c.Input), c.Expected) << c.Input;
}

TEST(CodePageTest, LongTextIsConvertedWhole) {
  // Longer than the pieces the conversion works in, with a character across each edge.
  std::string text, expected = "<";
  for (int i = 0; i < 100000; ++i) {
    text += "a\xE9";
    expected += "a\xC3\xA9";
  }
  EXPECT_EQ(Converted(text), expected);
}

}  // namespace
