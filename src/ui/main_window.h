#pragma once

// Form1, the program's one window: the seven drawing options with their defaults and
// Continue. It captures the options, checks them, serves the run as its host and reports a
// bad text; the conversion itself is the core's.

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/conversion_host.h"
#include "core/network_settings_check.h"
#include "core/network_types.h"
#include "ui/file_dialogs.h"

class TForm1 : public QWidget, public TConversionHost {
  Q_OBJECT

 public:
  // The window with every control at its place, with its text, state and tab order, and
  // Continue focused; placed at 127, 137 with an outer size of 613 x 470, not yet shown.
  explicit TForm1(QWidget* parent = nullptr);

  // Answers the run's three file choices. The program shows the dialogs
  // (ChooseFileWithDialog); a test answers without them.
  using TFileChooser = std::function<TFileChoice(const TFileDialogRow& dialog)>;
  void SetFileChooser(TFileChooser chooser);

  // The seven options as the window shows them now: the four texts unchanged, then
  // Directed, NodeNameFont and NodeNameVisibility after the checked buttons.
  TNetworkSettings CaptureSettings() const;

  // Continue. Captures the settings; a typed text that the page cannot take is shown in a
  // warning box, after which its edit box has the focus and its text selected, and nothing is
  // read or written. Otherwise runs the conversion with this window as its host; a file
  // failure leaves here as EInOutError, for the application object to report.
  void Button1Click();

  // The run's host: hides the window for good, shows OpenDialog1, OpenDialog2 and SaveDialog1,
  // reports the written page, and asks the event loop to stop with status 0.
  void HideMainWindow() override;
  TFileChoice ChooseNodesFile() override;
  TFileChoice ChooseLinksFile() override;
  TFileChoice ChooseNetworkFile() override;
  // Shows the warnings, if any, in one warning box.
  void ReportPageWritten(const std::string& path,
                         const std::vector<std::string>& warnings) override;
  void EndProgram() override;

  // The controls, named as in the layout.
  QPushButton* Button1;
  QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5, *GroupBox6, *GroupBox7;
  QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5,
      *RadioButton6, *RadioButton7;
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;

 protected:
  // Delivers a queued click on Continue to Button1Click.
  bool event(QEvent* event) override;
  // Enter on Continue while it has the focus presses it.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void QueueButton1Click();
  void FitOuterSize();
  QLineEdit* EditOf(TSettingsField field) const;

  TFileChooser FileChooser;
  bool Button1ClickQueued = false;
  bool OuterSizeFitted = false;
};
