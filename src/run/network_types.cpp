/*
 * Gives the starting options as text, matched to members by position.
 */
#include "run/network_types.h"

TNetworkSettings DefaultNetworkSettings() {
  return {"30", "50", "15", "15", "1", "Times New Roman", "1"};
}
