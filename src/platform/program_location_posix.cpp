/*
 * Finds the running program's folder through the /proc/self/exe link, and turns an absolute path
 * into a file URL byte by byte.
 */
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/program_location.h"

std::string ProgramFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return "";
    // readlink cuts a long path without saying so, so a completely filled buffer counts as cut and
    // is doubled.
    if (static_cast<size_t>(length) < buffer.size()) {
      const std::string path(buffer.data(), static_cast<size_t>(length));
      return path.substr(0, path.find_last_of('/'));
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string FileUrlOf(const std::string& absolutePath) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : absolutePath) {
    // Unsigned, so that a byte above 127 still gives Hex indexes from 0 to 15: 0xC3 becomes %C3.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '_' ||
                       c == '.' || c == '~';
    if (plain) {
      url += c;
    } else {
      url += '%';
      url += Hex[byte >> 4];
      url += Hex[byte & 15];
    }
  }
  return url;
}
