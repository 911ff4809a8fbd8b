#include "ui/form_layout.h"

#include <vector>

#include "page/page_settings.h"

namespace {

using TKind = TControlKind;
using TSettings = TNetworkSettings;

std::vector<TControlRow> BuildForm1Controls() {
  const TSettings defaults = DefaultNetworkSettings();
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
      {"GroupBox4", TKind::GroupBox, "", 440, 54, 129, 67, "Network Size", false, 4, nullptr, ""},
      {"Edit1", TKind::Edit, "GroupBox4", 28, 24, 77, 24, defaults.NetworkSize, false, 0,
       &TSettings::NetworkSize, ""},
      {"GroupBox5", TKind::GroupBox, "", 440, 126, 129, 67, "Link Length", false, 5, nullptr, ""},
      {"Edit2", TKind::Edit, "GroupBox5", 28, 24, 77, 24, defaults.LinkLength, false, 0,
       &TSettings::LinkLength, ""},
      {"GroupBox6", TKind::GroupBox, "", 440, 198, 129, 67, "Node Name Size", false, 6, nullptr,
       ""},
      {"Edit3", TKind::Edit, "GroupBox6", 28, 24, 77, 24, defaults.NodeNameSize, false, 0,
       &TSettings::NodeNameSize, ""},
      {"GroupBox7", TKind::GroupBox, "", 440, 270, 129, 67, "Opacity", false, 7, nullptr, ""},
      {"Edit4", TKind::Edit, "GroupBox7", 28, 24, 77, 24, defaults.Opacity, false, 0,
       &TSettings::Opacity, ""},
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
