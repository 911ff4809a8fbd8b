#pragma once

// A radio button of a group that acts as one control: exactly one button is checked, only the
// checked one is a tab stop, and the arrow keys move the check through the group.

#include <QButtonGroup>
#include <QRadioButton>

class TRadioButton : public QRadioButton {
  Q_OBJECT

 public:
  // REQUIRES: group is exclusive and outlives the button; the buttons are added in their
  // tab order.
  TRadioButton(const QString& text, QButtonGroup& group, QWidget* parent);

 protected:
  // Keeps the checked button the group's only tab stop, even when an unchecked one gets the
  // focus (a mouse press released elsewhere).
  void focusInEvent(QFocusEvent* event) override;
  // Down and Right check and focus the next button in tab order, Up and Left the previous
  // one, wrapping around within the group.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void KeepTabStopOnChecked();
};
