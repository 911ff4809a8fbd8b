#pragma once

// The name the program shows itself under: on its taskbar entry and as the title of its
// message boxes.

#include <QString>

// The program file's name without its folder, cut at its first full stop, with every character
// after the first in lower case; the first stays as it is (DATAVIEW.EXE gives Dataview,
// NETTOOL.V2.EXE gives Nettool, quenvale stays quenvale). A name starting with a full stop
// gives an empty title.
QString ApplicationTitleOf(const QString& programPath);
