/*
 * Settles whether pages carry their scripts or link to them: a non-empty base address given at
 * build time selects linking, and both kinds get the same manual reference.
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

}  // namespace

TPageSettings SelfContainedPageSettings() {
  return {std::string(), std::string(ManualReference), EmbeddedPageScripts()};
}

TPageSettings LinkedPageSettings(std::string_view base) {
  // The script paths begin with a slash, so "host/" is cut to "host" to keep the joined address
  // from having two.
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
  // A lone "/" is refused because LinkedPageSettings would cut it to nothing.
  if (base.empty() || base == "/") return false;
  return std::none_of(base.begin(), base.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up would otherwise be negative and count as blanks.
    const auto code = static_cast<unsigned char>(c);
    return code <= 32 || code == 127 || c == '"' || c == '\'' || c == '<' || c == '>';
  });
}
