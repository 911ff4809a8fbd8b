#pragma once

// The three page scripts built into the program, for pages that carry them inline instead of
// loading them from ScriptBase.

#include <array>
#include <string_view>

// The page runtime, D3 and the force-network widget, in the order the page loads them, as UTF-8
// texts that live as long as the program. Each text holds "<\/script" wherever its file held
// "</script", so that it can stand between <script> and </script> unchanged.
std::array<std::string_view, 3> EmbeddedPageScripts();
