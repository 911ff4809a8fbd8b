#pragma once

// Form1's layout as data: the window's place and size, and every control's role, name, kind,
// parent, place, size, text, state, tab order and the setting it fills. The window of each
// toolkit builds itself from this table, and its tests read it, so the two windows cannot
// disagree. Code names a control by its role; the form's own name (RadioButton5) is data.

#include <span>
#include <string>
#include <string_view>

#include "core/network_types.h"
#include "core/typed_options.h"

enum class TControlKind { Button, GroupBox, RadioButton, Edit };

// What each control of Form1 is for, in the table's order.
enum class TControl {
  Continue,
  NetworkTypeBox,
  DirectedNetwork,
  UndirectedNetwork,
  NodeNameFontBox,
  TimesNewRoman,
  SansSerif,
  Arial,
  NodeNameVisibilityBox,
  NamesVisible,  // "True"
  NamesHidden,   // "False"
  NetworkSizeBox,
  NetworkSize,
  LinkLengthBox,
  LinkLength,
  NodeNameSizeBox,
  NodeNameSize,
  OpacityBox,
  Opacity,
};

struct TControlRow {
  TControl Role;
  std::string_view Name;  // Button1, GroupBox1 ... GroupBox7, RadioButton1 ..., Edit1 ...
  TControlKind Kind;
  std::string_view Parent;  // the group box it sits in; empty for the window itself
  int Left, Top;            // in the parent's client area, in pixels at 96 dots per inch
  int Width, Height;
  std::string Text;  // caption, title or the edit box's first text; byte text
  bool Checked;      // a radio button checked when the window opens: its Value is the default
                     // settings' (DefaultNetworkSettings)
  int TabOrder;      // among the controls of the same parent, from 0
  // The settings field that Continue fills from this control (edit boxes and radio buttons),
  // or nullptr.
  std::string TNetworkSettings::*Setting;
  std::string_view Value;  // a radio button's value of its field while it is checked
};

struct TFormWindow {
  int Left, Top;                // the frame's corner on the screen
  int OuterWidth, OuterHeight;  // frame included
  int DesignDotsPerInch;        // the table's pixels are pixels at this resolution
  int ReferenceDigitHeight;     // a digit's height in the designed font at that resolution
};

inline constexpr TFormWindow Form1Window{127, 137, 613, 470, 96, 16};

// The window's caption: "Quenvale 2.0: " and the reference to the user manual.
std::string Form1Caption();

// Every control, in the order a window creates them: each parent before its children, and the
// controls of one parent in their tab order. A control's index is that of its role.
std::span<const TControlRow> Form1Controls();

// The row of the control with that role.
const TControlRow& Form1Control(TControl role);

// The edit box the typed option is typed into.
const TControlRow& EditOf(TSettingsField field);

// The row of the control with the form's own name (Button1, RadioButton3, ...), or nullptr.
const TControlRow* Form1ControlNamed(std::string_view name);
