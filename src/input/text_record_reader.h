#pragma once

// Reads the records of one open text file, number by number and line by line, the
// way both input files are laid out.
//
// Blank bytes are 0 to 32, but 26: that is the end mark, where reading stops as at the
// end of the file. A line ends at LF or CR LF; a lone CR is not a line end.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

class TTextRecordReader {
 public:
  // REQUIRES: file outlives the reader.
  explicit TTextRecordReader(TInputFile& file);

  // True when no byte remains or the next byte is the end mark.
  bool AtEnd();

  // True when only blank bytes remain before the end of the file or the end mark: a record
  // made of nothing else is not read.
  bool AtBlankEnd();

  // Skips blank bytes, line ends included, and converts the token that follows (up to the
  // next blank byte or end mark, at most 32 bytes). Yields 0 at the end of the file. A token
  // that is not a number marks the record as failed ("Invalid numeric input").
  int32_t ReadInteger();

  // The bytes up to the next line end or the end of the file, without the line end (which is
  // not consumed). A lone CR is left out; an end mark is an ordinary byte here.
  std::string ReadRestOfLine();

  // Consumes bytes up to and including the next LF; stops at the end of the file or an end mark.
  void SkipLine();

  // Throws the record's failure, if one was marked since the last call, and clears it.
  void RaiseRecordFailure();

 private:
  // ...
};
