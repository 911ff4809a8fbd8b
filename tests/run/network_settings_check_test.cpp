/*
 * Checks which setting texts are accepted as numbers. IsJsonNumber judges a single text by JSON's
 * grammar, while CheckNetworkSettings looks at a whole settings object and returns the first
 * problem, or nothing. The tests of bad settings start from the defaults, which pass, so a problem
 * can only come from the field they change.
 */
#include "run/network_settings_check.h"

#include <gtest/gtest.h>

namespace {

TEST(NetworkSettingsCheckTest, JsonNumbersAreTheTextsAccepted) {
  for (const char* good : {"0", "30", "-5", "0.5", "1e3", "2.5E-2", "-0"}) {
    EXPECT_TRUE(IsJsonNumber(good)) << good;
  }
  // JSON is stricter than strtod, which would take "+5", "05", "1." and ".5": it wants digits on
  // both sides of a point and no plus sign or extra leading zero.
  for (const char* bad : {"", "-", "+5", " 30", "30 ", "05", "1.", ".5", "1e", "0x1F", "30a", "1,5",
                          "NaN", "</script>"}) {
    EXPECT_FALSE(IsJsonNumber(bad)) << bad;
  }
}

TEST(NetworkSettingsCheckTest, DefaultsPass) {
  EXPECT_FALSE(CheckNetworkSettings(DefaultNetworkSettings()).has_value());
}

TEST(NetworkSettingsCheckTest, FirstBadTextIsNamedAsTheWindowLabelsIt) {
  // Field is a pointer to member, so one loop can change a different setting for each row. The
  // size "-30" is refused although IsJsonNumber accepts negative numbers, so this field has a
  // stricter rule.
  const struct {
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
    EXPECT_EQ(problem->Message, c.Message);
  }
}

TEST(NetworkSettingsCheckTest, NegativeLengthsAreNumbersTooAndPass) {
  TNetworkSettings settings = DefaultNetworkSettings();
  settings.LinkLength = "-50";
  EXPECT_FALSE(CheckNetworkSettings(settings).has_value());
}

TEST(NetworkSettingsCheckTest, OnlyTheFirstBadTextIsReported) {
  TNetworkSettings settings = DefaultNetworkSettings();
  settings.LinkLength = "";
  settings.Opacity = "";
  EXPECT_EQ(CheckNetworkSettings(settings)->Field, TSettingsField::LinkLength);
}

}  // namespace
