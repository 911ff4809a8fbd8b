#pragma once

// The window's font as GDI draws it: the shared fitting rule measured with GDI, and the font
// made for a monitor's dots per inch.

#include <windows.h>

#include <optional>
#include <string>

#include "ui/win32/form_layout_stand_in.h"

// The width in pixels of text (UTF-8) drawn in face at a character height of pixelSize at 96
// dots per inch, or nothing when the system has no face of that name.
std::optional<int> GdiTextMeasure(const std::string& face, int pixelSize, const std::string& text);

// The font, regular, default character set, its character height scaled from 96 to dpi.
HFONT CreateFormFont(const TFormFont& font, UINT dpi);
