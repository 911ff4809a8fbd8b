#pragma once

// Form1 as the window tests see it, whatever toolkit draws it: the one window test suite
// (main_window_test.cpp) runs against each window through this interface, and each toolkit's
// tests supply it (qt_window_under_test.cpp, win32/win32_window_under_test.cpp). Controls are
// named by their role; what the user does is done as the system's own input would do it.

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "ui/form1_controller.h"
#include "ui/form_layout.h"

// A control's place and size in its parent's client area, in pixels.
struct TPlace {
  int Left, Top, Width, Height;
  friend bool operator==(const TPlace&, const TPlace&) = default;
};

enum class TKey { Tab, BackTab, Return, KeypadEnter, Escape, Left, Right, Up, Down };

enum class TBoxIcon { Error, Warning, Other };

// What a message box showed.
struct TBoxSeen {
  std::string Title;  // UTF-8
  std::string Text;   // UTF-8
  TBoxIcon Icon = TBoxIcon::Other;
};

// Watches, from the moment it is made, for the next message box of the program; reads it and
// presses OK.
class TBoxWatch {
 public:
  virtual ~TBoxWatch() = default;
  // What the box showed, or nothing when none opened. Waits for the watch to end.
  virtual std::optional<TBoxSeen> Seen() = 0;
};

// How the program's event loop is started in a test, with the user's first act done from inside
// it.
// TwoClicksOnContinue: the second comes before the loop has delivered the first.
enum class TFirstAct { EnterOnContinue, ClickOnContinue, TwoClicksOnContinue, CloseTheWindow };

class TWindowUnderTest {
 public:
  virtual ~TWindowUnderTest() = default;

  virtual TForm1Controller& Controller() = 0;

  // What the window shows now.
  virtual bool IsVisible() = 0;
  virtual TPlace PlaceOf(TControl control) = 0;
  // The group box a control sits in, or nothing for the window itself.
  virtual std::optional<TControl> ParentOf(TControl control) = 0;
  // A button's caption, a group box's title or an edit box's text (byte text).
  virtual std::string TextOf(TControl control) = 0;
  virtual bool IsChecked(TControl radioButton) = 0;
  // The control with the keyboard focus, or nothing when it is none of the layout's.
  virtual std::optional<TControl> Focused() = 0;
  // The selected part of an edit box's text.
  virtual std::string SelectedText(TControl edit) = 0;
  // Whether the horizontal and the vertical scroll bar show.
  virtual std::pair<bool, bool> ScrollBarsShown() = 0;

  // What the user does, each delivered before it returns.
  virtual void Click(TControl control) = 0;  // with the mouse
  virtual void Press(TKey key) = 0;          // on the focused control
  virtual void Focus(TControl control) = 0;
  virtual void SetText(TControl edit, const std::string& text) = 0;
  virtual void Resize(int outerWidth, int outerHeight) = 0;

  // Runs the program's event loop with first done from inside it, and returns the status the
  // loop ended with (-1 for a run that did not end within seconds).
  virtual int RunEventLoop(TFirstAct first) = 0;

  virtual std::unique_ptr<TBoxWatch> WatchForMessageBox() = 0;

  // The title the program's boxes should carry: that of the test program's file.
  virtual std::string ExpectedApplicationTitle() = 0;
};

// A new Form1 of the toolkit under test, shown and active, with Continue focused.
std::unique_ptr<TWindowUnderTest> OpenWindowUnderTest();

// How GoogleTest prints a control in a failure: by the form's own name.
inline void PrintTo(TControl control, std::ostream* out) { *out << Form1Control(control).Name; }

inline void PrintTo(const TPlace& place, std::ostream* out) {
  *out << place.Left << ", " << place.Top << ", " << place.Width << " x " << place.Height;
}
