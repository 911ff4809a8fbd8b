#pragma once

// Form1, the program's one window, drawn with Qt: the seven drawing options with their defaults
// and Continue. What it does is Form1's controller's; the window draws the layout table's
// controls and does what the controller asks of it.

#include <QPushButton>
#include <QWidget>

#include "ui/form1_controller.h"
#include "ui/form_layout.h"

class TForm1 : public QWidget, private TForm1Driver {
  Q_OBJECT

 public:
  // The window with every control at its place, with its text, state and tab order, and
  // Continue focused; placed at 127, 137 with an outer size of 613 x 470, not yet shown.
  explicit TForm1(QWidget* parent = nullptr);

  // What the window does: Continue, the run's host, the capture of the options.
  TForm1Controller& Controller() { return FormController; }

  // The control of that role.
  QWidget* Control(TControl role) const;

 protected:
  // Delivers a queued click on Continue to the controller (PostButton1Click).
  bool event(QEvent* event) override;
  // Enter on Continue while it has the focus presses it.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // The driver's part, for the controller.
  std::string EditText(const TControlRow& edit) const override;
  bool IsChecked(const TControlRow& radioButton) const override;
  void ShowWarningBox(const std::string& text) override;
  void FocusAndSelectAll(const TControlRow& edit) override;
  void HideWindow() override;
  TFileChoice ShowFileDialog(const TFileDialogTableRow& dialog) override;
  void StopEventLoop() override;
  void PostButton1Click() override;

  void FitOuterSize();

  TForm1Controller FormController{*this};
  QPushButton* ContinueButton = nullptr;
  bool OuterSizeFitted = false;
};
