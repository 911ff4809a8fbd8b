/*
 * Answers a font rule's questions with GDI: whether a face exists, which one the system uses for
 * messages, and how wide a control must be for its text. The measuring object keeps one screen
 * device context for its whole life. Each measure selects a temporary font into it, then puts the
 * former font back before deleting its own.
 */
#include "ui/win32/gdi_text_measure.h"

#include <string>

#include "platform/win32/wide_text_win32.h"
#include "ui/win32/ansi_text.h"

namespace {

HFONT CreateFontOfHeight(const std::wstring& face, int characterHeight) {
  LOGFONTW font{};
  font.lfHeight = -characterHeight;  // negative: the character height, without the leading
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

// What the system's controls draw beside their texts, at 96 dots per inch.
constexpr int RadioButtonMark = 13 + 4 + 1;  // the circle, the gap, the focus frame's edge
constexpr int ButtonBevel = 2 * 4;           // the bevel and focus frame on either side
constexpr int GroupBoxTitleIndent = 2 * 8;   // the title's indent, and as much after it

}  // namespace

// The destructor releases this context, so the class cannot be copied: two owners would release it
// twice.
TGdiTextMeasure::TGdiTextMeasure() : Screen(GetDC(nullptr)) {}

TGdiTextMeasure::~TGdiTextMeasure() { ReleaseDC(nullptr, Screen); }

// GDI maps an unknown name to another face, so the name it reports back is compared, ignoring
// case. A name over 31 characters is cut for the font and never matches.
bool TGdiTextMeasure::HasFace(std::string_view face) const {
  const std::wstring wideFace = WideFromUtf8(face);
  const HFONT font = CreateFontOfHeight(wideFace, DesignedPixelSize);
  const HGDIOBJ previous = SelectObject(Screen, font);
  wchar_t chosen[LF_FACESIZE] = {};
  GetTextFaceW(Screen, LF_FACESIZE, chosen);
  SelectObject(Screen, previous);
  DeleteObject(font);
  return lstrcmpiW(chosen, wideFace.c_str()) == 0;
}

std::string TGdiTextMeasure::DefaultFace() const {
  NONCLIENTMETRICSW metrics{};
  // The system call reads the size to tell which layout of the struct it is given, so it is set
  // first.
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return Utf8FromWide(metrics.lfMessageFont.lfFaceName);
}

int TGdiTextMeasure::WidthNeeded(TControlKind kind, const TFontChoice& font,
                                 std::string_view text) const {
  const HFONT measured = CreateFontOfHeight(WideFromUtf8(font.Face), font.PixelSize);
  const HGDIOBJ previous = SelectObject(Screen, measured);
  // The control's text is in the ANSI code page while the face name is UTF-8, hence the two
  // conversions.
  const std::wstring wideText = WideFromAnsi(text);
  SIZE extent{};
  GetTextExtentPoint32W(Screen, wideText.c_str(), static_cast<int>(wideText.size()), &extent);
  SelectObject(Screen, previous);
  DeleteObject(measured);
  switch (kind) {
    case TControlKind::Button:
      return extent.cx + ButtonBevel;
    case TControlKind::RadioButton:
      // A text 100 pixels wide needs 100 + 18 = 118.
      return extent.cx + RadioButtonMark;
    case TControlKind::GroupBox:
      return extent.cx + GroupBoxTitleIndent;
    // An edit box asks for no width, however long its text.
    case TControlKind::Edit:
      break;
  }
  return 0;
}

// The caller owns the font. A PixelSize of 13 at 120 dpi gives 16.25, rounded to 16.
HFONT CreateWindowFont(const TFontChoice& font, UINT dpi) {
  return CreateFontOfHeight(WideFromUtf8(font.Face),
                            MulDiv(font.PixelSize, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI));
}

int DigitHeight(HFONT font) {
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  // Leaves the caller's font unselected, so that the caller may delete it afterwards.
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}
