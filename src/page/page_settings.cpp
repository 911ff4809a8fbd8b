/*
 * Builds the page settings in one of two forms: an empty ScriptBase with the scripts inline, or a
 * script address with InlineScripts unset. The build's configuration picks the default form, made
 * once and then shared by reference. The check of a base address is a separate call, to be made
 * before the linked form is built.
 */
#include "page/page_settings.h"

#include <algorithm>
#include <string_view>

#include "page/embedded_page_scripts.h"

namespace {

constexpr std::string_view ManualReference =
    "Quenvale 2.0 developers (2026). Quenvale 2.0 user manual. docs/manual.md in the Quenvale "
    "2.0 sources.";

#ifdef QUENVALE_SCRIPT_BASE
constexpr std::string_view ConfiguredScriptBase = QUENVALE_SCRIPT_BASE;
#else
constexpr std::string_view ConfiguredScriptBase;
#endif

// True when text is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Zero marks a byte that cannot start a sequence: a continuation byte, 0xC0 or 0xC1, or 0xF5
    // and above.
    const size_t length = lead < 0x80   ? 1
                          : lead < 0xC2 ? 0
                          : lead < 0xE0 ? 2
                          : lead < 0xF0 ? 3
                          : lead < 0xF5 ? 4
                                        : 0;
    // Keeps the reads below inside text: "\xE2\x82" needs three bytes, has two, and fails here.
    if (length == 0 || i + length > text.size()) return false;
    // The second byte's range depends on the lead: that is what rules out the overlong forms,
    // the surrogates and what lies past U+10FFFF.
    const auto second = static_cast<unsigned char>(text[i + (length > 1 ? 1 : 0)]);
    const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    // For a single byte, second is the lead itself, so its range is not tested.
    if (length > 1 && (second < low || second > high)) return false;
    for (size_t k = 2; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

TPageSettings SelfContainedPageSettings() {
  return {std::string(), std::string(ManualReference), EmbeddedPageScripts()};
}

TPageSettings LinkedPageSettings(std::string_view base) {
  // The script paths begin with a slash, so keeping this one would double it.
  if (base.ends_with('/')) base.remove_suffix(1);
  return {std::string(base), std::string(ManualReference), std::nullopt};
}

const TPageSettings& DefaultPageSettings() {
  static const TPageSettings settings = ConfiguredScriptBase.empty()
                                            ? SelfContainedPageSettings()
                                            : LinkedPageSettings(ConfiguredScriptBase);
  return settings;
}

bool IsUsableScriptBase(std::string_view base) {
  // "/" is refused because LinkedPageSettings would shorten it to nothing.
  if (base.empty() || base == "/" || !IsUtf8(base)) return false;
  return std::none_of(base.begin(), base.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up would otherwise be negative and count as control
    // characters.
    const auto code = static_cast<unsigned char>(c);
    return code <= 32 || code == 127 || c == '"' || c == '\'' || c == '<' || c == '>';
  });
}
