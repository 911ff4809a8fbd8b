#include "input/text_record_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "input/number_token.h"

namespace {

constexpr size_t BufferSize = 64 * 1024;
constexpr char EndMark = 26;

// Bytes 0 to 32 but the end mark.
bool IsBlank(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code <= 32 && code != EndMark;
}

// A token runs until a blank byte or the end mark, which are exactly the bytes 0 to 32.
bool IsTokenByte(char c) { return static_cast<unsigned char>(c) > 32; }

// The usual token, one to nine decimal digits, converted in the same pass that finds its end:
// it cannot leave the 32-bit range, so it needs none of the general conversion's checks.
// Yields the token's length and its value, or 0 when the bytes at start hold another kind of
// token or one that may go on past available.
size_t ReadShortDecimal(const char* start, size_t available, int32_t& value) {
  const size_t limit = std::min(available, size_t{9});
  int32_t digits = 0;
  size_t size = 0;
  while (size < limit && start[size] >= '0' && start[size] <= '9') {
    digits = digits * 10 + (start[size] - '0');
    ++size;
  }
  if (size == 0 || size == available || IsTokenByte(start[size])) return 0;
  value = digits;
  return size;
}

// How many of the size bytes at start are blank, counted from the first.
size_t CountBlanks(const char* start, size_t size) {
  size_t count = 0;
  while (count < size && IsBlank(start[count])) ++count;
  return count;
}

// Appends size bytes from start to text, leaving out every CR: one before LF belongs to the
// line end and one before anything else is dropped from the line.
void AppendWithoutCr(std::string& text, const char* start, size_t size) {
  const char* end = start + size;
  while (start < end) {
    const auto* cr = static_cast<const char*>(std::memchr(start, '\r', end - start));
    const char* stop = cr != nullptr ? cr : end;
    text.append(start, stop);
    start = cr != nullptr ? cr + 1 : end;
  }
}

}  // namespace

TTextRecordReader::TTextRecordReader(TInputFile& file) : File(file), Buffer(BufferSize) {}

bool TTextRecordReader::Fill(bool inRecord) {
  if (Ended) return false;
  size_t count = 0;
  try {
    count = File.Read(Buffer.data(), Buffer.size());
  } catch (EInOutError& error) {
    if (!inRecord) throw;
    // Nothing more is read from a file that failed; the record ends and raises the failure.
    Ended = true;
    Position = Length = 0;
    MarkFailure(std::move(error));
    return false;
  }
  Position = 0;
  Length = count;
  if (count == 0) Ended = true;
  return count > 0;
}

void TTextRecordReader::MarkFailure(EInOutError error) { RecordFailure.emplace(std::move(error)); }

bool TTextRecordReader::AtEnd() { return !HaveByte() || Buffer[Position] == EndMark; }

bool TTextRecordReader::AtBlankEnd() {
  // The blanks passed over here would be skipped by the record's first number anyway.
  while (HaveByte()) {
    Position += CountBlanks(Buffer.data() + Position, Length - Position);
    if (Position < Length) return Buffer[Position] == EndMark;
  }
  return true;
}

int32_t TTextRecordReader::ReadInteger() {
  do {
    if (!HaveRecordByte()) return 0;
    Position += CountBlanks(Buffer.data() + Position, Length - Position);
  } while (Position == Length);
  if (Buffer[Position] == EndMark) return 0;

  const char* start = Buffer.data() + Position;
  const size_t available = Length - Position;
  int32_t value = 0;
  if (const size_t digits = ReadShortDecimal(start, available, value)) {
    Position += digits;
    return value;
  }
  const size_t limit = std::min(available, MaxNumberTokenLength);
  size_t size = 0;
  while (size < limit && IsTokenByte(start[size])) ++size;
  if (size == available && size < MaxNumberTokenLength) return ReadTokenAcrossBlocks();
  Position += size;
  return NumberValue(std::string_view(start, size));
}

int32_t TTextRecordReader::ReadTokenAcrossBlocks() {
  char token[MaxNumberTokenLength];
  size_t size = 0;
  while (size < MaxNumberTokenLength && HaveRecordByte() && IsTokenByte(Buffer[Position])) {
    token[size++] = Buffer[Position++];
  }
  return NumberValue(std::string_view(token, size));
}

int32_t TTextRecordReader::NumberValue(std::string_view token) {
  const std::optional<int32_t> value = ParseNumberToken(token);
  if (!value) MarkInvalidNumber();
  return value.value_or(0);
}

void TTextRecordReader::MarkInvalidNumber() {
  MarkFailure(EInOutError(ErrorInvalidNumericInput, File.Path()));
}

std::string TTextRecordReader::ReadRestOfLine() {
  std::string line;
  while (HaveRecordByte()) {
    const char* start = Buffer.data() + Position;
    const size_t available = Length - Position;
    const auto* lf = static_cast<const char*>(std::memchr(start, '\n', available));
    if (lf == nullptr) {
      // A CR at the end of the block is consumed already; if LF follows, it is the line end and
      // is left out all the same, so nothing after this can tell the difference.
      AppendWithoutCr(line, start, available);
      Position = Length;
      continue;
    }
    size_t size = static_cast<size_t>(lf - start);
    if (size > 0 && start[size - 1] == '\r') --size;  // CR LF is the line end, left in place
    AppendWithoutCr(line, start, size);
    Position += size;
    break;
  }
  return line;
}

void TTextRecordReader::SkipLine() {
  // Most records end right at their line end, which needs no search.
  if (Length - Position >= 2 && Buffer[Position] == '\r' && Buffer[Position + 1] == '\n') {
    Position += 2;
    return;
  }
  if (Position < Length && Buffer[Position] == '\n') {
    ++Position;
    return;
  }
  while (HaveRecordByte()) {
    const char* start = Buffer.data() + Position;
    const size_t available = Length - Position;
    const auto* lf = static_cast<const char*>(std::memchr(start, '\n', available));
    const size_t line = lf != nullptr ? static_cast<size_t>(lf - start) + 1 : available;
    const auto* mark = static_cast<const char*>(std::memchr(start, EndMark, line));
    if (mark != nullptr) {
      Position += static_cast<size_t>(mark - start);
      return;
    }
    Position += line;
    if (lf != nullptr) return;
  }
}

void TTextRecordReader::RaiseRecordFailure() {
  if (!RecordFailure) return;
  EInOutError error = std::move(*RecordFailure);
  RecordFailure.reset();
  throw error;
}
