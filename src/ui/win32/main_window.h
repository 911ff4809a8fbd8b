#pragma once

// Form1, the program's one window, built on the system's own controls: the seven drawing
// options with their defaults and Continue. It captures the options, checks them, serves the
// run as its host and reports a bad text; the conversion itself is the core's.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion_host.h"
#include "core/network_settings_check.h"
#include "core/network_types.h"
#include "ui/file_dialog_table.h"
#include "ui/font_fit.h"

// The identifier of the control with the layout's name (Button1, RadioButton3, Edit4, ...), by
// which GetDlgItem finds it in its parent; 0 for a name the layout lacks.
int ControlId(std::string_view name);

class TForm1 : public TConversionHost {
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
  // The control with the layout's name, or null.
  HWND Control(std::string_view name) const;

  // Answers the run's three file choices. The program shows the dialogs
  // (ChooseFileWithDialog); a test may answer without them.
  using TFileChooser = std::function<TFileChoice(const TFileDialogTableRow& dialog)>;
  void SetFileChooser(TFileChooser chooser);

  // The seven options as the window shows them now: the four texts unchanged (in the ANSI code
  // page), then Directed, NodeNameFont and NodeNameVisibility after the checked buttons.
  TNetworkSettings CaptureSettings() const;

  // Continue. Captures the settings; a typed text that the page cannot take is shown in a
  // warning box, after which its edit box has the focus and its text selected, and nothing is
  // read or written. Otherwise runs the conversion with this window as its host; a file
  // failure leaves here as EInOutError, for the event loop to report.
  void Button1Click();

  // The run's host: hides the window for good (and with it its taskbar entry), shows
  // OpenDialog1, OpenDialog2 and SaveDialog1, and asks the event loop to stop with status 0.
  void HideMainWindow() override;
  TFileChoice ChooseNodesFile() override;
  TFileChoice ChooseLinksFile() override;
  TFileChoice ChooseNetworkFile() override;
  // Shows the warnings, if any, in one warning box.
  void ReportPageWritten(const std::string& path,
                         const std::vector<std::string>& warnings) override;
  void EndProgram() override;

  // Gives msg, just taken from the queue, the window's own meaning before it is dispatched:
  // a queued click on Continue runs Button1Click here, outside any window procedure, so that a
  // failure reaches the event loop; Enter presses Continue only while it has the focus; Enter
  // elsewhere and Escape do nothing; the arrow keys move a group's check; Tab and the rest of
  // the dialog keys go to IsDialogMessageW. True when msg needs no dispatching.
  bool PreTranslateMessage(MSG& msg);

 private:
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
  bool IsChecked(std::string_view name) const;
  HWND EditOf(TSettingsField field) const;

  HWND Window = nullptr;
  std::vector<HWND> Controls;  // in the layout's order
  TFontChoice WindowFont;
  HFONT Font = nullptr;
  int ScaleNumerator = 1, ScaleDenominator = 1;  // from the layout's places to the window's
  int ScrollX = 0, ScrollY = 0;
  HWND FocusWhenInactive = nullptr;
  TFileChooser FileChooser;
  bool Button1ClickQueued = false;
  bool TakingDown = false;
  bool UpdatingScrollBars = false;
};

// Runs the program's event loop until EndProgram or the window's closing (status 0). A
// failure that leaves Button1Click is shown once in the error box, owned by form's hidden
// window; the loop then ends with ExitAfterFailure.
int RunEventLoop(TForm1& form);
