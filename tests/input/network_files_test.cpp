/*
 * Writes node and link files byte by byte into a temporary folder, reads them with ReadNodesFile
 * and ReadLinksFile, and compares the filled table or the thrown EInOutError with what is
 * expected. NodesOf and LinksOf flatten the tables into plain lists for that comparison. A read
 * replaces what the table held, and a malformed number ends it only after its record has been
 * added, so the rows up to and including that record stay. A file that is missing leaves the table
 * untouched.
 */
#include "input/network_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/in_out_error.h"
#include "support/failure_of.h"
#include "support/temp_folder.h"

namespace {

using TNodeList = std::vector<std::pair<int32_t, std::string>>;  // group, name
using TLinkList = std::vector<std::vector<int32_t>>;             // source, target, value, colour

// The pair holds the group first, although a TNode is initialised with its name first. The number
// that opens a record isn't compared: "3 2 Gamma ray" appears here as {2, " Gamma ray"}.
TNodeList NodesOf(const TNodeTable& table) {
  TNodeList nodes;
  for (const TNode& node : table.Items) nodes.emplace_back(node.Group, node.Name);
  return nodes;
}

TLinkList LinksOf(const TLinkTable& table) {
  TLinkList links;
  for (const TLinkRecord& l : table.Items) links.push_back({l.Source, l.Target, l.Value, l.Colour});
  return links;
}

// The name is everything after the group up to the line end, leading blank included and CRs
// dropped. Numbers may come from the next line: in "7\n8 3 Beta" the 8 becomes the group and " 3
// Beta" the name. An end mark where the group belongs gives group 0 and stays in the name, while
// one directly after a record's line ends the file.
TEST(NetworkFilesTest, NodesFileLayouts) {
  const struct {
    // Some literals are split after \x1a because a hex escape takes in every hex digit that
    // follows, so "\x1a" and "1 2" in one literal would form a different escape.
    std::string Bytes;
    TNodeList Nodes;
  } cases[] = {
      {"1 2 Alpha Beta\r\n3 2 Gamma ray\n", {{2, " Alpha Beta"}, {2, " Gamma ray"}}},
      {"1\t2\tAlpha Beta\n", {{2, "\tAlpha Beta"}}},
      {"1 2\n2 3  \n", {{2, ""}, {3, "  "}}},
      {"7\n8 3 Beta\n9 4 Next\n", {{8, " 3 Beta"}, {4, " Next"}}},  // a record over two lines
      {"1 2 Al\rpha\r\n", {{2, " Alpha"}}},
      {"1 \x1a 2 Alpha\n3 4 B\n", {{0, "\x1a 2 Alpha"}, {4, " B"}}},
      {"1 2 A\n3 4 B", {{2, " A"}, {4, " B"}}},
      {"1 2", {{2, ""}}},
      {"-1 -5 N\n2 $1F M\n3 0x7fffffff L\n", {{-5, " N"}, {31, " M"}, {INT32_MAX, " L"}}},
      {"", {}},
      {"\x1a", {}},
      {"\x1a"
       "1 2 A\n",
       {}},
      {"1 2 A\n\x1a"
       "3 4 B\n",
       {{2, " A"}}},
      {"1 2 A\n\n3 4 B\n", {{2, " A"}, {4, " B"}}},
      {"1 2 A\n\n \t\r\n\n", {{2, " A"}}},  // trailing blanks make no record
      // After blanks an end mark is a byte of the record's name, and reading goes on.
      {"1 1 A\n\n\x1a"
       "2 2 B\n3 3 C\n",
       {{1, " A"},
        {0,
         "\x1a"
         "2 2 B"},
        {3, " C"}}},
      {"1 2 A\n  \x1a junk", {{2, " A"}, {0, "\x1a junk"}}},
      {"1 2 A\n \x1a\n\x1a\t\x1a\r\n", {{2, " A"}}},  // nothing but blanks and end marks left
  };
  TTempFolder folder;
  for (const auto& c : cases) {
    TNodeTable nodes;
    // A row from before must be gone after the read, even for an empty file; a reader that
    // appended would fail every case.
    nodes.Items.push_back({"left over", 9});
    ReadNodesFile(folder.Write("nodes.txt", c.Bytes), nodes);
    // PrintToString escapes control bytes, so a failing case shows its CRs and end marks.
    EXPECT_EQ(NodesOf(nodes), c.Nodes) << testing::PrintToString(c.Bytes);
  }
}

// Four numbers make a record wherever the line ends fall, and the rest of the fourth number's line
// is skipped: "1 2 3\n4 5 6 7" gives 1 2 3 4 and drops 5 6 7. A token is cut at 32 characters, so
// 31 zeros and "12" read as 1 and then 2. An end mark inside a record leaves its remaining numbers
// 0.
TEST(NetworkFilesTest, LinksFileLayouts) {
  const struct {
    std::string Bytes;
    TLinkList Links;
  } cases[] = {
      {"1 2 1 666\r\n2 3 4 999\r\n", {{1, 2, 1, 666}, {2, 3, 4, 999}}},
      {"1 3 4 999 5\n", {{1, 3, 4, 999}}},
      {"1 2 3\n4 5 6 7\n8 9 10 11", {{1, 2, 3, 4}, {8, 9, 10, 11}}},
      {"1 2 3 4\rjunk\n5 6 7 8\n", {{1, 2, 3, 4}, {5, 6, 7, 8}}},
      {std::string(31, '0') + "12 3 4\n", {{1, 2, 3, 4}}},
      {"$FFFFFFFF -2147483648 0x10 X0a\n", {{-1, INT32_MIN, 16, 10}}},
      {"1 2\x1a 3 4\n", {{1, 2, 0, 0}}},
      {"1 2 3 4\n\n\n", {{1, 2, 3, 4}}},
      {"\x1a", {}},
      // The line skip stops at the end mark, and the next end test finds it.
      {"1 2 3 4 \x1a 5\n6 7 8 9\n", {{1, 2, 3, 4}}},
      {"1 2 3 4\n\n\x1a"
       "5 6 7 8\n",
       {{1, 2, 3, 4}, {0, 0, 0, 0}}},
      {"1 2 3 4\n \x1a\n \x1a", {{1, 2, 3, 4}}},
  };
  TTempFolder folder;
  for (const auto& c : cases) {
    TLinkTable links;
    links.Items.push_back({9, 9, 9, 9});
    ReadLinksFile(folder.Write("links.txt", c.Bytes), links);
    EXPECT_EQ(LinksOf(links), c.Links) << testing::PrintToString(c.Bytes);
  }
}

TEST(NetworkFilesTest, MalformedNumberFailsAfterItsRecord) {
  TTempFolder folder;
  const std::string path =
      folder.Write("links.txt", "1 2 3 4\n5 6 7 8\n9 1a 11\n12\n13 14 15 16\n");
  TLinkTable links;
  const EInOutError e = FailureOf([&] { ReadLinksFile(path, links); });
  EXPECT_EQ(e.ErrorNumber, ErrorInvalidNumericInput);
  EXPECT_EQ(e.what(), std::string("Invalid numeric input"));
  EXPECT_EQ(e.Path, path);
  // The failing record is counted, and its numbers after the failure were still read.
  EXPECT_EQ(LinksOf(links), (TLinkList{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 0, 11, 12}}));
}

// The failure names the line of the record's first malformed number, counted by LF alone (a
// lone CR ends no line), and its text; the message stays the same.
TEST(NetworkFilesTest, MalformedNumberNamesItsLineAndText) {
  const std::string manyLines = [] {
    std::string text;
    for (int i = 0; i < 70000; ++i) text += "1 2 3 4\n";  // 560 kB: several blocks of the reader
    return text;
  }();
  const struct {
    const char* What;
    std::string Bytes;
    uint64_t Line;
    const char* Token;
  } cases[] = {
      {"a header row", "source target value colour\n1 2 3 4\n", 1, "source"},
      {"the third line", "1 2 3 4\r\n5 6 7 8\r\n9 2.5 1 1\r\n", 3, "2.5"},
      {"a record running over a line end", "1 2 3\n#ff0000 5\n", 2, "#ff0000"},
      {"a lone CR", "1 2 3 4\r5 6 7 8\n1,2 3 4 5\n", 2, "1,2"},
      {"two in one record: the first", "1 2 3 4\n5 x\ny 8\n", 2, "x"},
      {"after many blocks", manyLines + "1 2 3 4\n\n1 2 three 4\n", 70003, "three"},
  };
  TTempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string path = folder.Write("links.txt", c.Bytes);
    TLinkTable links;
    const EInOutError e = FailureOf([&] { ReadLinksFile(path, links); });
    EXPECT_EQ(e.ErrorNumber, ErrorInvalidNumericInput);
    EXPECT_EQ(e.what(), std::string("Invalid numeric input"));
    EXPECT_EQ(e.Line, c.Line);
    EXPECT_EQ(e.Token, c.Token);
  }
}

// A token cut by the end of the reader's 64 KiB block is found on its line all the same.
TEST(NetworkFilesTest, MalformedNumberAcrossTheReadersBlockNamesItsLine) {
  // The loop stops at 8180 lines, 65440 bytes, which leaves 96 bytes of the block for the blanks
  // and the start of the failing record.
  std::string lines;
  while (lines.size() < 64 * 1024 - 100) lines += "1 2 3 4\n";
  TTempFolder folder;
  // The six letters of the token start at offset 65536 - before: with 0 they open the next block,
  // with 1 to 5 they are split between the two, and with 6 or 7 they fit in the first.
  for (size_t before = 0; before < 8; ++before) {
    // Blanks before the record put the token's first byte "before" bytes before the block's end.
    const size_t blanks = 64 * 1024 - before - lines.size() - 4;
    const std::string bytes = lines + std::string(blanks, ' ') + "1 2 abcdef 4\n";
    const std::string path = folder.Write("links.txt", bytes);
    TLinkTable links;
    const EInOutError e = FailureOf([&] { ReadLinksFile(path, links); });
    // The failing line is the last and ends with LF, so the count of all LFs is its number,
    // counted from 1.
    EXPECT_EQ(e.Line, static_cast<uint64_t>(std::count(bytes.begin(), bytes.end(), '\n')))
        << before;
    EXPECT_EQ(e.Token, "abcdef") << before;
  }
}

// The mark after a blank line doesn't end the file: it goes into the name of a second record with
// group 0, and the X on the next line still fails, in the third.
TEST(NetworkFilesTest, MalformedNumberAfterAnEndMarkFails) {
  TTempFolder folder;
  const std::string path = folder.Write("nodes.txt",
                                        "1 1 A\n\n\x1a"
                                        "2 2 B\n3 X C\n");
  TNodeTable nodes;
  EXPECT_EQ(FailureOf([&] { ReadNodesFile(path, nodes); }).ErrorNumber, ErrorInvalidNumericInput);
  EXPECT_EQ(nodes.Count(), 3u);
}

// A byte order mark becomes part of the first token and makes it malformed, and 2147483648 is one
// above INT32_MAX. The one row is the failing record itself; the good line after it isn't read.
TEST(NetworkFilesTest, MalformedFirstTokens) {
  TTempFolder folder;
  for (const std::string bytes : {"\xEF\xBB\xBF"
                                  "1 2 Alpha\n3 4 Beta\n",
                                  "1 2147483648 A\n2 3 B\n"}) {
    const std::string path = folder.Write("nodes.txt", bytes);
    TNodeTable nodes;
    EXPECT_EQ(FailureOf([&] { ReadNodesFile(path, nodes); }).ErrorNumber, ErrorInvalidNumericInput);
    EXPECT_EQ(nodes.Count(), 1u) << testing::PrintToString(bytes);
  }
}

// The old row must survive, so a failed open may not cost the caller the table, unlike a
// successful read, which drops the earlier rows.
TEST(NetworkFilesTest, MissingFileLeavesTheTableAsItWas) {
  TTempFolder folder;
  const std::string path = folder.PathOf("missing.txt");
  TNodeTable nodes;
  nodes.Items.push_back({" Alpha", 1});
  const EInOutError e = FailureOf([&] { ReadNodesFile(path, nodes); });
  EXPECT_EQ(e.ErrorNumber, ErrorFileNotFound);
  EXPECT_EQ(e.Path, path);
  EXPECT_EQ(NodesOf(nodes), (TNodeList{{1, " Alpha"}}));
}

TEST(NetworkFilesTest, TablesHaveNoFixedCapacity) {
  TTempFolder folder;
  std::string nodesBytes;
  for (int i = 1; i <= 10001; ++i) nodesBytes += std::to_string(i) + " 1 N\n";
  std::string linksBytes;
  for (int i = 1; i <= 100001; ++i) linksBytes += "1 " + std::to_string(i) + " 1 666\n";
  TNodeTable nodes;
  ReadNodesFile(folder.Write("nodes.txt", nodesBytes), nodes);
  TLinkTable links;
  ReadLinksFile(folder.Write("links.txt", linksBytes), links);
  EXPECT_EQ(nodes.Count(), 10001u);
  EXPECT_EQ(links.Count(), 100001u);
  // The count alone wouldn't show a wrong last row, so its target is checked against the last
  // number written.
  EXPECT_EQ(links.Items.back().Target, 100001);
}

}  // namespace
