#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/converted_text.h"

namespace {

// The tests run under the C locale, which counts as UTF-8: valid UTF-8 passes unchanged and
// every byte that is not part of a valid sequence becomes U+FFFD.
TEST(CodePageTest, Utf8IsValidatedAndRepaired) {
  const struct {
    std::string_view Input;
    std::string_view Expected;
  } cases[] = {
      {"Alpha", "<Alpha"},
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       "<Gr\xC3\xBC\xC3\x9F"
       "e"},
      {"\xE2\x82\xAC \xF0\x9F\x99\x82", "<\xE2\x82\xAC \xF0\x9F\x99\x82"},
      {"caf\xE9", "<caf\xEF\xBF\xBD"},                            // a Latin-1 byte alone
      {"\xC3", "<\xEF\xBF\xBD"},                                  // cut off at the end
      {"\xED\xA0\x80", "<\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xC0\xAF", "<\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong form
      {std::string_view("a\0b", 3), std::string_view("<a\0b", 4)},
  };
  for (const auto& c : cases) EXPECT_EQ(Converted(c.Input), c.Expected) << c.Input;
}

}  // namespace
