/*
 * Turns one table field into a double, or into nothing when any part of it does not belong to a
 * number. Short runs of digits are converted directly; the rest is screened by character and then
 * goes through std::from_chars, which does not depend on the locale.
 */
#include "input/table_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

std::optional<double> TableNumber(std::string_view field, bool decimalComma) {
  while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
  // std::from_chars takes no leading plus sign.
  if (field.starts_with('+')) field.remove_prefix(1);
  if (field.empty()) return std::nullopt;
  // The usual field, a short whole number, without the general conversion.
  if (field.size() <= 9) {
    // Nine digits give at most 999999999, which fits 32 bits.
    uint32_t whole = 0;
    bool digits = true;
    for (const char c : field) {
      if (c < '0' || c > '9') {
        digits = false;
        break;
      }
      whole = whole * 10 + static_cast<uint32_t>(c - '0');
    }
    if (digits) return static_cast<double>(whole);
  }
  // Only the general form of a decimal number: no "inf", "nan" or hexadecimal.
  for (const char c : field) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+' ||
          (decimalComma && c == ','))) {
      return std::nullopt;
    }
  }
  std::string text(field);
  if (decimalComma) {
    if (text.find('.') != std::string::npos) return std::nullopt;
    const size_t comma = text.find(',');
    if (comma != std::string::npos) {
      // One comma becomes the point, 3,5 giving 3.5; a second one means no number.
      if (text.find(',', comma + 1) != std::string::npos) return std::nullopt;
      text[comma] = '.';
    }
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The conversion must use up the text: for "1e" it stops after the 1, so the field is refused. A
  // value out of range, such as 1e999, sets error.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}
