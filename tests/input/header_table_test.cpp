// Tables with a header row, read through the input seam as the run reads them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/in_out_error.h"
#include "input/header_columns.h"
#include "input/network_input.h"
#include "support/failure_of.h"
#include "support/temp_folder.h"

using namespace std::string_literals;

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Binary mode hands over the bytes as stored, so byte order marks and CR LF reach the reader
// unchanged. The path starts from the source folder, so the working folder of the test does not
// matter. A file that cannot be opened gives an empty string.
std::string TableFile(const std::string& name) {
  std::ifstream file(std::string(QUENVALE_SOURCE_DIR) + "/tests/input/tables/" + name,
                     std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// What the two reads fill by reference. One object serves both, so the links are looked up among
// the nodes just read and the notes of both files gather in one list.
struct TNetwork {
  TNodeTable Nodes;
  TLinkTable Links;
  TInputNotes Notes;
};

// Reads the links file, after the nodes file where one is given, as the run does.
TNetwork Read(const TTempFolder& folder, const std::string& nodesName,
              const std::string& nodesBytes, const std::string& linksName,
              const std::string& linksBytes, const TInputChoices& choices = {}) {
  TNetwork network;
  // An empty name stands for no nodes table. The links reader then starts from an empty node table
  // and adds each node as a link names it.
  if (!nodesName.empty()) {
    ReadNodesInput(folder.Write(nodesName, nodesBytes), choices, network.Nodes, network.Notes);
  }
  // This has to follow the nodes file: the reader resolves link ends against network.Nodes and
  // adds the ids it does not find there.
  ReadLinksInput(folder.Write(linksName, linksBytes), choices, network.Nodes, network.Links,
                 network.Notes);
  return network;
}

// The temporary folder object lives to the end of the return statement, so it outlasts the read.
TNetwork ReadLinks(const std::string& name, const std::string& bytes,
                   const TInputChoices& choices = {}) {
  return Read(TTempFolder(), "", "", name, bytes, choices);
}

// The names in table order, so a comparison with ElementsAre checks the numbering of the nodes as
// well as their names.
std::vector<std::string> Names(const TNodeTable& nodes) {
  std::vector<std::string> names;
  for (const TNode& node : nodes.Items) names.push_back(node.Name);
  return names;
}

// Source and target of each link in file order. They are node numbers counted from 1, not indexes
// into Items.
std::vector<std::pair<int32_t, int32_t>> Ends(const TLinkTable& links) {
  std::vector<std::pair<int32_t, int32_t>> ends;
  for (const TLinkRecord& link : links.Items) ends.emplace_back(link.Source, link.Target);
  return ends;
}

TEST(HeaderTableTest, ToldFromTheNumberedTablesByNameOrByAHeaderLine) {
  // Head is a std::string because the UTF-16 case holds NUL bytes; as a const char* it would end
  // after the mark and its first letter. AsNodes says whether the head is judged as a nodes or a
  // links table, and Table is the answer expected.
  const struct {
    const char* Path;
    std::string Head;
    bool AsNodes;
    bool Table;
  } cases[] = {
      {"links.csv", "1 2 3 4\n", false, true},  // the name decides
      {"LINKS.TSV", "a\tb\n", false, true},
      {"nodes.tab", "1 1 Alpha\n", true, true},
      {"links.txt", "source,target\n1,2\n", false, true},
      {"links.txt", "From;To;Messages per week\r\n", false, true},
      {"links", "a|b\n", false, true},
      {"links.txt", "\xFF\xFEs\0,\0t\0\r\0\n\0"s, false, true},  // UTF-16 with its mark
      {"links.txt", "\xEF\xBB\xBFsource,target\n", false, true},
      // What the numbered tables read, or fail on as they always did, stays theirs.
      {"links.txt", "1 2 1 666\n", false, false},
      {"nodes.txt", "1 1 Alpha, Beta; Gamma\n", true, false},
      {"links.txt", "source target value colour\n1 2 1 666\n", false, false},
      {"nodes.txt", "#id group name\n", true, false},
      {"links.txt", "1,2,1,666\n", false, false},
      {"nodes.txt",
       "\xEF\xBB\xBF"
       "1 1 Alpha\n",
       true, false},
      {"links.txt", "a,,b\n", false, false},
      {"notes.txt", "# Notes, more\n\nWritten by a, b.\nNo comma here\nnone\n", false, false},
      {"links.txt", "", false, false},
  };
  for (const auto& c : cases) {
    // Several cases share the name links.txt, so a failure prints the head too.
    EXPECT_EQ(IsHeaderTable(c.Path, c.Head, c.AsNodes), c.Table) << c.Path << ": " << c.Head;
  }
}

TEST(HeaderTableTest, GephisSpreadsheetColumns) {
  TTempFolder folder;
  const TNetwork network =
      Read(folder, "karate-gephi-nodes.csv", TableFile("karate-gephi-nodes.csv"),
           "karate-gephi-edges.csv", TableFile("karate-gephi-edges.csv"));
  // An assertion that stops the test, since the lines below index the first node.
  ASSERT_EQ(network.Nodes.Count(), 34u);
  EXPECT_EQ(network.Nodes.Text, TTextEncoding::Utf8);
  // Ids are kept as text. The id "0" belongs to node number 1, which is why the first link below
  // has source 1: a link end is matched by id and stored as a position.
  EXPECT_EQ(network.Nodes.Ids[0], "0");
  EXPECT_EQ(network.Nodes.Items[0].Name, "Member 1");
  EXPECT_THAT(network.Nodes.GroupNames, ElementsAre("Mr. Hi", "Officer"));
  EXPECT_TRUE(network.Nodes.GroupsGiven);
  ASSERT_EQ(network.Links.Count(), 78u);
  EXPECT_EQ(network.Links.Items[0].Source, 1);  // "0" is the first node
  EXPECT_EQ(network.Links.Items[0].Target, 2);
  EXPECT_EQ(network.Links.Items[0].Value, 4);
  EXPECT_THAT(network.Links.Values, IsEmpty());  // whole numbers stay in the records
  // One entry for each of the 78 links, 0 for undirected. The vector is filled, not left empty,
  // when the file states a direction.
  EXPECT_EQ(network.Links.Directed, std::vector<int8_t>(78, 0));
  EXPECT_EQ(network.Links.ColourForm, TLinkColours::None);
  EXPECT_THAT(network.Notes.Warnings, IsEmpty());
  EXPECT_THAT(network.Notes.Guesses, IsEmpty());
}

TEST(HeaderTableTest, ExcelsCsvUtf8InAEuropeanLocale) {
  TTempFolder folder;
  const TNetwork network = Read(folder, "team-people.csv", TableFile("team-people.csv"),
                                "team-emails.csv", TableFile("team-emails.csv"));
  // The expected names cover a quoted delimiter ("Dai, Wen"), doubled quotation marks around Gus
  // and accented letters, each of which a wrong split or a wrong encoding would change.
  EXPECT_THAT(Names(network.Nodes), ElementsAre("Ana Lúcia", "Björn", "Chloé", "Dai, Wen", "Émile",
                                                "François", "Günther \"Gus\"", "Héloïse"));
  // Department is no group column by name: an attribute, and communities are left to the run.
  EXPECT_FALSE(network.Nodes.GroupsGiven);
  ASSERT_EQ(network.Nodes.Attributes.size(), 1u);
  EXPECT_EQ(network.Nodes.Attributes[0].Name, "Department");
  // std::get throws if the value was read as a number, so this checks the type of the attribute
  // along with its text.
  EXPECT_EQ(std::get<std::string>(network.Nodes.Attributes[0].Values[0]), "Sales");
  // Weights with a fraction do not fit the whole number in the link record, so Values holds the
  // weight of every link, the whole ones such as 12 included.
  EXPECT_THAT(network.Links.Values,
              ElementsAreArray({3.5, 12.0, 1.0, 25.0, 4.25, 7.0, 18.0, 0.5, 9.0, 2.0, 1.0, 6.0}));
  EXPECT_EQ(Ends(network.Links)[4], std::make_pair(2, 7));  // Björn to the quoted Günther
  // A column taken because no other is left, not because its name is known, is used but reported
  // as a guess.
  EXPECT_THAT(network.Notes.Guesses,
              ElementsAre("in team-emails.csv, the weight column is Messages per week, the only "
                          "other one"));
}

TEST(HeaderTableTest, UnicodeTextAndTabsWithoutANodesTable) {
  const TNetwork network =
      ReadLinks("florentine-marriages.txt", TableFile("florentine-marriages.txt"));
  EXPECT_EQ(network.Nodes.Count(), 15u);
  EXPECT_EQ(network.Nodes.Ids[0], "Acciaiuoli");
  // With no nodes table there is no label to show, so each node's name is the id that the links
  // gave it.
  EXPECT_EQ(network.Nodes.Ids, Names(network.Nodes));
  EXPECT_FALSE(network.Nodes.GroupsGiven);
  EXPECT_EQ(network.Links.Count(), 20u);
  // Neither header name is a known one, so the first two columns serve as the ends, and one note
  // tells of both.
  EXPECT_THAT(network.Notes.Guesses,
              ElementsAre("in florentine-marriages.txt, the source and target columns are "
                          "family_a and family_b, the first two"));
}

TEST(HeaderTableTest, NodesInFirstSeenOrderAndByIdAcrossTables) {
  TTempFolder folder;
  const TNetwork lesmis = Read(folder, "lesmis-nodes.csv", TableFile("lesmis-nodes.csv"),
                               "lesmis-edges.csv", TableFile("lesmis-edges.csv"));
  EXPECT_EQ(lesmis.Nodes.Count(), 77u);
  EXPECT_EQ(lesmis.Nodes.GroupNames.size(), 5u);
  EXPECT_EQ(lesmis.Nodes.GroupNames[1], "Valjean, Cosette and the Thénardiers");
  EXPECT_EQ(lesmis.Nodes.Attributes[0].Name, "degree");
  // The second node's degree is expected as a double: a column of numbers becomes a numeric
  // attribute, not text.
  EXPECT_EQ(std::get<double>(lesmis.Nodes.Attributes[0].Values[1]), 10.0);
  EXPECT_EQ(lesmis.Links.Count(), 254u);

  const TNetwork families =
      Read(folder, "florentine-families.tsv", TableFile("florentine-families.tsv"),
           "florentine-marriages.txt", TableFile("florentine-marriages.txt"));
  // The order of the nodes table sets the numbers. Medici is at index 1 there, so links to it
  // carry the number 2, as the next check shows.
  EXPECT_EQ(families.Nodes.Ids[1], "Medici");
  EXPECT_EQ(families.Links.Items[0].Target, 2);  // Acciaiuoli to Medici, by the nodes table
  EXPECT_EQ(families.Nodes.Attributes[0].Name, "wealth");
}

TEST(HeaderTableTest, DelimitersQuotingAndLineEnds) {
  // Values is empty where the links have no weight or just whole ones that fit the record, as in
  // the tab case with its count of 3. In the comma case 2.5 brings in the 1 beside it. The weight
  // 5600000000 is whole but above 2147483647, the largest 32-bit signed number, so it goes to
  // Values too.
  const struct {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Ids;
    std::vector<double> Values;
  } cases[] = {
      {"comma", "source,target,weight\na,b,2.5\nb,c,1\n", {"a", "b", "c"}, {2.5, 1}},
      {"semicolon, decimal comma, CR LF", "from;to;value\r\na;b;2,5\r\n", {"a", "b"}, {2.5}},
      {"tab", "src\tdst\tcount\na\tb\t3\n", {"a", "b"}, {}},
      {"bar", "source|target\na|b\n", {"a", "b"}, {}},
      {"quotes", "source,target\n\"a, \"\"x\"\"\",b\n", {"a, \"x\"", "b"}, {}},
      {"line end in quotes", "source,target\n\"a\nb\",c\r\n", {"a\nb", "c"}, {}},
      {"blank lines, no last line end", "source,target\n\na,b\n\n\nb,c", {"a", "b", "c"}, {}},
      {"blanks around fields", "source , target\n a , b \n", {"a", "b"}, {}},
      {"a weight beyond 32 bits", "source,target,weight\na,b,5600000000\n", {"a", "b"}, {5.6e9}},
  };
  for (const auto& c : cases) {
    // The name links.csv alone makes each case a header table, so the cases differ just in their
    // bytes.
    const TNetwork network = ReadLinks("links.csv", c.Bytes);
    EXPECT_EQ(network.Nodes.Ids, c.Ids) << c.Name;
    EXPECT_EQ(network.Links.Values, c.Values) << c.Name;
  }
}

TEST(HeaderTableTest, EncodingsGiveTheSameText) {
  const std::string utf8 = "source,target\nZoë,Ana\n";
  // Builds the file byte by byte, so the result does not depend on the byte order of the machine.
  // The mark comes first, FF FE for little endian and FE FF for big; then the letter 00EB becomes
  // EB 00 or 00 EB.
  auto utf16 = [&](bool little) {
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    // The copy into a u16string drops the literal's closing NUL, which a loop over the literal
    // itself would add to the file. The emoji takes two units, D83D and DE00, that the reader must
    // join into one character of four UTF-8 bytes.
    for (const char16_t unit : std::u16string(u"source,target\r\nZo\u00EB,\U0001F600\r\n")) {
      const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
      bytes += little ? low : high;
      bytes += little ? high : low;
    }
    return bytes;
  };
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(ReadLinks("links.csv", utf8).Nodes.Ids, (std::vector<std::string>{"Zoë", "Ana"}));
  EXPECT_EQ(ReadLinks("links.csv", "\xEF\xBB\xBF" + utf8).Nodes.Ids,
            (std::vector<std::string>{"Zoë", "Ana"}));
  for (const bool little : {true, false}) {
    // With the ending .txt the name does not decide, so the header has to be recognised through
    // the UTF-16 as well.
    EXPECT_EQ(ReadLinks("links.txt", utf16(little)).Nodes.Ids,
              (std::vector<std::string>{"Zoë", "\xF0\x9F\x98\x80"}))
        << little;
  }
}

TEST(HeaderTableTest, EachFailureNamesTheFileLineAndColumn) {
  const struct {
    const char* Name;
    std::string Bytes;
    std::string Message;
    TColumnChoice Columns{};
  } cases[] = {
      {"unclosed quote", "source,target\na,b\nc,\"d\ne,f\n",
       "links.csv:3:3: the quotation mark that opens this field is never closed"},
      {"fewer fields", "source,target,weight\na,b,1\nc,d\n",
       "links.csv:3:3: this row has 2 fields where the header has 3"},
      {"more fields", "source,target\na,b,c\n",
       "links.csv:2:5: this row has 3 fields where the header has 2; a field that holds the "
       "delimiter is put in quotation marks"},
      {"weight not a number", "source,target,weight\na,b,1\na,c,lots\n",
       "links.csv:3:5: the weight \"lots\" is not a number"},
      {"no source", "source,target\n,b\n", "links.csv:2:1: the link has no source"},
      {"a decimal comma outside a semicolon file", "source\ttarget\tweight\na\tb\t1,5\n",
       "links.csv:2:5: the weight \"1,5\" is not a number"},
      {"text after a quote", "source,target\n\"a\"b,c\n",
       "links.csv:2:4: a field goes on after its closing quotation mark; a quotation mark inside "
       "a quoted field is written twice"},
      {"direction", "source,target,type\na,b,sideways\n",
       "links.csv:2:5: the direction \"sideways\" is neither Directed nor Undirected"},
      {"a nodes table as links", "Name;Department\nAna;Sales\n",
       "links.csv: no source column; its header holds Name, Department; choose one with "
       "--source"},
      {"a nodes table of names and numbers as links", "family\twealth\nMedici\t103\n",
       "links.csv: no source column; its header holds family, wealth; choose one with --source"},
      {"a chosen column missing", "source,target\na,b\n",
       "links.csv: no column Messages for --weight; its header holds source, target",
       TColumnChoice{.Weight = "Messages"}},
      {"empty", "", "links.csv: the table is empty; its first line names its columns"},
  };
  TTempFolder folder;
  for (const auto& c : cases) {
    const std::string path = folder.Write("links.csv", c.Bytes);
    // New tables for each case, so that rows read before one failure cannot affect the next.
    TNodeTable nodes;
    TLinkTable links;
    TInputNotes notes;
    TInputChoices choices;
    choices.Columns = c.Columns;
    const EInOutError failure =
        FailureOf([&] { ReadLinksInput(path, choices, nodes, links, notes); });
    // The 9 is the length of "links.csv". Cutting it off leaves the folder with its separator,
    // because the message starts with the full path.
    EXPECT_EQ(failure.what(), path.substr(0, path.size() - 9) + c.Message) << c.Name;
    // Expected also where the message has a file but no line, as for the empty table.
    EXPECT_TRUE(failure.NamesItsPlace) << c.Name;
  }
}

TEST(HeaderTableTest, LinksToMissingIdsAddNodesAndRepeatedIdsKeepTheFirst) {
  TTempFolder folder;
  const TNetwork network =
      Read(folder, "nodes.csv", "id,label,group,size\na,Alpha,x,2\nb,Beta,y,\na,Again,z,1\n",
           "links.csv", "source,target\na,c\nc,d\nb,a\n");
  // The second row for the id a is dropped whole: its label Again is not here, its group z is not
  // among the groups, and its size 1 does not replace the 2.
  EXPECT_THAT(Names(network.Nodes), ElementsAre("Alpha", "Beta", "c", "d"));
  EXPECT_THAT(network.Nodes.GroupNames, ElementsAre("x", "y"));
  // Group 0 means no group; real groups count from 1.
  EXPECT_EQ(network.Nodes.Items[2].Group, 0);
  // Sizes keeps one entry per node, so the blank size of b and the two added nodes each hold an
  // empty optional.
  EXPECT_EQ(network.Nodes.Sizes, (std::vector<std::optional<double>>{2, {}, {}, {}}));
  // The second warning counts links and nodes apart: a to c and c to d are the two links, and c is
  // counted once although both name it.
  EXPECT_THAT(network.Notes.Warnings,
              ElementsAre("nodes.csv: 1 node repeats an id given before; the first node of each "
                          "id is kept",
                          "links.csv: 2 links name 2 nodes that the nodes table lacks; they are "
                          "added, in no group"));
}

TEST(HeaderTableTest, LinksByIdFindTheNumberedNodesByTheirNumbers) {
  TTempFolder folder;
  const TNetwork network = Read(folder, "nodes.txt", "1 1 Alpha\n2 1 Beta\n", "links.csv",
                                "source,target,colour,label\n2,1,#f00,likes\n1,3,,\n");
  // Nodes from a numbered table get their numbers as ids once a table links by id, so "2" finds
  // Beta and the unknown "3" is added after them.
  EXPECT_EQ(network.Nodes.Ids, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_THAT(Ends(network.Links), ElementsAre(std::make_pair(2, 1), std::make_pair(1, 3)));
  EXPECT_EQ(network.Links.ColourForm, TLinkColours::Css);
  // A blank field stays as an empty string, which keeps Colours and Labels in step with the links.
  EXPECT_THAT(network.Links.Colours, ElementsAre("#f00", ""));
  EXPECT_THAT(network.Links.Labels, ElementsAre("likes", ""));
}

}  // namespace
