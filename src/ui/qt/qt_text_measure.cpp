/*
 * Measures a text by giving a real but never shown control the font and text in question and
 * asking Qt how wide it wants to be, so the style's own margins and indicators are counted. The
 * const calls overwrite these shared controls each time, so every measurement sets both font and
 * text before it reads a width.
 */
#include "ui/qt/qt_text_measure.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace {

QString TextOf(std::string_view bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

QFont QtFontOf(const TFontChoice& choice) {
  QFont font(QString::fromStdString(choice.Face));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(choice.PixelSize);
  return font;
}

TQtTextMeasure::TQtTextMeasure() = default;

bool TQtTextMeasure::HasFace(std::string_view face) const {
  return QFontDatabase::hasFamily(TextOf(face));
}

std::string TQtTextMeasure::DefaultFace() const {
  // QFontInfo reports the family the system actually matched, not the generic name asked for.
  return QFontInfo(QtFontOf({"Sans Serif", DesignedPixelSize})).family().toStdString();
}

int TQtTextMeasure::WidthNeeded(TControlKind kind, const TFontChoice& font,
                                std::string_view text) const {
  switch (kind) {
    case TControlKind::Button:
      Button.setFont(QtFontOf(font));
      Button.setText(TextOf(text));
      return Button.sizeHint().width();
    case TControlKind::RadioButton:
      RadioButton.setFont(QtFontOf(font));
      RadioButton.setText(TextOf(text));
      return RadioButton.sizeHint().width();
    case TControlKind::GroupBox: {
      // The title is drawn where the style puts its label, in the style's title font (bold,
      // in some styles): as wide as the label and its indent on either side.
      GroupBox.setFont(QtFontOf(font));
      GroupBox.setTitle(TextOf(text));
      QStyleOptionGroupBox option;
      option.initFrom(&GroupBox);
      option.rect.setWidth(1 << 16);  // no clipping here
      option.text = GroupBox.title();
      option.textAlignment = GroupBox.alignment();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      const QRect label = GroupBox.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, &GroupBox);
      // With a label starting at 9 and 80 wide this gives 2 * 9 + 80 = 98.
      return 2 * label.left() + label.width();
    }
    case TControlKind::Edit:
      break;
  }
  // An edit scrolls a text longer than itself, so it asks for no width.
  return 0;
}
