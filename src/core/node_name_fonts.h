#pragma once

// The faces the page may draw the node names in: the window's three radio buttons of Node Name
// Font and the command-line tool's --font take their values from this list.

#include <array>
#include <string_view>

// In the window's order; the first is the one a window and the tool start with.
inline constexpr std::array<std::string_view, 3> NodeNameFonts{"Times New Roman", "Sans Serif",
                                                               "Arial"};
