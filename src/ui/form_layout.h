#pragma once

// Form1's layout as data: the window's place and size, and every control's name, kind, parent,
// place, size, text, state, tab order and the setting it fills. The window of each toolkit
// builds itself from this table, and its tests read it, so the two windows cannot disagree.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/network_types.h"

enum class TControlKind { Button, GroupBox, RadioButton, Edit };

struct TControlRow {
  std::string_view Name;  // Button1, GroupBox1 ... GroupBox7, RadioButton1 ..., Edit1 ...
  TControlKind Kind;
  std::string_view Parent;  // the group box it sits in; empty for the window itself
  int Left, Top;            // in the parent's client area, in pixels at 96 dots per inch
  int Width, Height;
  std::string Text;  // caption, title or the edit box's first text; byte text
  bool Checked;      // a radio button checked when the window opens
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
// controls of one parent in their tab order.
std::span<const TControlRow> Form1Controls();

// The settings as Continue captures them, in the order of its steps: the four edit boxes'
// texts unchanged, then Directed, NodeNameFont and NodeNameVisibility from the checked button
// of each group. textOf is asked for each edit box, isChecked for each radio button.
TNetworkSettings CaptureForm1Settings(const std::function<std::string(const TControlRow&)>& textOf,
                                      const std::function<bool(const TControlRow&)>& isChecked);
