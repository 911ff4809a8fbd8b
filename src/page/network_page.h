#pragma once

// The network page: one line of HTML that loads the three drawing scripts and embeds the
// network and the options as a JSON data block tied to the widget element.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/network_types.h"
#include "page/page_settings.h"

// Returns the page as UTF-8 text. Names are trimmed of bytes 0 to 32 at both ends, converted
// from the system's code page and escaped as JSON string content (quotation mark, reverse
// solidus, control characters and "<"). Setting texts are written unchanged. Never fails.
std::string BuildNetworkPage(const TNetworkSettings& settings, const TNodeTable& nodes,
                             const TLinkTable& links,
                             const TPageSettings& pageSettings = DefaultPageSettings());

// The longest text a browser's JavaScript holds in Chromium, in UTF-16 code units (2^29 - 24).
// A page's data block is read as one such text: a longer one reads as empty, the page says
// "Unexpected end of JSON input" and draws nothing.
constexpr size_t LongestBrowserText = (size_t{1} << 29) - 24;

// How long the data block of a page that BuildNetworkPage made is as the browser reads it, in
// UTF-16 code units.
size_t DataBlockLength(std::string_view page);
