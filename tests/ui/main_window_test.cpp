#include "ui/main_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "message_box_watch.h"
#include "page/page_settings.h"
#include "qt_printers.h"
#include "support/temp_folder.h"
#include "ui/error_reporting.h"
#include "ui/form_layout.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Every control draws in the window's one font, and every text that must be read whole (the
// button's caption, the radio buttons' texts, the group boxes' titles) fits its control.
void ExpectEveryTextWholeInTheWindowsFont(const TForm1& form) {
  for (const QWidget* control : form.findChildren<QWidget*>()) {
    EXPECT_EQ(control->font(), form.font()) << control->objectName().toStdString();
  }
  for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
    EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
  }
  for (QGroupBox* box : form.findChildren<QGroupBox*>()) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    EXPECT_LE(title.left() + title.width(), box->width() - title.left())
        << box->title().toStdString();
  }
}

class MainWindowTest : public ::testing::Test {
 protected:
  TForm1 Form;
  std::map<std::string, TFileChoice> Answers;  // by dialog name; a dialog without one is cancelled
  std::vector<std::string> Asked;              // the dialogs shown, in order
  bool WindowHiddenWhenAsked = true;

  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(true);
    Form.SetFileChooser([this](const TFileDialogRow& dialog) {
      Asked.push_back(dialog.Name);
      WindowHiddenWhenAsked = WindowHiddenWhenAsked && !Form.isVisible();
      const auto answer = Answers.find(dialog.Name);
      return answer == Answers.end() ? std::nullopt : answer->second;
    });
    Form.show();
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
  }

  // Runs the event loop as the program does, with first done from inside it, and returns the
  // status the loop ended with.
  static int RunEventLoop(const std::function<void()>& first) {
    QTimer::singleShot(0, qApp, first);
    QTimer watchdog;  // a run that never ends fails instead of hanging
    watchdog.callOnTimeout([] { QCoreApplication::exit(-1); });
    watchdog.start(20000);
    return QApplication::exec();
  }

  // Delivers what is queued, as the event loop would (a click on Continue is queued).
  static void Settle() { QTest::qWait(20); }

  static QWidget* Focused() { return QApplication::focusWidget(); }
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
};

TEST_F(MainWindowTest, CaptionPlaceSizeFontAndBackground) {
  EXPECT_EQ(Form.windowTitle().toStdString(),
            "Quenvale 2.0: " + DefaultPageSettings().ManualReference);
  EXPECT_EQ(Form.frameGeometry(), QRect(127, 137, 613, 470));
  EXPECT_EQ(Form.palette().color(QPalette::Window), Form.palette().color(QPalette::Button));
  // Liberation Sans, of MS Sans Serif's widths, is the one window face of this test's fonts:
  // the window looks as designed.
  EXPECT_EQ(QFontInfo(Form.font()).family(), QStringLiteral("Liberation Sans"));
  for (const QWidget* control : Form.findChildren<QWidget*>()) {
    EXPECT_EQ(control->font().pixelSize(), 13) << control->objectName().toStdString();
  }
  ExpectEveryTextWholeInTheWindowsFont(Form);
}

// Run with DejaVu Sans as the only face: wider than the designed one, so the window takes a
// smaller size of it, and every control keeps its place and size.
TEST_F(MainWindowTest, WithDejaVuSansAloneEveryTextFitsInOneSmallerFont) {
  QStringList faces = QFontDatabase::families();
  faces.removeIf([](const QString& face) {  // Qt's own names for the generic faces
    return face == QLatin1String("Sans Serif") || face == QLatin1String("Serif") ||
           face == QLatin1String("Monospace");
  });
  ASSERT_EQ(faces, QStringList{QStringLiteral("DejaVu Sans")})
      << "run under tests/ui's fonts-dejavu.conf";
  EXPECT_EQ(QFontInfo(Form.font()).family(), QStringLiteral("DejaVu Sans"));
  EXPECT_LT(Form.font().pixelSize(), 13);
  ExpectEveryTextWholeInTheWindowsFont(Form);
  for (const TControlRow& row : Form1Controls()) {
    const auto* control = Form.findChild<QWidget*>(QString::fromUtf8(row.Name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), QRect(row.Left, row.Top, row.Width, row.Height))
        << control->objectName().toStdString();
  }
}

TEST_F(MainWindowTest, EveryControlAtItsPlaceWithItsTextAndState) {
  const struct {
    const char* Name;
    const char* Parent;
    QRect Geometry;
    const char* Text;
    bool Checked;
  } controls[] = {
      {"Button1", "", {234, 382, 137, 25}, "Continue", false},
      {"GroupBox1", "", {36, 54, 373, 67}, "Network Type", false},
      {"RadioButton1", "GroupBox1", {22, 28, 131, 17}, "Directed network", true},
      {"RadioButton2", "GroupBox1", {176, 28, 137, 17}, "Undirected network", false},
      {"GroupBox2", "", {36, 160, 373, 75}, "Node Name Font", false},
      {"RadioButton3", "GroupBox2", {22, 33, 139, 17}, "Times New Roman ", true},
      {"RadioButton4", "GroupBox2", {176, 33, 91, 17}, "Sans Serif", false},
      {"RadioButton5", "GroupBox2", {294, 33, 59, 17}, "Arial", false},
      {"GroupBox3", "", {36, 270, 373, 67}, "Node Name Visibility", false},
      {"RadioButton6", "GroupBox3", {22, 28, 75, 17}, "True", true},
      {"RadioButton7", "GroupBox3", {176, 28, 81, 17}, "False", false},
      {"GroupBox4", "", {440, 54, 129, 67}, "Network Size", false},
      {"Edit1", "GroupBox4", {28, 24, 77, 24}, "30", false},
      {"GroupBox5", "", {440, 126, 129, 67}, "Link Length", false},
      {"Edit2", "GroupBox5", {28, 24, 77, 24}, "50", false},
      {"GroupBox6", "", {440, 198, 129, 67}, "Node Name Size", false},
      {"Edit3", "GroupBox6", {28, 24, 77, 24}, "15", false},
      {"GroupBox7", "", {440, 270, 129, 67}, "Opacity", false},
      {"Edit4", "GroupBox7", {28, 24, 77, 24}, "15", false},
  };
  const QWidget* content = Form.Button1->parentWidget();
  for (const auto& c : controls) {
    SCOPED_TRACE(c.Name);
    const auto* control = Form.findChild<QWidget*>(QLatin1String(c.Name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget()->objectName(), QLatin1String(c.Parent));
    EXPECT_TRUE(*c.Parent != '\0' || control->parentWidget() == content);
    EXPECT_EQ(control->geometry(), c.Geometry);
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
      text = button->text();
      EXPECT_EQ(button->isChecked(), c.Checked);
    } else if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
      text = box->title();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
      text = edit->text();
    }
    EXPECT_EQ(text, QLatin1String(c.Text));
  }
}

TEST_F(MainWindowTest, ControlsKeepTheirPlacesAndScrollBarsAppearWhenTheWindowIsSmaller) {
  const auto* area = Form.findChild<QScrollArea*>();
  const auto scrollBars = [area] {
    QApplication::processEvents();
    return std::pair(area->horizontalScrollBar()->isVisible(),
                     area->verticalScrollBar()->isVisible());
  };
  EXPECT_EQ(scrollBars(), std::pair(false, false));
  Form.resize(300, 200);
  EXPECT_EQ(scrollBars(), std::pair(true, true));
  EXPECT_EQ(Form.Button1->geometry(), QRect(234, 382, 137, 25));
  Form.resize(900, 700);
  EXPECT_EQ(scrollBars(), std::pair(false, false));
  EXPECT_EQ(Form.Button1->geometry(), QRect(234, 382, 137, 25));
  EXPECT_EQ(Form.GroupBox7->geometry(), QRect(440, 270, 129, 67));
}

TEST_F(MainWindowTest, TheDefaultsGiveTheDefaultSettings) {
  const TNetworkSettings settings = Form.CaptureSettings();
  EXPECT_EQ(settings.NetworkSize, "30");
  EXPECT_EQ(settings.LinkLength, "50");
  EXPECT_EQ(settings.NodeNameSize, "15");
  EXPECT_EQ(settings.Opacity, "15");
  EXPECT_EQ(settings.Directed, "1");
  EXPECT_EQ(settings.NodeNameFont, "Times New Roman");
  EXPECT_EQ(settings.NodeNameVisibility, "1");
}

TEST_F(MainWindowTest, ClickedButtonsAndTypedTextsAreCaptured) {
  QTest::mouseClick(Form.RadioButton2, Qt::LeftButton);
  QTest::mouseClick(Form.RadioButton5, Qt::LeftButton);
  QTest::mouseClick(Form.RadioButton7, Qt::LeftButton);
  Form.Edit2->setText(QStringLiteral(" 7 "));
  Form.Edit3->clear();
  EXPECT_FALSE(Form.RadioButton1->isChecked());
  EXPECT_FALSE(Form.RadioButton3->isChecked());
  EXPECT_FALSE(Form.RadioButton6->isChecked());

  const TNetworkSettings settings = Form.CaptureSettings();
  EXPECT_EQ(settings.Directed, "0");
  EXPECT_EQ(settings.NodeNameFont, "Arial");
  EXPECT_EQ(settings.NodeNameVisibility, "0");
  EXPECT_EQ(settings.LinkLength, " 7 ");  // unchanged: the check comes after
  EXPECT_EQ(settings.NodeNameSize, "");

  QTest::mouseClick(Form.RadioButton4, Qt::LeftButton);
  EXPECT_EQ(Form.CaptureSettings().NodeNameFont, "Sans Serif");
}

TEST_F(MainWindowTest, TheTabCycleVisitsContinueTheCheckedButtonsAndTheEditBoxes) {
  EXPECT_EQ(Focused(), Form.Button1);
  const std::vector<QWidget*> cycle{Form.RadioButton1, Form.RadioButton3, Form.RadioButton6,
                                    Form.Edit1,        Form.Edit2,        Form.Edit3,
                                    Form.Edit4,        Form.Button1};
  for (QWidget* next : cycle) {
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), next) << next->objectName().toStdString();
  }
  for (auto previous = cycle.rbegin() + 1; previous != cycle.rend(); ++previous) {
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), *previous) << (*previous)->objectName().toStdString();
  }

  // The tab stop follows the check.
  QTest::mouseClick(Form.RadioButton5, Qt::LeftButton);
  Form.Button1->setFocus(Qt::OtherFocusReason);
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), Form.RadioButton5);
}

TEST_F(MainWindowTest, ArrowKeysMoveTheCheckWithinItsGroupAndWrapAround) {
  Form.RadioButton3->setFocus(Qt::TabFocusReason);
  const struct {
    Qt::Key Key;
    QRadioButton* Checked;
  } steps[] = {
      {Qt::Key_Right, Form.RadioButton4}, {Qt::Key_Down, Form.RadioButton5},
      {Qt::Key_Right, Form.RadioButton3}, {Qt::Key_Left, Form.RadioButton5},
      {Qt::Key_Up, Form.RadioButton4},
  };
  for (const auto& step : steps) {
    Press(step.Key);
    EXPECT_TRUE(step.Checked->isChecked()) << step.Checked->objectName().toStdString();
    EXPECT_EQ(Focused(), step.Checked);
  }
  EXPECT_TRUE(Form.RadioButton1->isChecked());  // other groups untouched
  EXPECT_TRUE(Form.RadioButton6->isChecked());
}

TEST_F(MainWindowTest, EnteringAnEditBoxByKeyboardSelectsItsWholeText) {
  Form.Edit1->setText(QStringLiteral("123456"));
  Form.RadioButton6->setFocus(Qt::OtherFocusReason);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), Form.Edit1);
  EXPECT_EQ(Form.Edit1->selectedText(), QStringLiteral("123456"));
  Press(Qt::Key_Tab);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Form.Edit1->selectedText(), QStringLiteral("123456"));
}

TEST_F(MainWindowTest, EnterElsewhereThanOnContinueAndEscapeDoNothing) {
  for (QWidget* control : std::vector<QWidget*>{Form.Edit1, Form.Edit4, Form.RadioButton1}) {
    control->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    Press(Qt::Key_Escape);
  }
  Form.Button1->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Escape);
  Settle();
  EXPECT_THAT(Asked, IsEmpty());
  EXPECT_TRUE(Form.isVisible());
}

TEST_F(MainWindowTest, EnterOnContinueStartsTheRunAndTheProgramEndsWithStatus0) {
  // Both input dialogs cancelled: the links dialog still follows the nodes dialog, then the
  // run ends.
  const int status = RunEventLoop([] { Press(Qt::Key_Return); });
  EXPECT_EQ(status, 0);
  EXPECT_THAT(Asked, ElementsAre("OpenDialog1", "OpenDialog2"));
  EXPECT_TRUE(WindowHiddenWhenAsked);
  EXPECT_FALSE(Form.isVisible());
}

TEST_F(MainWindowTest, ARunWithThreeChosenFilesWritesThePage) {
  const TTempFolder folder;
  Answers["OpenDialog1"] = folder.Write("nodes.txt", "1 1 Alpha\n2 1 Beta\n3 2 Gamma\n");
  Answers["OpenDialog2"] = folder.Write("links.txt", "1 2 1 666\n2 3 4 999\n");
  Answers["SaveDialog1"] = folder.PathOf("network.htm");
  Form.Edit1->setText(QStringLiteral("100"));

  EXPECT_EQ(RunEventLoop([this] { QTest::mouseClick(Form.Button1, Qt::LeftButton); }), 0);
  EXPECT_THAT(Asked, ElementsAre("OpenDialog1", "OpenDialog2", "SaveDialog1"));
  const std::string page = ReadWholeFile(folder.PathOf("network.htm"));
  EXPECT_EQ(page.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_THAT(page, HasSubstr(R"("name":["Alpha","Beta","Gamma"])"));
  EXPECT_THAT(page, HasSubstr(R"("charge":-100)"));
}

// Links numbered from 0: the page is written first, then the warning box says what the tool
// says, and the program ends with status 0 once it is closed.
TEST_F(MainWindowTest, LinksToMissingNodesAreShownInTheWarningBoxAfterThePageIsWritten) {
  const TTempFolder folder;
  Answers["OpenDialog1"] = folder.Write("nodes.txt", "1 1 Alpha\n2 1 Beta\n3 2 Gamma\n");
  Answers["OpenDialog2"] = folder.Write("links.txt", "0 1 1 666\n1 2 4 999\n2 0 1 666\n");
  Answers["SaveDialog1"] = folder.PathOf("network.htm");

  bool pageWrittenWhenShown = false;
  const TMessageBoxWatch warningBox([&](QMessageBox& box) {
    pageWrittenWhenShown = std::filesystem::exists(folder.PathOf("network.htm"));
    box.done(QMessageBox::Ok);
  });
  EXPECT_EQ(RunEventLoop([] { Press(Qt::Key_Return); }), 0);
  ASSERT_TRUE(warningBox.Seen());
  EXPECT_EQ(warningBox.Shown().Icon, QMessageBox::Warning);
  EXPECT_EQ(warningBox.Shown().Title, ApplicationTitle());
  EXPECT_EQ(warningBox.Shown().Text,
            QStringLiteral("links.txt: 2 links refer to nodes that are not in nodes.txt; node "
                           "numbers start at 1."));
  EXPECT_TRUE(pageWrittenWhenShown);
}

TEST_F(MainWindowTest, AFailingRunShowsTheErrorBoxAndTheProgramEndsWithStatus1) {
  const TTempFolder folder;
  Answers["OpenDialog1"] = folder.PathOf("missing.txt");
  Answers["OpenDialog2"] = folder.Write("links.txt", "1 2 1 666\n");

  const TMessageBoxWatch errorBox;
  EXPECT_EQ(RunEventLoop([] { Press(Qt::Key_Return); }), ExitAfterFailure);
  EXPECT_THAT(Asked, ElementsAre("OpenDialog1"));
  ASSERT_TRUE(errorBox.Seen());
  EXPECT_EQ(errorBox.Shown().Text, QStringLiteral("File not found."));
  EXPECT_EQ(errorBox.Shown().Title, ApplicationTitle());
  EXPECT_EQ(errorBox.Shown().Icon, QMessageBox::Critical);
  EXPECT_EQ(folder.ListEntries(), "links.txt");
}

TEST_F(MainWindowTest, ABadTextStopsAtAMessageAndGoesToItsEditBox) {
  const struct {
    QLineEdit* Edit;
    const char* Text;
    const char* Label;
  } cases[] = {
      {Form.Edit1, "", "Network Size"},
      {Form.Edit2, "fifty", "Link Length"},
      {Form.Edit3, "15px", "Node Name Size"},
      {Form.Edit4, "1,5", "Opacity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    const QString original = c.Edit->text();
    c.Edit->setText(QLatin1String(c.Text));
    Form.Button1->setFocus(Qt::OtherFocusReason);

    const TMessageBoxWatch message;
    QTest::mouseClick(Form.Button1, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(message.Seen());
    EXPECT_EQ(message.Shown().Icon, QMessageBox::Warning);
    EXPECT_EQ(message.Shown().Title, ApplicationTitle());
    EXPECT_TRUE(message.Shown().Text.startsWith(QLatin1String(c.Label)));
    EXPECT_TRUE(message.Shown().Text.endsWith(u'.'));
    EXPECT_EQ(Form.focusWidget(), c.Edit);
    EXPECT_EQ(c.Edit->selectedText(), QLatin1String(c.Text));
    EXPECT_TRUE(Form.isVisible());
    EXPECT_THAT(Asked, IsEmpty());
    c.Edit->setText(original);
  }
}

TEST_F(MainWindowTest, ClosingTheWindowBeforeContinueEndsWithStatus0AndAsksNothing) {
  EXPECT_EQ(RunEventLoop([this] { Form.close(); }), 0);
  EXPECT_THAT(Asked, IsEmpty());
}

}  // namespace
