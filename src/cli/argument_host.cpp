/*
 * Holds file choices settled before the conversion starts and passes on its warnings to a stream
 * it borrows, so that stream must stay alive as long as the host.
 */
#include "cli/argument_host.h"

#include <utility>

#include "core/in_out_error.h"  // WithFullStop

TArgumentHost::TArgumentHost(TFileChoice nodesPath, std::string linksPath, std::string networkPath,
                             std::ostream& warnings)
    : NodesPath(std::move(nodesPath)),
      LinksPath(std::move(linksPath)),
      NetworkPath(std::move(networkPath)),
      Warnings(warnings) {}

// An empty list writes nothing at all.
void TArgumentHost::ReportPageWritten(const std::string& /*path*/,
                                      const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) {
    Warnings << "quenvale-convert: warning: " << WithFullStop(warning) << '\n';
  }
}
