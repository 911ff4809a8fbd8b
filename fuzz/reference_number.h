#pragma once

// A second reading of the number rules of the input files, written for plainness, not speed,
// so that the fast reader can be checked against it on any bytes:
//   decimal:     an optional "+" or "-", then one or more digits 0-9, with a value from
//                -2147483648 to 2147483647;
//   hexadecimal: no sign; "$", "x", "X", "0x" or "0X", then one or more digits 0-9, a-f, A-F,
//                at most eight of them once leading zeros are left out, taken as the 32-bit
//                pattern they spell ("$FFFFFFFF" is -1).
// Anything else is no number.

#include <cstdint>
#include <optional>
#include <string_view>

namespace reference {

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

inline int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

inline std::string_view WithoutLeadingZeros(std::string_view digits) {
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

inline std::optional<int32_t> Hexadecimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    if (HexDigitValue(c) < 0) return std::nullopt;
  }
  digits = WithoutLeadingZeros(digits);
  if (digits.size() > 8) return std::nullopt;
  uint32_t pattern = 0;  // eight hexadecimal digits fill exactly 32 bits
  for (const char c : digits) pattern = pattern * 16 + static_cast<uint32_t>(HexDigitValue(c));
  return static_cast<int32_t>(pattern);  // two's complement, as C++20 defines it
}

inline std::optional<int32_t> Decimal(std::string_view token) {
  bool negative = false;
  if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  if (token.empty()) return std::nullopt;
  for (const char c : token) {
    if (!IsDecimalDigit(c)) return std::nullopt;
  }
  token = WithoutLeadingZeros(token);
  if (token.size() > 10) return std::nullopt;  // 10^10 is past the range either way
  int64_t magnitude = 0;                       // at most ten digits: far inside 64 bits
  for (const char c : token) magnitude = magnitude * 10 + (c - '0');
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

// The value of token under the rules above, or nothing.
inline std::optional<int32_t> NumberOf(std::string_view token) {
  if (token.starts_with("0x") || token.starts_with("0X")) return Hexadecimal(token.substr(2));
  if (token.starts_with('$') || token.starts_with('x') || token.starts_with('X')) {
    return Hexadecimal(token.substr(1));
  }
  return Decimal(token);
}

}  // namespace reference
