#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "page/network_page.h"
#include "support/example_network.h"

namespace {

// Names are converted from the environment's code page; under the C locale, which counts as
// UTF-8, an invalid byte becomes U+FFFD. Set before any test reads the locale.
const bool CLocale = ::setenv("LC_ALL", "C", 1) == 0;

const TPageSettings FixedPageSettings{"https://scripts.test", "A. Writer (2026). A manual.", {}};

TEST(NetworkPageTest, NamesAndSettingsAreConvertedFromTheCodePageBeforeTheyAreEscaped) {
  ASSERT_TRUE(CLocale);
  TNetworkSettings settings = DefaultNetworkSettings();
  settings.NodeNameSize = "1\xFF";
  const TNodeTable nodes{{{"Gr\xC3\xBC\xC3\x9F"
                           "e",
                           1},
                          {" \xFF\"\xE9 ", 1}}};
  const std::string block = DataBlockOf(BuildNetworkPage(settings, nodes, {}, FixedPageSettings));
  EXPECT_NE(block.find("\"name\":[\"Gr\xC3\xBC\xC3\x9F"
                       "e\",\"\xEF\xBF\xBD\\\"\xEF\xBF\xBD\"],"),
            std::string::npos)
      << block;
  EXPECT_NE(block.find("\"fontSize\":1\xEF\xBF\xBD,"), std::string::npos) << block;
}

}  // namespace
