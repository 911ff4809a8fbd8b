// The window's tests run in the program's own application object, so that a failure of a run
// is reported as the program reports it. Without a display they use the offscreen platform.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ui/qt/error_reporting.h"

namespace {

QtMessageHandler QtsOwnHandler = nullptr;

// The offscreen platform warns, for every window, that it cannot tell a window manager the
// window's size limits; there is no window manager to tell.
void DropOffscreenSizeHintWarnings(QtMsgType type, const QMessageLogContext& context,
                                   const QString& message) {
  if (message.contains(QLatin1String("propagateSizeHints"))) return;
  QtsOwnHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The file dialogs remember their last folder in the user's settings: keep the tests' apart.
  const QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  // The pages the tests' runs write open in no browser.
  qputenv("QUENVALE_NO_BROWSER", "1");
  QtsOwnHandler = qInstallMessageHandler(DropOffscreenSizeHintWarnings);
  ::testing::InitGoogleTest(&argc, argv);
  TQuenvaleApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
