/*
 * Builds the table of Form1's controls on first use and finds rows in it by role, by typed option
 * or by name. Captions and starting texts of the typed options come from the option table, and the
 * checked buttons from the default settings, so a change there reaches the form without an edit
 * here. The lookups hand out references and pointers into one constant vector, which stay valid
 * until the program's statics are destroyed.
 */
#include "ui/form_layout.h"

#include <vector>

#include "core/node_name_fonts.h"
#include "core/typed_options.h"
#include "page/page_settings.h"

namespace {

using TKind = TControlKind;
using TSettings = TNetworkSettings;

// A typed option's group box, captioned as the option table labels it.
TControlRow TypedOptionBox(TControl role, TSettingsField field, const char* name, int top,
                           int tabOrder) {
  // These boxes form one column, so only top differs: 54, 126, 198 and 270, a step of 72 that
  // leaves 5 pixels between boxes 67 high.
  return {role,  name,     TKind::GroupBox, "", 440, top, 129, 67, TypedOption(field).Label,
          false, tabOrder, nullptr,         ""};
}

// A typed option's edit box, with the option table's starting text.
TControlRow TypedOptionEdit(TControl role, TSettingsField field, const char* name,
                            const char* parent) {
  const TTypedOption& option = TypedOption(field);
  // Tab order is 0 because the edit box is alone in its group box. Value stays empty: the setting
  // comes from what is typed, through the member pointer option.Text.
  return {role, name,        TKind::Edit,       parent, 28, 24, 77, 24, option.Default, false,
          0,    option.Text, std::string_view()};
}

// A radio button, checked when the window opens where its value is the default settings' own.
TControlRow RadioRow(TControl role, const char* name, const char* parent, int left, int top,
                     int width, const char* text, int tabOrder, std::string TSettings::*field,
                     std::string_view value) {
  static const TSettings defaults = DefaultNetworkSettings();
  // The member pointer picks the field to compare: if the default Directed is "0", RadioButton2
  // starts checked and RadioButton1 does not. A default equal to none of a group's values would
  // leave the whole group unchecked.
  return {role, name, TKind::RadioButton,       parent,   left,  top,  width,
          17,   text, defaults.*field == value, tabOrder, field, value};
}

// The rows must stand in the order of TControl, since Form1Control uses the role as an index:
// Arial is enumerator 7 and row 7. A row added or moved without its enumerator would shift the
// lookups after it. Name, Parent and Value are views, so their characters must outlive the table,
// as string literals do.
std::vector<TControlRow> BuildForm1Controls() {
  using enum TControl;
  using TField = TSettingsField;
  return {
      {Continue, "Button1", TKind::Button, "", 234, 382, 137, 25, "Continue", false, 0, nullptr,
       ""},
      {NetworkTypeBox, "GroupBox1", TKind::GroupBox, "", 36, 54, 373, 67, "Network Type", false, 1,
       nullptr, ""},
      RadioRow(DirectedNetwork, "RadioButton1", "GroupBox1", 22, 28, 131, "Directed network", 0,
               &TSettings::Directed, "1"),
      RadioRow(UndirectedNetwork, "RadioButton2", "GroupBox1", 176, 28, 137, "Undirected network",
               1, &TSettings::Directed, "0"),
      {NodeNameFontBox, "GroupBox2", TKind::GroupBox, "", 36, 160, 373, 75, "Node Name Font", false,
       2, nullptr, ""},
      // The trailing blank is the caption's own; the value has none.
      RadioRow(TimesNewRoman, "RadioButton3", "GroupBox2", 22, 33, 139, "Times New Roman ", 0,
               &TSettings::NodeNameFont, NodeNameFonts[0]),
      RadioRow(SansSerif, "RadioButton4", "GroupBox2", 176, 33, 91, "Sans Serif", 1,
               &TSettings::NodeNameFont, NodeNameFonts[1]),
      RadioRow(Arial, "RadioButton5", "GroupBox2", 294, 33, 59, "Arial", 2,
               &TSettings::NodeNameFont, NodeNameFonts[2]),
      {NodeNameVisibilityBox, "GroupBox3", TKind::GroupBox, "", 36, 270, 373, 67,
       "Node Name Visibility", false, 3, nullptr, ""},
      RadioRow(NamesVisible, "RadioButton6", "GroupBox3", 22, 28, 75, "True", 0,
               &TSettings::NodeNameVisibility, "1"),
      RadioRow(NamesHidden, "RadioButton7", "GroupBox3", 176, 28, 81, "False", 1,
               &TSettings::NodeNameVisibility, "0"),
      TypedOptionBox(NetworkSizeBox, TField::NetworkSize, "GroupBox4", 54, 4),
      TypedOptionEdit(NetworkSize, TField::NetworkSize, "Edit1", "GroupBox4"),
      TypedOptionBox(LinkLengthBox, TField::LinkLength, "GroupBox5", 126, 5),
      TypedOptionEdit(LinkLength, TField::LinkLength, "Edit2", "GroupBox5"),
      TypedOptionBox(NodeNameSizeBox, TField::NodeNameSize, "GroupBox6", 198, 6),
      TypedOptionEdit(NodeNameSize, TField::NodeNameSize, "Edit3", "GroupBox6"),
      TypedOptionBox(OpacityBox, TField::Opacity, "GroupBox7", 270, 7),
      TypedOptionEdit(Opacity, TField::Opacity, "Edit4", "GroupBox7"),
  };
}

}  // namespace

std::string Form1Caption() { return "Quenvale 2.0: " + DefaultPageSettings().ManualReference; }

std::span<const TControlRow> Form1Controls() {
  static const std::vector<TControlRow> controls = BuildForm1Controls();
  return controls;
}

const TControlRow& Form1Control(TControl role) {
  return Form1Controls()[static_cast<size_t>(role)];
}

const TControlRow& EditOf(TSettingsField field) {
  for (const TControlRow& row : Form1Controls()) {
    // Radio rows carry a Setting too, so the kind is tested as well. Equal member pointers mean
    // the same settings field.
    if (row.Kind == TControlKind::Edit && row.Setting == TypedOption(field).Text) return row;
  }
  return Form1Control(TControl::NetworkSize);  // every typed option has its edit box
}

const TControlRow* Form1ControlNamed(std::string_view name) {
  for (const TControlRow& row : Form1Controls()) {
    // The match is exact, case included: "edit1" finds nothing.
    if (row.Name == name) return &row;
  }
  return nullptr;
}
