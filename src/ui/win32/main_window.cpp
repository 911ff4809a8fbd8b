#include "ui/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <string>

#include "ui/win32/ansi_text.h"
#include "ui/win32/file_dialogs.h"
#include "ui/win32/gdi_text_measure.h"
#include "ui/win32/message_boxes.h"

namespace {

constexpr wchar_t WindowClass[] = L"TForm1";
constexpr int FirstControlId = 100;  // clear of IDOK and IDCANCEL, which Enter and Escape send
constexpr UINT Button1ClickMessage = WM_APP + 1;

// The control's place in the layout table, which is also the place of its handle.
size_t RowIndex(const TControlRow& row) {
  return static_cast<size_t>(&row - Form1Controls().data());
}

// A group box acts as a container: it fills its inside in button face, as the window does,
// and passes what its buttons tell and ask it on to the window.
LRESULT CALLBACK GroupBoxAsContainer(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR form) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT inside{};
      GetClientRect(box, &inside);
      FillRect(reinterpret_cast<HDC>(wParam), &inside, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_COMMAND:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      return SendMessageW(reinterpret_cast<HWND>(form), message, wParam, lParam);
    default:
      return DefSubclassProc(box, message, wParam, lParam);
  }
}

bool IsRadioButton(HWND control) {
  return (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
         SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON;
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  if (GetClassInfoExW(instance, WindowClass, &windowClass)) return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = WindowClass;
  RegisterClassExW(&windowClass);
}

}  // namespace

int ControlId(TControl role) {
  return FirstControlId + static_cast<int>(RowIndex(Form1Control(role)));
}

TForm1::TForm1(HINSTANCE instance) {
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
  RegisterWindowClass(instance, WindowProcedure);
  // The faces the system has decide the font; the controls keep their places and sizes.
  WindowFont = ChooseWindowFont(Form1Controls(), TGdiTextMeasure());
  // The outer size includes the frame; the scroll bars show only while they are needed.
  CreateWindowExW(WS_EX_CONTROLPARENT, WindowClass, WideFromAnsi(Form1Caption()).c_str(),
                  WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, Form1Window.Left,
                  Form1Window.Top, Form1Window.OuterWidth, Form1Window.OuterHeight, nullptr,
                  nullptr, instance, this);
  CreateControls();
  ApplyDpi(GetDpiForWindow(Window));
  SetFocus(Control(TControl::Continue));
  FocusWhenInactive = Control(TControl::Continue);
}

TForm1::~TForm1() {
  TakingDown = true;  // a closing by the program, not by the user: no quit message
  if (Window != nullptr) DestroyWindow(Window);
  if (Font != nullptr) DeleteObject(Font);
}

HWND TForm1::Control(TControl role) const { return ControlOf(Form1Control(role)); }

HWND TForm1::ControlOf(const TControlRow& row) const {
  const size_t index = RowIndex(row);
  return index < Controls.size() ? Controls[index] : nullptr;
}

void TForm1::CreateControls() {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(Window, GWLP_HINSTANCE));
  std::string_view previousParent;
  for (const TControlRow& c : Form1Controls()) {
    const HWND parent = c.Parent.empty() ? Window : ControlOf(*Form1ControlNamed(c.Parent));
    const wchar_t* className = L"BUTTON";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD extendedStyle = 0;
    switch (c.Kind) {
      case TControlKind::Button:
        style |= BS_PUSHBUTTON | WS_TABSTOP;
        break;
      case TControlKind::GroupBox:
        // A container of its own: the dialog keys reach the controls inside it.
        style |= BS_GROUPBOX;
        extendedStyle |= WS_EX_CONTROLPARENT;
        break;
      case TControlKind::RadioButton:
        // Each group box's buttons are one group; the tab stop follows the check.
        style |= BS_AUTORADIOBUTTON;
        if (previousParent != c.Parent) style |= WS_GROUP;
        break;
      case TControlKind::Edit:
        className = L"EDIT";
        style |= ES_AUTOHSCROLL | WS_TABSTOP;
        extendedStyle |= WS_EX_CLIENTEDGE;
        break;
    }
    previousParent = c.Parent;
    const int id = FirstControlId + static_cast<int>(Controls.size());
    const HWND control = CreateWindowExW(
        extendedStyle, className, WideFromAnsi(c.Text).c_str(), style, c.Left, c.Top, c.Width,
        c.Height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (c.Kind == TControlKind::GroupBox) {
      SetWindowSubclass(control, GroupBoxAsContainer, 0, reinterpret_cast<DWORD_PTR>(Window));
    }
    if (c.Kind == TControlKind::Edit) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);  // any length
    if (c.Checked) SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
    Controls.push_back(control);
  }
  KeepTabStopsOnChecked();
}

// On a monitor of other dots per inch the font is scaled in proportion; when a digit of the
// scaled font is not as high as at the layout's 96, every place and size is scaled by the
// ratio of the two heights. The outer size stays; the scroll bars show what no longer fits.
void TForm1::ApplyDpi(UINT dpi) {
  const HFONT previous = Font;
  Font = CreateWindowFont(WindowFont, dpi == 0 ? USER_DEFAULT_SCREEN_DPI : dpi);
  const HFONT designed =
      CreateWindowFont(WindowFont, static_cast<UINT>(Form1Window.DesignDotsPerInch));
  ScaleNumerator = DigitHeight(Font);
  ScaleDenominator = DigitHeight(designed);
  DeleteObject(designed);
  for (const HWND control : Controls) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font), TRUE);
  }
  if (previous != nullptr) DeleteObject(previous);
  ScrollX = ScrollY = 0;
  PlaceControls();
  UpdateScrollBars();
}

// Every control at its scaled place, those on the window shifted by the scroll position.
void TForm1::PlaceControls() {
  for (size_t i = 0; i < Controls.size(); ++i) {
    const TControlRow& c = Form1Controls()[i];
    const bool onWindow = c.Parent.empty();
    SetWindowPos(Controls[i], nullptr, Scaled(c.Left) - (onWindow ? ScrollX : 0),
                 Scaled(c.Top) - (onWindow ? ScrollY : 0), Scaled(c.Width), Scaled(c.Height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

int TForm1::Scaled(int length) const { return MulDiv(length, ScaleNumerator, ScaleDenominator); }

// The part of the window the controls take, from its corner.
SIZE TForm1::ContentExtent() const {
  SIZE extent{0, 0};
  for (const TControlRow& c : Form1Controls()) {
    if (!c.Parent.empty()) continue;
    extent.cx = std::max<LONG>(extent.cx, Scaled(c.Left + c.Width));
    extent.cy = std::max<LONG>(extent.cy, Scaled(c.Top + c.Height));
  }
  return extent;
}

// Showing or hiding one scroll bar changes the room for the other (and sends WM_SIZE on the
// way): the page sizes are set until the client area stays as it is.
void TForm1::UpdateScrollBars() {
  if (UpdatingScrollBars) return;
  UpdatingScrollBars = true;
  const SIZE extent = ContentExtent();
  RECT client{}, before{};
  SCROLLINFO bar{};
  bar.cbSize = sizeof bar;
  bar.fMask = SIF_RANGE | SIF_PAGE;
  for (int pass = 0; pass < 3; ++pass) {
    GetClientRect(Window, &client);
    if (pass > 0 && EqualRect(&client, &before)) break;
    before = client;
    bar.nMax = extent.cx - 1;
    bar.nPage = static_cast<UINT>(client.right);
    SetScrollInfo(Window, SB_HORZ, &bar, TRUE);
    bar.nMax = extent.cy - 1;
    bar.nPage = static_cast<UINT>(client.bottom);
    SetScrollInfo(Window, SB_VERT, &bar, TRUE);
  }
  UpdatingScrollBars = false;
  // A larger window may have pulled the positions back.
  bar.fMask = SIF_POS;
  GetScrollInfo(Window, SB_HORZ, &bar);
  const int x = bar.nPos;
  GetScrollInfo(Window, SB_VERT, &bar);
  ScrollTo(x, bar.nPos);
}

void TForm1::ScrollTo(int x, int y) {
  if (x == ScrollX && y == ScrollY) return;
  // The controls are moved one by one: scrolling the window's pixels would leave behind those
  // that lie outside its client area.
  ScrollX = x;
  ScrollY = y;
  PlaceControls();
  InvalidateRect(Window, nullptr, TRUE);
  SetScrollPos(Window, SB_HORZ, x, TRUE);
  SetScrollPos(Window, SB_VERT, y, TRUE);
}

void TForm1::Scroll(int bar, WORD request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(Window, bar, &info);
  const int line = Scaled(Form1Window.ReferenceDigitHeight);
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP:
      position -= line;
      break;
    case SB_LINEDOWN:
      position += line;
      break;
    case SB_PAGEUP:
      position -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = info.nMin;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      return;
  }
  const int last = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
  position = std::clamp(position, 0, last);
  if (bar == SB_HORZ) {
    ScrollTo(position, ScrollY);
  } else {
    ScrollTo(ScrollX, position);
  }
}

void TForm1::KeepTabStopsOnChecked() {
  for (size_t i = 0; i < Controls.size(); ++i) {
    if (Form1Controls()[i].Kind != TControlKind::RadioButton) continue;
    const LONG_PTR style = GetWindowLongPtrW(Controls[i], GWL_STYLE);
    const bool checked = SendMessageW(Controls[i], BM_GETCHECK, 0, 0) == BST_CHECKED;
    SetWindowLongPtrW(Controls[i], GWL_STYLE, checked ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
}

// Checks and focuses the next (step 1) or previous (step -1) button of the group, wrapping
// around.
void TForm1::MoveCheck(HWND radioButton, int step) {
  std::vector<HWND> group;
  for (HWND sibling = GetWindow(GetParent(radioButton), GW_CHILD); sibling != nullptr;
       sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    group.push_back(sibling);
  }
  const auto count = static_cast<ptrdiff_t>(group.size());
  const ptrdiff_t here = std::find(group.begin(), group.end(), radioButton) - group.begin();
  const HWND next = group[static_cast<size_t>((here + step + count) % count)];
  for (const HWND button : group) {
    SendMessageW(button, BM_SETCHECK, button == next ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  KeepTabStopsOnChecked();
  SetFocus(next);
}

std::string TForm1::EditText(const TControlRow& edit) const {
  const HWND control = ControlOf(edit);
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return AnsiFromWide(text);
}

bool TForm1::IsChecked(const TControlRow& radioButton) const {
  return SendMessageW(ControlOf(radioButton), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TForm1::ShowWarningBox(const std::string& text) { ::ShowWarningBox(Window, text); }

void TForm1::FocusAndSelectAll(const TControlRow& edit) {
  const HWND control = ControlOf(edit);
  SetFocus(control);
  SendMessageW(control, EM_SETSEL, 0, -1);
}

void TForm1::HideWindow() { ShowWindow(Window, SW_HIDE); }

TFileChoice TForm1::ShowFileDialog(const TFileDialogTableRow& dialog) {
  return ChooseFileWithDialog(dialog, Window);
}

void TForm1::StopEventLoop() { PostQuitMessage(0); }

void TForm1::PostButton1Click() { PostMessageW(Window, Button1ClickMessage, 0, 0); }

bool TForm1::PreTranslateMessage(MSG& msg) {
  if (msg.hwnd == Window && msg.message == Button1ClickMessage) {
    FormController.RunQueuedButton1Click();
    return true;
  }
  if (msg.hwnd != Window && !IsChild(Window, msg.hwnd)) return false;
  if (msg.message == WM_KEYDOWN) {
    switch (msg.wParam) {
      case VK_RETURN:
        if (GetFocus() == Control(TControl::Continue)) {
          SendMessageW(Control(TControl::Continue), BM_CLICK, 0, 0);
        }
        return true;
      case VK_ESCAPE:
        return true;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        if (IsRadioButton(GetFocus())) {
          MoveCheck(GetFocus(), msg.wParam == VK_RIGHT || msg.wParam == VK_DOWN ? 1 : -1);
          return true;
        }
        break;
      default:
        break;
    }
  }
  return IsDialogMessageW(Window, &msg) != 0;
}

LRESULT CALLBACK TForm1::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->Window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const HWND control = reinterpret_cast<HWND>(lParam);
      if (HIWORD(wParam) != BN_CLICKED || control == nullptr) return 0;
      if (control == Control(TControl::Continue)) {
        FormController.QueueButton1Click();
      } else if (IsRadioButton(control)) {
        KeepTabStopsOnChecked();
      }
      return 0;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      // Buttons and their texts on button face, like the window behind them.
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_ACTIVATE:
      // Away and back, the focus returns where it was.
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(Window, focus)) FocusWhenInactive = focus;
      } else if (FocusWhenInactive != nullptr) {
        SetFocus(FocusWhenInactive);
      }
      return 0;
    case WM_SETFOCUS:
      if (FocusWhenInactive != nullptr) SetFocus(FocusWhenInactive);
      return 0;
    case WM_SIZE:
      UpdateScrollBars();
      return 0;
    case WM_HSCROLL:
      Scroll(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_VSCROLL:
      Scroll(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_DPICHANGED: {
      // The monitor changed: scale the contents; the window keeps its outer size.
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(Window, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      ApplyDpi(HIWORD(wParam));
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(Window);
      return 0;
    case WM_DESTROY:
      if (!TakingDown) PostQuitMessage(0);  // closed before Continue: nothing read or written
      return 0;
    case WM_NCDESTROY: {
      const HWND window = Window;
      Window = nullptr;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
      return DefWindowProcW(Window, message, wParam, lParam);
  }
}

int RunEventLoop(TForm1& form) {
  MSG msg{};
  for (;;) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(msg.wParam);
    if (got == -1) return ExitAfterFailure;
    try {
      if (form.PreTranslateMessage(msg)) continue;
    } catch (const std::exception& failure) {
      return ReportFailure(failure.what(),
                           [&form](const std::string& text) { ShowErrorBox(form.Handle(), text); });
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}
