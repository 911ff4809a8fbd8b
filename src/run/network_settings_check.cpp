#include "run/network_settings_check.h"

#include <array>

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
  struct TCheckedText {
    TSettingsField Field;
    const std::string& Text;
    const char* Label;  // as the window labels the field
    const char* Example;
    bool Signed;
  };
  const std::array<TCheckedText, 4> texts{{
      {TSettingsField::NetworkSize, settings.NetworkSize, "Network Size", "30", false},
      {TSettingsField::LinkLength, settings.LinkLength, "Link Length", "50", true},
      {TSettingsField::NodeNameSize, settings.NodeNameSize, "Node Name Size", "15", true},
      {TSettingsField::Opacity, settings.Opacity, "Opacity", "15", true},
  }};
  for (const TCheckedText& t : texts) {
    const bool signedText = !t.Text.empty() && t.Text.front() == '-';
    if (!IsJsonNumber(t.Text) || (signedText && !t.Signed)) {
      return TSettingsProblem{t.Field,
                              std::string(t.Label) + " must be a number, such as " + t.Example};
    }
  }
  return std::nullopt;
}
