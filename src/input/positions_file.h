#pragma once

// The page's own positions export read back (--positions FILE), so that a layout saved from one
// page opens the next: CSV (number,id,name,group,x,y) or JSON ({"nodes": [{"id", "x", "y",
// ...}]}), told by its first character. Nodes are matched by id; where the nodes have no ids
// (the two numbered tables), a node's id is its number, from 1.

#include <string>

#include "core/input_choices.h"
#include "core/network_types.h"

// Gives each node of nodes that the file at path names its place there; the others keep what
// they had (none, or the input's own). Warns, once each, of rows whose id names no node and of
// nodes the file leaves out. Throws EInOutError for a file that cannot be read or is not such an
// export ("positions.csv:3:9: the x 1,5 is not a number"), naming its line and column.
void ReadPositionsFile(const std::string& path, TNodeTable& nodes, TInputNotes& notes);
