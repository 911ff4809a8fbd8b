/*
 * Splits the text into records whose fields are views, into Buffer for plain fields and into
 * Unquoted for quoted ones. Next skips line ends and has ParseRecord try a whole record from
 * Start; when the bytes run out first, ReadMore fetches more and the same record is parsed again
 * from its beginning. ReadMore can move or reallocate Buffer, so views and FieldStarts hold only
 * until the next read. SetDelimiter belongs between FirstLine and the first Next.
 */
#include "input/delimited_records.h"

#include <cstring>
#include <utility>

#include "core/in_out_error.h"
#include "input/header_columns.h"

namespace {

constexpr size_t BlockSize = 256 * 1024;

}  // namespace

TDelimitedRecords::TDelimitedRecords(TTableText& text, std::string path)
    : Text(text), FilePath(std::move(path)), Buffer(BlockSize) {}

std::string_view TDelimitedRecords::FirstLine() {
  // Start stays where it is, so the bytes looked at here are still there for Next to parse.
  while (Length < BlockSize / 2 && ReadMore()) {
  }
  return ::FirstLine(std::string_view(Buffer.data(), Length));
}

// Drops the bytes before Start, so the offsets in FieldStarts no longer fit afterwards;
// ParseRecord fills them anew on each try.
bool TDelimitedRecords::ReadMore() {
  if (Ended) return false;
  if (Start > 0) {
    std::memmove(Buffer.data(), Buffer.data() + Start, Length - Start);
    Length -= Start;
    Start = 0;
  }
  // A record longer than the buffer doubles it.
  if (Buffer.size() - Length < BlockSize / 2) Buffer.resize(Buffer.size() * 2);
  const size_t count = Text.Read(Buffer.data() + Length, Buffer.size() - Length);
  Length += count;
  if (count == 0) Ended = true;
  return count > 0;
}

bool TDelimitedRecords::Next(std::vector<std::string_view>& fields) {
  for (;;) {
    // Empty lines, and a CR LF or LF alone, are no records.
    while (Start < Length && (Buffer[Start] == '\n' || Buffer[Start] == '\r')) {
      if (Buffer[Start] == '\n') ++NextLine;
      ++Start;
    }
    if (Start == Length) {
      if (!ReadMore()) return false;
      continue;
    }
    if (ParseRecord(fields)) return true;
    // The record goes on past the bytes read; once the text has ended, it ends there.
    ReadMore();
  }
}

bool TDelimitedRecords::ParseRecord(std::vector<std::string_view>& fields) {
  fields.clear();
  FieldStarts.clear();
  FieldLines.clear();
  const char* const data = Buffer.data();
  const size_t end = Length;
  size_t at = Start;
  // Position and line are kept in locals until the record is complete, so returning false leaves
  // Start and NextLine ready for another try.
  uint64_t line = NextLine;
  size_t quoted = 0;
  for (;;) {
    FieldStarts.push_back(at);
    FieldLines.push_back(line);
    if (at < end && data[at] == '"') {
      // A quoted field, unescaped into a text of its own.
      const size_t opened = at;
      const uint64_t openedLine = line;
      // The texts are reused from record to record; the deque only grows.
      if (Unquoted.size() <= quoted) Unquoted.resize(quoted + 1);
      std::string& text = Unquoted[quoted++];
      text.clear();
      ++at;
      for (;;) {
        const void* found = std::memchr(data + at, '"', end - at);
        if (found == nullptr) {
          if (!Ended) return false;
          RecordLine = NextLine;
          FieldStarts.back() = opened;
          FieldLines.back() = openedLine;
          throw EInOutError::OfInputAt(FilePath, openedLine, ColumnOf(FieldStarts.size() - 1),
                                       "the quotation mark that opens this field is never closed");
        }
        const auto quote = static_cast<size_t>(static_cast<const char*>(found) - data);
        // Line ends inside quotes count too, or the lines of later fields and records would be too
        // low.
        for (size_t k = at; k < quote; ++k) line += data[k] == '\n';
        text.append(data + at, quote - at);
        at = quote + 1;
        if (at < end && data[at] == '"') {
          text += '"';
          ++at;
          continue;
        }
        // A quotation mark that is the last byte read may be the first half of a doubled one, so
        // more bytes must decide.
        if (at == end && !Ended) return false;
        break;
      }
      fields.emplace_back(text);
      if (at < end && data[at] != Delimiter && data[at] != '\n' &&
          !(data[at] == '\r' && at + 1 < end && data[at + 1] == '\n') &&
          !(data[at] == '\r' && at + 1 == end && Ended)) {
        // This CR may belong to a CR LF whose LF has not been read yet.
        if (data[at] == '\r' && at + 1 == end) return false;
        RecordLine = NextLine;
        FieldStarts.back() = at;
        FieldLines.back() = line;
        throw EInOutError::OfInputAt(FilePath, line, ColumnOf(FieldStarts.size() - 1),
                                     "a field goes on after its closing quotation mark; a "
                                     "quotation mark inside a quoted field is written twice");
      }
    } else {
      size_t stop = at;
      while (stop < end && data[stop] != Delimiter && data[stop] != '\n') ++stop;
      if (stop == end && !Ended) return false;
      size_t fieldEnd = stop;
      // The CR of a CR LF is not part of the field.
      if (stop < end && data[stop] == '\n' && fieldEnd > at && data[fieldEnd - 1] == '\r') {
        --fieldEnd;
      }
      if (stop == end && fieldEnd > at && data[fieldEnd - 1] == '\r') --fieldEnd;
      fields.emplace_back(data + at, fieldEnd - at);
      at = stop;
    }
    // After a field: the delimiter, a line end, or the end of the text.
    if (at < end && data[at] == Delimiter) {
      // The loop then starts another field even at a line end, so "a," gives two fields, the
      // second empty.
      ++at;
      continue;
    }
    // Only a quoted field can leave a CR here; a plain one stops at the delimiter, the LF or the
    // end.
    if (at < end && data[at] == '\r') ++at;
    RecordLine = NextLine;
    if (at < end && data[at] == '\n') {
      ++at;
      ++line;
    }
    NextLine = line;
    Start = at;
    return true;
  }
}

uint64_t TDelimitedRecords::ColumnOf(size_t field) const {
  if (field >= FieldStarts.size()) return 1;
  // Characters from the field's line start: bytes that do not continue a UTF-8 character.
  const size_t at = FieldStarts[field];
  size_t lineStart = at;
  while (lineStart > 0 && Buffer[lineStart - 1] != '\n') --lineStart;
  uint64_t column = 1;
  for (size_t k = lineStart; k < at; ++k) {
    // In "é,b" the b is at byte 3, but the second byte of é is not counted, so its column is 3.
    column += (static_cast<unsigned char>(Buffer[k]) & 0xC0) != 0x80;
  }
  return column;
}
