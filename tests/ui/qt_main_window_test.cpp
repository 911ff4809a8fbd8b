// What only the Qt window has to show: its font, palette and frame as Qt draws them, and the
// title rule with Qt's lower case. What Form1 does is main_window_test.cpp's.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <string>

#include "page/page_settings.h"
#include "qt_printers.h"
#include "ui/form_layout.h"
#include "ui/qt/error_reporting.h"
#include "ui/qt/main_window.h"

namespace {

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

class QtWindowTest : public ::testing::Test {
 protected:
  TForm1 Form;

  void SetUp() override {
    Form.show();
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
  }
};

TEST_F(QtWindowTest, CaptionPlaceSizeFontAndBackground) {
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

// The program's icon, drawn from quenvale.svg, at the small and the large sizes desktops show.
TEST_F(QtWindowTest, TheWindowCarriesTheProgramsIcon) {
  const QIcon icon = Form.windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.cacheKey(), QApplication::windowIcon().cacheKey());
  for (const int size : {16, 32, 48, 256}) {
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
  }
  // Not a blank square: the picture has opaque pixels and more than one colour.
  const QImage image = icon.pixmap(QSize(48, 48)).toImage();
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) == 255) colours.insert(image.pixel(x, y));
    }
  }
  EXPECT_GT(colours.size(), 1);
}

// Run with DejaVu Sans as the only face: wider than the designed one, so the window takes a
// smaller size of it, and every control keeps its place and size.
TEST_F(QtWindowTest, WithDejaVuSansAloneEveryTextFitsInOneSmallerFont) {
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
    const QWidget* control = Form.Control(row.Role);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), QRect(row.Left, row.Top, row.Width, row.Height)) << row.Name;
  }
}

TEST(QtApplicationTitleTest, TakesTheProgramFilesNameAndLowersItWithQt) {
  EXPECT_EQ(ApplicationTitleOf(QStringLiteral("/opt/tools.d/NetView")), QStringLiteral("Netview"));
  EXPECT_EQ(ApplicationTitleOf(QString::fromUtf8("/usr/bin/ÉTUDE.ÀÉ")), QString::fromUtf8("Étude"));
  EXPECT_EQ(ApplicationTitleOf(QString::fromUtf8("ÀÉÎ")), QString::fromUtf8("Àéî"));
}

TEST(QtApplicationTitleTest, TheApplicationIsNamedAfterItsProgramFile) {
  EXPECT_EQ(ApplicationTitle(), QStringLiteral("ui_tests"));
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("ui_tests"));
}

}  // namespace
