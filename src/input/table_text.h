#pragma once

// The text of a table with a header row as UTF-8 bytes, whatever its encoding: UTF-8 with or
// without a byte-order mark is passed on as it is (less the mark); UTF-16, little or big end
// first, after its byte-order mark, is decoded. Text without a mark that is not valid UTF-8 is
// taken as the system's code page field by field (TableFieldAsUtf8).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"

class TTableText {
 public:
  // REQUIRES: file outlives the text; head is the file's first bytes, read already. Without a
  // file, the text is head alone.
  TTableText(TInputFile* file, std::string_view head);

  // Reads up to size bytes of UTF-8 into buffer; 0 only at the end.
  // REQUIRES: size >= 4 (a character's bytes are never split).
  size_t Read(char* buffer, size_t size);

  // True when the file began with a byte-order mark: its text is Unicode for sure.
  bool Marked() const { return Encoding != TEncoding::Bytes; }

 private:
  enum class TEncoding { Bytes, Utf8, Utf16Little, Utf16Big };
  size_t ReadBytes(char* buffer, size_t size);
  size_t ReadUtf16(char* buffer, size_t size);

  TInputFile* File;
  std::string_view Head;
  size_t HeadUsed = 0;
  TEncoding Encoding = TEncoding::Bytes;
  std::string Units;  // UTF-16 bytes read but not decoded yet
  size_t UnitsUsed = 0;
  bool FileEnded = false;
};

// The text of head alone, as UTF-8 (a UTF-16 character cut at its end left out).
std::string DecodedHead(std::string_view head);

// field as UTF-8: as it is where it is valid UTF-8, else converted from the system's code page.
void AppendTableFieldAsUtf8(std::string& out, std::string_view field);

// True when text is valid UTF-8.
bool IsValidUtf8(std::string_view text);

// Writes code point (at most U+10FFFF) at out as UTF-8 and returns the bytes written (1 to 4);
// AppendUtf8 appends them to out.
size_t WriteUtf8(char* out, uint32_t code);
void AppendUtf8(std::string& out, uint32_t code);
