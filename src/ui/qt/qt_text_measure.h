#pragma once

// The font rule's measures taken with Qt: the faces fontconfig offers, and the widths that
// Qt's own controls, drawn in the application's style, ask for their texts.

#include <QFont>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/font_fit.h"

// The font a TFontChoice stands for: its face (or Qt's stand-in for it), regular, sans-serif
// where the face is missing, at its pixel size.
QFont QtFontOf(const TFontChoice& choice);

class TQtTextMeasure : public TTextMeasure {
 public:
  // REQUIRES: a QApplication exists.
  TQtTextMeasure();

  bool HasFace(std::string_view face) const override;
  std::string DefaultFace() const override;
  int WidthNeeded(TControlKind kind, const TFontChoice& font, std::string_view text) const override;

 private:
  // Controls that are never shown, asked what they need for a text in a font.
  mutable QPushButton Button;
  mutable QRadioButton RadioButton;
  mutable QGroupBox GroupBox;
};
