/*
 * Takes a click on Continue through to a conversion run and serves that run as its host. The click
 * waits in a queue of one until the event loop delivers it; Button1Click then turns the controls
 * into settings and hands them to RunCheckedConversion with this object. The host methods pass on
 * to the driver, except that a set FileChooser answers the file choices first.
 */
#include "ui/form1_controller.h"

#include <utility>

#include "core/in_out_error.h"  // WithFullStop
#include "platform/file_system.h"
#include "platform/page_browser.h"
#include "run/checked_conversion.h"
#include "run/page_warnings.h"

TForm1Controller::TForm1Controller(TForm1Driver& driver) : Driver(driver) {}

void TForm1Controller::SetFileChooser(TFileChooser chooser) { FileChooser = std::move(chooser); }

TNetworkSettings TForm1Controller::CaptureSettings() const {
  TNetworkSettings settings;
  for (const TControlRow& control : Form1Controls()) {
    if (control.Kind == TControlKind::Edit) settings.*control.Setting = Driver.EditText(control);
  }
  for (const TControlRow& control : Form1Controls()) {
    if (control.Kind == TControlKind::RadioButton && Driver.IsChecked(control)) {
      // An unchecked button writes nothing, so the checked one alone decides its field: with
      // RadioButton2 checked, Directed becomes "0".
      settings.*control.Setting = std::string(control.Value);
    }
  }
  return settings;
}

void TForm1Controller::Button1Click() {
  if (const auto problem = RunCheckedConversion(CaptureSettings(), *this)) {
    Driver.ShowWarningBox(WithFullStop(problem->Message));
    Driver.FocusAndSelectAll(EditOf(problem->Field));
  }
}

void TForm1Controller::QueueButton1Click() {
  if (Button1ClickQueued) return;
  Button1ClickQueued = true;
  Driver.PostButton1Click();
}

void TForm1Controller::RunQueuedButton1Click() {
  // Cleared before the run because Button1Click may throw; a flag left set would make
  // QueueButton1Click drop every later click.
  Button1ClickQueued = false;
  Button1Click();
}

void TForm1Controller::HideMainWindow() { Driver.HideWindow(); }

TFileChoice TForm1Controller::ChooseNodesFile() { return ChooseInput(NodesDialogRow); }

TFileChoice TForm1Controller::ChooseLinksFile() { return ChooseInput(LinksDialogRow); }

TFileChoice TForm1Controller::ChooseNetworkFile() { return Choose(NetworkDialogRow); }

void TForm1Controller::ReportPageWritten(const std::string& path,
                                         const std::vector<std::string>& warnings) {
  if (!warnings.empty()) Driver.ShowWarningBox(WarningsText(warnings));
  OpenInBrowser(path);
}

void TForm1Controller::EndProgram() { Driver.StopEventLoop(); }

TFileChoice TForm1Controller::Choose(const TFileDialogTableRow& dialog) {
  return FileChooser ? FileChooser(dialog) : Driver.ShowFileDialog(dialog);
}

TFileChoice TForm1Controller::ChooseInput(const TFileDialogTableRow& dialog) {
  TFileChoice chosen = Choose(dialog);
  // A cancelled dialog gives an empty choice, which must be tested before it is dereferenced and
  // is returned as it is. Paths from a FileChooser are checked too.
  if (chosen && IsDevice(*chosen)) throw EInOutError::OfProgram(ErrorFileAccessDenied, *chosen);
  return chosen;
}

int ReportFailure(const std::string& failureMessage,
                  const std::function<void(const std::string& text)>& showErrorBox) {
  showErrorBox(WithFullStop(failureMessage));
  return ExitAfterFailure;
}
