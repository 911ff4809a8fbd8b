#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "ui/font_fit.h"
#include "ui/form_layout.h"
#include "ui/win32/ansi_text.h"
#include "ui/win32/gdi_text_measure.h"
#include "ui/win32/main_window.h"
#include "ui/win32/message_boxes.h"
#include "window_driver.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class MainWindowTest : public ::testing::Test {
 protected:
  TForm1 Form{GetModuleHandleW(nullptr)};
  std::map<std::string, TFileChoice> Answers;  // by dialog name; a dialog without one is cancelled
  std::vector<std::string> Asked;              // the dialogs shown, in order
  bool WindowHiddenWhenAsked = true;

  void SetUp() override {
    Form.SetFileChooser([this](const TFileDialogTableRow& dialog) {
      Asked.push_back(dialog.Name);
      WindowHiddenWhenAsked = WindowHiddenWhenAsked && !IsWindowVisible(Form.Handle());
      const auto answer = Answers.find(dialog.Name);
      return answer == Answers.end() ? std::nullopt : answer->second;
    });
    ShowWindow(Form.Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(Form.Handle());
    Settle(Form);
  }

  HWND operator[](std::string_view name) const { return Form.Control(name); }
  bool Checked(std::string_view name) const {
    return SendMessageW(Form.Control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  void Click(std::string_view name) {
    SendMessageW(Form.Control(name), BM_CLICK, 0, 0);
    Settle(Form);
  }
  void Focus(std::string_view name) {
    SetFocus(Form.Control(name));
    Settle(Form);
  }
  std::string FocusedName() const {
    for (const TControlRow& row : Form1Controls()) {
      if (Form.Control(row.Name) == GetFocus()) return std::string(row.Name);
    }
    return "(none)";
  }
  void SetText(std::string_view name, const char* text) {
    SetWindowTextW(Form.Control(name), WideFromAnsi(text).c_str());
  }
};

TEST_F(MainWindowTest, ClassCaptionPlaceSizeFontAndBackground) {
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
      reinterpret_cast<HFONT>(SendMessageW(Form.Control("Button1"), WM_GETFONT, 0, 0));
  LOGFONTW shown{};
  GetObjectW(font, sizeof shown, &shown);
  EXPECT_EQ(shown.lfHeight, -chosen.PixelSize);
  const TGdiTextMeasure measure;
  for (const TControlRow& row : Form1Controls()) {
    SCOPED_TRACE(std::string(row.Name));
    EXPECT_EQ(SendMessageW(Form.Control(row.Name), WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(font));
    EXPECT_TRUE(TextFits(row, chosen, measure));
  }
}

TEST_F(MainWindowTest, EveryControlAtItsPlaceWithItsIdTextStateAndTabStop) {
  for (const TControlRow& row : Form1Controls()) {
    SCOPED_TRACE(std::string(row.Name));
    const HWND parent = row.Parent.empty() ? Form.Handle() : Form.Control(row.Parent);
    const HWND control = GetDlgItem(parent, ControlId(row.Name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control, Form.Control(row.Name));
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, row.Left);
    EXPECT_EQ(place.top, row.Top);
    EXPECT_EQ(place.right - place.left, row.Width);
    EXPECT_EQ(place.bottom - place.top, row.Height);
    EXPECT_EQ(TextOf(control), WideFromAnsi(row.Text));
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
        EXPECT_EQ(Checked(row.Name), row.Checked);
        EXPECT_EQ((style & WS_TABSTOP) != 0, row.Checked);  // only the checked one
        break;
      case TControlKind::Edit:
        EXPECT_STREQ(className, L"Edit");
        break;
    }
  }
  EXPECT_EQ(GetFocus(), Form.Control("Button1"));
}

TEST_F(MainWindowTest, ControlsKeepTheirPlacesAndScrollBarsAppearWhenTheWindowIsSmaller) {
  const auto scrollBars = [this] {
    Settle(Form);
    SCROLLBARINFO horizontal{}, vertical{};
    horizontal.cbSize = vertical.cbSize = sizeof(SCROLLBARINFO);
    GetScrollBarInfo(Form.Handle(), OBJID_HSCROLL, &horizontal);
    GetScrollBarInfo(Form.Handle(), OBJID_VSCROLL, &vertical);
    return std::pair((horizontal.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0,
                     (vertical.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0);
  };
  const auto placeOf = [this](std::string_view name) {
    RECT place{};
    GetWindowRect(Form.Control(name), &place);
    MapWindowPoints(nullptr, Form.Handle(), reinterpret_cast<POINT*>(&place), 2);
    return std::pair(place.left, place.top);
  };
  const auto resize = [this](int width, int height) {
    SetWindowPos(Form.Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  };
  EXPECT_EQ(scrollBars(), std::pair(false, false));
  resize(300, 200);
  EXPECT_EQ(scrollBars(), std::pair(true, true));
  EXPECT_EQ(placeOf("Button1"), std::pair(234L, 382L));
  // Scrolled to the end, the last control comes into view.
  SendMessageW(Form.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  SendMessageW(Form.Handle(), WM_HSCROLL, SB_BOTTOM, 0);
  RECT client{};
  GetClientRect(Form.Handle(), &client);
  RECT button{};
  GetWindowRect(Form.Control("Button1"), &button);
  MapWindowPoints(nullptr, Form.Handle(), reinterpret_cast<POINT*>(&button), 2);
  EXPECT_LE(button.bottom, client.bottom);
  resize(900, 700);
  EXPECT_EQ(scrollBars(), std::pair(false, false));
  EXPECT_EQ(placeOf("Button1"), std::pair(234L, 382L));
  EXPECT_EQ(placeOf("GroupBox7"), std::pair(440L, 270L));
}

TEST_F(MainWindowTest, OnAMonitorOfMoreDotsPerInchTheContentsGrowAndTheOuterSizeStays) {
  RECT outer{};
  GetWindowRect(Form.Handle(), &outer);
  SendMessageW(Form.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&outer));
  Settle(Form);

  const auto font =
      reinterpret_cast<HFONT>(SendMessageW(Form.Control("Button1"), WM_GETFONT, 0, 0));
  LOGFONTW shown{};
  GetObjectW(font, sizeof shown, &shown);
  const TFontChoice chosen = ChooseWindowFont(Form1Controls(), TGdiTextMeasure());
  EXPECT_EQ(shown.lfHeight, -MulDiv(chosen.PixelSize, 144, 96));
  // Places and sizes grow by the ratio of a digit's heights, about one and a half.
  RECT place{};
  GetWindowRect(Form.Control("GroupBox7"), &place);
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
    EXPECT_EQ(SendMessageW(Form.Control(row.Name), WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(font));
  }
}

TEST_F(MainWindowTest, TheDefaultsGiveTheDefaultSettings) {
  const TNetworkSettings settings = Form.CaptureSettings();
  EXPECT_EQ(settings.NetworkSize, "30");
  EXPECT_EQ(settings.LinkLength, "50");
  EXPECT_EQ(settings.NodeNameSize, "15");
  EXPECT_EQ(settings.Opacity, "15");
  EXPECT_EQ(settings.Directed, "1");
  EXPECT_EQ(settings.NodeNameFont, "Times New Roman");
  EXPECT_EQ(settings.NodeNameVisibility, "1");
}

TEST_F(MainWindowTest, ClickedButtonsAndTypedTextsAreCaptured) {
  Click("RadioButton2");
  Click("RadioButton5");
  Click("RadioButton7");
  SetText("Edit2", " 7 ");
  SetText("Edit3", "");
  SetText("Edit4", "caf\xE9");  // byte text in the code page (1252 here)
  EXPECT_FALSE(Checked("RadioButton1"));
  EXPECT_FALSE(Checked("RadioButton3"));
  EXPECT_FALSE(Checked("RadioButton6"));

  const TNetworkSettings settings = Form.CaptureSettings();
  EXPECT_EQ(settings.Directed, "0");
  EXPECT_EQ(settings.NodeNameFont, "Arial");
  EXPECT_EQ(settings.NodeNameVisibility, "0");
  EXPECT_EQ(settings.LinkLength, " 7 ");  // unchanged: the check comes after
  EXPECT_EQ(settings.NodeNameSize, "");
  EXPECT_EQ(settings.Opacity, "caf\xE9");

  Click("RadioButton4");
  EXPECT_EQ(Form.CaptureSettings().NodeNameFont, "Sans Serif");
}

TEST_F(MainWindowTest, TheTabCycleVisitsContinueTheCheckedButtonsAndTheEditBoxes) {
  EXPECT_EQ(FocusedName(), "Button1");
  const std::vector<std::string> cycle{"RadioButton1", "RadioButton3", "RadioButton6", "Edit1",
                                       "Edit2",        "Edit3",        "Edit4",        "Button1"};
  for (const std::string& next : cycle) {
    Press(Form, VK_TAB);
    EXPECT_EQ(FocusedName(), next);
  }
  for (auto previous = cycle.rbegin() + 1; previous != cycle.rend(); ++previous) {
    Press(Form, VK_TAB, true);
    EXPECT_EQ(FocusedName(), *previous);
  }

  // The tab stop follows the check.
  Click("RadioButton5");
  Focus("Button1");
  Press(Form, VK_TAB);
  Press(Form, VK_TAB);
  EXPECT_EQ(FocusedName(), "RadioButton5");
}

TEST_F(MainWindowTest, ArrowKeysMoveTheCheckWithinItsGroupAndWrapAround) {
  Focus("RadioButton3");
  const struct {
    WPARAM Key;
    const char* Checked;
  } steps[] = {
      {VK_RIGHT, "RadioButton4"}, {VK_DOWN, "RadioButton5"}, {VK_RIGHT, "RadioButton3"},
      {VK_LEFT, "RadioButton5"},  {VK_UP, "RadioButton4"},
  };
  for (const auto& step : steps) {
    Press(Form, step.Key);
    EXPECT_TRUE(Checked(step.Checked)) << step.Checked;
    EXPECT_EQ(FocusedName(), step.Checked);
  }
  EXPECT_FALSE(Checked("RadioButton3"));
  EXPECT_FALSE(Checked("RadioButton5"));
  EXPECT_TRUE(Checked("RadioButton1"));  // other groups untouched
  EXPECT_TRUE(Checked("RadioButton6"));
  // The moved check took the tab stop with it.
  Focus("RadioButton1");
  Press(Form, VK_TAB);
  EXPECT_EQ(FocusedName(), "RadioButton4");
}

TEST_F(MainWindowTest, EnteringAnEditBoxByKeyboardSelectsItsWholeText) {
  SetText("Edit1", "123456");
  Focus("RadioButton6");
  Press(Form, VK_TAB);
  EXPECT_EQ(FocusedName(), "Edit1");
  DWORD start = 1, end = 0;
  SendMessageW(Form.Control("Edit1"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 6u);
}

TEST_F(MainWindowTest, EnterElsewhereThanOnContinueAndEscapeDoNothing) {
  for (const char* name : {"Edit1", "Edit4", "RadioButton1"}) {
    Focus(name);
    Press(Form, VK_RETURN);
    Press(Form, VK_ESCAPE);
    EXPECT_EQ(FocusedName(), name);
  }
  Focus("Button1");
  Press(Form, VK_ESCAPE);
  EXPECT_THAT(Asked, IsEmpty());
  EXPECT_TRUE(IsWindowVisible(Form.Handle()));
}

TEST_F(MainWindowTest, EnterOnContinueStartsTheRunAndTheProgramEndsWithStatus0) {
  // Both input dialogs cancelled: the links dialog still follows the nodes dialog, then the
  // run ends with the window hidden, and with it its taskbar entry.
  const int status = RunEventLoopAfter(
      Form, [this] { PostMessageW(Form.Control("Button1"), WM_KEYDOWN, VK_RETURN, 1); });
  EXPECT_EQ(status, 0);
  EXPECT_THAT(Asked, ElementsAre("OpenDialog1", "OpenDialog2"));
  EXPECT_TRUE(WindowHiddenWhenAsked);
  EXPECT_FALSE(IsWindowVisible(Form.Handle()));
  EXPECT_EQ(GetWindow(Form.Handle(), GW_OWNER), nullptr);  // no other window shows it either
}

TEST_F(MainWindowTest, ARunWithThreeChosenFilesWritesThePage) {
  const TTempFolder folder;
  Answers["OpenDialog1"] = folder.Write("nodes.txt", "1 1 Alpha\r\n2 1 Beta\r\n3 2 Gamma\r\n");
  Answers["OpenDialog2"] = folder.Write("links.txt", "1 2 1 666\r\n2 3 4 999\r\n");
  Answers["SaveDialog1"] = folder.PathOf("network.htm");
  SetText("Edit1", "100");

  EXPECT_EQ(
      RunEventLoopAfter(Form, [this] { PostMessageW(Form.Control("Button1"), BM_CLICK, 0, 0); }),
      0);
  EXPECT_THAT(Asked, ElementsAre("OpenDialog1", "OpenDialog2", "SaveDialog1"));
  const std::string page = ReadWholeFile(folder.PathOf("network.htm"));
  EXPECT_EQ(page.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_THAT(page, HasSubstr(R"("name":["Alpha","Beta","Gamma"])"));
  EXPECT_THAT(page, HasSubstr(R"("charge":-100)"));
}

TEST_F(MainWindowTest, AFailingRunShowsTheErrorBoxAndTheProgramEndsWithStatus1) {
  const TTempFolder folder;
  Answers["OpenDialog1"] = folder.PathOf("missing.txt");
  Answers["OpenDialog2"] = folder.Write("links.txt", "1 2 1 666\r\n");

  TMessageBoxSeen seen;
  TDialogWatch errorBox(ApplicationTitle(), [&](HWND box) { seen = ReadAndAnswer(box, IDOK); });
  EXPECT_EQ(RunEventLoopAfter(
                Form, [this] { PostMessageW(Form.Control("Button1"), WM_KEYDOWN, VK_RETURN, 1); }),
            ExitAfterFailure);
  ASSERT_TRUE(errorBox.Seen());
  EXPECT_THAT(Asked, ElementsAre("OpenDialog1"));
  EXPECT_EQ(seen.Text, L"File not found.");
  EXPECT_EQ(seen.Title, L"win32_window_tests");  // the first character stays as it is
  EXPECT_TRUE(seen.ErrorIcon);
  EXPECT_EQ(folder.ListEntries(), "links.txt");
}

TEST_F(MainWindowTest, ABadTextStopsAtAWarningAndGoesToItsEditBox) {
  const struct {
    const char* Edit;
    const char* Text;
    const wchar_t* Label;
  } cases[] = {
      {"Edit1", "", L"Network Size"},
      {"Edit2", "fifty", L"Link Length"},
      {"Edit3", "15px", L"Node Name Size"},
      {"Edit4", "1,5", L"Opacity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Edit);
    const std::wstring original = TextOf(Form.Control(c.Edit));
    SetText(c.Edit, c.Text);
    Focus("Button1");

    TMessageBoxSeen seen;
    TDialogWatch warning(ApplicationTitle(), [&](HWND box) { seen = ReadAndAnswer(box, IDOK); });
    Click("Button1");
    ASSERT_TRUE(warning.Seen());
    EXPECT_TRUE(seen.WarningIcon);
    EXPECT_EQ(seen.Text.rfind(c.Label, 0), 0u) << std::string(seen.Text.begin(), seen.Text.end());
    EXPECT_EQ(seen.Text.back(), L'.');
    EXPECT_EQ(FocusedName(), c.Edit);
    DWORD start = 1, end = 0;
    SendMessageW(Form.Control(c.Edit), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, std::string(c.Text).size());
    EXPECT_TRUE(IsWindowVisible(Form.Handle()));
    EXPECT_THAT(Asked, IsEmpty());
    SetWindowTextW(Form.Control(c.Edit), original.c_str());
  }
}

TEST_F(MainWindowTest, ClosingTheWindowBeforeContinueEndsWithStatus0AndAsksNothing) {
  EXPECT_EQ(RunEventLoopAfter(Form, [this] { PostMessageW(Form.Handle(), WM_CLOSE, 0, 0); }), 0);
  EXPECT_THAT(Asked, IsEmpty());
}

TEST(ApplicationTitleTest, CutsAtTheFirstFullStopAndLowersAllButTheFirstCharacter) {
  const struct {
    const wchar_t* ProgramPath;
    const wchar_t* Title;
  } cases[] = {
      {L"C:\\Tools\\DATAVIEW.EXE", L"Dataview"},
      {L"NETTOOL.V2.EXE", L"Nettool"},
      {L"C:\\Program Files\\Quenvale\\quenvale.exe", L"quenvale"},
      {L"C:\\tools.d\\NetView.exe", L"Netview"},  // a full stop in a folder does not count
      {L"C:/Tools/MyTool.", L"Mytool"},
      {L".hidden", L""},
      {L"\u00C9TUDE.EXE", L"\u00C9tude"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationTitleOf(c.ProgramPath), c.Title);
  }
}

}  // namespace
