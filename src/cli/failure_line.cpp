#include "cli/failure_line.h"

#include <algorithm>
#include <string_view>

namespace {

// A heading such as "source", "Node_ID" or "#target": letters (any byte beyond ASCII counts as
// one), "_" and "-", after an optional "#". Numbers in the wrong form ("2.5", "1,2", "#ff0000")
// hold a digit or a mark and are not words.
bool IsWord(std::string_view token) {
  if (token.starts_with('#')) token.remove_prefix(1);
  return token.size() >= 2 && std::all_of(token.begin(), token.end(), [](char c) {
           const auto code = static_cast<unsigned char>(c);
           return code >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
                  c == '-';
         });
}

}  // namespace

std::string FailureLine(const EInOutError& failure) {
  if (failure.NamesItsPlace) return WithFullStop(failure.what());
  // A failure of no file (the page, before it has a name) is its message alone.
  std::string line = failure.Path;
  if (failure.Line != 0) line += ":" + std::to_string(failure.Line);
  if (!line.empty()) line += ": ";
  line += WithFullStop(failure.what());
  if (IsWord(failure.Token)) {
    line +=
        " Tables with a header row are read from .csv and .tsv files, or with a byte-order mark; "
        "in "
        "this one every line is a node or a link.";
  }
  return line;
}
