#include "ui/form_layout.h"

#include <vector>

#include "core/typed_options.h"
#include "page/page_settings.h"

namespace {

using TKind = TControlKind;
using TSettings = TNetworkSettings;

// A typed option's group box, captioned as the option table labels it.
TControlRow TypedOptionBox(TSettingsField field, const char* name, int top, int tabOrder) {
  return {name, TKind::GroupBox,          "",    440,      top,     129,
          67,   TypedOption(field).Label, false, tabOrder, nullptr, ""};
}

// A typed option's edit box, with the option table's starting text.
TControlRow TypedOptionEdit(TSettingsField field, const char* name, const char* parent) {
  const TTypedOption& option = TypedOption(field);
  return {name, TKind::Edit, parent, 28, 24, 77, 24, option.Default, false, 0, option.Text, ""};
}

std::vector<TControlRow> BuildForm1Controls() {
  using enum TSettingsField;
  return {
      {"Button1", TKind::Button, "", 234, 382, 137, 25, "Continue", false, 0, nullptr, ""},
      {"GroupBox1", TKind::GroupBox, "", 36, 54, 373, 67, "Network Type", false, 1, nullptr, ""},
      {"RadioButton1", TKind::RadioButton, "GroupBox1", 22, 28, 131, 17, "Directed network", true,
       0, &TSettings::Directed, "1"},
      {"RadioButton2", TKind::RadioButton, "GroupBox1", 176, 28, 137, 17, "Undirected network",
       false, 1, &TSettings::Directed, "0"},
      {"GroupBox2", TKind::GroupBox, "", 36, 160, 373, 75, "Node Name Font", false, 2, nullptr, ""},
      // The trailing blank is the caption's own; the value has none.
      {"RadioButton3", TKind::RadioButton, "GroupBox2", 22, 33, 139, 17, "Times New Roman ", true,
       0, &TSettings::NodeNameFont, "Times New Roman"},
      {"RadioButton4", TKind::RadioButton, "GroupBox2", 176, 33, 91, 17, "Sans Serif", false, 1,
       &TSettings::NodeNameFont, "Sans Serif"},
      {"RadioButton5", TKind::RadioButton, "GroupBox2", 294, 33, 59, 17, "Arial", false, 2,
       &TSettings::NodeNameFont, "Arial"},
      {"GroupBox3", TKind::GroupBox, "", 36, 270, 373, 67, "Node Name Visibility", false, 3,
       nullptr, ""},
      {"RadioButton6", TKind::RadioButton, "GroupBox3", 22, 28, 75, 17, "True", true, 0,
       &TSettings::NodeNameVisibility, "1"},
      {"RadioButton7", TKind::RadioButton, "GroupBox3", 176, 28, 81, 17, "False", false, 1,
       &TSettings::NodeNameVisibility, "0"},
      TypedOptionBox(NetworkSize, "GroupBox4", 54, 4),
      TypedOptionEdit(NetworkSize, "Edit1", "GroupBox4"),
      TypedOptionBox(LinkLength, "GroupBox5", 126, 5),
      TypedOptionEdit(LinkLength, "Edit2", "GroupBox5"),
      TypedOptionBox(NodeNameSize, "GroupBox6", 198, 6),
      TypedOptionEdit(NodeNameSize, "Edit3", "GroupBox6"),
      TypedOptionBox(Opacity, "GroupBox7", 270, 7),
      TypedOptionEdit(Opacity, "Edit4", "GroupBox7"),
  };
}

}  // namespace

std::string Form1Caption() { return "Quenvale 2.0: " + DefaultPageSettings().ManualReference; }

std::span<const TControlRow> Form1Controls() {
  static const std::vector<TControlRow> controls = BuildForm1Controls();
  return controls;
}

TNetworkSettings CaptureForm1Settings(const std::function<std::string(const TControlRow&)>& textOf,
                                      const std::function<bool(const TControlRow&)>& isChecked) {
  TNetworkSettings settings;
  for (const TControlRow& control : Form1Controls()) {
    if (control.Kind == TControlKind::Edit) settings.*control.Setting = textOf(control);
  }
  for (const TControlRow& control : Form1Controls()) {
    if (control.Kind == TControlKind::RadioButton && isChecked(control)) {
      settings.*control.Setting = std::string(control.Value);
    }
  }
  return settings;
}
