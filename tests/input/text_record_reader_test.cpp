/*
 * Writes small and multi-block files to a temporary folder and checks what TTextRecordReader makes
 * of them, call by call. The calls share one position in the file: a number leaves the rest of its
 * line for ReadRestOfLine, which stops before the line end that SkipLine then passes. A bad number
 * reads as 0 and is remembered until RaiseRecordFailure throws it, so value and failure are
 * checked apart. Other tests put blanks, tokens, line ends and the end mark, byte 0x1A, across
 * block edges.
 */
#include "input/text_record_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "input/number_token.h"
#include "support/temp_folder.h"

namespace {

using namespace std::string_literals;

// Files are read in blocks of this many bytes; the tests below put edges across it.
constexpr size_t Block = 64 * 1024;

class TextRecordReaderTest : public testing::Test {
 protected:
  TTextRecordReader& Open(const std::string& bytes) {
    // The file of the last call is closed first: Windows lets no one rewrite a file held open.
    Reader.reset();
    // The reader was built over *File, so it has to go before the file does.
    File.reset();
    Path = Folder.Write("records.txt", bytes);
    File = std::make_unique<TInputFile>(Path);
    Reader = std::make_unique<TTextRecordReader>(*File);
    return *Reader;
  }

  TTempFolder Folder;
  std::string Path;
  std::unique_ptr<TInputFile> File;
  std::unique_ptr<TTextRecordReader> Reader;
};

TEST_F(TextRecordReaderTest, FailureIsRaisedOnceAfterTheRecord) {
  TTextRecordReader& reader = Open("1a 2\n3\n");
  // "1a" is no number, yet the call returns; the failure must outlast the good 2 and the skipped
  // line.
  reader.ReadInteger();
  EXPECT_EQ(reader.ReadInteger(), 2);
  reader.SkipLine();
  try {
    reader.RaiseRecordFailure();
    FAIL() << "no failure raised";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorNumber, ErrorInvalidNumericInput);
    EXPECT_EQ(e.what(), std::string("Invalid numeric input"));
    EXPECT_EQ(e.Path, Path);
  }
  EXPECT_NO_THROW(reader.RaiseRecordFailure());
  EXPECT_EQ(reader.ReadInteger(), 3);
  EXPECT_NO_THROW(reader.RaiseRecordFailure());
}

TEST_F(TextRecordReaderTest, NumbersReadAsTheirTokensConvert) {
  const std::string tokens[] = {
      "0",          "7",          "007", "123456789", "999999999", "1234567890",
      "2147483647", "2147483648", "1a",  "12345678a", "1-",        "9$",
      "-5",         "+5",         "$1F", "0x10",      "X",         std::string(30, '0') + "42"};
  std::string bytes;
  // The size before the append picks the separator: "0" is added at size 0 and gets CR LF, "7" at
  // size 3 and gets a tab.
  for (const std::string& token : tokens) bytes += token + (bytes.size() % 2 ? "\t" : "\r\n");
  TTextRecordReader& reader = Open(bytes);
  for (const std::string& token : tokens) {
    const std::optional<int32_t> expected = ParseNumberToken(token);
    EXPECT_EQ(reader.ReadInteger(), expected.value_or(0)) << token;
    if (expected) {
      EXPECT_NO_THROW(reader.RaiseRecordFailure()) << token;
    } else {
      EXPECT_THROW(reader.RaiseRecordFailure(), EInOutError) << token;
    }
  }
  EXPECT_TRUE(reader.NoRecordRemains());
}

TEST_F(TextRecordReaderTest, NumbersStopAtTheEndMarkWithoutConsumingIt) {
  TTextRecordReader& reader = Open(" \r\n\t\x1a 5\n");
  EXPECT_FALSE(reader.AtEnd());  // blanks before the end mark are not the end
  EXPECT_EQ(reader.ReadInteger(), 0);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadInteger(), 0);
  reader.SkipLine();
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_NO_THROW(reader.RaiseRecordFailure());
  EXPECT_EQ(reader.ReadRestOfLine(), "\x1a 5");  // here it is an ordinary byte
}

TEST_F(TextRecordReaderTest, NoRecordRemainsWhereOnlyBlanksAndEndMarksFollow) {
  // An end mark is the end only as the very next byte; behind a blank it is passed over like one,
  // so " \x1a 5" still holds a record. The s suffix keeps the bytes after \0, where a plain
  // literal would be cut.
  const struct {
    std::string Bytes;
    bool NoRecord;
  } cases[] = {
      {"", true},
      {" \t\r\n\0 \n"s, true},
      {"\x1a"
       "1 2",
       true},  // an end mark next is the end, whatever follows it
      {" \x1a \x1a\n\x1a\r\n", true},
      {" \x1a 5", false},
      {"\n\x1a" + std::string(2 * Block, ' ') + "\x1a\n", true},
      {std::string(3 * Block, '\n') + "\x1a"
                                      "1 2 3",
       false},
      // The end mark ends a block and the token stands two blocks further on.
      {std::string(Block - 1, ' ') + "\x1a" + std::string(2 * Block, '\n') + "x", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Open(c.Bytes).NoRecordRemains(), c.NoRecord) << testing::PrintToString(c.Bytes);
  }
}

TEST_F(TextRecordReaderTest, RecordAfterAnEndMarkReadsFromIt) {
  const std::string name = "\x1a" + std::string(2 * Block, ' ') + "\x1a\t-5 x";
  // The first end mark lands on offset Block - 1, the last byte of the first block, and the second
  // on 3 * Block, the first byte of the fourth.
  TTextRecordReader& reader = Open(std::string(Block - 2, '\n') + " " + name + "\n\n");
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_FALSE(reader.NoRecordRemains());
  // NoRecordRemains looked blocks ahead without moving the position, so the number still stops at
  // the first end mark.
  EXPECT_EQ(reader.ReadInteger(), 0);
  EXPECT_EQ(reader.ReadRestOfLine(), name);
  reader.SkipLine();
  EXPECT_TRUE(reader.NoRecordRemains());

  TTextRecordReader& other = Open(std::string(Block + 7, ' ') + "\n\t-5 x");
  EXPECT_FALSE(other.NoRecordRemains());
  EXPECT_EQ(other.ReadInteger(), -5);
  EXPECT_EQ(other.ReadRestOfLine(), " x");
}

TEST_F(TextRecordReaderTest, LoneCrNeitherEndsALineNorStaysInIt) {
  TTextRecordReader& reader = Open("a\rb\r\r\nc\rd\n\re");
  EXPECT_EQ(reader.ReadRestOfLine(), "ab");
  reader.SkipLine();
  reader.SkipLine();  // "c\rd" is one line
  EXPECT_EQ(reader.ReadRestOfLine(), "e");
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(TextRecordReaderTest, SkipLineStopsAtTheEndMark) {
  TTextRecordReader& reader = Open("1 2\r3\x1a 4\n5\n");
  // The lone CR does not stop it, and the LF after the end mark is not reached.
  reader.SkipLine();
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(TextRecordReaderTest, LongRunSplitsIntoTokensOf32Bytes) {
  // Of the 34 digits the first 32 bytes, 31 zeros and a 1, make one token and "23" the next; the
  // 40 nines split into 32 and 8.
  TTextRecordReader& reader = Open(std::string(31, '0') + "123 " + std::string(40, '9'));
  EXPECT_EQ(reader.ReadInteger(), 1);
  EXPECT_EQ(reader.ReadInteger(), 23);
  reader.RaiseRecordFailure();
  EXPECT_EQ(reader.ReadInteger(), 0);  // 32 nines are out of range
  EXPECT_EQ(reader.ReadInteger(), 99999999);
  EXPECT_THROW(reader.RaiseRecordFailure(), EInOutError);
}

TEST_F(TextRecordReaderTest, TokensAndLineEndsAcrossBlocks) {
  // The number starts at offset Block - 3, so 123 ends the first block and 456 begins the second.
  std::string bytes(Block - 3, ' ');
  bytes += "123456 ";  // a number across the end of the first block
  bytes.resize(2 * Block - 10, ' ');
  bytes += std::string(31, '0') + "789 ";  // a 32-byte token across the end of the second
  // Taken before the resize: bytes holds 2 * Block + 25, which leaves Block - 26 letters.
  const size_t nameSize = 3 * Block - 1 - bytes.size();
  bytes.resize(3 * Block - 1, 'n');
  bytes += "\r\nnext";  // CR ends the third block, LF begins the fourth
  TTextRecordReader& reader = Open(bytes);
  EXPECT_EQ(reader.ReadInteger(), 123456);
  EXPECT_EQ(reader.ReadInteger(), 7);
  EXPECT_EQ(reader.ReadInteger(), 89);
  EXPECT_EQ(reader.ReadRestOfLine(), " " + std::string(nameSize, 'n'));
  reader.SkipLine();
  EXPECT_EQ(reader.ReadRestOfLine(), "next");
  EXPECT_NO_THROW(reader.RaiseRecordFailure());
}

TEST_F(TextRecordReaderTest, RestOfLineHasNoLengthLimit) {
  std::string name;
  for (int i = 0; name.size() < 40 * Block; ++i) name += "name " + std::to_string(i) + "\r";
  TTextRecordReader& reader = Open(name + "\r\n1");
  // Erased only after the file is written: the reader drops each lone CR, so "name 0\rname 1\r"
  // reads as "name 0name 1".
  std::erase(name, '\r');
  EXPECT_EQ(reader.ReadRestOfLine(), name);
  reader.SkipLine();
  EXPECT_EQ(reader.ReadInteger(), 1);
}

}  // namespace
