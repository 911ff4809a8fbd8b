#include "ui/form_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

TEST(Form1ControlsTest, ParentsComeFirstAndEachParentsTabOrderCountsUpFromZero) {
  std::set<std::string_view> created{""};
  std::map<std::string_view, int> nextTabOrder;
  for (const TControlRow& control : Form1Controls()) {
    SCOPED_TRACE(std::string(control.Name));
    EXPECT_TRUE(created.contains(control.Parent));
    EXPECT_TRUE(created.insert(control.Name).second) << "named twice";
    EXPECT_EQ(control.TabOrder, nextTabOrder[control.Parent]++);
    // Only group boxes hold controls, and only radio buttons and edit boxes sit in them.
    const bool inGroupBox = !control.Parent.empty();
    EXPECT_EQ(inGroupBox,
              control.Kind == TControlKind::RadioButton || control.Kind == TControlKind::Edit);
  }
}

TEST(Form1ControlsTest, EachGroupOfRadioButtonsFillsOneSettingAndHasOneButtonChecked) {
  std::map<std::string_view, int> checked;
  std::map<std::string_view, std::string TNetworkSettings::*> setting;
  for (const TControlRow& control : Form1Controls()) {
    if (control.Kind != TControlKind::RadioButton) continue;
    SCOPED_TRACE(std::string(control.Name));
    checked[control.Parent] += control.Checked ? 1 : 0;
    ASSERT_NE(control.Setting, nullptr);
    EXPECT_EQ(setting.try_emplace(control.Parent, control.Setting).first->second, control.Setting);
  }
  EXPECT_EQ(checked, (std::map<std::string_view, int>{
                         {"GroupBox1", 1}, {"GroupBox2", 1}, {"GroupBox3", 1}}));
}

// The window as it opens: each edit box shows its row's text, each radio button its state.
TNetworkSettings CaptureWith(const std::set<std::string_view>& checked) {
  return CaptureForm1Settings(
      [](const TControlRow& edit) { return edit.Text; },
      [&](const TControlRow& radio) { return checked.contains(radio.Name); });
}

TEST(CaptureForm1SettingsTest, TheWindowAsItOpensGivesTheDefaultSettings) {
  const TNetworkSettings settings = CaptureWith({"RadioButton1", "RadioButton3", "RadioButton6"});
  const TNetworkSettings expected{"30", "50", "15", "15", "1", "Times New Roman", "1"};
  EXPECT_EQ(settings.NetworkSize, expected.NetworkSize);
  EXPECT_EQ(settings.LinkLength, expected.LinkLength);
  EXPECT_EQ(settings.NodeNameSize, expected.NodeNameSize);
  EXPECT_EQ(settings.Opacity, expected.Opacity);
  EXPECT_EQ(settings.Directed, expected.Directed);
  EXPECT_EQ(settings.NodeNameFont, expected.NodeNameFont);  // without the caption's blank
  EXPECT_EQ(settings.NodeNameVisibility, expected.NodeNameVisibility);
}

TEST(CaptureForm1SettingsTest, EachRadioButtonGivesItsOwnValue) {
  const struct {
    std::set<std::string_view> Checked;
    const char* Directed;
    const char* NodeNameFont;
    const char* NodeNameVisibility;
  } cases[] = {
      {{"RadioButton2", "RadioButton5", "RadioButton7"}, "0", "Arial", "0"},
      {{"RadioButton1", "RadioButton4", "RadioButton6"}, "1", "Sans Serif", "1"},
  };
  for (const auto& c : cases) {
    const TNetworkSettings settings = CaptureWith(c.Checked);
    EXPECT_EQ(settings.Directed, c.Directed);
    EXPECT_EQ(settings.NodeNameFont, c.NodeNameFont);
    EXPECT_EQ(settings.NodeNameVisibility, c.NodeNameVisibility);
  }
}

}  // namespace
