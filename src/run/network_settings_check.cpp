/*
 * Tests each typed option against the JSON number grammar, in table order, and turns the first
 * misfit into a message.
 */
#include "run/network_settings_check.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Consumes one or more digits at text[i]; false when there are none.
bool ConsumeDigits(const std::string& text, size_t& i) {
  const size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i > start;
}

}  // namespace

bool IsJsonNumber(const std::string& text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  // A leading zero must stand alone: for "012" the scan stops at index 1, and the length test at
  // the end refuses it.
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
  // Anything left over, such as the space in "15 ", makes the text no number.
  return i == text.size();
}

std::optional<TSettingsProblem> CheckNetworkSettings(const TNetworkSettings& settings) {
  for (const TTypedOption& option : TypedOptions) {
    const std::string& text = settings.*option.Text;
    const bool signedText = !text.empty() && text.front() == '-';
    // The sign is judged as text, so a Negated option refuses "-0" too.
    if (!IsJsonNumber(text) || (signedText && option.Negated)) {
      return TSettingsProblem{
          option.Field, std::string(option.Label) + " must be a number, such as " + option.Default};
    }
  }
  return std::nullopt;
}
