#pragma once

// Networks as JSON: d3's {"nodes": [...], "links": [...]} with the links' ends as node ids or,
// where the nodes have none, their indices; networkx's node-link data ("links" or "edges", and
// "directed"); Cytoscape.js's "elements" (nodes and edges with their data, and each node's
// position). Read as a stream by nlohmann's SAX reader. A whole network in one file: the
// format has no ReadNodes.

#include "input/input_format.h"

extern const TInputFormat JsonFormat;
