#pragma once

// What the readers of one-file networks share: telling a file by its extension and first bytes,
// and reading the file whole, head first, in large pieces.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "input/input_format.h"

// True when path ends in extension (".graphml"), ignoring case.
bool HasExtension(std::string_view path, std::string_view extension);

// The head without a UTF-8 byte-order mark and the blanks before the first character.
std::string_view FirstText(std::string_view head);

// Hands the file's bytes to read, head first, then the rest of the file piece by piece, and a
// last empty piece with last set; closes the file once all is read.
void ReadWholeFile(const TOpenInput& input,
                   const std::function<void(std::string_view bytes, bool last)>& read);

// A place in a file: its line and column, both from 1; the column counts UTF-8 characters.
struct TFilePlace {
  uint64_t Line = 1;
  uint64_t Column = 1;
};

// The place of the byte at offset (from 0) of the file at path, read anew: for the failures of
// a reader that knows only how far it has read.
TFilePlace PlaceOfOffset(const std::string& path, uint64_t offset);
