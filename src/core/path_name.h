#pragma once

#include <filesystem>
#include <string>

// The last part of a path (UTF-8), split as the system splits paths ("\" too on Windows), for
// messages that name a file: "links.txt".
inline std::string LastPartOf(const std::string& path) {
  const std::u8string name =
      std::filesystem::path(std::u8string(path.begin(), path.end())).filename().u8string();
  return name.empty() ? path : std::string(name.begin(), name.end());
}
