#include "ui/error_reporting.h"

#include <QMessageBox>
#include <exception>
#include <string>

#include "core/in_out_error.h"  // WithFullStop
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
  } catch (const std::exception& e) {
    // A file failure (EInOutError), or another one such as running out of memory: either ends
    // the run, and the box shows its message.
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
