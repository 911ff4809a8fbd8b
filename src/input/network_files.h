#pragma once

// The nodes file (node number, group, name: one node per line) and the links file
// (source, target, value, colour: one link per line), read into their tables.

#include <string>

#include "core/in_out_error.h"
#include "core/network_types.h"

// Opens path, empties nodes, reads every record into it and closes the file. The node
// number is read and discarded; nodes are numbered by file order.
// Throws EInOutError on the first failure; nodes then keeps the records read before it,
// and the one that failed. A file that holds more than memory can ("Not enough memory") is one.
void ReadNodesFile(const std::string& path, TNodeTable& nodes);

// As ReadNodesFile, for links: four numbers per record, anything after them ignored.
void ReadLinksFile(const std::string& path, TLinkTable& links);
