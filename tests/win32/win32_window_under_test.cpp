// The Win32 window under the one window test suite: Form1 on the system's own controls, driven
// with posted messages and its queue run as the program's event loop runs it.

#include <gtest/gtest.h>

#include <map>

#include "platform/win32/wide_text_win32.h"
#include "ui/win32/ansi_text.h"
#include "ui/win32/main_window.h"
#include "ui/win32/message_boxes.h"
#include "ui/window_under_test.h"
#include "window_driver.h"

namespace {

// Waits for a message box by the application's title, so a box under another title is not seen. It
// keeps the box's contents until the test asks for them.
class TWin32BoxWatch : public TBoxWatch {
 public:
  // The lambda runs on the watch's thread: pressing OK there lets the test's thread out of the
  // modal box it waits in.
  TWin32BoxWatch()
      : Watch(ApplicationTitle(), [this](HWND box) { Shown = ReadAndAnswer(box, IDOK); }) {}

  // Shown is read only once the watch reports a box. The error icon is looked at before the
  // warning icon, and a box with neither counts as Other.
  std::optional<TBoxSeen> Seen() override {
    if (!Watch.Seen()) return std::nullopt;
    return TBoxSeen{Utf8FromWide(Shown.Title), Utf8FromWide(Shown.Text),
                    Shown.ErrorIcon     ? TBoxIcon::Error
                    : Shown.WarningIcon ? TBoxIcon::Warning
                                        : TBoxIcon::Other};
  }

 private:
  // Declared before Watch, so it exists before the thread starts and is destroyed only after
  // Watch's destructor has waited for that thread.
  TMessageBoxSeen Shown;
  TDialogWatch Watch;  // last: its thread writes Shown
};

// Click, Press and Focus deliver the queue before they return; SetText and Resize do not, so a
// reader that depends on queued work must settle first, as ScrollBarsShown does.
class TWin32WindowUnderTest : public TWindowUnderTest {
 public:
  TWin32WindowUnderTest() {
    ShowWindow(Form.Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(Form.Handle());
    Settle(Form);
  }

  TForm1Controller& Controller() override { return Form.Controller(); }

  bool IsVisible() override { return IsWindowVisible(Form.Handle()) != 0; }

  // The place is relative to the client area of the control's direct parent, so a control in a
  // group box is measured from that box. The RECT is mapped as two points: with the parent's
  // client corner at screen x 100, a left edge at 110 becomes 10.
  TPlace PlaceOf(TControl control) override {
    RECT place{};
    GetWindowRect(Form.Control(control), &place);
    MapWindowPoints(nullptr, GetParent(Form.Control(control)), reinterpret_cast<POINT*>(&place), 2);
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
  }

  // A control lying directly on the form gives nullopt, since the form has no row in the table.
  std::optional<TControl> ParentOf(TControl control) override {
    return RoleOf(GetParent(Form.Control(control)));
  }

  std::string TextOf(TControl control) override {
    return AnsiFromWide(::TextOf(Form.Control(control)));
  }

  bool IsChecked(TControl radioButton) override {
    return SendMessageW(Form.Control(radioButton), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

  std::optional<TControl> Focused() override { return RoleOf(GetFocus()); }

  // The offsets count UTF-16 units and the end is exclusive, so the wide text is cut before it is
  // converted to bytes: 1 and 3 in "1234" give "23".
  std::string SelectedText(TControl edit) override {
    DWORD start = 0, end = 0;
    SendMessageW(Form.Control(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return AnsiFromWide(::TextOf(Form.Control(edit)).substr(start, end - start));
  }

  std::pair<bool, bool> ScrollBarsShown() override {
    Settle(Form);
    SCROLLBARINFO horizontal{}, vertical{};
    horizontal.cbSize = vertical.cbSize = sizeof(SCROLLBARINFO);
    GetScrollBarInfo(Form.Handle(), OBJID_HSCROLL, &horizontal);
    GetScrollBarInfo(Form.Handle(), OBJID_VSCROLL, &vertical);
    return {(horizontal.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0,
            (vertical.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0};
  }

  // BM_CLICK is sent, so the button's handler has run when the call returns; Settle then delivers
  // whatever it posted.
  void Click(TControl control) override {
    SendMessageW(Form.Control(control), BM_CLICK, 0, 0);
    Settle(Form);
  }

  void Press(TKey key) override {
    switch (key) {
      case TKey::Tab:
        return ::Press(Form, VK_TAB);
      case TKey::BackTab:
        return ::Press(Form, VK_TAB, true);
      case TKey::Return:
        return ::Press(Form, VK_RETURN);
      // Differs from Return only in the extended-key flag; the virtual key is the same.
      case TKey::KeypadEnter:
        return ::Press(Form, VK_RETURN, false, true);
      case TKey::Escape:
        return ::Press(Form, VK_ESCAPE);
      case TKey::Left:
        return ::Press(Form, VK_LEFT);
      case TKey::Right:
        return ::Press(Form, VK_RIGHT);
      case TKey::Up:
        return ::Press(Form, VK_UP);
      case TKey::Down:
        return ::Press(Form, VK_DOWN);
    }
  }

  void Focus(TControl control) override {
    SetFocus(Form.Control(control));
    Settle(Form);
  }

  void SetText(TControl edit, const std::string& text) override {
    SetWindowTextW(Form.Control(edit), WideFromAnsi(text).c_str());
  }

  void Resize(int outerWidth, int outerHeight) override {
    SetWindowPos(Form.Handle(), nullptr, 0, 0, outerWidth, outerHeight, SWP_NOMOVE | SWP_NOZORDER);
  }

  // The first act is posted, so that it is taken from the queue by the loop itself.
  int RunEventLoop(TFirstAct first) override {
    return RunEventLoopAfter(Form, [this, first] {
      switch (first) {
        case TFirstAct::EnterOnContinue:
          PostMessageW(Form.Control(TControl::Continue), WM_KEYDOWN, VK_RETURN, 1);
          break;
        case TFirstAct::ClickOnContinue:
          PostMessageW(Form.Control(TControl::Continue), BM_CLICK, 0, 0);
          break;
        // Both clicks are queued before the loop takes the first one.
        case TFirstAct::TwoClicksOnContinue:
          PostMessageW(Form.Control(TControl::Continue), BM_CLICK, 0, 0);
          PostMessageW(Form.Control(TControl::Continue), BM_CLICK, 0, 0);
          break;
        case TFirstAct::CloseTheWindow:
          PostMessageW(Form.Handle(), WM_CLOSE, 0, 0);
          break;
      }
    });
  }

  // The watch starts on creation, so it has to be made before the act that opens the box.
  std::unique_ptr<TBoxWatch> WatchForMessageBox() override {
    return std::make_unique<TWin32BoxWatch>();
  }

  std::string ExpectedApplicationTitle() override { return "win32_window_tests"; }

 private:
  std::optional<TControl> RoleOf(HWND window) const {
    for (const TControlRow& row : Form1Controls()) {
      if (Form.Control(row.Role) == window) return row.Role;
    }
    return std::nullopt;
  }

  TForm1 Form{GetModuleHandleW(nullptr)};
};

}  // namespace

// The variable is set for the whole process and stays set after the window is gone.
std::unique_ptr<TWindowUnderTest> OpenWindowUnderTest() {
  // The pages the tests' runs write open in no browser.
  SetEnvironmentVariableW(L"QUENVALE_NO_BROWSER", L"1");
  return std::make_unique<TWin32WindowUnderTest>();
}
