/*
 * Checks the table of Form1's controls as data, without opening a window: the order and nesting of
 * its rows, the setting each group of radio buttons fills, and the lookups by role, name and
 * settings field. Code that creates controls row by row can rely on what holds here.
 */
#include "ui/form_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

TEST(Form1ControlsTest, ParentsComeFirstAndEachParentsTabOrderCountsUpFromZero) {
  // The empty name stands for the window itself, the parent of controls outside a group box.
  std::set<std::string_view> created{""};
  std::map<std::string_view, int> nextTabOrder;
  for (const TControlRow& control : Form1Controls()) {
    SCOPED_TRACE(std::string(control.Name));
    EXPECT_TRUE(created.contains(control.Parent));
    EXPECT_TRUE(created.insert(control.Name).second) << "named twice";
    // A parent seen for the first time starts at 0, so its children must be numbered 0, 1, 2 in
    // table order, without gaps or repeats.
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
    // try_emplace keeps the setting of the group's first button, and later buttons are compared
    // with that one.
    EXPECT_EQ(setting.try_emplace(control.Parent, control.Setting).first->second, control.Setting);
  }
  // Comparing whole maps also fixes which groups hold radio buttons, and fails for one with none
  // or two checked.
  EXPECT_EQ(checked, (std::map<std::string_view, int>{
                         {"GroupBox1", 1}, {"GroupBox2", 1}, {"GroupBox3", 1}}));
}

TEST(Form1ControlsTest, EachRoleFindsItsOwnRowAndEachTypedOptionItsEditBox) {
  for (const TControlRow& control : Form1Controls()) {
    SCOPED_TRACE(std::string(control.Name));
    // Addresses are compared, so the lookup must return the table's own row and not an equal copy.
    EXPECT_EQ(&Form1Control(control.Role), &control);
    EXPECT_EQ(Form1ControlNamed(control.Name), &control);
  }
  for (const TTypedOption& option : TypedOptions) {
    const TControlRow& edit = EditOf(option.Field);
    EXPECT_EQ(edit.Kind, TControlKind::Edit);
    EXPECT_EQ(edit.Setting, option.Text);
  }
  EXPECT_EQ(EditOf(TSettingsField::Opacity).Name, "Edit4");
  // An unknown name gives a null pointer, which callers have to expect.
  EXPECT_EQ(Form1ControlNamed("Edit5"), nullptr);
}

}  // namespace
