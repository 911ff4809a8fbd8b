#pragma once

// The records of a delimited text (comma, semicolon, tab or bar between fields), quoted as
// RFC 4180 has it: a field that begins with a quotation mark runs to the next lone one, "" inside
// it is one quotation mark, and line ends inside it are part of the field. A record ends at LF
// or CR LF outside quotes; empty lines are no records.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "input/table_text.h"

class TDelimitedRecords {
 public:
  // REQUIRES: text outlives the records; path names the file in failures.
  TDelimitedRecords(TTableText& text, std::string path);

  // The text's first line, without its line end, as far as the first block of it holds it; for
  // the delimiter to be told from it before the first record is read.
  std::string_view FirstLine();
  // REQUIRES: no record has been read yet.
  void SetDelimiter(char delimiter) { Delimiter = delimiter; }
  char DelimiterOf() const { return Delimiter; }

  // Reads the next record's fields into fields, which stay valid until the next call; false at
  // the end of the text. Throws EInOutError for a quote that is never closed (naming where it
  // opened) and for bytes after a closing quote that are not the delimiter or the line end.
  bool Next(std::vector<std::string_view>& fields);

  // Where the record last read begins: its line, from 1, and the column of its field index
  // (characters from 1, counted on the field's own line).
  uint64_t Line() const { return RecordLine; }
  uint64_t ColumnOf(size_t field) const;
  uint64_t LineOf(size_t field) const {
    return field < FieldLines.size() ? FieldLines[field] : RecordLine;
  }
  const std::string& Path() const { return FilePath; }

 private:
  // Makes the bytes from Start on stay and more follow; false when the text has ended.
  bool ReadMore();
  // Parses one record from Start; false when it does not end within the bytes read (and the
  // text has not ended).
  bool ParseRecord(std::vector<std::string_view>& fields);

  TTableText& Text;
  char Delimiter = ',';
  const std::string FilePath;
  std::vector<char> Buffer;
  size_t Start = 0;   // where the next record begins
  size_t Length = 0;  // bytes of Buffer that hold text
  bool Ended = false;
  uint64_t NextLine = 1;             // the line Start is on
  uint64_t RecordLine = 0;           // the line the record last read began on
  std::vector<size_t> FieldStarts;   // where each field of the record began, in Buffer
  std::vector<uint64_t> FieldLines;  // the line each field began on, for its column
  // The quoted fields' texts, unescaped; a deque, so that a text added leaves the others where
  // the fields see them.
  std::deque<std::string> Unquoted;
};
