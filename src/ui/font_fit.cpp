#include "ui/font_fit.h"

#include <algorithm>
#include <array>
#include <vector>

std::span<const std::string_view> WindowFaces() {
  static constexpr std::array<std::string_view, 6> faces{
      "MS Sans Serif",           // as designed
      "Microsoft Sans Serif",    // its outline successor, the same widths
      "Arial",                   // close to its widths
      "Liberation Sans",         // Arial's widths, in Debian's fonts-liberation2
      "Liberation Sans Narrow",  // narrower than all of those
      "DejaVu Sans Condensed",   // the narrow cut of the face every Debian has
  };
  return faces;
}

bool TextFits(const TControlRow& control, const TFontChoice& font, const TTextMeasure& measure) {
  if (control.Kind == TControlKind::Edit) return true;
  return measure.WidthNeeded(control.Kind, font, control.Text) <= control.Width;
}

TFontChoice ChooseWindowFont(std::span<const TControlRow> controls, const TTextMeasure& measure) {
  std::vector<std::string> faces;
  for (const std::string_view face : WindowFaces()) {
    if (measure.HasFace(face)) faces.emplace_back(face);
  }
  faces.push_back(measure.DefaultFace());

  for (int size = DesignedPixelSize; size >= SmallestPixelSize; --size) {
    for (const std::string& face : faces) {
      TFontChoice font{face, size};
      const bool allFit = std::all_of(controls.begin(), controls.end(), [&](const auto& control) {
        return TextFits(control, font, measure);
      });
      if (allFit) return font;
    }
  }
  return {faces.back(), SmallestPixelSize};
}
