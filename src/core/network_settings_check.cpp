/*
 * Checks the typed option texts in table order and reports the first that is not a JSON number.
 * Blanks are trimmed from a view only, so the settings themselves stay as typed.
 */
#include "core/network_settings_check.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Consumes one or more digits at text[i]; false when there are none.
bool ConsumeDigits(std::string_view text, size_t& i) {
  const size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i > start;
}

// The blanks JSON allows between its tokens.
bool IsJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool IsJsonNumber(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  // A leading zero stands alone: for "030" the scan stops at index 1, and the final length
  // comparison refuses the text.
  if (i < text.size() && text[i] == '0') {
    ++i;
  } else if (!ConsumeDigits(text, i)) {
    return false;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!ConsumeDigits(text, i)) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!ConsumeDigits(text, i)) return false;
  }
  return i == text.size();
}

std::optional<TSettingsProblem> CheckNetworkSettings(const TNetworkSettings& settings) {
  for (const TTypedOption& option : TypedOptions) {
    std::string_view number = settings.*option.Text;
    while (!number.empty() && IsJsonBlank(number.back())) number.remove_suffix(1);
    while (!option.Negated && !number.empty() && IsJsonBlank(number.front())) {
      number.remove_prefix(1);
    }
    // The order matters: an empty text already fails IsJsonNumber, so front() is never called on
    // it. For Network Size, "-30" is a JSON number but is refused for its sign.
    if (!IsJsonNumber(number) || (option.Negated && number.front() == '-')) {
      return TSettingsProblem{
          option.Field, std::string(option.Label) + " must be a number, such as " + option.Default};
    }
  }
  return std::nullopt;
}
