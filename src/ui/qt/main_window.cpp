#include "ui/qt/main_window.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>
#include <limits>

#include "ui/qt/error_reporting.h"
#include "ui/qt/file_dialogs.h"
#include "ui/qt/qt_text_measure.h"
#include "ui/qt/radio_button.h"

namespace {

constexpr QPoint WindowPosition{Form1Window.Left, Form1Window.Top};
constexpr QSize WindowOuterSize{Form1Window.OuterWidth, Form1Window.OuterHeight};

// A click on Continue travels as this event, so that a failure of the run leaves
// Button1Click through the event loop's delivery alone, not through Qt's signal machinery.
QEvent::Type Button1ClickEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

QString TextOf(const std::string& bytes) { return QString::fromLocal8Bit(bytes); }

QString NameOf(std::string_view name) { return QString::fromUtf8(name); }

// A control of the layout, created on parent at its place with its text and state.
// REQUIRES: the group box of a radio button has its button group as a child.
QWidget* CreateControl(const TControlRow& row, QWidget* parent) {
  QWidget* control = nullptr;
  switch (row.Kind) {
    case TControlKind::Button:
      control = new QPushButton(TextOf(row.Text), parent);
      break;
    case TControlKind::GroupBox: {
      auto* box = new QGroupBox(TextOf(row.Text), parent);
      new QButtonGroup(box);  // the box's radio buttons form one group
      control = box;
      break;
    }
    case TControlKind::RadioButton: {
      auto* button =
          new TRadioButton(TextOf(row.Text), *parent->findChild<QButtonGroup*>(), parent);
      button->setChecked(row.Checked);
      control = button;
      break;
    }
    case TControlKind::Edit: {
      auto* edit = new QLineEdit(TextOf(row.Text), parent);
      edit->setMaxLength(std::numeric_limits<int>::max());  // any text of any length
      control = edit;
      break;
    }
  }
  control->setObjectName(NameOf(row.Name));
  control->setGeometry(row.Left, row.Top, row.Width, row.Height);
  return control;
}

std::string Bytes(const QString& text) { return text.toLocal8Bit().toStdString(); }

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setWindowTitle(TextOf(Form1Caption()));
  // The layout was drawn for MS Sans Serif at 13 pixels, and its texts just fit their
  // controls in it. Where the system draws a wider face instead, a text would be cut off at its
  // control's end; so the font is measured against the table: the places and sizes stay, and
  // the face, or the size, gives way, the same for every control so the form stays even.
  setFont(QtFontOf(ChooseWindowFont(Form1Controls(), TQtTextMeasure())));
  QPalette buttonFace = palette();
  buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
  setPalette(buttonFace);

  // The controls sit at fixed places on a content widget; the window scrolls it when it is
  // smaller than the controls' extent.
  auto* scrollArea = new QScrollArea(this);
  scrollArea->setFrameShape(QFrame::NoFrame);
  scrollArea->setFocusPolicy(Qt::NoFocus);
  scrollArea->setWidgetResizable(true);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(scrollArea);
  auto* content = new QWidget;

  // Created in the table's order: each parent before its children, siblings in tab order,
  // which Qt takes as the order of creation.
  for (const TControlRow& row : Form1Controls()) {
    QWidget* parentControl =
        row.Parent.empty() ? content : content->findChild<QWidget*>(NameOf(row.Parent));
    CreateControl(row, parentControl);
  }
  ContinueButton = content->findChild<QPushButton*>(NameOf(Form1Control(TControl::Continue).Name));

  QRect extent;
  for (const QWidget* control : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    extent |= control->geometry();
  }
  content->setMinimumSize(extent.x() + extent.width(), extent.y() + extent.height());
  scrollArea->setWidget(content);

  connect(ContinueButton, &QPushButton::clicked, this,
          [this] { FormController.QueueButton1Click(); });
  ContinueButton->installEventFilter(this);
  ContinueButton->setFocus();

  move(WindowPosition);  // the frame's corner, where there is a frame
  resize(WindowOuterSize);
}

QWidget* TForm1::Control(TControl role) const {
  return findChild<QWidget*>(NameOf(Form1Control(role).Name));
}

std::string TForm1::EditText(const TControlRow& edit) const {
  return Bytes(findChild<QLineEdit*>(NameOf(edit.Name))->text());
}

bool TForm1::IsChecked(const TControlRow& radioButton) const {
  return findChild<QRadioButton*>(NameOf(radioButton.Name))->isChecked();
}

void TForm1::ShowWarningBox(const std::string& text) { ::ShowWarningBox(this, text); }

void TForm1::FocusAndSelectAll(const TControlRow& edit) {
  auto* control = findChild<QLineEdit*>(NameOf(edit.Name));
  control->setFocus(Qt::OtherFocusReason);
  control->selectAll();
}

void TForm1::HideWindow() { hide(); }

TFileChoice TForm1::ShowFileDialog(const TFileDialogTableRow& dialog) {
  return ChooseFileWithDialog(QtRowOf(dialog), this);
}

void TForm1::StopEventLoop() { QCoreApplication::exit(0); }

bool TForm1::event(QEvent* event) {
  if (event->type() == Button1ClickEvent()) {
    FormController.RunQueuedButton1Click();
    return true;
  }
  return QWidget::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ContinueButton && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ContinueButton->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FitOuterSize();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  FitOuterSize();
}

void TForm1::PostButton1Click() {
  QCoreApplication::postEvent(this, new QEvent(Button1ClickEvent()));
}

// The outer size includes the frame, which the window system tells only once the window is
// shown (and never where there is no window manager).
void TForm1::FitOuterSize() {
  if (OuterSizeFitted || windowHandle() == nullptr) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;
  OuterSizeFitted = true;
  resize(WindowOuterSize.shrunkBy(frame));
}
