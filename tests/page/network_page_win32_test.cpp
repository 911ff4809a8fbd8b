#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "page/network_page.h"
#include "support/example_network.h"

namespace {

const TPageSettings FixedPageSettings{"https://scripts.test", "A. Writer (2026). A manual.", {}};

// The tests run with the Western code page, 1252, as set up for them (see the wine session).
TEST(NetworkPageTest, NamesAndSettingsAreConvertedFromTheCodePageBeforeTheyAreEscaped) {
  ASSERT_EQ(::GetACP(), 1252u);
  TNetworkSettings settings = DefaultNetworkSettings();
  settings.NodeNameFont = "Caf\xE9";
  const TNodeTable nodes{{{"\x80\xE9", 1}, {" \xA3\"\x9F ", 1}}};
  const std::string block = DataBlockOf(BuildNetworkPage(settings, nodes, {}, FixedPageSettings));
  // Euro sign, e acute; pound sign, an escaped quotation mark, Y with diaeresis.
  EXPECT_NE(block.find("\"name\":[\"\xE2\x82\xAC\xC3\xA9\",\"\xC2\xA3\\\"\xC5\xB8\"],"),
            std::string::npos)
      << block;
  EXPECT_NE(block.find("\"fontFamily\":\"Caf\xC3\xA9\","), std::string::npos) << block;
}

}  // namespace
