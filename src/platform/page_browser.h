#pragma once

// Showing a written page to the user in the system's web browser.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

// The environment variable that keeps OpenInBrowser from starting anything, when set and not
// empty: the tests set it, so that no run of theirs opens a browser on the machine.
inline constexpr const char* NoBrowserVariable = "QUENVALE_NO_BROWSER";

// True when the name at the end of path says it is a page: it ends in ".htm" or ".html", in
// any case. The system chooses what opens a file by its name, and the save dialog keeps an
// extension the user types: a page saved as "x.bat" or "x.desktop" would be run, not shown.
inline bool IsPageFileName(std::string_view path) {
  const auto endsWith = [path](std::string_view extension) {
    return path.size() > extension.size() &&
           std::equal(extension.rbegin(), extension.rend(), path.rbegin(), [](char a, char b) {
             return a == std::tolower(static_cast<unsigned char>(b));
           });
  };
  return endsWith(".htm") || endsWith(".html");
}

// Asks the system to open the page at path in the user's browser (xdg-open with its file URL
// on Linux; on Windows the shell's "open" of the program registered for ".htm" pages, whatever
// the name says), and returns without waiting for the browser. Only a page is opened
// (IsPageFileName); any other name is left alone. A browser that cannot be started changes
// nothing: no message, no failure.
void OpenInBrowser(const std::string& path);
