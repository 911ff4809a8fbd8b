#include "page/network_page.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "page/embedded_page_scripts.h"
#include "support/example_network.h"
#include "support/temp_folder.h"

namespace {

// The three-node example: Alpha and Beta in group 1, Gamma in group 2; links 1 to 2 (value 1,
// colour 666) and 2 to 3 (value 4, colour 999).
TNodeTable ExampleNodes() { return {{{"Alpha", 1}, {"Beta", 1}, {"Gamma", 2}}}; }
TLinkTable ExampleLinks() { return {{{1, 2, 1, 666}, {2, 3, 4, 999}}}; }

const TPageSettings FixedPageSettings{"https://scripts.test", "A. Writer (2026). A manual.", {}};

// The page of the example with the window's defaults and FixedPageSettings, byte for byte as
// BuildNetworkPage must return it (one line; the file writer adds the byte-order mark and the
// line end), kept as a file so that it can be read and reviewed as it is.
std::string GoldenExamplePage() {
  return ReadWholeFile(std::string(QUENVALE_SOURCE_DIR) + "/tests/page/example_page.htm");
}

// The element that loads page script n from FixedPageSettings' address.
std::string LoadedScript(int n) {
  return R"(<script type="text/javascript" src="https://scripts.test/publications/software/)"
         R"(Tavrin/Tavrsrc)" +
         std::to_string(n) + R"(.js"></script>)";
}

TEST(NetworkPageTest, ExamplePageIsTheContractByteForByte) {
  const std::string page =
      BuildNetworkPage(DefaultNetworkSettings(), ExampleNodes(), ExampleLinks(), FixedPageSettings);
  EXPECT_EQ(DataBlockOf(page), ExampleDataBlock);
  EXPECT_EQ(page, GoldenExamplePage());
}

TEST(NetworkPageTest, InlineScriptsTakeThePlaceOfTheLoadedOnes) {
  TPageSettings settings = FixedPageSettings;
  settings.InlineScripts = {{"one()", "two()", "three()"}};
  const std::string page =
      BuildNetworkPage(DefaultNetworkSettings(), ExampleNodes(), ExampleLinks(), settings);
  std::string expected = GoldenExamplePage();
  const char* const inlineTexts[] = {"one()", "two()", "three()"};
  for (int n = 1; n <= 3; ++n) {
    const std::string loaded = LoadedScript(n);
    const size_t at = expected.find(loaded);
    ASSERT_NE(at, std::string::npos) << loaded;
    expected.replace(
        at, loaded.size(),
        std::string(R"(<script type="text/javascript">)") + inlineTexts[n - 1] + "</script>");
  }
  EXPECT_EQ(page, expected);
}

// This build names no web address: its pages carry the three scripts the build made.
TEST(NetworkPageTest, DefaultsCarryTheBuiltScripts) {
  const TPageSettings& defaults = DefaultPageSettings();
  ASSERT_TRUE(defaults.InlineScripts.has_value());
  EXPECT_EQ(*defaults.InlineScripts, EmbeddedPageScripts());
  const std::string page = BuildNetworkPage(DefaultNetworkSettings(), {}, {});
  EXPECT_EQ(page.find(" src="), std::string::npos);
  EXPECT_NE(page.find("User manual: " + defaults.ManualReference + "</font>"), std::string::npos);
}

TEST(NetworkPageTest, LinkedSettingsLoadFromTheBaseWithoutItsTrailingSlash) {
  for (const char* base : {"https://networks.example.org", "https://networks.example.org/"}) {
    const TPageSettings linked = LinkedPageSettings(base);
    EXPECT_EQ(linked.ScriptBase, "https://networks.example.org");
    EXPECT_FALSE(linked.InlineScripts.has_value());
    EXPECT_EQ(linked.ManualReference, DefaultPageSettings().ManualReference);
  }
}

TEST(NetworkPageTest, ScriptBaseMayNotLeaveItsAttribute) {
  for (const char* base : {"https://a.test", "file:///usr/share/quenvale/web", "/srv/web", ".",
                           "https://m\xC3\xBCnster.test/\xE2\x82\xAC/\xF0\x9F\x8C\x90"}) {
    EXPECT_TRUE(IsUsableScriptBase(base)) << base;
  }
  // Bytes that are no UTF-8 would leave the page no longer UTF-8: a Latin-1 letter, a lone
  // continuation byte, a cut sequence, an overlong "/", a surrogate, past U+10FFFF.
  for (const char* base : {"", "/", "https://a.test/\"><script>", "https://a b", "x'y",
                           "https://a.test\n", "a<b", "a>b", "https://m\xFCnster.test", "a\x80",
                           "a\xE2\x82", "a\xC0\xAF", "a\xED\xA0\x80", "a\xF4\x90\x80\x80"}) {
    EXPECT_FALSE(IsUsableScriptBase(base)) << base;
  }
}

// What a browser's JavaScript makes of the data block: a UTF-16 code unit for every character,
// two for one beyond U+FFFF; the scripts before it, whatever they hold, do not count.
TEST(NetworkPageTest, DataBlockLengthCountsTheBrowsersCodeUnits) {
  TPageSettings settings = FixedPageSettings;
  settings.InlineScripts = {{std::string_view(DataElementStart), "two()", "three()"}};
  EXPECT_EQ(DataBlockLength(BuildNetworkPage(DefaultNetworkSettings(), ExampleNodes(),
                                             ExampleLinks(), settings)),
            ExampleDataBlock.size());
  // {"x":" then e-acute (2 bytes), a G clef (4 bytes), "} : 6 + 1 + 2 + 2.
  std::string page = GoldenExamplePage();
  page.replace(page.find(ExampleDataBlock), ExampleDataBlock.size(),
               "{\"x\":\"\xC3\xA9\xF0\x9D\x84\x9E\"}");
  EXPECT_EQ(DataBlockLength(page), 11u);
}

TEST(NetworkPageTest, ListsNumbersAndNames) {
  const struct {
    const char* What;
    TNodeTable Nodes;
    TLinkTable Links;
    std::string Expected;  // a part of the data block
  } cases[] = {
      {"empty tables",
       {},
       {},
       R"({"x":{"links":{"source":[],"target":[],"value":[],"colour":[]},)"
       R"("nodes":{"name":[],"group":[]},"options":)"},
      {"node numbers wrap in 32 bits",
       {},
       {{{0, INT32_MIN, INT32_MIN, 0}, {INT32_MIN, INT32_MAX, INT32_MAX, 336699}, {5, 1, 0, -7}}},
       R"("source":[-1,2147483647,4],"target":[2147483647,2147483646,0],)"
       R"("value":[-2147483648,2147483647,0],"colour":["#0","#336699","#-7"]})"},
      {"names trimmed of bytes 0 to 32, groups as numbers",
       {{{" \t\r ", 0}, {std::string("\0\x1F Alpha Beta\t\x01 ", 15), -3}, {"", INT32_MIN}}},
       {},
       R"("name":["","Alpha Beta",""],"group":[0,-3,-2147483648]})"},
      {"characters a JSON string in a script element cannot hold",
       {{{"a\"b\\c\td</script>", 1}, {"x\r\ny\x1F\x7F", 1}}},
       {},
       R"("name":["a\"b\\c\u0009d\u003c/script>","x\u000d\u000ay\u001f)"
       "\x7F"
       R"("],)"},
  };
  for (const auto& c : cases) {
    const std::string block = DataBlockOf(
        BuildNetworkPage(DefaultNetworkSettings(), c.Nodes, c.Links, FixedPageSettings));
    EXPECT_NE(block.find(c.Expected), std::string::npos) << c.What << "\n" << block;
  }
}

TEST(NetworkPageTest, SettingTextsGoInAsTyped) {
  TNetworkSettings settings = DefaultNetworkSettings();
  settings.NetworkSize = "";
  settings.LinkLength = " 7 ";
  settings.NodeNameSize = "1e";
  settings.Directed = "0";
  settings.NodeNameFont = "Sans Serif";
  settings.NodeNameVisibility = "0";
  const std::string block = DataBlockOf(BuildNetworkPage(settings, {}, {}, FixedPageSettings));
  EXPECT_NE(block.find(R"("arrows":0,"fontSize":1e,"fontFamily":"Sans Serif","linkDistance": 7 ,)"),
            std::string::npos)
      << block;
  EXPECT_NE(block.find(R"("charge":-,"opacity":15,"opacityNoHover":0}})"), std::string::npos)
      << block;
}

}  // namespace
