// The conversions between UTF-8 and the UTF-16 of the Windows calls, against a plain encoder of
// code points, over many drawn texts: every character the two forms share crosses both ways
// unchanged, and a lone surrogate becomes U+FFFD.

#include "platform/win32/wide_text_win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

void AppendUtf8(std::string& text, uint32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void AppendUtf16(std::wstring& text, uint32_t code) {
  if (code < 0x10000) {
    text += static_cast<wchar_t>(code);
  } else {
    text += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
    text += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  }
}

// A code point from every range that encodes differently: ASCII (NUL and the path marks
// included), two, three and four bytes, the edges of the surrogates and of U+10FFFF.
uint32_t AnyCodePoint(std::mt19937& random) {
  constexpr uint32_t Edges[] = {0,      0x7F,   0x80,   0x7FF,   0x800,    0xD7FF,
                                0xE000, 0xFFFD, 0xFFFF, 0x10000, 0x10FFFF, '\\',
                                '/',    ':',    '"',    ' ',     0xE9,     0x1F600};
  switch (random() % 5) {
    case 0:
      return Edges[random() % std::size(Edges)];
    case 1:
      return random() % 0x80;
    case 2:
      return 0x80 + random() % (0x800 - 0x80);
    case 3: {
      const uint32_t code = 0x800 + random() % (0x10000 - 0x800);
      return code >= 0xD800 && code <= 0xDFFF ? code + 0x800 : code;
    }
    default:
      return 0x10000 + random() % (0x110000 - 0x10000);
  }
}

TEST(WideTextTest, EveryCharacterCrossesBothWaysUnchanged) {
  std::mt19937 random(20270104);
  for (int run = 0; run < 20000; ++run) {
    std::string utf8;
    std::wstring wide;
    for (int i = static_cast<int>(random() % 12); i > 0; --i) {
      const uint32_t code = AnyCodePoint(random);
      AppendUtf8(utf8, code);
      AppendUtf16(wide, code);
    }
    ASSERT_EQ(WideFromUtf8(utf8), wide) << utf8;
    ASSERT_EQ(Utf8FromWide(wide), utf8) << utf8;
  }
}

TEST(WideTextTest, ALoneSurrogateBecomesTheReplacementCharacter) {
  std::mt19937 random(7);
  for (int run = 0; run < 2000; ++run) {
    std::wstring wide;
    std::string utf8;
    for (int i = static_cast<int>(random() % 8); i > 0; --i) {
      if (random() % 3 == 0) {
        // A high surrogate followed by no low one, or a low one alone.
        const bool high = random() % 2 == 0;
        wide += static_cast<wchar_t>((high ? 0xD800 : 0xDC00) + random() % 0x400);
        AppendUtf8(utf8, 0xFFFD);
        if (high) {
          wide += L'x';
          utf8 += 'x';
        }
      } else {
        const uint32_t code = AnyCodePoint(random);
        AppendUtf16(wide, code);
        AppendUtf8(utf8, code);
      }
    }
    ASSERT_EQ(Utf8FromWide(wide), utf8);
  }
}

}  // namespace
