/*
 * Measures text and makes fonts through one helper, so both share the same weight, character set
 * and height rule. Measuring borrows the screen's device context for a temporary font and gives no
 * width when GDI has picked another face.
 */
#include "ui/win32/form_font.h"

#include "ui/win32/wide_text.h"

namespace {

HFONT CreateFontOfHeight(const std::wstring& face, int characterHeight) {
  LOGFONTW font{};
  font.lfHeight = -characterHeight;  // negative: the character height, without the leading
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  // Copying at most LF_FACESIZE - 1 characters leaves the zeroed struct's last one as terminator.
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

}  // namespace

std::optional<int> GdiTextMeasure(const std::string& face, int pixelSize, const std::string& text) {
  const std::wstring wideFace = WideFromUtf8(face);
  const HDC screen = GetDC(nullptr);
  const HFONT font = CreateFontOfHeight(wideFace, pixelSize);
  const HGDIOBJ previous = SelectObject(screen, font);
  // GDI stands another face in for a missing one: the face it chose tells.
  wchar_t chosen[LF_FACESIZE] = {};
  GetTextFaceW(screen, LF_FACESIZE, chosen);
  std::optional<int> width;
  if (lstrcmpiW(chosen, wideFace.c_str()) == 0) {
    const std::wstring wideText = WideFromUtf8(text);
    SIZE extent{};
    GetTextExtentPoint32W(screen, wideText.c_str(), static_cast<int>(wideText.size()), &extent);
    width = extent.cx;
  }
  // The font must be out of the device context before it is deleted.
  SelectObject(screen, previous);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return width;
}

HFONT CreateFormFont(const TFormFont& font, UINT dpi) {
  // MulDiv rounds to the nearest: 13 pixels at 144 dpi give 19.5, so 20. The caller owns the font.
  return CreateFontOfHeight(WideFromUtf8(font.Face),
                            MulDiv(font.PixelSize, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI));
}
