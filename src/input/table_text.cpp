/*
 * Delivers a table's bytes as UTF-8 and holds the UTF-8 helpers this needs. The constructor picks
 * the encoding from the mark at the start of the head, and Read then either passes bytes through
 * or decodes UTF-16. Both ways draw on ReadBytes, which gives out the head before it touches the
 * file. Text without a mark is passed on unchecked; AppendTableFieldAsUtf8 settles its encoding
 * later, for each field.
 */
#include "input/table_text.h"

#include <algorithm>
#include <cstdint>

#include "platform/code_page.h"

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LittleMark = "\xFF\xFE";
constexpr std::string_view Utf16BigMark = "\xFE\xFF";
// Written in place of a surrogate without its partner and of a lone last byte.
constexpr uint32_t Replacement = 0xFFFD;

}  // namespace

// Writes just the bytes the character needs, six bits in each byte after the first: U+20AC becomes
// E2 82 AC.
size_t WriteUtf8(char* out, uint32_t code) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (code >> 18));
  out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

void AppendUtf8(std::string& out, uint32_t code) {
  char bytes[4];
  out.append(bytes, WriteUtf8(bytes, code));
}

// Only head is searched for a mark. Without one HeadUsed stays 0 and Encoding stays Bytes, which
// reads just as Utf8 does and differs only in what Marked tells.
TTableText::TTableText(TInputFile* file, std::string_view head) : File(file), Head(head) {
  if (head.starts_with(Utf8Mark)) {
    Encoding = TEncoding::Utf8;
    HeadUsed = Utf8Mark.size();
  } else if (head.starts_with(Utf16LittleMark)) {
    Encoding = TEncoding::Utf16Little;
    HeadUsed = Utf16LittleMark.size();
  } else if (head.starts_with(Utf16BigMark)) {
    Encoding = TEncoding::Utf16Big;
    HeadUsed = Utf16BigMark.size();
  }
}

size_t TTableText::Read(char* buffer, size_t size) {
  if (Encoding == TEncoding::Utf16Little || Encoding == TEncoding::Utf16Big) {
    return ReadUtf16(buffer, size);
  }
  return ReadBytes(buffer, size);
}

// One call never mixes head and file, so it may return less than size before the end; only 0 means
// the end.
size_t TTableText::ReadBytes(char* buffer, size_t size) {
  if (HeadUsed < Head.size()) {
    const size_t count = std::min(size, Head.size() - HeadUsed);
    std::copy_n(Head.data() + HeadUsed, count, buffer);
    HeadUsed += count;
    return count;
  }
  if (FileEnded || File == nullptr) return 0;
  const size_t count = File->Read(buffer, size);
  FileEnded = count == 0;
  return count;
}

size_t TTableText::ReadUtf16(char* buffer, size_t size) {
  const bool little = Encoding == TEncoding::Utf16Little;
  size_t written = 0;
  for (;;) {
    // Four units make the longest character, a surrogate pair, with room to spare.
    if (Units.size() - UnitsUsed < 4 && !FileEnded) {
      // The undecoded bytes, at most three, move to the front and the new block goes behind them,
      // so that a character cut by the block's end meets its other part.
      Units.erase(0, UnitsUsed);
      UnitsUsed = 0;
      const size_t kept = Units.size();
      Units.resize(kept + 64 * 1024);
      const size_t count = ReadBytes(Units.data() + kept, Units.size() - kept);
      Units.resize(kept + count);
      // ReadBytes leaves the flag unset when there is no file, so it is set here to stop further
      // refills.
      if (count == 0) FileEnded = true;
    }
    const size_t available = Units.size() - UnitsUsed;
    if (available < 2) {
      // A lone byte at the end is half a unit: no character.
      if (available == 1 && written + 3 <= size) {
        UnitsUsed = Units.size();
        written += WriteUtf8(buffer + written, Replacement);
      }
      return written;
    }
    // Stops while any character would still fit, so none is split. With size at least 4, the first
    // character of a call always has room.
    if (written + 4 > size) return written;
    const auto unitAt = [&](size_t at) {
      const auto first = static_cast<unsigned char>(Units[at]);
      const auto second = static_cast<unsigned char>(Units[at + 1]);
      return little ? static_cast<uint32_t>(first | second << 8)
                    : static_cast<uint32_t>(first << 8 | second);
    };
    uint32_t code = unitAt(UnitsUsed);
    UnitsUsed += 2;
    if (code >= 0xD800 && code < 0xDC00) {
      // A high surrogate makes a character with the low one after it; alone it is none.
      if (Units.size() - UnitsUsed >= 2) {
        const uint32_t low = unitAt(UnitsUsed);
        if (low >= 0xDC00 && low < 0xE000) {
          // Each surrogate carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
          // 0x1F600.
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          UnitsUsed += 2;
        } else {
          // The unit after it is not consumed and is decoded on its own: a lone high surrogate
          // before A gives the replacement and then A.
          code = Replacement;
        }
      } else {
        code = Replacement;
      }
    } else if (code >= 0xDC00 && code < 0xE000) {
      code = Replacement;
    }
    written += WriteUtf8(buffer + written, code);
  }
}

std::string DecodedHead(std::string_view head) {
  TTableText text(nullptr, head);
  // A unit of two bytes becomes at most three, so twice the head is enough; the four more keep the
  // room left at the size Read requires, up to the last call that returns 0.
  std::string decoded(2 * head.size() + 4, '\0');
  size_t length = 0;
  while (const size_t count = text.Read(decoded.data() + length, decoded.size() - length)) {
    length += count;
  }
  decoded.resize(length);
  return decoded;
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  const size_t size = text.size();
  while (i < size) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    uint32_t code = 0;
    if ((byte & 0xE0) == 0xC0) {
      length = 2;
      code = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3;
      code = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4;
      code = byte & 0x07;
    } else {
      return false;
    }
    // A character cut off by the end of the text makes it invalid.
    if (i + length > size) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
    constexpr uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Smallest is indexed by the length: C0 AF decodes to 0x2F, below the 0x80 where two-byte
    // forms begin, and is refused.
    if (code < Smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
      return false;
    }
    i += length;
  }
  return true;
}

void AppendTableFieldAsUtf8(std::string& out, std::string_view field) {
  // A field meant in the code page whose bytes happen to be valid UTF-8 is taken as UTF-8: C3 A9
  // is read as é.
  if (IsAscii(field) || IsValidUtf8(field)) {
    out.append(field);
  } else {
    AppendAnsiAsUtf8(out, field);
  }
}
