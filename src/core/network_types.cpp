#include "core/network_types.h"

#include "core/typed_options.h"

TNetworkSettings DefaultNetworkSettings() {
  TNetworkSettings settings{"", "", "", "", "1", "Times New Roman", "1"};
  for (const TTypedOption& option : TypedOptions) settings.*option.Text = option.Default;
  return settings;
}
