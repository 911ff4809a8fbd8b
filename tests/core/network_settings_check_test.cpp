/*
 * Checks which typed option texts are accepted, and compares the verdict with the page they would
 * produce. The settings start from the defaults, one or two texts are changed, and
 * CheckNetworkSettings returns either nothing or the field and message of a problem. For texts
 * with blanks, OptionsInBlock also builds a page and parses its data block, so that the check and
 * the page writer are held to the same rule.
 */
#include "core/network_settings_check.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "page/network_page.h"
#include "support/example_network.h"

namespace {

TEST(NetworkSettingsCheckTest, JsonNumbersAreTheTextsAccepted) {
  for (const char* good : {"0", "30", "-5", "0.5", "1e3", "2.5E-2", "-0"}) {
    EXPECT_TRUE(IsJsonNumber(good)) << good;
  }
  // Blanks are refused here even at the ends. CheckNetworkSettings is more lenient: the next test
  // has it accept "30 " for Network Size.
  for (const char* bad : {"", "-", "+5", " 30", "30 ", "05", "1.", ".5", "1e", "0x1F", "30a", "1,5",
                          "NaN", "</script>"}) {
    EXPECT_FALSE(IsJsonNumber(bad)) << bad;
  }
}

// The data block's options object as a page built with settings has it, or nothing when the
// block is no JSON.
std::optional<nlohmann::json> OptionsInBlock(const TNetworkSettings& settings) {
  // The page is built without checking the settings first, so a refused text shows what it would
  // have done to the block.
  const std::string block = DataBlockOf(BuildNetworkPage(settings, {}, {}));
  // The last argument turns exceptions off: a block that is no JSON comes back as a discarded
  // value.
  const nlohmann::json data = nlohmann::json::parse(block, nullptr, false);
  if (data.is_discarded()) return std::nullopt;
  return data["x"]["options"];
}

TEST(NetworkSettingsCheckTest, BlanksAreAcceptedWhereTheDataBlockStaysValid) {
  const struct {
    TSettingsField Field;
    // The text with \xA0 is written as two literals because a hex escape takes in all the hex
    // digits after it and would swallow the 50.
    std::string Text;
    std::optional<double> Value;  // the number the block must hold; nothing: refused
  } cases[] = {
      {TSettingsField::NetworkSize, "30 ", -30},
      {TSettingsField::NetworkSize, "30\t\r\n", -30},
      {TSettingsField::NetworkSize, " 30", std::nullopt},  // would split the minus from it
      {TSettingsField::NetworkSize, "\n30", std::nullopt},
      {TSettingsField::NetworkSize, " ", std::nullopt},
      {TSettingsField::LinkLength, " 50", 50},
      {TSettingsField::LinkLength, "\t50 ", 50},
      {TSettingsField::LinkLength, "\r\n-5\n", -5},
      {TSettingsField::LinkLength, "5 0", std::nullopt},
      {TSettingsField::LinkLength, "\v50", std::nullopt},  // not a blank of JSON
      {TSettingsField::LinkLength,
       "\xA0"
       "50",
       std::nullopt},
      {TSettingsField::LinkLength, "50 ,\"extra\":3", std::nullopt},  // valid, not one number
      {TSettingsField::NodeNameSize, " 15 ", 15},
      {TSettingsField::NodeNameSize, "- 15", std::nullopt},
      {TSettingsField::Opacity, "\n0.5\n", 0.5},
      {TSettingsField::Opacity, " 1}</script> ", std::nullopt},
  };
  // Indexed by the value of TSettingsField, so the keys must stand in the order of its
  // enumerators.
  const char* const keys[] = {"charge", "linkDistance", "fontSize", "opacity"};
  for (const auto& c : cases) {
    TNetworkSettings settings = DefaultNetworkSettings();
    // TypedOption gives a pointer to the member that holds the field's text, so one loop can set
    // any of the four.
    settings.*TypedOption(c.Field).Text = c.Text;
    const auto problem = CheckNetworkSettings(settings);
    // Built for refused texts too, to show that the refusal is needed. For example, "50
    // ,"extra":3" still parses but adds a twelfth option to the usual eleven.
    const auto options = OptionsInBlock(settings);
    const char* key = keys[static_cast<size_t>(c.Field)];
    if (c.Value) {
      EXPECT_FALSE(problem.has_value()) << testing::PrintToString(c.Text);
      ASSERT_TRUE(options.has_value()) << testing::PrintToString(c.Text);
      // Network Size follows a minus sign in the block, so "30 " reads as -30, while " 30" would
      // leave "- 30", which is no JSON number.
      EXPECT_EQ((*options)[key], *c.Value) << testing::PrintToString(c.Text);
    } else {
      ASSERT_TRUE(problem.has_value()) << testing::PrintToString(c.Text);
      EXPECT_EQ(problem->Field, c.Field);
      // The block would be no JSON, or hold more than the one number.
      EXPECT_TRUE(!options || options->size() != 11 || !(*options)[key].is_number())
          << testing::PrintToString(c.Text);
    }
  }
}

TEST(NetworkSettingsCheckTest, DefaultsPass) {
  EXPECT_FALSE(CheckNetworkSettings(DefaultNetworkSettings()).has_value());
}

TEST(NetworkSettingsCheckTest, FirstBadTextIsNamedAsTheWindowLabelsIt) {
  const struct {
    // Points to the text to spoil; Expected then tells whether the check blames that same field.
    std::string TNetworkSettings::*Field;
    const char* Text;
    TSettingsField Expected;
    const char* Message;
  } cases[] = {
      {&TNetworkSettings::NetworkSize, "", TSettingsField::NetworkSize,
       "Network Size must be a number, such as 30"},
      {&TNetworkSettings::NetworkSize, "-30", TSettingsField::NetworkSize,
       "Network Size must be a number, such as 30"},
      {&TNetworkSettings::LinkLength, "fifty", TSettingsField::LinkLength,
       "Link Length must be a number, such as 50"},
      {&TNetworkSettings::NodeNameSize, "15px", TSettingsField::NodeNameSize,
       "Node Name Size must be a number, such as 15"},
      {&TNetworkSettings::Opacity, "1 5", TSettingsField::Opacity,
       "Opacity must be a number, such as 15"},
  };
  for (const auto& c : cases) {
    TNetworkSettings settings = DefaultNetworkSettings();
    settings.*c.Field = c.Text;
    const auto problem = CheckNetworkSettings(settings);
    ASSERT_TRUE(problem.has_value()) << c.Text;
    EXPECT_EQ(problem->Field, c.Expected);
    // The message has no full stop; the command line tool's output shows one after it.
    EXPECT_EQ(problem->Message, c.Message);
  }
}

// Link Length is written without a sign of its own, so "-50" stays a valid number, whereas "-30"
// as Network Size would become "--30".
TEST(NetworkSettingsCheckTest, NegativeLengthsAreNumbersTooAndPass) {
  TNetworkSettings settings = DefaultNetworkSettings();
  settings.LinkLength = "-50";
  EXPECT_FALSE(CheckNetworkSettings(settings).has_value());
}

// Two texts are bad at once, and the one reported must be Link Length, which is checked before
// Opacity.
TEST(NetworkSettingsCheckTest, OnlyTheFirstBadTextIsReported) {
  TNetworkSettings settings = DefaultNetworkSettings();
  settings.LinkLength = "";
  settings.Opacity = "";
  EXPECT_EQ(CheckNetworkSettings(settings)->Field, TSettingsField::LinkLength);
}

}  // namespace
