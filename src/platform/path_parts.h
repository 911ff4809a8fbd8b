#pragma once

// The folder and the name parts of a path, as the file layer's sources split them.

#include <string>

// The folder a path names its file in: "." for a bare name, "/" for a file at the root.
inline std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The last part of a path.
inline std::string NameOf(const std::string& path) {
  return path.substr(path.find_last_of('/') + 1);
}
