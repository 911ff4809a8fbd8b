#pragma once

// The four typed options go into the page's data block as JSON numbers, unchanged.
// A text that is not one would leave the page without a readable data block (or let
// markup into it), so the window and the tool check them before anything is read.

#include <optional>
#include <string>
#include <string_view>

#include "core/network_types.h"
#include "core/typed_options.h"

struct TSettingsProblem {
  TSettingsField Field;
  std::string Message;  // e.g. "Network Size must be a number, such as 30"
};

// The first of NetworkSize, LinkLength, NodeNameSize and Opacity that is not a JSON number,
// or nothing when all four are good. The blanks JSON allows around a number (space, tab, CR,
// LF) may stand before and after it, but before a negated option (NetworkSize): the page puts
// a minus right before that one, which neither a sign nor a blank may follow.
std::optional<TSettingsProblem> CheckNetworkSettings(const TNetworkSettings& settings);

// True when text is exactly one JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view text);
