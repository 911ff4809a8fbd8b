#include "page/page_settings.h"

#include <string_view>

namespace {

// Where the page loads its scripts from when the build named no base of its own.
std::string FallbackScriptBase() { return "http://localhost"; }

// The base the build was configured with (QUENVALE_SCRIPT_BASE), or the fallback when it is
// empty or not given.
std::string ConfiguredScriptBase() {
#ifdef QUENVALE_SCRIPT_BASE
  constexpr std::string_view configured = QUENVALE_SCRIPT_BASE;
  if (!configured.empty()) return std::string(configured);
#endif
  return FallbackScriptBase();
}

constexpr std::string_view ManualReference =
    "Quenvale 2.0 developers (2026). Quenvale 2.0 user manual. docs/manual.md in the Quenvale "
    "2.0 sources.";

}  // namespace

const TPageSettings& DefaultPageSettings() {
  static const TPageSettings settings{ConfiguredScriptBase(), std::string(ManualReference),
                                      std::nullopt};
  return settings;
}
