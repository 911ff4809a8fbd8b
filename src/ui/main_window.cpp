#include "ui/main_window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>
#include <limits>

#include "core/in_out_error.h"
#include "core/typed_options.h"
#include "run/conversion_run.h"
#include "run/page_warnings.h"
#include "ui/error_reporting.h"
#include "ui/form_layout.h"
#include "ui/qt_text_measure.h"
#include "ui/radio_button.h"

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
  Button1 = content->findChild<QPushButton*>(QStringLiteral("Button1"));
  GroupBox1 = content->findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
  GroupBox2 = content->findChild<QGroupBox*>(QStringLiteral("GroupBox2"));
  GroupBox3 = content->findChild<QGroupBox*>(QStringLiteral("GroupBox3"));
  GroupBox4 = content->findChild<QGroupBox*>(QStringLiteral("GroupBox4"));
  GroupBox5 = content->findChild<QGroupBox*>(QStringLiteral("GroupBox5"));
  GroupBox6 = content->findChild<QGroupBox*>(QStringLiteral("GroupBox6"));
  GroupBox7 = content->findChild<QGroupBox*>(QStringLiteral("GroupBox7"));
  RadioButton1 = content->findChild<QRadioButton*>(QStringLiteral("RadioButton1"));
  RadioButton2 = content->findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
  RadioButton3 = content->findChild<QRadioButton*>(QStringLiteral("RadioButton3"));
  RadioButton4 = content->findChild<QRadioButton*>(QStringLiteral("RadioButton4"));
  RadioButton5 = content->findChild<QRadioButton*>(QStringLiteral("RadioButton5"));
  RadioButton6 = content->findChild<QRadioButton*>(QStringLiteral("RadioButton6"));
  RadioButton7 = content->findChild<QRadioButton*>(QStringLiteral("RadioButton7"));
  Edit1 = content->findChild<QLineEdit*>(QStringLiteral("Edit1"));
  Edit2 = content->findChild<QLineEdit*>(QStringLiteral("Edit2"));
  Edit3 = content->findChild<QLineEdit*>(QStringLiteral("Edit3"));
  Edit4 = content->findChild<QLineEdit*>(QStringLiteral("Edit4"));

  QRect extent;
  for (const QWidget* control : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    extent |= control->geometry();
  }
  content->setMinimumSize(extent.x() + extent.width(), extent.y() + extent.height());
  scrollArea->setWidget(content);

  connect(Button1, &QPushButton::clicked, this, &TForm1::QueueButton1Click);
  Button1->installEventFilter(this);
  Button1->setFocus();
  FileChooser = [this](const TFileDialogRow& dialog) { return ChooseFileWithDialog(dialog, this); };

  move(WindowPosition);  // the frame's corner, where there is a frame
  resize(WindowOuterSize);
}

void TForm1::SetFileChooser(TFileChooser chooser) { FileChooser = std::move(chooser); }

TNetworkSettings TForm1::CaptureSettings() const {
  const auto control = [this](const TControlRow& row) {
    return findChild<QWidget*>(NameOf(row.Name));
  };
  return CaptureForm1Settings(
      [&](const TControlRow& edit) {
        return Bytes(static_cast<QLineEdit*>(control(edit))->text());
      },
      [&](const TControlRow& radio) {
        return static_cast<QRadioButton*>(control(radio))->isChecked();
      });
}

void TForm1::Button1Click() {
  const TNetworkSettings settings = CaptureSettings();
  if (const auto problem = CheckNetworkSettings(settings)) {
    QMessageBox::warning(this, ApplicationTitle(),
                         QString::fromLocal8Bit(WithFullStop(problem->Message)));
    QLineEdit* edit = EditOf(problem->Field);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return;
  }
  RunConversion(settings, *this);
}

void TForm1::HideMainWindow() { hide(); }

TFileChoice TForm1::ChooseNodesFile() { return FileChooser(OpenDialog1); }

TFileChoice TForm1::ChooseLinksFile() { return FileChooser(OpenDialog2); }

TFileChoice TForm1::ChooseNetworkFile() { return FileChooser(SaveDialog1); }

void TForm1::ReportPageWritten(const std::string& /*path*/,
                               const std::vector<std::string>& warnings) {
  if (!warnings.empty()) {
    // The window is hidden for good: the box stands alone.
    QMessageBox::warning(nullptr, ApplicationTitle(),
                         QString::fromLocal8Bit(WarningsText(warnings)));
  }
}

void TForm1::EndProgram() { QCoreApplication::exit(0); }

bool TForm1::event(QEvent* event) {
  if (event->type() == Button1ClickEvent()) {
    Button1ClickQueued = false;
    Button1Click();
    return true;
  }
  return QWidget::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Button1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Button1->click();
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

void TForm1::QueueButton1Click() {
  if (Button1ClickQueued) return;  // one run, however fast the clicks come
  Button1ClickQueued = true;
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

QLineEdit* TForm1::EditOf(TSettingsField field) const {
  for (const TControlRow& row : Form1Controls()) {
    if (row.Kind == TControlKind::Edit && row.Setting == TypedOption(field).Text) {
      return findChild<QLineEdit*>(NameOf(row.Name));
    }
  }
  return Edit1;  // every typed option has its edit box
}
