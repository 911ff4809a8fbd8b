#pragma once

// The four options typed into edit boxes, each written once: the window's captions and
// starting texts, the settings check's messages and the command-line tool's options and help
// all read this table.

#include <array>
#include <cstddef>
#include <string>

#include "core/network_types.h"

enum class TSettingsField { NetworkSize, LinkLength, NodeNameSize, Opacity };

struct TTypedOption {
  TSettingsField Field;
  std::string TNetworkSettings::*Text;  // the settings text it fills
  const char* Label;                    // the window's caption for it, and its name in messages
  const char* Default;                  // the text it starts with; also the example messages give
  bool Negated;             // the page puts a minus before it, so the text takes no sign
  const char* OptionName;   // the command-line tool's option, without its "--"
  const char* Description;  // what it does, for the tool's help
};

// In the window's order (Edit1 to Edit4), which is also the order of TSettingsField.
inline constexpr std::array<TTypedOption, 4> TypedOptions{{
    {TSettingsField::NetworkSize, &TNetworkSettings::NetworkSize, "Network Size", "30", true,
     "network-size", "how strongly the nodes push each other apart"},
    {TSettingsField::LinkLength, &TNetworkSettings::LinkLength, "Link Length", "50", false,
     "link-length", "the length the links pull towards"},
    {TSettingsField::NodeNameSize, &TNetworkSettings::NodeNameSize, "Node Name Size", "15", false,
     "node-name-size", "the font size of the node names"},
    {TSettingsField::Opacity, &TNetworkSettings::Opacity, "Opacity", "15", false, "opacity",
     "how opaque the nodes and links are drawn"},
}};

inline constexpr const TTypedOption& TypedOption(TSettingsField field) {
  return TypedOptions[static_cast<size_t>(field)];
}
