/*
 * Makes a button group act as one tab stop by deriving the focus policy of every button from its
 * check, again after each toggle and each focus gained. Arrow keys only check and focus a
 * neighbour; the toggled signal moves the tab stop along.
 */
#include "ui/qt/radio_button.h"

#include <QKeyEvent>

TRadioButton::TRadioButton(const QString& text, QButtonGroup& group, QWidget* parent)
    : QRadioButton(text, parent) {
  group.addButton(this);
  connect(this, &QAbstractButton::toggled, this, &TRadioButton::KeepTabStopOnChecked);
  KeepTabStopOnChecked();
}

void TRadioButton::focusInEvent(QFocusEvent* event) {
  // Qt makes the focused button the tab stop; put it back on the checked one.
  QRadioButton::focusInEvent(event);
  KeepTabStopOnChecked();
}

void TRadioButton::keyPressEvent(QKeyEvent* event) {
  int step = 0;
  switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
      step = 1;
      break;
    case Qt::Key_Up:
    case Qt::Key_Left:
      step = -1;
      break;
    default:
      QRadioButton::keyPressEvent(event);
      return;
  }
  if (group() == nullptr) return;
  const QList<QAbstractButton*> buttons = group()->buttons();
  const qsizetype count = buttons.size();
  // Adding count keeps the dividend from going negative: with three buttons, Up on the first gives
  // (0 - 1 + 3) % 3 = 2, the last.
  const qsizetype next = (buttons.indexOf(this) + step + count) % count;
  buttons[next]->setChecked(true);
  buttons[next]->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TRadioButton::KeepTabStopOnChecked() {
  if (group() == nullptr) return;  // the window is being taken down
  for (QAbstractButton* button : group()->buttons()) {
    button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  }
}
