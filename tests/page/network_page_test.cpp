#include "page/network_page.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "page/embedded_page_scripts.h"
#include "support/example_network.h"

namespace {

// The three-node example: Alpha and Beta in group 1, Gamma in group 2; links 1 to 2 (value 1,
// colour 666) and 2 to 3 (value 4, colour 999).
TNodeTable ExampleNodes() { return {{{"Alpha", 1}, {"Beta", 1}, {"Gamma", 2}}}; }
TLinkTable ExampleLinks() { return {{{1, 2, 1, 666}, {2, 3, 4, 999}}}; }

const TPageSettings FixedPageSettings{"https://scripts.test", "A. Writer (2026). A manual.", {}};

// The page around a data block, piece by piece, for the given script elements.
std::string ExpectedPage(std::string_view scripts, std::string_view dataBlock) {
  std::string page;
  page += R"(<html style="width: 100%; height: 100%;">)";
  page += R"(<head><meta charset="utf-8">)";
  page += R"(<title>User-Interface Interactive Network</title>)";
  page += scripts;
  page += R"(</head>)";
  page += R"(<body style="margin: 0px; padding: 10px; overflow: hidden; width: 100%; )"
          R"(height: 100%; background-color: white;">)";
  page += R"(<font face="Times New Roman" size="1" color="cyan">User manual: )"
          R"(A. Writer (2026). A manual.</font>)";
  page += R"(<div id="htmlwidget_container" style="position: absolute; top: 10px; )"
          R"(right: 10px; bottom: 10px; left: 10px;">)";
  page += R"(<div id="htmlwidget-50742ce3f4548458b168" style="width: 100%; height: 100%;" )"
          R"(class="forceNetwork"></div>)";
  page += R"(</div>)";
  page += R"(<font face="Times New Roman" size="3">)";
  page += DataElementStart;
  page += dataBlock;
  page += R"(</script>)";
  page += R"(<script type="application/htmlwidget-sizing" )"
          R"(data-for="htmlwidget-50742ce3f4548458b168">{"viewer":{"width":450,"height":350,)"
          R"("padding":10,"fill":true},"browser":{"width":960,"height":500,"padding":10,)"
          R"("fill":true}}</script>)";
  page += R"(</font></body></html>)";
  return page;
}

TEST(NetworkPageTest, ExamplePageIsTheContractByteForByte) {
  const std::string page =
      BuildNetworkPage(DefaultNetworkSettings(), ExampleNodes(), ExampleLinks(), FixedPageSettings);
  const std::string scripts =
      R"(<script type="text/javascript" src="https://scripts.test/publications/software/)"
      R"(Tavrin/Tavrsrc1.js"></script>)"
      R"(<script type="text/javascript" src="https://scripts.test/publications/software/)"
      R"(Tavrin/Tavrsrc2.js"></script>)"
      R"(<script type="text/javascript" src="https://scripts.test/publications/software/)"
      R"(Tavrin/Tavrsrc3.js"></script>)";
  EXPECT_EQ(DataBlockOf(page), ExampleDataBlock);
  EXPECT_EQ(page, ExpectedPage(scripts, ExampleDataBlock));
}

TEST(NetworkPageTest, InlineScriptsTakeThePlaceOfTheLoadedOnes) {
  TPageSettings settings = FixedPageSettings;
  settings.InlineScripts = {{"one()", "two()", "three()"}};
  const std::string page =
      BuildNetworkPage(DefaultNetworkSettings(), ExampleNodes(), ExampleLinks(), settings);
  EXPECT_EQ(page, ExpectedPage(R"(<script type="text/javascript">one()</script>)"
                               R"(<script type="text/javascript">two()</script>)"
                               R"(<script type="text/javascript">three()</script>)",
                               ExampleDataBlock));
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
  for (const char* base : {"https://a.test", "file:///usr/share/quenvale/web", "/srv/web", "."}) {
    EXPECT_TRUE(IsUsableScriptBase(base)) << base;
  }
  for (const char* base : {"", "/", "https://a.test/\"><script>", "https://a b", "x'y",
                           "https://a.test\n", "a<b", "a>b"}) {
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
  EXPECT_EQ(DataBlockLength(ExpectedPage("", "{\"x\":\"\xC3\xA9\xF0\x9D\x84\x9E\"}")), 11u);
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
