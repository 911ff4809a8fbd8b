#pragma once

// The constants of the page writer: where the page loads its three drawing scripts
// from, and the reference to the user manual shown at the top of the page.

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct TPageSettings {
  // Scheme and host (or a file URL of the scripts' folder), no trailing slash; the page loads
  // ScriptBase + "/publications/software/Tavrin/Tavrsrc1.js" and its two siblings.
  std::string ScriptBase;
  // One line naming the user manual: who made it, year, title, where it is.
  std::string ManualReference;
  // When set, the three script elements hold these scripts inline instead of loading them.
  std::optional<std::array<std::string_view, 3>> InlineScripts;
};

// The three scripts below ScriptBase, in the order the page loads them.
inline constexpr std::array<std::string_view, 3> PageScriptPaths{
    "/publications/software/Tavrin/Tavrsrc1.js",
    "/publications/software/Tavrin/Tavrsrc2.js",
    "/publications/software/Tavrin/Tavrsrc3.js",
};

// The settings of this build: ScriptBase as the build configured it, the manual reference,
// scripts loaded, not inline.
const TPageSettings& DefaultPageSettings();

// The folder that DefaultPageSettings' pages load their scripts from, when the build named no
// web address and the scripts are not all there: such a page opens blank. Nothing otherwise.
std::optional<std::string> MissingPageScriptsFolder();
