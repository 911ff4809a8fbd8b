#pragma once

// Form1, the program's one window, built on the system's own controls: the seven drawing
// options with their defaults and Continue. What it does is Form1's controller's; the window
// draws the layout table's controls and does what the controller asks of it.

#include <windows.h>

#include <string>
#include <vector>

#include "ui/font_fit.h"
#include "ui/form1_controller.h"
#include "ui/form_layout.h"

// The identifier of the control of that role, by which GetDlgItem finds it in its parent.
int ControlId(TControl role);

class TForm1 : private TForm1Driver {
 public:
  // The window of class TForm1 with every control at its place, with its text, state and tab
  // order, and Continue focused; placed at 127, 137 with an outer size of 613 x 470, not yet
  // shown.
  // REQUIRES: called on the thread that runs RunEventLoop.
  explicit TForm1(HINSTANCE instance);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return Window; }
  // The control of that role.
  HWND Control(TControl role) const;

  // What the window does: Continue, the run's host, the capture of the options.
  TForm1Controller& Controller() { return FormController; }

  // Gives msg, just taken from the queue, the window's own meaning before it is dispatched:
  // a queued click on Continue (PostButton1Click) reaches the controller here, outside any window
  // procedure, so that a failure reaches the event loop; Enter presses Continue only while it has
  // the focus; Enter elsewhere and Escape do nothing; the arrow keys move a group's check; Tab and
  // the rest of the dialog keys go to IsDialogMessageW. True when msg needs no dispatching.
  bool PreTranslateMessage(MSG& msg);

 private:
  // The driver's part, for the controller. The texts are byte text in the ANSI code page.
  std::string EditText(const TControlRow& edit) const override;
  bool IsChecked(const TControlRow& radioButton) const override;
  void ShowWarningBox(const std::string& text) override;
  void FocusAndSelectAll(const TControlRow& edit) override;
  void HideWindow() override;
  TFileChoice ShowFileDialog(const TFileDialogTableRow& dialog) override;
  void StopEventLoop() override;
  void PostButton1Click() override;

  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void CreateControls();
  void ApplyDpi(UINT dpi);
  int Scaled(int length) const;
  SIZE ContentExtent() const;
  void PlaceControls();
  void UpdateScrollBars();
  void ScrollTo(int x, int y);
  void Scroll(int bar, WORD request);
  void KeepTabStopsOnChecked();
  void MoveCheck(HWND radioButton, int step);
  HWND ControlOf(const TControlRow& row) const;

  HWND Window = nullptr;
  std::vector<HWND> Controls;  // in the layout's order
  TFontChoice WindowFont;
  HFONT Font = nullptr;
  int ScaleNumerator = 1, ScaleDenominator = 1;  // from the layout's places to the window's
  int ScrollX = 0, ScrollY = 0;
  HWND FocusWhenInactive = nullptr;
  TForm1Controller FormController{*this};
  bool TakingDown = false;
  bool UpdatingScrollBars = false;
};

// Runs the program's event loop until EndProgram or the window's closing (status 0). A
// failure that leaves Button1Click is reported as ReportFailure says, in the error box owned
// by form's hidden window; the loop then ends with ExitAfterFailure.
int RunEventLoop(TForm1& form);
