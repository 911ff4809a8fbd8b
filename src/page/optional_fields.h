#pragma once

// The data block's fields beyond the two numbered tables' lists, each written only where the
// input gave it (the list beside the records is not empty), so that a page of the two numbered
// tables holds none of them.

#include <string>

#include "core/network_types.h"

// ,"label":[...] and ,"directed":[...] inside x.links.
void AppendOptionalLinkFields(std::string& page, const TLinkTable& links);

// ,"id", ,"size", ,"colour", ,"x", ,"y" and ,"attributes" inside x.nodes.
// REQUIRES: where nodes.Text is Utf8, every text of nodes is UTF-8.
void AppendOptionalNodeFields(std::string& page, const TNodeTable& nodes);

// ,"groups":{"group":[1,2,...],"name":[...]} inside x, where the groups have names.
void AppendGroupNames(std::string& page, const TNodeTable& nodes);
