/*
 * Finds the running program's folder through Linux's /proc and builds file URLs from absolute
 * paths.
 */
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/percent_encoding.h"
#include "platform/program_location.h"

std::string ProgramFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return "";
    // readlink cuts a long path without an error, so a completely filled buffer may be truncated
    // and is doubled.
    if (static_cast<size_t>(length) < buffer.size()) {
      const std::string path(buffer.data(), static_cast<size_t>(length));
      return path.substr(0, path.find_last_of('/'));
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string FileUrlOf(const std::string& absolutePath) {
  std::string url = "file://";
  AppendPercentEncoded(url, absolutePath);
  return url;
}
