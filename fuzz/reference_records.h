#pragma once

// A second reading of the two input files, written for plainness, not speed, over the whole
// file held in memory, so that the fast reader can be checked against it on any bytes:
// - a blank byte is one from 0 to 32 but 26, the end mark;
// - the end test is true at the end of the bytes or before an end mark; the records also end
//   where nothing but blanks and end marks remain;
// - a number skips blanks, line ends included, and stops (yielding 0) at the end or at an end
//   mark; its token is the bytes up to the next byte from 0 to 32, at most 32 of them;
// - the rest of a line runs to the next LF, without any CR; the end mark is a byte of it;
// - a line skip consumes up to and including the next LF, and stops at the end or an end mark;
// - a record's failure comes after its line skip: the one of a malformed number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reference_number.h"

namespace reference {

struct TNodeRecord {
  int32_t Group = 0;
  std::string Name;
};

struct TLinkRecord {
  int32_t Source = 0, Target = 0, Value = 0, Colour = 0;
};

// The records read, and whether the reading stopped on a malformed number (the failing record
// is the last one).
template <typename TRecord>
struct TRecords {
  std::vector<TRecord> Records;
  bool Malformed = false;
};

class TReader {
 public:
  explicit TReader(std::string_view bytes) : Bytes(bytes) {}

  bool NoRecordRemains() const {
    if (Position == Bytes.size() || Bytes[Position] == EndMark) return true;
    for (size_t i = Position; i < Bytes.size(); ++i) {
      if (Code(i) > 32) return false;
    }
    return true;
  }

  int32_t ReadInteger() {
    while (Position < Bytes.size() && Code(Position) <= 32 && Bytes[Position] != EndMark) {
      ++Position;
    }
    if (Position == Bytes.size() || Bytes[Position] == EndMark) return 0;
    const size_t start = Position;
    while (Position < Bytes.size() && Position - start < 32 && Code(Position) > 32) ++Position;
    const std::optional<int32_t> value = NumberOf(Bytes.substr(start, Position - start));
    if (!value) Malformed = true;
    return value.value_or(0);
  }

  std::string ReadRestOfLine() {
    std::string line;
    while (Position < Bytes.size() && Bytes[Position] != '\n') {
      if (Bytes[Position] != '\r') line += Bytes[Position];
      ++Position;
    }
    return line;
  }

  void SkipLine() {
    while (Position < Bytes.size() && Bytes[Position] != EndMark) {
      if (Bytes[Position++] == '\n') return;
    }
  }

  // True once, after a record that read a malformed number.
  bool TakeFailure() { return std::exchange(Malformed, false); }

 private:
  static constexpr char EndMark = 26;
  unsigned Code(size_t i) const { return static_cast<unsigned char>(Bytes[i]); }

  std::string_view Bytes;
  size_t Position = 0;
  bool Malformed = false;
};

inline TRecords<TNodeRecord> ReadNodes(std::string_view bytes) {
  TRecords<TNodeRecord> read;
  TReader reader(bytes);
  while (!reader.NoRecordRemains()) {
    TNodeRecord& node = read.Records.emplace_back();
    reader.ReadInteger();
    node.Group = reader.ReadInteger();
    node.Name = reader.ReadRestOfLine();
    reader.SkipLine();
    if ((read.Malformed = reader.TakeFailure())) break;
  }
  return read;
}

inline TRecords<TLinkRecord> ReadLinks(std::string_view bytes) {
  TRecords<TLinkRecord> read;
  TReader reader(bytes);
  while (!reader.NoRecordRemains()) {
    TLinkRecord& link = read.Records.emplace_back();
    link.Source = reader.ReadInteger();
    link.Target = reader.ReadInteger();
    link.Value = reader.ReadInteger();
    link.Colour = reader.ReadInteger();
    reader.SkipLine();
    if ((read.Malformed = reader.TakeFailure())) break;
  }
  return read;
}

}  // namespace reference
