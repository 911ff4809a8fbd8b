#pragma once

// The one font of every control of Form1. The layout was drawn for MS Sans Serif at 13
// pixels, and its controls are just wide enough for their texts in it. Where that face is
// missing, its stand-in may be wider and clip a text at the end of its box ("Undirected
// networ"), so the font is chosen by measuring: the places and sizes stay as designed, and the
// face or, failing that, the size gives way. One font for all, so the form stays even.
//
// Toolkit-neutral: each window measures with its own toolkit through TTextMeasure.

#include <span>
#include <string>
#include <string_view>

#include "ui/form_layout.h"

struct TFontChoice {
  std::string Face;
  int PixelSize;  // a character height in pixels at the layout's 96 dots per inch
  friend bool operator==(const TFontChoice&, const TFontChoice&) = default;
};

// What a window toolkit tells the font rule about the system it runs on.
class TTextMeasure {
 public:
  virtual ~TTextMeasure() = default;
  // True when the system can draw face (itself, or a stand-in of the same widths).
  virtual bool HasFace(std::string_view face) const = 0;
  // The face the system draws with when it has none of the faces asked for.
  virtual std::string DefaultFace() const = 0;
  // The width in pixels a control of kind needs to show text whole in font: the text's
  // width and what the control draws beside it (a radio button's circle and gap, a button's
  // bevel, the indent of a group box's title).
  virtual int WidthNeeded(TControlKind kind, const TFontChoice& font,
                          std::string_view text) const = 0;
};

inline constexpr int DesignedPixelSize = 13;
inline constexpr int SmallestPixelSize = 9;

// The faces asked for, in order: the designed face, faces of its widths, then narrower ones.
std::span<const std::string_view> WindowFaces();

// True when control's text, if it is one that must be read whole (a button's caption, a radio
// button's text, a group box's title; not an edit box's, which scrolls), fits its width.
bool TextFits(const TControlRow& control, const TFontChoice& font, const TTextMeasure& measure);

// The font with which every text of controls fits: at DesignedPixelSize, the first of
// WindowFaces the system has, then its default face; then the same one pixel smaller, down to
// SmallestPixelSize. When even that fails, the default face at SmallestPixelSize.
TFontChoice ChooseWindowFont(std::span<const TControlRow> controls, const TTextMeasure& measure);
