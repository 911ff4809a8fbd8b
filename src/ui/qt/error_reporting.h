#pragma once

// The program's application object and its one place for failures: a file failure that leaves
// the Continue handler is reported here, once, in the error box; and the program's two message
// boxes.

#include <QApplication>
#include <QString>
#include <QWidget>
#include <string>

class TQuenvaleApplication : public QApplication {
 public:
  // Takes Qt's own platform arguments from argv; the program has none of its own.
  // The application name becomes the application title of the program file
  // (ApplicationTitleOf), which labels the taskbar entry and titles the message boxes; the
  // program's icon becomes the icon of its every window.
  TQuenvaleApplication(int& argc, char** argv);

  // Delivers the event. A failure (EInOutError, or any other std::exception) that leaves its
  // handler is reported as ReportFailure says; once the error box is closed the event loop
  // stops with ExitAfterFailure.
  bool notify(QObject* receiver, QEvent* event) override;
};

// The application title of the program file at programPath (the title rule of
// ui/application_title.h, with Qt's lower case).
QString ApplicationTitleOf(const QString& programPath);

// The title of the program's message boxes and its taskbar entry.
QString ApplicationTitle();

// The error box: modal, error icon, one OK button, titled with the application title, text
// (byte text in the locale's encoding) as given. Returns once the user has closed it.
void ShowErrorBox(const std::string& text);

// The warning box, modal to owner, the same with the warning icon.
void ShowWarningBox(QWidget* owner, const std::string& text);
