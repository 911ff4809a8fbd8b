#include "ui/error_reporting.h"

#include <QMessageBox>
#include <exception>
#include <string>

#include "run/in_out_error.h"
#include "ui/application_title.h"

TQuenvaleApplication::TQuenvaleApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(ApplicationTitleOf(applicationFilePath()));
  // Lets the desktop match the window to quenvale.desktop (its name and icon).
  setDesktopFileName(QStringLiteral("quenvale"));
}

bool TQuenvaleApplication::notify(QObject* receiver, QEvent* event) {
  std::string message;
  try {
    return QApplication::notify(receiver, event);
  } catch (const EInOutError& e) {
    message = e.what();
  } catch (const std::exception& e) {
    // Not a file failure (e.g. out of memory), but it ends the run just the same.
    message = e.what();
  }
  // The error box is the only window left; closing it must not end the loop with status 0.
  setQuitOnLastWindowClosed(false);
  ShowErrorBox(message);
  exit(ExitAfterFailure);
  return true;
}

QString ApplicationTitle() { return QCoreApplication::applicationName(); }

void ShowErrorBox(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                  QString::fromLocal8Bit(WithFullStop(message)), QMessageBox::Ok);
  box.exec();
}
