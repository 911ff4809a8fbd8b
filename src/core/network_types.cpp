/*
 * Builds the starting settings: the typed texts come from TypedOptions, the font from the front of
 * NodeNameFonts.
 */
#include "core/network_types.h"

#include "core/node_name_fonts.h"
#include "core/typed_options.h"

TNetworkSettings DefaultNetworkSettings() {
  TNetworkSettings settings{"", "", "", "", "1", std::string(NodeNameFonts.front()), "1"};
  for (const TTypedOption& option : TypedOptions) settings.*option.Text = option.Default;
  return settings;
}
