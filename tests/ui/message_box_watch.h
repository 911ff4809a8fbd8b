#pragma once

// Message boxes are modal: the code that opens one waits in the box's own event loop. A watch
// set up beforehand acts on the box from inside that loop.

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <functional>

// What a message box showed.
struct TShownBox {
  QString Title;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

class TMessageBoxWatch {
 public:
  // Watches, from the event loop, for the next message box to open; keeps what it shows and
  // then runs answer on it (by default: OK). Stops watching when destroyed.
  explicit TMessageBoxWatch(std::function<void(QMessageBox&)> answer = {});

  bool Seen() const { return BoxSeen; }
  const TShownBox& Shown() const { return Box; }

 private:
  void Poll();

  std::function<void(QMessageBox&)> Answer;
  QTimer Timer;
  bool BoxSeen = false;
  TShownBox Box;
};
