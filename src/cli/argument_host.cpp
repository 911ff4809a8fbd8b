#include "cli/argument_host.h"

#include <utility>

TArgumentHost::TArgumentHost(std::string nodesPath, std::string linksPath, std::string networkPath)
    : NodesPath(std::move(nodesPath)),
      LinksPath(std::move(linksPath)),
      NetworkPath(std::move(networkPath)) {}
