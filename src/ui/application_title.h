#pragma once

// The name the program shows itself under: on its taskbar entry and as the title of its
// message boxes.

#include <functional>
#include <string>
#include <string_view>

// How the window's toolkit puts UTF-16 text in lower case.
using TLowerCase = std::function<std::u16string(std::u16string_view text)>;

// The program file's name (without its folder: what a folder is, is the system's matter), cut
// at its first full stop, with every character after the first in lower case; the first stays
// as it is (DATAVIEW.EXE gives Dataview, NETTOOL.V2.EXE gives Nettool, quenvale stays
// quenvale). A name starting with a full stop gives an empty title.
std::u16string ApplicationTitleOf(std::u16string_view programFileName, const TLowerCase& lower);
