/*
 * Runs ParseNumberToken over one table of tokens, each of which must give its 32-bit value or,
 * when malformed or out of range, no value.
 */
#include "input/number_token.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Decimal tokens may carry one sign and must fit int32_t. Hexadecimal ones take no sign and may
// fill all 32 bits, read as two's complement, so $80000000 is INT32_MIN and $FFFFFFFF is -1.
// Leading zeros don't count towards the size, but $100000000 needs a 33rd bit and fails.
TEST(NumberTokenTest, ValuesAndFailures) {
  const struct {
    std::string Token;
    std::optional<int32_t> Value;
  } cases[] = {
      {"0", 0},
      {"-0", 0},
      {"+7", 7},
      {"007", 7},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"+0000000000000000000002147483647", INT32_MAX},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999999999999", std::nullopt},
      {"$1F", 31},
      {"$1f", 31},
      {"x1F", 31},
      {"X1F", 31},
      {"0x1F", 31},
      {"0X1f", 31},
      {"$0", 0},
      {"$7FFFFFFF", INT32_MAX},
      {"$80000000", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"0x0000000FFFFFFFF", -1},
      {"$000000000000000000000000000012", 18},
      {"$100000000", std::nullopt},
      {"$123456789", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"x", std::nullopt},
      {"0x", std::nullopt},
      {"-$1", std::nullopt},
      {"+0x1", std::nullopt},
      {"$-1", std::nullopt},
      {"$1G", std::nullopt},
      {"0x$1", std::nullopt},
      {"00x1", std::nullopt},
      {"1a", std::nullopt},
      {"1.5", std::nullopt},
      {"--1", std::nullopt},
      {"1-", std::nullopt},
      {"\xEF\xBB\xBF"
       "1",
       std::nullopt},
  };
  for (const auto& c : cases) {
    // Comparing whole optionals keeps a parsed 0 apart from a refused token.
    EXPECT_EQ(ParseNumberToken(c.Token), c.Value) << '"' << c.Token << '"';
  }
}

}  // namespace
