#pragma once

// The program's application object and its one place for failures: a file failure that leaves
// the Continue handler is reported here, once, in the error box.

#include <QApplication>
#include <QString>
#include <string>

// Exit status of a program whose run failed and was reported.
constexpr int ExitAfterFailure = 1;

class TQuenvaleApplication : public QApplication {
 public:
  // Takes Qt's own platform arguments from argv; the program has none of its own.
  // The application name becomes the application title of the program file
  // (ApplicationTitleOf), which labels the taskbar entry and titles the message boxes.
  TQuenvaleApplication(int& argc, char** argv);

  // Delivers the event. A failure (EInOutError, or any other std::exception) that leaves its
  // handler is shown in the error box; once the box is closed the event loop stops with
  // ExitAfterFailure, since the window is hidden for good by then.
  bool notify(QObject* receiver, QEvent* event) override;
};

// The title of the program's message boxes and its taskbar entry.
QString ApplicationTitle();

// The error box: modal, error icon, one OK button, titled with the application title, the
// message (byte text in the locale's encoding) with WithFullStop's full stop.
// Returns once the user has closed it.
void ShowErrorBox(const std::string& message);
