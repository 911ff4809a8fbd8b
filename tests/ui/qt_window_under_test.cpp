// The Qt window under the one window test suite: Form1 in the program's application object on
// the offscreen platform (or the display the tests are given), driven with QTest's input.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <map>

#include "message_box_watch.h"
#include "ui/qt/main_window.h"
#include "window_under_test.h"

namespace {

// Presents a Qt Form1 to the shared suite: roles become widgets, widget state becomes plain
// values, and keys and clicks become QTest input. Click, Press and Focus end in Settle, so that
// queued work is done before the test looks. RunEventLoop instead queues the first act and enters
// the application's real loop, under a watchdog. The application object must exist before a window
// is opened.
std::string Bytes(const QString& text) { return text.toLocal8Bit().toStdString(); }

// Goes by the widget's object name. A null widget, or one whose name is not in the layout, gives
// nothing, which is how ParentOf reports a control that sits in no group box.
std::optional<TControl> RoleOf(const QWidget* widget) {
  if (widget == nullptr) return std::nullopt;
  const TControlRow* row = Form1ControlNamed(widget->objectName().toStdString());
  if (row == nullptr) return std::nullopt;
  return row->Role;
}

class TQtBoxWatch : public TBoxWatch {
 public:
  std::optional<TBoxSeen> Seen() override {
    // Does not wait: ask only after the click or event loop that opens the box has returned.
    if (!Watch.Seen()) return std::nullopt;
    const TShownBox& shown = Watch.Shown();
    return TBoxSeen{shown.Title.toStdString(), shown.Text.toStdString(),
                    shown.Icon == QMessageBox::Critical  ? TBoxIcon::Error
                    : shown.Icon == QMessageBox::Warning ? TBoxIcon::Warning
                                                         : TBoxIcon::Other};
  }

 private:
  // Watches from construction until this object is destroyed, so keep the object alive while the
  // box may open.
  TMessageBoxWatch Watch;
};

class TQtWindowUnderTest : public TWindowUnderTest {
 public:
  TQtWindowUnderTest() {
    // The setting belongs to the application, not to the window. CloseTheWindow depends on it:
    // closing the form has to end exec().
    QApplication::setQuitOnLastWindowClosed(true);
    Form.show();
    Form.activateWindow();
    // Keys go to the application's focus widget, and there is none without an active window.
    // ADD_FAILURE records the failure and lets the constructor finish.
    if (!QTest::qWaitForWindowActive(&Form)) ADD_FAILURE() << "the window did not become active";
  }

  TForm1Controller& Controller() override { return Form.Controller(); }

  bool IsVisible() override { return Form.isVisible(); }

  TPlace PlaceOf(TControl control) override {
    const QRect place = Form.Control(control)->geometry();
    return {place.x(), place.y(), place.width(), place.height()};
  }

  std::optional<TControl> ParentOf(TControl control) override {
    return RoleOf(Form.Control(control)->parentWidget());
  }

  std::string TextOf(TControl control) override {
    const QWidget* widget = Form.Control(control);
    // Covers Continue and the radio buttons alike; what is neither a button nor a group box is
    // taken for an edit box.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      return Bytes(button->text());
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return Bytes(box->title());
    return Bytes(qobject_cast<const QLineEdit*>(widget)->text());
  }

  bool IsChecked(TControl radioButton) override {
    return qobject_cast<const QRadioButton*>(Form.Control(radioButton))->isChecked();
  }

  // The window's focus, kept while a message box has just closed and the window is not yet
  // active again.
  std::optional<TControl> Focused() override { return RoleOf(Form.focusWidget()); }

  std::string SelectedText(TControl edit) override {
    return Bytes(qobject_cast<const QLineEdit*>(Form.Control(edit))->selectedText());
  }

  std::pair<bool, bool> ScrollBarsShown() override {
    // Resize does not settle, so the layout it causes may still be pending; the bars are right
    // only once it is done.
    QApplication::processEvents();
    const auto* area = Form.findChild<QScrollArea*>();
    return {area->horizontalScrollBar()->isVisible(), area->verticalScrollBar()->isVisible()};
  }

  void Click(TControl control) override {
    QTest::mouseClick(Form.Control(control), Qt::LeftButton);
    Settle();
  }

  void Press(TKey key) override {
    // Qt has a key of its own for Shift+Tab, sent with Shift held, and tells the keypad's Enter
    // from Return.
    static const std::map<TKey, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{
        {TKey::Tab, {Qt::Key_Tab, Qt::NoModifier}},
        {TKey::BackTab, {Qt::Key_Backtab, Qt::ShiftModifier}},
        {TKey::Return, {Qt::Key_Return, Qt::NoModifier}},
        {TKey::KeypadEnter, {Qt::Key_Enter, Qt::KeypadModifier}},
        {TKey::Escape, {Qt::Key_Escape, Qt::NoModifier}},
        {TKey::Left, {Qt::Key_Left, Qt::NoModifier}},
        {TKey::Right, {Qt::Key_Right, Qt::NoModifier}},
        {TKey::Up, {Qt::Key_Up, Qt::NoModifier}},
        {TKey::Down, {Qt::Key_Down, Qt::NoModifier}},
    };
    const auto& [qtKey, modifiers] = keys.at(key);
    // Sent to whatever has the focus, so a test must put the focus where it wants it first.
    QTest::keyClick(QApplication::focusWidget(), qtKey, modifiers);
    Settle();
  }

  void Focus(TControl control) override {
    // A line edit selects its text when entered with Tab or BackTab, not for this reason, so tests
    // of the selection must press the key.
    Form.Control(control)->setFocus(Qt::OtherFocusReason);
    Settle();
  }

  void SetText(TControl edit, const std::string& text) override {
    qobject_cast<QLineEdit*>(Form.Control(edit))->setText(QString::fromLocal8Bit(text));
  }

  void Resize(int outerWidth, int outerHeight) override { Form.resize(outerWidth, outerHeight); }

  int RunEventLoop(TFirstAct first) override {
    // A zero timer fires only once events are being processed, so the act happens inside exec()
    // below.
    QTimer::singleShot(0, qApp, [this, first] {
      switch (first) {
        case TFirstAct::EnterOnContinue:
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
          break;
        case TFirstAct::ClickOnContinue:
          QTest::mouseClick(Form.Control(TControl::Continue), Qt::LeftButton);
          break;
        case TFirstAct::TwoClicksOnContinue:
          QTest::mouseClick(Form.Control(TControl::Continue), Qt::LeftButton);
          // mouseClick delivers its events at once, while the reaction to Continue is queued, so
          // this click arrives before the run begins.
          QTest::mouseClick(Form.Control(TControl::Continue), Qt::LeftButton);
          break;
        case TFirstAct::CloseTheWindow:
          Form.close();
          break;
      }
    });
    QTimer watchdog;  // a run that never ends fails instead of hanging
    // After 20 seconds exec() returns -1. The timer is local, so it is gone once the loop ends in
    // time.
    watchdog.callOnTimeout([] { QCoreApplication::exit(-1); });
    watchdog.start(20000);
    return QApplication::exec();
  }

  std::unique_ptr<TBoxWatch> WatchForMessageBox() override {
    return std::make_unique<TQtBoxWatch>();
  }

  std::string ExpectedApplicationTitle() override { return "ui_tests"; }

 private:
  // Delivers what is queued, as the event loop would (a click on Continue is queued).
  static void Settle() { QTest::qWait(20); }

  TForm1 Form;
};

}  // namespace

std::unique_ptr<TWindowUnderTest> OpenWindowUnderTest() {
  return std::make_unique<TQtWindowUnderTest>();
}
