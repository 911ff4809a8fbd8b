// quenvale-convert end to end: the built program run on real files in a fresh folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "page/embedded_page_scripts.h"
#include "support/example_network.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Runs the converter as a separate process and judges it from outside, by its exit status, its two
// output streams and the files it leaves behind. The fixture gives each test a folder of its own,
// runs the program there and cuts the data block out of a written page. The first tests check
// whole conversions: the shipped examples, where a page takes its scripts from, and a warning. The
// three parameterized suites that follow are tables, for options that must reach the data block,
// file operations that fail with status 1, and command lines that end before any file is read.
// Input files have to be written into the folder before the run, since the program sees nothing
// else of the test.
const std::string ExamplesFolder = std::string(QUENVALE_SOURCE_DIR) + "/examples/";

// Names a case of a table after its Name.
template <class TCase>
std::string CaseName(const ::testing::TestParamInfo<TCase>& param) {
  // GoogleTest makes this the last part of the test's name, so within one table each Name must be
  // unique, not empty, and made of letters, digits and underscores alone.
  return param.param.Name;
}

// Each test runs the program in its own folder, which starts with no files.
class ConvertToolTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test and each table case, so no file of one
  // run can be seen by another.
  TTempFolder Folder;

  // The arguments go to the program as given, without a shell, and plain names such as nodes.txt
  // mean files in Folder. The run's result is returned unjudged: a failing exit status is for the
  // caller to check.
  TProgramRun Convert(const std::vector<std::string>& args) const {
    return RunProgram(QUENVALE_CONVERT_PROGRAM, args, Folder.Path().string());
  }
  // Writes the three-node example into the folder as nodes.txt and links.txt.
  void WriteExample() const {
    Folder.Write("nodes.txt", ExampleNodesText);
    Folder.Write("links.txt", ExampleLinksText);
  }
  // Gives the block as text, not parsed, so comparisons also hold the order of its keys and the
  // way its numbers are written.
  std::string DataBlockWritten(const std::string& name) const {
    return DataBlockOf(ReadWholeFile(Folder.PathOf(name)));
  }
};

TEST_F(ConvertToolTest, ExampleConvertsSilentlyToTheThreeNodeDataBlock) {
  const TProgramRun run =
      Convert({ExamplesFolder + "nodes.txt", ExamplesFolder + "links.txt", "network"});

  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_THAT(run.Output, IsEmpty());
  EXPECT_THAT(run.Errors, IsEmpty());
  // Written under the name given: no extension is added.
  EXPECT_EQ(Folder.ListEntries(), "network");
  // The same constant is expected of the three-node files the tests write themselves, so the
  // shipped example and ExampleNodesText with ExampleLinksText must stay in step.
  EXPECT_EQ(DataBlockWritten("network"), ExampleDataBlock);
}

TEST_F(ConvertToolTest, LesMiserablesExampleConvertsToItsWholeNetwork) {
  const TProgramRun run = Convert({ExamplesFolder + "les-miserables-nodes.txt",
                                   ExamplesFolder + "les-miserables-links.txt", "lm.htm"});

  // Stops the test here on failure, with the program's own message, because the parsing below
  // would throw on a page that was not written properly.
  ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
  EXPECT_THAT(run.Output, IsEmpty());
  EXPECT_THAT(run.Errors, IsEmpty());
  const nlohmann::json data = nlohmann::json::parse(DataBlockWritten("lm.htm"));
  const nlohmann::json& nodes = data["x"]["nodes"];
  const nlohmann::json& links = data["x"]["links"];
  // The block holds nodes and links by column, not by record, so the length of one column is the
  // number of nodes or links.
  EXPECT_EQ(nodes["name"].size(), 77u);
  EXPECT_EQ(links["source"].size(), 254u);
  EXPECT_EQ(nodes["name"][0], "Napoleon");
  // Every link joins two of the nodes, and the groups split them into several communities.
  for (const auto& end : {links["source"], links["target"]}) {
    // Positions count from 0 although the text files number nodes from 1: 77 nodes have positions
    // 0 to 76. A link to a missing node could show up here as -1, which fails the lower bound.
    for (const auto& position : end) EXPECT_TRUE(position >= 0 && position < 77) << position;
  }
  // The set drops repeats, so its size is the number of different groups among the 77 nodes.
  const std::set<int> groups(nodes["group"].begin(), nodes["group"].end());
  EXPECT_GT(groups.size(), 3u);
}

// By default, and with --self-contained, the page carries its scripts and loads none.
TEST_F(ConvertToolTest, PageHoldsTheThreeScriptsAndLoadsNone) {
  WriteExample();
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, std::vector<std::string>{"--self-contained"}}) {
    // A copy, because the options come from a const list; they are put before the three file
    // names. Both rounds write network.htm, so the second run replaces the page of the first.
    std::vector<std::string> args = options;
    args.insert(args.end(), {"nodes.txt", "links.txt", "network.htm"});
    const TProgramRun run = Convert(args);

    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
    EXPECT_THAT(run.Errors, IsEmpty());
    const std::string page = ReadWholeFile(Folder.PathOf("network.htm"));
    // The whole page is searched, the text of the embedded scripts included, so none of them may
    // contain this piece either. The leading space keeps longer words that end in src from
    // matching.
    EXPECT_THAT(page, Not(HasSubstr(" src=")));
    for (std::string_view script : EmbeddedPageScripts()) {
      EXPECT_THAT(page, HasSubstr(std::string(script)));
    }
    EXPECT_EQ(DataBlockOf(page), ExampleDataBlock);
  }
  // D3 goes with its licence at its head.
  const std::string_view d3 = EmbeddedPageScripts()[1];
  // The message is cut to 80 characters, as a failure would otherwise print the whole script.
  EXPECT_TRUE(d3.starts_with("/*! d3 ")) << d3.substr(0, 80);
  // Only the first 1000 characters are searched, so a licence further down in the script would not
  // count.
  EXPECT_THAT(std::string(d3.substr(0, 1000)), HasSubstr("Permission to use, copy, modify"));
}

// The linked page, for a server that serves the scripts: the three script elements load them
// from the address given (one trailing slash dropped), and the rest is the page as ever.
TEST_F(ConvertToolTest, ScriptBaseWritesThePageThatLoadsItsScriptsFromThere) {
  WriteExample();
  for (const char* base : {"https://networks.example.org", "https://networks.example.org/"}) {
    const TProgramRun run =
        Convert({"--script-base", base, "nodes.txt", "links.txt", "network.htm"});

    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
    EXPECT_THAT(run.Errors, IsEmpty());
    const std::string page = ReadWholeFile(Folder.PathOf("network.htm"));
    std::string scripts;
    // The file names count from 1, and the elements must stand in this order with nothing between
    // them. One expected text serves both addresses, which differ only in the trailing slash.
    for (int i = 1; i <= 3; ++i) {
      scripts += R"(<script type="text/javascript" src="https://networks.example.org/)"
                 R"(publications/software/Tavrin/Tavrsrc)" +
                 std::to_string(i) + R"(.js"></script>)";
    }
    // Compares everything before the end of the head exactly, so an extra element or a missing
    // byte-order mark fails. Were there no closing head tag, find would give npos and substr the
    // whole page, which fails as well. The mark stands in an ordinary literal because a raw one
    // would keep its escapes as written.
    EXPECT_EQ(page.substr(0, page.find("</head>")),
              "\xEF\xBB\xBF"
              R"(<html style="width: 100%; height: 100%;">)"
              R"(<head><meta charset="utf-8">)"
              R"(<title>User-Interface Interactive Network</title>)" +
                  scripts);
    EXPECT_EQ(DataBlockOf(page), ExampleDataBlock);
  }
}

// Links numbered from 0: the page is written and the tool exits 0, with one warning that
// names the files as they were given, by their last part.
TEST_F(ConvertToolTest, LinksToMissingNodesAreWrittenWithAWarning) {
  Folder.Write("nodes.txt", ExampleNodesText);
  std::filesystem::create_directory(Folder.PathOf("from-zero"));
  // The links are 0 to 1 and 1 to 2. Only the first has an end outside the nodes, hence "1 link"
  // in the warning. Each position is the number less one, so the sources 0 and 1 become -1 and 0,
  // and the targets 1 and 2 become 0 and 1.
  Folder.Write("from-zero/links.txt", "0 1 1 666\n1 2 4 999\n");
  const TProgramRun run = Convert({"nodes.txt", "from-zero/links.txt", "network.htm"});

  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_THAT(run.Output, IsEmpty());
  EXPECT_EQ(run.Errors,
            "quenvale-convert: warning: links.txt: 1 link refers to a node that is not in "
            "nodes.txt; node numbers start at 1.\n");
  EXPECT_THAT(DataBlockWritten("network.htm"), HasSubstr(R"("source":[-1,0],"target":[0,1])"));
}

struct TOptionCase {
  const char* Name;
  std::vector<std::string> Options;
  // Ends with the comma or brace that follows the value, so that a longer value cannot pass:
  // "fontSize":9, does not match a size of 90.
  const char* InPage;  // a piece of the data block the options must give
};
// Printed as its name, so that a ctest name stays the same from build to build.
void PrintTo(const TOptionCase& c, std::ostream* out) { *out << c.Name; }

class OptionTest : public ConvertToolTest, public ::testing::WithParamInterface<TOptionCase> {};

TEST_P(OptionTest, ReachesTheDataBlock) {
  WriteExample();
  std::vector<std::string> args = GetParam().Options;
  args.insert(args.end(), {"nodes.txt", "links.txt", "network.htm"});
  const TProgramRun run = Convert(args);

  ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
  EXPECT_THAT(run.Errors, IsEmpty());
  EXPECT_THAT(DataBlockWritten("network.htm"), HasSubstr(GetParam().InPage));
}

// The network size comes out negated: 100 gives a charge of -100. In NegativeLinkLength, -5 must
// be taken as the option's value despite its dash. AllTogether also pins values that were not
// given: font size 15, link distance 50 and opacity 15.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionTest,
    ::testing::Values(
        TOptionCase{"Undirected", {"--undirected"}, R"("arrows":0,)"},
        TOptionCase{"Arial", {"--font", "Arial"}, R"("fontFamily":"Arial",)"},
        TOptionCase{"SansSerif", {"--font=Sans Serif"}, R"("fontFamily":"Sans Serif",)"},
        TOptionCase{"HideNames", {"--hide-names"}, R"("opacityNoHover":0})"},
        TOptionCase{"NetworkSize", {"--network-size", "100"}, R"("charge":-100,)"},
        TOptionCase{"LinkLength", {"--link-length", "80"}, R"("linkDistance":80,)"},
        TOptionCase{"NegativeLinkLength", {"--link-length", "-5"}, R"("linkDistance":-5,)"},
        TOptionCase{"NodeNameSize", {"--node-name-size", "9"}, R"("fontSize":9,)"},
        TOptionCase{"Opacity", {"--opacity", "0.5"}, R"("opacity":0.5,)"},
        TOptionCase{"AllTogether",
                    {"--undirected", "--hide-names", "--font", "Arial", "--network-size", "7"},
                    R"("arrows":0,"fontSize":15,"fontFamily":"Arial","linkDistance":50,)"
                    R"("linkWidth":"function(d) { return Math.sqrt(d.value)}","charge":-7,)"
                    R"("opacity":15,"opacityNoHover":0})"}),
    CaseName<TOptionCase>);

// A file operation that fails: one line naming the file, status 1, no page.
struct TFailureCase {
  const char* Name;
  const char* NodesText;  // nullptr: there is no nodes file
  const char* LinksText;
  // The third argument as given; a message about the page repeats it with its folder, unlike the
  // warning above, which names files by their last part.
  const char* Output;
  // The whole of standard error, compared exactly, so a second message fails the case.
  const char* Errors;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it the struct would be printed as raw bytes, among them pointers that can change
// with each build.
void PrintTo(const TFailureCase& c, std::ostream* out) { *out << c.Name; }

class FailureTest : public ConvertToolTest, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(FailureTest, PrintsTheFileAndItsMessageAndWritesNothing) {
  const TFailureCase& c = GetParam();
  if (c.NodesText != nullptr) Folder.Write("nodes.txt", c.NodesText);
  Folder.Write("links.txt", c.LinksText);
  // Listed after the inputs are written, so it fits cases with and without a nodes file. An equal
  // listing after the run means that neither a page nor a leftover of one was added.
  const std::string before = Folder.ListEntries();

  const TProgramRun run = Convert({"nodes.txt", "links.txt", c.Output});

  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_THAT(run.Output, IsEmpty());
  EXPECT_EQ(run.Errors, c.Errors);
  EXPECT_EQ(Folder.ListEntries(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTest,
    ::testing::Values(TFailureCase{"MalformedLinks", ExampleNodesText,
                                   "1 2 1 666\n2 3 4 999\n3 x 1 999\n", "network.htm",
                                   "quenvale-convert: links.txt:3: Invalid numeric input.\n"},
                      TFailureCase{"LinksHeaderRow", ExampleNodesText,
                                   "source target value colour\n1 2 1 666\n", "network.htm",
                                   "quenvale-convert: links.txt:1: Invalid numeric input. Tables "
                                   "with a header row are read from .csv and .tsv files, or with "
                                   "a byte-order mark; in this one every line is a node or a "
                                   "link.\n"},
                      TFailureCase{"NodesHeaderRow", "#id group name\n1 1 Alpha\n",
                                   ExampleLinksText, "network.htm",
                                   "quenvale-convert: nodes.txt:1: Invalid numeric input. Tables "
                                   "with a header row are read from .csv and .tsv files, or with "
                                   "a byte-order mark; in this one every line is a node or a "
                                   "link.\n"},
                      TFailureCase{"Commas", ExampleNodesText, "1,2,1,666\n", "network.htm",
                                   "quenvale-convert: links.txt:1: Invalid numeric input.\n"},
                      TFailureCase{"HashColour", ExampleNodesText, "1 2 1 666\n1 2 1 #ff0000\n",
                                   "network.htm",
                                   "quenvale-convert: links.txt:2: Invalid numeric input.\n"},
                      TFailureCase{"MissingNodes", nullptr, ExampleLinksText, "network.htm",
                                   "quenvale-convert: nodes.txt: File not found.\n"},
                      TFailureCase{"OutputFolderMissing", ExampleNodesText, ExampleLinksText,
                                   "missing/network.htm",
                                   "quenvale-convert: missing/network.htm: Invalid filename.\n"}),
    CaseName<TFailureCase>);

// A command line the tool refuses, or answers without converting. The input files named are
// never there: a run that read them would fail with status 1 instead.
struct TCommandLineCase {
  const char* Name;
  std::vector<std::string> Args;
  // 2 for a refused command line and 0 for one that is answered, both distinct from the 1 of a
  // failed file operation.
  int ExitStatus;
  const char* InOutput;  // a piece of standard output; "" for none expected
  const char* InErrors;  // a piece of standard error; "" for none expected
};
void PrintTo(const TCommandLineCase& c, std::ostream* out) { *out << c.Name; }

class CommandLineTest : public ConvertToolTest,
                        public ::testing::WithParamInterface<TCommandLineCase> {};

TEST_P(CommandLineTest, ExitsWithoutReadingOrWriting) {
  const TCommandLineCase& c = GetParam();
  const TProgramRun run = Convert(c.Args);

  EXPECT_EQ(run.ExitStatus, c.ExitStatus);
  // An empty text needs a branch of its own: every string contains "", so HasSubstr would accept
  // whatever was printed.
  if (*c.InOutput == '\0') {
    EXPECT_THAT(run.Output, IsEmpty());
  } else {
    EXPECT_THAT(run.Output, HasSubstr(c.InOutput));
  }
  if (*c.InErrors == '\0') {
    EXPECT_THAT(run.Errors, IsEmpty());
  } else {
    EXPECT_THAT(run.Errors, HasSubstr(c.InErrors));
  }
  // The test puts nothing in the folder, so an empty listing means that the run wrote nothing at
  // all.
  EXPECT_EQ(Folder.ListEntries(), "");
}

// In OpacitySaidEmpty, 12 is left as the first of three file names, so the count of files is right
// and the empty opacity is the one thing to refuse. SignedNetworkSize is refused for its sign,
// whereas a link length of -5 is accepted above. In TooManyFiles the first three names fill the
// places, and the message names the surplus d.htm.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CommandLineTest,
    ::testing::Values(
        TCommandLineCase{"EmptyNetworkSize",
                         {"--network-size", "", "nodes.txt", "links.txt", "network.htm"},
                         2,
                         "",
                         "quenvale-convert: Network Size must be a number, such as 30.\n"},
        // Said empty with "=", the text is empty: the next argument is no text for it.
        TCommandLineCase{"OpacitySaidEmpty",
                         {"--opacity=", "12", "nodes.txt", "links.txt"},
                         2,
                         "",
                         "quenvale-convert: Opacity must be a number, such as 15.\n"},
        TCommandLineCase{"SignedNetworkSize",
                         {"--network-size=-30", "nodes.txt", "links.txt", "network.htm"},
                         2,
                         "",
                         "Network Size must be a number, such as 30."},
        TCommandLineCase{"MarkupInOpacity",
                         {"--opacity", "1}</script>", "nodes.txt", "links.txt", "network.htm"},
                         2,
                         "",
                         "quenvale-convert: Opacity must be a number, such as 15.\n"},
        TCommandLineCase{"UnknownOption",
                         {"--shade", "nodes.txt", "links.txt", "network.htm"},
                         2,
                         "",
                         "--shade"},
        TCommandLineCase{"UnknownFont",
                         {"--font", "Courier", "nodes.txt", "links.txt", "network.htm"},
                         2,
                         "",
                         "Courier"},
        TCommandLineCase{"NoOutput", {"links.txt"}, 2, "", "OUTPUT"},
        TCommandLineCase{"TooManyFiles", {"a.txt", "b.txt", "c.htm", "d.htm"}, 2, "", "d.htm"},
        TCommandLineCase{"ScriptBaseThatLeavesItsAttribute",
                         {"--script-base", "https://a.test/\"><script>", "nodes.txt", "links.txt",
                          "network.htm"},
                         2,
                         "",
                         "--script-base"},
        TCommandLineCase{"ScriptBaseAndSelfContained",
                         {"--script-base", "https://a.test", "--self-contained", "nodes.txt",
                          "links.txt", "network.htm"},
                         2,
                         "",
                         "excludes"},
        TCommandLineCase{"Help", {"--help"}, 0, "--network-size", ""},
        TCommandLineCase{"HelpSaysTheTokenLimit", {"--help"}, 0, "at most 32 characters", ""},
        TCommandLineCase{"Version", {"--version"}, 0, "2.0.0", ""}),
    CaseName<TCommandLineCase>);

}  // namespace
