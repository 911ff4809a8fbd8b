#pragma once

// The command-line tool's host: the three file choices are the paths given as arguments, the
// warnings about the written page go to a stream (standard error), and there is no window to
// hide and no event loop to stop.

#include <ostream>
#include <string>
#include <vector>

#include "core/conversion_host.h"

class TArgumentHost : public TConversionHost {
 public:
  // REQUIRES: warnings outlives the host.
  TArgumentHost(TFileChoice nodesPath, std::string linksPath, std::string networkPath,
                std::ostream& warnings);

  void HideMainWindow() override {}
  // The paths exactly as given: no extension is added to the network file's; no nodes file
  // where none is given, as a cancelled nodes dialog.
  TFileChoice ChooseNodesFile() override { return NodesPath; }
  TFileChoice ChooseLinksFile() override { return LinksPath; }
  TFileChoice ChooseNetworkFile() override { return NetworkPath; }
  // One line for each warning: "quenvale-convert: warning: " and the warning with its full stop.
  void ReportPageWritten(const std::string& path,
                         const std::vector<std::string>& warnings) override;
  // The tool's main returns once the run does.
  void EndProgram() override {}

 private:
  TFileChoice NodesPath;
  std::string LinksPath, NetworkPath;
  std::ostream& Warnings;
};
