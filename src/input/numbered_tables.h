#pragma once

// The two numbered tables as a format of the input seam: the nodes file and the links file of
// network_files.h, read from a file whose first bytes are read already.

#include <string_view>

#include "core/network_types.h"
#include "input/input_format.h"
#include "platform/file_system.h"

// ReadNodesFile and ReadLinksFile on an open file whose first bytes are head; the file is closed
// once read.
void ReadNodeRecords(TInputFile& file, std::string_view head, TNodeTable& nodes);
void ReadLinkRecords(TInputFile& file, std::string_view head, TLinkTable& links);

// The format itself: it takes every file, so it is asked last.
extern const TInputFormat NumberedTablesFormat;
