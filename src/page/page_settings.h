#pragma once

// The constants of the page writer: whether the page carries its three drawing scripts or
// loads them from a web address, and the reference to the user manual shown at the top of the
// page.

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct TPageSettings {
  // Scheme and host (or any base address), no trailing slash; a page that loads its scripts
  // loads ScriptBase + "/publications/software/Tavrin/Tavrsrc1.js" and its two siblings.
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

// The settings of this build: pages that carry their three scripts, so that one file draws
// anywhere, alone; or, when the build was configured with a web address
// (QUENVALE_SCRIPT_BASE), pages that load them from there.
const TPageSettings& DefaultPageSettings();

// Pages that carry their three scripts, whatever the build was configured with.
TPageSettings SelfContainedPageSettings();

// Pages that load their scripts from base (one trailing slash is dropped).
// REQUIRES: IsUsableScriptBase(base).
TPageSettings LinkedPageSettings(std::string_view base);

// Whether base can stand in the page's script addresses as it is: not empty, UTF-8 (as the
// whole page is), and without blanks, control characters, quotation marks, apostrophes or angle
// brackets, which would end the attribute or the element it stands in.
bool IsUsableScriptBase(std::string_view base);
