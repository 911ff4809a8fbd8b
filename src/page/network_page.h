#pragma once

// The network page: one line of HTML that loads the three drawing scripts and embeds the
// network and the options as a JSON data block tied to the widget element.

#include <string>

#include "core/network_types.h"
#include "page/page_settings.h"

// Returns the page as UTF-8 text. Names are trimmed of bytes 0 to 32 at both ends, converted
// from the system's code page and escaped as JSON string content (quotation mark, reverse
// solidus, control characters and "<"). Setting texts are written unchanged. Never fails.
std::string BuildNetworkPage(const TNetworkSettings& settings, const TNodeTable& nodes,
                             const TLinkTable& links,
                             const TPageSettings& pageSettings = DefaultPageSettings());
