#pragma once

// The page file: the network page as the file a browser opens.

#include <string>

#include "core/in_out_error.h"

// Writes the UTF-8 byte-order mark, the page and a final CR LF as the whole file at path,
// replacing an earlier file only once the new one is complete.
// Throws EInOutError when the file cannot be created, written or closed.
void WriteNetworkFile(const std::string& path, const std::string& page);
