#pragma once

// The path part of a file URL, shared by the platforms' FileUrlOf.

#include <string>
#include <string_view>

// Appends path to url with every byte that may not stand in a URL path percent-encoded
// (UTF-8 bytes included); letters, digits, "/", "-", "_", "." and "~" stay as they are.
inline void AppendPercentEncoded(std::string& url, std::string_view path) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  for (const char c : path) {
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
}
