// quenvale: the desktop program. Shows the window; Continue runs the one conversion, after
// which the program ends (status 0, or 1 once a failure has been shown in the error box).
// It takes no arguments of its own; Qt's platform arguments are taken by the application.

#include <clocale>

#include "ui/qt/error_reporting.h"
#include "ui/qt/main_window.h"

int main(int argc, char** argv) {
  TQuenvaleApplication application(argc, argv);
  // Qt takes the whole locale from the environment; the core's texts are byte text in its
  // character set, and numbers are written the same everywhere.
  std::setlocale(LC_NUMERIC, "C");

  TForm1 Form1;
  Form1.show();
  return TQuenvaleApplication::exec();
}
