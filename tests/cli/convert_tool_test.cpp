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

const std::string ExamplesFolder = std::string(QUENVALE_SOURCE_DIR) + "/examples/";

// Names a case of a table after its Name.
template <class TCase>
std::string CaseName(const ::testing::TestParamInfo<TCase>& param) {
  return param.param.Name;
}

// Each test runs the program in its own folder, which starts with no files.
class ConvertToolTest : public ::testing::Test {
 protected:
  TTempFolder Folder;

  TProgramRun Convert(const std::vector<std::string>& args) const {
    return RunProgram(QUENVALE_CONVERT_PROGRAM, args, Folder.Path().string());
  }
  // Writes the three-node example into the folder as nodes.txt and links.txt.
  void WriteExample() const {
    Folder.Write("nodes.txt", ExampleNodesText);
    Folder.Write("links.txt", ExampleLinksText);
  }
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
  EXPECT_EQ(DataBlockWritten("network"), ExampleDataBlock);
}

TEST_F(ConvertToolTest, LesMiserablesExampleConvertsToItsWholeNetwork) {
  const TProgramRun run = Convert({ExamplesFolder + "les-miserables-nodes.txt",
                                   ExamplesFolder + "les-miserables-links.txt", "lm.htm"});

  ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
  EXPECT_THAT(run.Output, IsEmpty());
  EXPECT_THAT(run.Errors, IsEmpty());
  const nlohmann::json data = nlohmann::json::parse(DataBlockWritten("lm.htm"));
  const nlohmann::json& nodes = data["x"]["nodes"];
  const nlohmann::json& links = data["x"]["links"];
  EXPECT_EQ(nodes["name"].size(), 77u);
  EXPECT_EQ(links["source"].size(), 254u);
  EXPECT_EQ(nodes["name"][0], "Napoleon");
  // Every link joins two of the nodes, and the groups split them into several communities.
  for (const auto& end : {links["source"], links["target"]}) {
    for (const auto& position : end) EXPECT_TRUE(position >= 0 && position < 77) << position;
  }
  const std::set<int> groups(nodes["group"].begin(), nodes["group"].end());
  EXPECT_GT(groups.size(), 3u);
}

TEST_F(ConvertToolTest, SelfContainedPageHoldsTheThreeScriptsAndLoadsNone) {
  WriteExample();
  const TProgramRun run = Convert({"--self-contained", "nodes.txt", "links.txt", "network.htm"});

  ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
  EXPECT_THAT(run.Errors, IsEmpty());
  const std::string page = ReadWholeFile(Folder.PathOf("network.htm"));
  EXPECT_THAT(page, Not(HasSubstr(" src=")));
  for (std::string_view script : EmbeddedPageScripts()) {
    EXPECT_THAT(page, HasSubstr(std::string(script)));
  }
  EXPECT_EQ(DataBlockOf(page), ExampleDataBlock);
}

TEST_F(ConvertToolTest, CopiedAwayFromItsScriptsItWarnsOnceAndStillWrites) {
  namespace fs = std::filesystem;
  if (fs::exists(fs::path(QUENVALE_INSTALLED_WEB_DIR) / "publications")) {
    GTEST_SKIP() << "this machine has the scripts installed in " << QUENVALE_INSTALLED_WEB_DIR;
  }
  WriteExample();
  const fs::path copy = Folder.Path() / "bin" / fs::path(QUENVALE_CONVERT_PROGRAM).filename();
  fs::create_directory(copy.parent_path());
  fs::copy_file(QUENVALE_CONVERT_PROGRAM, copy);

  const TProgramRun run =
      RunProgram(copy.string(), {"nodes.txt", "links.txt", "network.htm"}, Folder.Path().string());
  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_EQ(run.Errors, "quenvale-convert: warning: the page loads its scripts from " +
                            std::string(QUENVALE_INSTALLED_WEB_DIR) +
                            ", which does not hold them, so it opens blank; --self-contained "
                            "writes a page that needs none.\n");
  EXPECT_EQ(DataBlockWritten("network.htm"), ExampleDataBlock);

  const TProgramRun alone =
      RunProgram(copy.string(), {"--self-contained", "nodes.txt", "links.txt", "alone.htm"},
                 Folder.Path().string());
  EXPECT_EQ(alone.ExitStatus, 0);
  EXPECT_THAT(alone.Errors, IsEmpty());
}

struct TOptionCase {
  const char* Name;
  std::vector<std::string> Options;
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
  const char* Output;
  const char* Errors;
};
void PrintTo(const TFailureCase& c, std::ostream* out) { *out << c.Name; }

class FailureTest : public ConvertToolTest, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(FailureTest, PrintsTheFileAndItsMessageAndWritesNothing) {
  const TFailureCase& c = GetParam();
  if (c.NodesText != nullptr) Folder.Write("nodes.txt", c.NodesText);
  Folder.Write("links.txt", c.LinksText);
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
                                   "quenvale-convert: links.txt: Invalid numeric input.\n"},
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
  EXPECT_EQ(Folder.ListEntries(), "");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, CommandLineTest,
    ::testing::Values(
        TCommandLineCase{"EmptyNetworkSize",
                         {"--network-size", "", "nodes.txt", "links.txt", "network.htm"},
                         2,
                         "",
                         "quenvale-convert: Network Size must be a number, such as 30.\n"},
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
                         {"--colour", "nodes.txt", "links.txt", "network.htm"},
                         2,
                         "",
                         "--colour"},
        TCommandLineCase{"UnknownFont",
                         {"--font", "Courier", "nodes.txt", "links.txt", "network.htm"},
                         2,
                         "",
                         "Courier"},
        TCommandLineCase{"NoOutput", {"nodes.txt", "links.txt"}, 2, "", "OUTPUT"},
        TCommandLineCase{"TooManyFiles", {"a.txt", "b.txt", "c.htm", "d.htm"}, 2, "", "d.htm"},
        TCommandLineCase{"Help", {"--help"}, 0, "--network-size", ""},
        TCommandLineCase{"HelpSaysTheTokenLimit", {"--help"}, 0, "at most 32 characters", ""},
        TCommandLineCase{"Version", {"--version"}, 0, "2.0.0", ""}),
    CaseName<TCommandLineCase>);

}  // namespace
