#pragma once

// The command-line tool's host: the three file choices are the paths given as arguments, and
// there is no window to hide and no event loop to stop.

#include <string>

#include "core/conversion_host.h"

class TArgumentHost : public TConversionHost {
 public:
  TArgumentHost(std::string nodesPath, std::string linksPath, std::string networkPath);

  void HideMainWindow() override {}
  // The paths exactly as given: no extension is added to the network file's.
  TFileChoice ChooseNodesFile() override { return NodesPath; }
  TFileChoice ChooseLinksFile() override { return LinksPath; }
  TFileChoice ChooseNetworkFile() override { return NetworkPath; }
  // The tool's main returns once the run does.
  void EndProgram() override {}

 private:
  std::string NodesPath, LinksPath, NetworkPath;
};
