#pragma once

// Reads the records of one open text file, number by number and line by line, the
// way both input files are laid out.
//
// Blank bytes are 0 to 32, but 26: that is the end mark, where reading stops as at the
// end of the file. A line ends at LF or CR LF; a lone CR is not a line end.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

class TTextRecordReader {
 public:
  // REQUIRES: file outlives the reader.
  explicit TTextRecordReader(TInputFile& file);
  // As above, for a file whose first bytes, head, are read already: the reader reads them
  // first, then the rest of the file.
  // REQUIRES: head.size() <= 65536.
  TTextRecordReader(TInputFile& file, std::string_view head);

  // True when no byte remains or the next byte is the end mark.
  bool AtEnd();

  // True where the records end: wherever AtEnd is, and where nothing but blank bytes and end
  // marks remain to the end of the file, so that trailing blank lines make no record. Blanks
  // it passes over before an end mark or a token are consumed (the record's first number would
  // skip them anyway); an end mark and what follows it stay to be read.
  bool NoRecordRemains();

  // Skips blank bytes, line ends included, and converts the token that follows (up to the
  // next blank byte or end mark, at most 32 bytes). Yields 0 at the end of the file. A token
  // that is not a number marks the record as failed ("Invalid numeric input").
  int32_t ReadInteger();

  // The bytes up to the next line end or the end of the file, without the line end (which is
  // not consumed). A lone CR is left out; an end mark is an ordinary byte here.
  std::string ReadRestOfLine();

  // Consumes bytes up to and including the next LF; stops at the end of the file or an end mark.
  void SkipLine();

  // Throws the record's failure, if one was marked since the last call, and clears it. A
  // malformed number's failure names its line and its text (the first such of the record).
  void RaiseRecordFailure();

 private:
  // Makes the next byte available; false when none remains. A read error of the system is
  // thrown (the end test raises it where it happens).
  bool HaveByte() { return Position < Length || Fill(false); }
  // As HaveByte, inside a record: a read error becomes the record's failure and ends the input.
  bool HaveRecordByte() { return Position < Length || Fill(true); }
  bool Fill(bool inRecord);
  // Reads more of the file behind the bytes from Position on, which stay; scanned, an index
  // into them, moves with them. False at the end of the file.
  bool FillBehind(size_t& scanned);
  // The parts of ReadInteger: a token that goes on in the next block (rare), and the
  // conversion of a token, which marks the record's failure when it is no number (the failure
  // is built apart, so the conversion stays a small function).
  int32_t ReadTokenAcrossBlocks();
  int32_t NumberValue(std::string_view token);
  // REQUIRES: the token just read ends at Position.
  void MarkInvalidNumber(std::string_view token);
  // Adds the line ends of Buffer's first count bytes, which are about to be dropped, to
  // LinesDropped.
  void CountDroppedLines(size_t count);
  // Marks the record as failed with error; a later failure of the same record replaces it.
  void MarkFailure(EInOutError error);

  TInputFile& File;
  std::vector<char> Buffer;   // a block of the file, then BufferTail bytes; grows in FillBehind
  size_t Position = 0;        // next byte in Buffer
  size_t Length = 0;          // bytes of Buffer that hold file content
  bool Ended = false;         // the file has no more bytes to give
  uint64_t LinesDropped = 0;  // LFs in the bytes read before Buffer's first one
  std::optional<EInOutError> RecordFailure;
};
