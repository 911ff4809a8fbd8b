// Fuzz target: the number reader against the reference reading of the number rules.
//
// Every input is judged twice: whole, as one token, by ParseNumberToken; and as a file, token
// by token, through TTextRecordReader::ReadInteger, whose tokens (runs of bytes above 32, at
// most 32 of them) and values must be the ones the reference finds in the same bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/in_out_error.h"
#include "fuzz_input_file.h"
#include "input/number_token.h"
#include "input/text_record_reader.h"
#include "platform/file_system.h"
#include "reference_number.h"

namespace {

constexpr char EndMark = 26;

bool IsBlank(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code <= 32 && c != EndMark;
}

std::string Shown(std::string_view token) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string shown;
  for (const char c : token) {
    const auto code = static_cast<unsigned char>(c);
    shown += Hex[code >> 4];
    shown += Hex[code & 15];
  }
  return shown;
}

void CheckToken(std::string_view token, std::optional<int32_t> answer) {
  if (answer != reference::NumberOf(token))
    FuzzFailure("wrong number for token (hex)", Shown(token));
}

// True when the record the reader is on was marked as failed; clears the mark.
bool RecordFailed(TTextRecordReader& reader, const std::string& path) {
  try {
    reader.RaiseRecordFailure();
    return false;
  } catch (const EInOutError& e) {
    if (e.ErrorNumber != ErrorInvalidNumericInput ||
        std::string_view(e.what()) != "Invalid numeric input" || e.Path != path) {
      FuzzFailure("unexpected failure", e.what());
    }
    return true;
  }
}

// Reads every number of the file at path, which holds blanks and then bytes, and checks
// each against the token the reference rules find at the same place.
void CheckReaderTokens(const std::string& path, std::string_view bytes) {
  TInputFile file(path);
  TTextRecordReader reader(file);
  size_t position = 0;
  for (;;) {
    while (position < bytes.size() && IsBlank(bytes[position])) ++position;
    const int32_t value = reader.ReadInteger();
    const bool failed = RecordFailed(reader, path);
    if (position == bytes.size() || bytes[position] == EndMark) {
      // The end of the numbers: 0 and no failure, and the end test agrees.
      if (value != 0 || failed) FuzzFailure("a number read past the last token");
      if (!reader.AtEnd()) FuzzFailure("not at the end after the last token");
      break;
    }
    size_t size = 0;
    while (size < MaxNumberTokenLength && position + size < bytes.size() &&
           static_cast<unsigned char>(bytes[position + size]) > 32) {
      ++size;
    }
    const std::string_view token = bytes.substr(position, size);
    const std::optional<int32_t> expected = reference::NumberOf(token);
    if (failed != !expected.has_value() || (expected && value != *expected)) {
      FuzzFailure("reader disagrees on token (hex)", Shown(token));
    }
    position += size;
  }
  file.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckToken(input, ParseNumberToken(input));

  const TFuzzLayout layout = LayoutOf(data, size);
  // Blanks before the first token change nothing that is read.
  const std::string& path =
      WriteFuzzFile(0, {BlankPadding(layout.Padding, layout.OtherPadding), layout.Bytes});
  try {
    CheckReaderTokens(path, layout.Bytes);
  } catch (const EInOutError& e) {
    FuzzFailure("reading a fuzz file failed:", e.what());
  }
  return 0;
}
