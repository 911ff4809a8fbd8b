#pragma once

// What Form1 does, whatever toolkit draws it: Continue captures the options, checks them, warns
// about a bad text and puts the focus on its edit box, or runs the conversion; the window serves
// the run as its host; a failure that leaves the run is reported once. Each window (Qt, Win32)
// is a thin driver under this controller: it draws the controls of the layout table and does
// what the controller asks of it through TForm1Driver.

#include <functional>
#include <string>
#include <vector>

#include "core/conversion_host.h"
#include "core/network_types.h"
#include "ui/file_dialog_table.h"
#include "ui/form_layout.h"

// Exit status of a program whose run failed and was reported.
constexpr int ExitAfterFailure = 1;

// What the controller needs of a window toolkit.
class TForm1Driver {
 public:
  virtual ~TForm1Driver() = default;

  // The edit box's current text, as byte text in the system's code page.
  virtual std::string EditText(const TControlRow& edit) const = 0;
  // True while the radio button is checked.
  virtual bool IsChecked(const TControlRow& radioButton) const = 0;
  // The warning box: modal to the window, warning icon, one OK button, titled with the
  // application title, text as given, in the encoding of paths (the locale's bytes; UTF-8 on
  // Windows), as file names come. Returns once the user has closed it.
  virtual void ShowWarningBox(const std::string& text) = 0;
  // Gives the edit box the keyboard focus with its whole text selected.
  virtual void FocusAndSelectAll(const TControlRow& edit) = 0;
  // Hides the window, and with it its taskbar entry.
  virtual void HideWindow() = 0;
  // Shows the dialog of the row modally: the chosen path, or nothing when cancelled.
  virtual TFileChoice ShowFileDialog(const TFileDialogTableRow& dialog) = 0;
  // Asks the event loop to stop with status 0 and returns at once.
  virtual void StopEventLoop() = 0;
  // Posts a message to the window's own event loop that calls the controller's
  // RunQueuedButton1Click when the loop delivers it, outside any handler of the toolkit.
  virtual void PostButton1Click() = 0;
};

class TForm1Controller : public TConversionHost {
 public:
  // REQUIRES: driver outlives the controller.
  explicit TForm1Controller(TForm1Driver& driver);

  // Answers the run's three file choices in place of the driver's dialogs; a test answers
  // without them.
  using TFileChooser = std::function<TFileChoice(const TFileDialogTableRow& dialog)>;
  void SetFileChooser(TFileChooser chooser);

  // The seven options as the window shows them now, in the order of Continue's steps: the four
  // texts unchanged, then Directed, NodeNameFont and NodeNameVisibility after the checked
  // button of each group.
  TNetworkSettings CaptureSettings() const;

  // Continue. Captures the settings; a typed text that the page cannot take is shown in the
  // warning box (with its full stop), after which its edit box has the focus and its text
  // selected, and nothing is read or written. Otherwise runs the conversion with this
  // controller as its host; a file failure leaves here as EInOutError, for the event loop to
  // report with ReportFailure.
  void Button1Click();

  // A click on Continue: Button1Click runs once the event loop delivers it, so that a failure of
  // the run leaves through the loop's delivery alone, and once however fast the clicks come.
  void QueueButton1Click();
  // The event loop delivers the queued click: runs Button1Click.
  void RunQueuedButton1Click();

  // The run's host: hides the window for good, shows OpenDialog1, OpenDialog2 and SaveDialog1,
  // shows the warnings about the written page, if any, in one warning box, then opens the page
  // in the system's browser (OpenInBrowser), and asks the event loop to stop with status 0.
  void HideMainWindow() override;
  TFileChoice ChooseNodesFile() override;
  TFileChoice ChooseLinksFile() override;
  TFileChoice ChooseNetworkFile() override;
  void ReportPageWritten(const std::string& path,
                         const std::vector<std::string>& warnings) override;
  void EndProgram() override;

 private:
  TFileChoice Choose(const TFileDialogTableRow& dialog);
  // Choose, for a file to read: a device is refused ("File access denied"). It reads without
  // end (/dev/zero), and the window has no way to stop it; the tool reads what it is given.
  TFileChoice ChooseInput(const TFileDialogTableRow& dialog);

  TForm1Driver& Driver;
  TFileChooser FileChooser;
  bool Button1ClickQueued = false;
};

// How the event loop reports a failure that left Button1Click (an EInOutError, or another one
// such as running out of memory), given its message (what()): showErrorBox shows the message
// with the full stop rule, once; the result is the status the program then exits with, since
// the window is hidden for good.
int ReportFailure(const std::string& failureMessage,
                  const std::function<void(const std::string& text)>& showErrorBox);
