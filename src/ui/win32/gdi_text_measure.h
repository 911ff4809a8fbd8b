#pragma once

// The font rule's measures taken with GDI, and the window's font as GDI makes it for a
// monitor's dots per inch.

#include <windows.h>

#include "ui/font_fit.h"

class TGdiTextMeasure : public TTextMeasure {
 public:
  TGdiTextMeasure();
  ~TGdiTextMeasure() override;
  TGdiTextMeasure(const TGdiTextMeasure&) = delete;
  TGdiTextMeasure& operator=(const TGdiTextMeasure&) = delete;

  // True when GDI draws face itself rather than a stand-in it maps the name to.
  bool HasFace(std::string_view face) const override;
  // The face of the system's dialog font.
  std::string DefaultFace() const override;
  // The text's width and what the system's control draws beside it: a radio button's circle
  // and gap, a button's bevel and focus frame, a group box's title indent and gap.
  int WidthNeeded(TControlKind kind, const TFontChoice& font, std::string_view text) const override;

 private:
  HDC Screen;
};

// The font, regular, default character set, its character height scaled from the layout's
// 96 dots per inch to dpi.
HFONT CreateWindowFont(const TFontChoice& font, UINT dpi);

// The height of a digit in font (its cell height, as GDI lays out a line).
int DigitHeight(HFONT font);
