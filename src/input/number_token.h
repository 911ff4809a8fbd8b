#pragma once

// The conversion of one number token of the input files into its value, on its own so that
// it can be checked against other readings of the same rules.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Longest run of bytes that makes one token; the bytes after it begin the next token.
constexpr size_t MaxNumberTokenLength = 32;

// The value of token as ParseNumberToken below judges it, or NotANumberToken when it is none.
constexpr int64_t NotANumberToken = INT64_MIN;
int64_t NumberTokenValue(std::string_view token);

// The value of token, or nothing when it is not a number. A number is an optional "+" or
// "-" and one or more decimal digits within the 32-bit signed range, or, with no sign, one or
// more hexadecimal digits (either case) after "$", "x", "X", "0x" or "0X", at most eight of
// them after leading zeros, taken as a 32-bit pattern ("$FFFFFFFF" is -1).
// REQUIRES: nothing; any bytes, of any length, are judged as one token.
// Inline so that the optional melts into the caller's registers: built inside a function of
// its own, it costs a store and a reload on every number read.
inline std::optional<int32_t> ParseNumberToken(std::string_view token) {
  const int64_t value = NumberTokenValue(token);
  if (value == NotANumberToken) return std::nullopt;
  return static_cast<int32_t>(value);
}
