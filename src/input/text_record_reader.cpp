#include "input/text_record_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "input/number_token.h"

namespace {

constexpr size_t BufferSize = 64 * 1024;
// Bytes after the content that may be read: the end mark put there, and room for reading the
// eight bytes that begin a token at once.
constexpr size_t BufferTail = 8;
constexpr char EndMark = 26;

// Bytes 0 to 32 but the end mark.
bool IsBlank(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code <= 32 && code != EndMark;
}

// A token runs until a blank byte or the end mark, which are exactly the bytes 0 to 32.
bool IsTokenByte(char c) { return static_cast<unsigned char>(c) > 32; }

// The usual token, one to seven decimal digits, read from the eight bytes at start at once:
// finding its end and converting it take no branch per digit, and a value of seven digits
// cannot leave the 32-bit range, so it needs none of the general conversion's checks. Yields the
// number of digits and sets value; yields 0 when start holds no digit or eight of them.
size_t ReadShortDecimal(const char* start, uint32_t& value) {
  uint64_t bytes = 0;
  std::memcpy(&bytes, start, sizeof bytes);
  if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
  // A byte is a digit when its high half is 3 and its low half stays below 16 with 6 added.
  constexpr uint64_t Lows = 0x0F0F0F0F0F0F0F0F, Highs = 0xF0F0F0F0F0F0F0F0;
  const uint64_t nonDigits =
      ((bytes & Highs) ^ 0x3030303030303030) | (((bytes & Lows) + 0x0606060606060606) & Highs);
  if (nonDigits == 0) return 0;
  const auto size = static_cast<size_t>(std::countr_zero(nonDigits) / 8);
  if (size == 0) return 0;
  // The digits moved to the top bytes, the first one highest, with zeros before them; then
  // pairs of digits, pairs of pairs and the two halves are joined, each by one multiplication.
  uint64_t digits = (bytes & Lows) << (64 - 8 * size);
  digits = (digits * (10 * 256 + 1)) >> 8 & 0x00FF00FF00FF00FF;
  digits = (digits * (100 * 65536 + 1)) >> 16 & 0x0000FFFF0000FFFF;
  value = static_cast<uint32_t>((digits * (10000 * (uint64_t{1} << 32) + 1)) >> 32);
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

// The byte after the content is always an end mark, so that a scan for the end of a run of
// blanks or digits needs no test of the position against the length.
TTextRecordReader::TTextRecordReader(TInputFile& file)
    : File(file), Buffer(BufferSize + BufferTail) {
  Buffer[0] = EndMark;
}

TTextRecordReader::TTextRecordReader(TInputFile& file, std::string_view head)
    : TTextRecordReader(file) {
  if (head.empty()) return;  // an empty view may hold no address at all
  std::memcpy(Buffer.data(), head.data(), head.size());
  Length = head.size();
  Buffer[Length] = EndMark;
}

bool TTextRecordReader::Fill(bool inRecord) {
  if (Ended) return false;
  // The block read next takes the place of this one.
  CountDroppedLines(Length);
  size_t count = 0;
  try {
    count = File.Read(Buffer.data(), Buffer.size() - BufferTail);
  } catch (EInOutError& error) {
    if (!inRecord) throw;
    // Nothing more is read from a file that failed; the record ends and raises the failure.
    Ended = true;
    Position = Length = 0;
    Buffer[0] = EndMark;
    MarkFailure(std::move(error));
    return false;
  }
  Position = 0;
  Length = count;
  Buffer[count] = EndMark;
  if (count == 0) Ended = true;
  return count > 0;
}

void TTextRecordReader::CountDroppedLines(size_t count) {
  LinesDropped += static_cast<uint64_t>(std::count(Buffer.data(), Buffer.data() + count, '\n'));
}

void TTextRecordReader::MarkFailure(EInOutError error) { RecordFailure.emplace(std::move(error)); }

bool TTextRecordReader::AtEnd() { return !HaveByte() || Buffer[Position] == EndMark; }

bool TTextRecordReader::NoRecordRemains() {
  if (AtEnd()) return true;
  for (;;) {
    Position += CountBlanks(Buffer.data() + Position, Length - Position);
    if (Position < Length) break;
    if (!HaveByte()) return true;
  }
  if (Buffer[Position] != EndMark) return false;
  // A record starts at this end mark if anything but blanks and end marks follows: it then
  // takes the end mark and the rest of its line as its name, so those bytes are kept.
  size_t scanned = Position + 1;
  for (;;) {
    while (scanned < Length && !IsTokenByte(Buffer[scanned])) ++scanned;
    if (scanned < Length) return false;
    if (!FillBehind(scanned)) return true;
  }
}

bool TTextRecordReader::FillBehind(size_t& scanned) {
  if (Ended) return false;
  const size_t kept = Length - Position;
  CountDroppedLines(Position);
  std::memmove(Buffer.data(), Buffer.data() + Position, kept);
  scanned -= Position;
  Position = 0;
  Length = kept;
  // Room for a whole block behind the kept bytes; they are many only after an end mark in the
  // middle of a long run of blanks.
  if (Buffer.size() < kept + BufferSize + BufferTail) Buffer.resize(kept + BufferSize + BufferTail);
  Buffer[Length] = EndMark;
  const size_t count = File.Read(Buffer.data() + kept, Buffer.size() - BufferTail - kept);
  Length = kept + count;
  Buffer[Length] = EndMark;
  if (count == 0) Ended = true;
  return count > 0;
}

int32_t TTextRecordReader::ReadInteger() {
  // The end mark after the content stops the blank scan at the end of the block.
  for (;;) {
    const char* next = Buffer.data() + Position;
    while (IsBlank(*next)) ++next;
    Position = static_cast<size_t>(next - Buffer.data());
    if (Position < Length) break;
    if (!Fill(true)) return 0;
  }
  const char* const start = Buffer.data() + Position;
  if (*start == EndMark) return 0;

  // A token that reaches the end of the block may go on in the next one.
  uint32_t value = 0;
  if (const size_t size = ReadShortDecimal(start, value);
      size > 0 && Position + size < Length && !IsTokenByte(start[size])) {
    Position += size;
    return static_cast<int32_t>(value);
  }

  const size_t available = Length - Position;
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
  if (!value) MarkInvalidNumber(token);
  return value.value_or(0);
}

void TTextRecordReader::MarkInvalidNumber(std::string_view token) {
  // The first malformed number of a record is the one to show; a token holds no line end, so
  // its line is the one the buffer has reached.
  if (RecordFailure && RecordFailure->Line != 0) return;
  const auto linesBefore =
      static_cast<uint64_t>(std::count(Buffer.data(), Buffer.data() + Position, '\n'));
  MarkFailure(EInOutError::OfMalformedNumber(File.Path(), LinesDropped + linesBefore + 1,
                                             std::string(token)));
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
