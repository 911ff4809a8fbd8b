#include "input/number_token.h"

namespace {

// The value of a hexadecimal digit, or -1.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The digits after a hexadecimal prefix, as the 32-bit pattern they spell.
int64_t HexValue(std::string_view digits) {
  if (digits.empty()) return NotANumberToken;
  uint32_t pattern = 0;
  size_t significant = 0;  // digits counted from the first non-zero one
  for (const char c : digits) {
    const int value = HexDigitValue(c);
    if (value < 0) return NotANumberToken;
    if (significant == 0 && value == 0) continue;
    if (++significant > 8) return NotANumberToken;
    pattern = (pattern << 4) | static_cast<uint32_t>(value);
  }
  // The pattern's bits are the number's, in two's complement.
  return pattern <= INT32_MAX ? static_cast<int64_t>(pattern)
                              : static_cast<int64_t>(pattern) - (int64_t{1} << 32);
}

int64_t DecimalValue(std::string_view token) {
  bool negative = false;
  if (token.front() == '+' || token.front() == '-') {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  if (token.empty()) return NotANumberToken;
  // The magnitude stops growing once past the largest one allowed, so it cannot overflow.
  const uint64_t limit = negative ? 2147483648u : 2147483647u;
  uint64_t magnitude = 0;
  for (const char c : token) {
    if (c < '0' || c > '9') return NotANumberToken;
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    if (magnitude > limit) return NotANumberToken;
  }
  const auto value = static_cast<int64_t>(magnitude);
  return negative ? -value : value;
}

}  // namespace

int64_t NumberTokenValue(std::string_view token) {
  if (token.empty()) return NotANumberToken;
  if (token.front() == '$' || token.front() == 'x' || token.front() == 'X') {
    return HexValue(token.substr(1));
  }
  if (token.size() >= 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
    return HexValue(token.substr(2));
  }
  return DecimalValue(token);
}
