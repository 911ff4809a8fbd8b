/*
 * Recognises a file by the end of its name and its first text, streams an open file to a parser,
 * and turns a byte offset into a line and column. The head goes to the parser first because those
 * bytes are already consumed from the file. Offsets are resolved by reading the path again from
 * its start, so a parser need not count lines as it goes.
 */
#include "input/network_file_format.h"

#include <string>

#include "platform/file_system.h"

// Only the path is folded to lower case, so extension must be given in lower case to match.
bool HasExtension(std::string_view path, std::string_view extension) {
  if (path.size() < extension.size()) return false;
  const std::string_view end = path.substr(path.size() - extension.size());
  for (size_t i = 0; i < end.size(); ++i) {
    const char c = end[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != extension[i]) return false;
  }
  return true;
}

std::string_view FirstText(std::string_view head) {
  if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
  while (!head.empty() && (head.front() == ' ' || head.front() == '\t' || head.front() == '\r' ||
                           head.front() == '\n')) {
    head.remove_prefix(1);
  }
  return head;
}

void ReadWholeFile(const TOpenInput& input,
                   const std::function<void(std::string_view bytes, bool last)>& read) {
  read(input.Head, false);
  // Large pieces: the parsers' own work, not the system's calls, should be what a file costs.
  std::string buffer(1 << 20, '\0');
  for (;;) {
    const size_t count = input.File.Read(buffer.data(), buffer.size());
    if (count == 0) break;
    read(std::string_view(buffer.data(), count), false);
  }
  read({}, true);
  input.File.Close();
}

TFilePlace PlaceOfOffset(const std::string& path, uint64_t offset) {
  TFilePlace place;
  TInputFile file(path);
  std::string buffer(1 << 16, '\0');
  uint64_t at = 0;
  while (at < offset) {
    const size_t count = file.Read(buffer.data(), buffer.size());
    if (count == 0) break;
    for (size_t i = 0; i < count && at < offset; ++i, ++at) {
      const auto byte = static_cast<unsigned char>(buffer[i]);
      if (byte == '\n') {
        ++place.Line;
        place.Column = 1;
      } else if ((byte & 0xC0) != 0x80) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and do not advance the column.
        ++place.Column;
      }
    }
  }
  return place;
}
