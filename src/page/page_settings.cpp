#include "page/page_settings.h"

#include <filesystem>
#include <string_view>

#include "platform/program_location.h"

namespace {

namespace fs = std::filesystem;

// Paths are UTF-8 text here (bytes as the system gives them on POSIX); std::filesystem takes
// and gives them as such only as char8_t, where plain char would mean the code page on Windows.
fs::path PathOfText(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}
std::string TextOfPath(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Where pages load their scripts from, and whether the build left it to the program and the
// scripts are missing there.
struct TScriptLocation {
  std::string Base;
  std::optional<std::string> MissingFolder;
};

bool HoldsPageScripts(const fs::path& web) {
  std::error_code error;
  for (const std::string_view script : PageScriptPaths) {
    if (!fs::is_regular_file(web / fs::path(script).relative_path(), error)) return false;
  }
  return true;
}

// Where the page loads its scripts from when the build named no base of its own: the scripts
// installed with the program (web beside it on Windows, share/quenvale/web elsewhere), or, for a
// program run from its build tree, the build's copy (build/web), so that the page draws with no
// server and no network. Failing both, the folder the build installs them to.
TScriptLocation FallbackScriptLocation() {
  const fs::path program = PathOfText(ProgramFolder());
  if (!program.empty()) {
    for (const fs::path& web :
         {program / "web", program / ".." / "share" / "quenvale" / "web", program / ".." / "web"}) {
      if (HoldsPageScripts(web)) {
        std::error_code error;
        return {FileUrlOf(TextOfPath(fs::weakly_canonical(web, error))), std::nullopt};
      }
    }
  }
  const std::string installed = QUENVALE_INSTALLED_WEB_DIR;
  if (HoldsPageScripts(PathOfText(installed))) return {FileUrlOf(installed), std::nullopt};
  return {FileUrlOf(installed), installed};
}

// The base the build was configured with (QUENVALE_SCRIPT_BASE), or the fallback when it is
// empty or not given.
const TScriptLocation& ScriptLocation() {
  static const TScriptLocation location = []() -> TScriptLocation {
#ifdef QUENVALE_SCRIPT_BASE
    constexpr std::string_view configured = QUENVALE_SCRIPT_BASE;
    if (!configured.empty()) return {std::string(configured), std::nullopt};
#endif
    return FallbackScriptLocation();
  }();
  return location;
}

constexpr std::string_view ManualReference =
    "Quenvale 2.0 developers (2026). Quenvale 2.0 user manual. docs/manual.md in the Quenvale "
    "2.0 sources.";

}  // namespace

const TPageSettings& DefaultPageSettings() {
  static const TPageSettings settings{ScriptLocation().Base, std::string(ManualReference),
                                      std::nullopt};
  return settings;
}

std::optional<std::string> MissingPageScriptsFolder() { return ScriptLocation().MissingFolder; }
