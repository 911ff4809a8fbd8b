#pragma once

// Showing a written page to the user in the system's web browser.

#include <string>

// The environment variable that keeps OpenInBrowser from starting anything, when set and not
// empty: the tests set it, so that no run of theirs opens a browser on the machine.
inline constexpr const char* NoBrowserVariable = "QUENVALE_NO_BROWSER";

// Asks the system to open the page at path in the user's browser (xdg-open with its file URL
// on Linux, the shell's "open" on Windows, ShellExecuteExW), and returns without waiting for the
// browser. A browser that cannot be started changes nothing: no message, no failure.
void OpenInBrowser(const std::string& path);
