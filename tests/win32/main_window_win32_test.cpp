// What only the Win32 window has to show: its class, controls, styles and identifiers as the
// system keeps them, its scrolling and its scaling to a monitor's dots per inch, byte text in the
// code page, and the title rule with the system's lower case. What Form1 does is
// tests/ui/main_window_test.cpp's.

#include <gtest/gtest.h>

#include <string>

#include "ui/font_fit.h"
#include "ui/form_layout.h"
#include "ui/win32/ansi_text.h"
#include "ui/win32/gdi_text_measure.h"
#include "ui/win32/main_window.h"
#include "ui/win32/message_boxes.h"
#include "window_driver.h"

namespace {

class Win32WindowTest : public ::testing::Test {
 protected:
  TForm1 Form{GetModuleHandleW(nullptr)};

  void SetUp() override {
    ShowWindow(Form.Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(Form.Handle());
    Settle(Form);
  }
};

TEST_F(Win32WindowTest, ClassCaptionPlaceSizeFontAndBackground) {
  wchar_t className[32] = {};
  GetClassNameW(Form.Handle(), className, 32);
  EXPECT_STREQ(className, L"TForm1");
  EXPECT_EQ(TextOf(Form.Handle()), WideFromAnsi(Form1Caption()));
  RECT outer{};
  GetWindowRect(Form.Handle(), &outer);
  EXPECT_EQ(outer.left, 127);
  EXPECT_EQ(outer.top, 137);
  EXPECT_EQ(outer.right - outer.left, 613);
  EXPECT_EQ(outer.bottom - outer.top, 470);
  EXPECT_EQ(GetClassLongPtrW(Form.Handle(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);

  // One font for every control, and every text whole in it.
  const TFontChoice chosen = ChooseWindowFont(Form1Controls(), TGdiTextMeasure());
  const auto font =
      reinterpret_cast<HFONT>(SendMessageW(Form.Control(TControl::Continue), WM_GETFONT, 0, 0));
  LOGFONTW shown{};
  GetObjectW(font, sizeof shown, &shown);
  EXPECT_EQ(shown.lfHeight, -chosen.PixelSize);
  const TGdiTextMeasure measure;
  for (const TControlRow& row : Form1Controls()) {
    SCOPED_TRACE(std::string(row.Name));
    EXPECT_EQ(SendMessageW(Form.Control(row.Role), WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(font));
    EXPECT_TRUE(TextFits(row, chosen, measure));
  }
}

TEST_F(Win32WindowTest, EveryControlHasItsIdClassStyleAndTabStop) {
  for (const TControlRow& row : Form1Controls()) {
    SCOPED_TRACE(std::string(row.Name));
    const HWND control = Form.Control(row.Role);
    EXPECT_EQ(GetDlgItem(GetParent(control), ControlId(row.Role)), control);
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    switch (row.Kind) {
      case TControlKind::Button:
        EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
        break;
      case TControlKind::GroupBox:
        EXPECT_EQ(style & BS_TYPEMASK, BS_GROUPBOX);
        EXPECT_EQ(style & WS_TABSTOP, 0);  // group boxes are not tab stops
        break;
      case TControlKind::RadioButton:
        EXPECT_EQ(style & BS_TYPEMASK, BS_AUTORADIOBUTTON);
        EXPECT_EQ((style & WS_TABSTOP) != 0, row.Checked);  // only the checked one
        break;
      case TControlKind::Edit:
        EXPECT_STREQ(className, L"Edit");
        break;
    }
  }
}

TEST_F(Win32WindowTest, ScrolledToTheEndOfASmallWindowTheLastControlComesIntoView) {
  SetWindowPos(Form.Handle(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  Settle(Form);
  SendMessageW(Form.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  SendMessageW(Form.Handle(), WM_HSCROLL, SB_BOTTOM, 0);
  RECT client{};
  GetClientRect(Form.Handle(), &client);
  RECT button{};
  GetWindowRect(Form.Control(TControl::Continue), &button);
  MapWindowPoints(nullptr, Form.Handle(), reinterpret_cast<POINT*>(&button), 2);
  EXPECT_LE(button.bottom, client.bottom);
  EXPECT_GE(button.top, 0);
}

TEST_F(Win32WindowTest, OnAMonitorOfMoreDotsPerInchTheContentsGrowAndTheOuterSizeStays) {
  RECT outer{};
  GetWindowRect(Form.Handle(), &outer);
  SendMessageW(Form.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&outer));
  Settle(Form);

  const auto font =
      reinterpret_cast<HFONT>(SendMessageW(Form.Control(TControl::Continue), WM_GETFONT, 0, 0));
  LOGFONTW shown{};
  GetObjectW(font, sizeof shown, &shown);
  const TFontChoice chosen = ChooseWindowFont(Form1Controls(), TGdiTextMeasure());
  EXPECT_EQ(shown.lfHeight, -MulDiv(chosen.PixelSize, 144, 96));
  // Places and sizes grow by the ratio of a digit's heights, about one and a half.
  RECT place{};
  GetWindowRect(Form.Control(TControl::OpacityBox), &place);
  MapWindowPoints(nullptr, Form.Handle(), reinterpret_cast<POINT*>(&place), 2);
  EXPECT_NEAR(place.left, 440 * 1.5, 440 * 0.1);
  EXPECT_NEAR(place.right - place.left, 129 * 1.5, 129 * 0.1);
  RECT now{};
  GetWindowRect(Form.Handle(), &now);
  EXPECT_EQ(now.right - now.left, 613);
  EXPECT_EQ(now.bottom - now.top, 470);
  SCROLLBARINFO vertical{};
  vertical.cbSize = sizeof vertical;
  GetScrollBarInfo(Form.Handle(), OBJID_VSCROLL, &vertical);
  EXPECT_EQ(vertical.rgstate[0] & STATE_SYSTEM_INVISIBLE, 0u);  // the rest is a scroll away
  for (const TControlRow& row : Form1Controls()) {
    EXPECT_EQ(SendMessageW(Form.Control(row.Role), WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(font));
  }
}

// The window has no owner, so hiding it takes its taskbar entry with it and no other window of
// the program shows it again.
TEST_F(Win32WindowTest, HiddenForTheRunTheWindowLeavesNoTaskbarEntry) {
  Form.Controller().HideMainWindow();
  Settle(Form);
  EXPECT_FALSE(IsWindowVisible(Form.Handle()));
  EXPECT_EQ(GetWindow(Form.Handle(), GW_OWNER), nullptr);
}

TEST_F(Win32WindowTest, ATypedTextIsCapturedAsByteTextInTheCodePage) {
  SetWindowTextW(Form.Control(TControl::Opacity), L"caf\u00E9");
  EXPECT_EQ(Form.Controller().CaptureSettings().Opacity, "caf\xE9");  // code page 1252 here
}

TEST(Win32ApplicationTitleTest, TakesTheProgramFilesNameAndLowersItWithTheSystem) {
  const struct {
    const wchar_t* ProgramPath;
    const wchar_t* Title;
  } cases[] = {
      {L"C:\\Tools\\DATAVIEW.EXE", L"Dataview"},
      {L"C:\\Program Files\\Quenvale\\quenvale.exe", L"quenvale"},
      {L"C:\\tools.d\\NetView.exe", L"Netview"},  // a full stop in a folder does not count
      {L"C:/Tools/MyTool.", L"Mytool"},
      {L"D:NETTOOL.V2.EXE", L"Nettool"},
      {L"\u00C9T\u00C9.EXE", L"\u00C9t\u00E9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationTitleOf(c.ProgramPath), c.Title);
  }
}

}  // namespace
