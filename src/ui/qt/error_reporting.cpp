#include "ui/qt/error_reporting.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <exception>
#include <string>

#include "ui/application_title.h"
#include "ui/form1_controller.h"

TQuenvaleApplication::TQuenvaleApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(ApplicationTitleOf(applicationFilePath()));
  // Lets the desktop match the window to quenvale.desktop (its name and icon).
  setDesktopFileName(QStringLiteral("quenvale"));
  // The window and the boxes carry the program's icon wherever the desktop shows one.
  QIcon icon;
  for (const QString& file : QDir(QStringLiteral(":/icons")).entryList()) {
    icon.addFile(QStringLiteral(":/icons/") + file);
  }
  setWindowIcon(icon);
}

bool TQuenvaleApplication::notify(QObject* receiver, QEvent* event) {
  std::string message;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    message = e.what();
  }
  // The error box is the only window left; closing it must not end the loop with status 0.
  setQuitOnLastWindowClosed(false);
  exit(ReportFailure(message, ShowErrorBox));
  return true;
}

QString ApplicationTitleOf(const QString& programPath) {
  const QString name = QFileInfo(programPath).fileName();
  return QString::fromStdU16String(
      ApplicationTitleOf(name.toStdU16String(), [](std::u16string_view text) {
        return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))
            .toLower()
            .toStdU16String();
      }));
}

QString ApplicationTitle() { return QCoreApplication::applicationName(); }

void ShowErrorBox(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QString::fromLocal8Bit(text),
                  QMessageBox::Ok);
  box.exec();
}

void ShowWarningBox(QWidget* owner, const std::string& text) {
  QMessageBox::warning(owner, ApplicationTitle(), QString::fromLocal8Bit(text));
}
