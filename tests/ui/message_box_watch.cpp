/*
 * Polls every 10 ms until the active modal widget is a visible message box, then records and
 * answers it.
 */
#include "message_box_watch.h"

#include <QApplication>

TMessageBoxWatch::TMessageBoxWatch(std::function<void(QMessageBox&)> answer)
    : Answer(std::move(answer)) {
  QObject::connect(&Timer, &QTimer::timeout, [this] { Poll(); });
  Timer.start(10);
}

void TMessageBoxWatch::Poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) return;
  // Stopped before the answer, which may run an event loop that would poll again.
  Timer.stop();
  BoxSeen = true;
  Box = {box->windowTitle(), box->text(), box->icon()};
  if (Answer) {
    Answer(*box);
  } else {
    box->done(QMessageBox::Ok);
  }
}
