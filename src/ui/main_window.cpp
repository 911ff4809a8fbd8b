#include "ui/main_window.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>
#include <limits>

#include "page/page_settings.h"
#include "run/conversion_run.h"
#include "run/in_out_error.h"
#include "run/typed_options.h"
#include "ui/error_reporting.h"
#include "ui/radio_button.h"

namespace {

constexpr QPoint WindowPosition{127, 137};
constexpr QSize WindowOuterSize{613, 470};

// A click on Continue travels as this event, so that a failure of the run leaves
// Button1Click through the event loop's delivery alone, not through Qt's signal machinery.
QEvent::Type Button1ClickEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

template <typename TControl>
TControl* Place(TControl* control, const char* name, const QRect& geometry) {
  control->setObjectName(QLatin1String(name));
  control->setGeometry(geometry);
  return control;
}

// The group box of a typed option, captioned as the option table labels it.
QGroupBox* TypedOptionBox(TSettingsField field, QWidget* parent) {
  return new QGroupBox(QLatin1String(TypedOption(field).Label), parent);
}

QLineEdit* PlaceEdit(QGroupBox* parent, const char* name, const char* text) {
  auto* edit = Place(new QLineEdit(QLatin1String(text), parent), name, {28, 24, 77, 24});
  edit->setMaxLength(std::numeric_limits<int>::max());  // any text of any length
  return edit;
}

// MS Sans Serif, regular, 13 pixels high. Where it is missing, a face of its widths keeps every
// text inside its control (a wider one clips "Undirected network"); failing those, the system's
// sans-serif.
QFont WindowFont() {
  QFont font(QStringLiteral("Sans Serif"));
  for (const char* family : {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans"}) {
    if (QFontDatabase::hasFamily(QLatin1String(family))) {
      font.setFamily(QLatin1String(family));
      break;
    }
  }
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);
  return font;
}

std::string Bytes(const QString& text) { return text.toLocal8Bit().toStdString(); }

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Quenvale 2.0: ") +
                 QString::fromLocal8Bit(DefaultPageSettings().ManualReference));

  setFont(WindowFont());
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

  // Created in tab order.
  Button1 =
      Place(new QPushButton(QStringLiteral("Continue"), content), "Button1", {234, 382, 137, 25});
  GroupBox1 =
      Place(new QGroupBox(QStringLiteral("Network Type"), content), "GroupBox1", {36, 54, 373, 67});
  RadioButton1 = Place(new TRadioButton(QStringLiteral("Directed network"), NetworkType, GroupBox1),
                       "RadioButton1", {22, 28, 131, 17});
  RadioButton2 =
      Place(new TRadioButton(QStringLiteral("Undirected network"), NetworkType, GroupBox1),
            "RadioButton2", {176, 28, 137, 17});
  GroupBox2 = Place(new QGroupBox(QStringLiteral("Node Name Font"), content), "GroupBox2",
                    {36, 160, 373, 75});
  RadioButton3 =
      Place(new TRadioButton(QStringLiteral("Times New Roman "), NodeNameFont, GroupBox2),
            "RadioButton3", {22, 33, 139, 17});
  RadioButton4 = Place(new TRadioButton(QStringLiteral("Sans Serif"), NodeNameFont, GroupBox2),
                       "RadioButton4", {176, 33, 91, 17});
  RadioButton5 = Place(new TRadioButton(QStringLiteral("Arial"), NodeNameFont, GroupBox2),
                       "RadioButton5", {294, 33, 59, 17});
  GroupBox3 = Place(new QGroupBox(QStringLiteral("Node Name Visibility"), content), "GroupBox3",
                    {36, 270, 373, 67});
  RadioButton6 = Place(new TRadioButton(QStringLiteral("True"), NodeNameVisibility, GroupBox3),
                       "RadioButton6", {22, 28, 75, 17});
  RadioButton7 = Place(new TRadioButton(QStringLiteral("False"), NodeNameVisibility, GroupBox3),
                       "RadioButton7", {176, 28, 81, 17});
  GroupBox4 =
      Place(TypedOptionBox(TSettingsField::NetworkSize, content), "GroupBox4", {440, 54, 129, 67});
  Edit1 = PlaceEdit(GroupBox4, "Edit1", TypedOption(TSettingsField::NetworkSize).Default);
  GroupBox5 =
      Place(TypedOptionBox(TSettingsField::LinkLength, content), "GroupBox5", {440, 126, 129, 67});
  Edit2 = PlaceEdit(GroupBox5, "Edit2", TypedOption(TSettingsField::LinkLength).Default);
  GroupBox6 = Place(TypedOptionBox(TSettingsField::NodeNameSize, content), "GroupBox6",
                    {440, 198, 129, 67});
  Edit3 = PlaceEdit(GroupBox6, "Edit3", TypedOption(TSettingsField::NodeNameSize).Default);
  GroupBox7 =
      Place(TypedOptionBox(TSettingsField::Opacity, content), "GroupBox7", {440, 270, 129, 67});
  Edit4 = PlaceEdit(GroupBox7, "Edit4", TypedOption(TSettingsField::Opacity).Default);

  RadioButton1->setChecked(true);
  RadioButton3->setChecked(true);
  RadioButton6->setChecked(true);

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
  TNetworkSettings settings;
  settings.NetworkSize = Bytes(Edit1->text());
  settings.LinkLength = Bytes(Edit2->text());
  settings.NodeNameSize = Bytes(Edit3->text());
  settings.Opacity = Bytes(Edit4->text());
  settings.Directed = RadioButton1->isChecked() ? "1" : "0";
  settings.NodeNameFont = RadioButton3->isChecked()   ? "Times New Roman"
                          : RadioButton4->isChecked() ? "Sans Serif"
                                                      : "Arial";
  settings.NodeNameVisibility = RadioButton6->isChecked() ? "1" : "0";
  return settings;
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
  switch (field) {
    case TSettingsField::NetworkSize:
      return Edit1;
    case TSettingsField::LinkLength:
      return Edit2;
    case TSettingsField::NodeNameSize:
      return Edit3;
    case TSettingsField::Opacity:
      return Edit4;
  }
  return Edit1;
}
