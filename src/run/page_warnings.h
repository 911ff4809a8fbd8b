#pragma once

// What the user should know of a page once it is written: links the nodes file does not
// hold, and a page too large for a browser to draw.

#include <string>
#include <string_view>
#include <vector>

#include "core/conversion_host.h"
#include "core/input_choices.h"
#include "core/network_types.h"
#include "page/network_page.h"

// The files of one conversion, as the user named them.
struct TConversionFiles {
  TFileChoice NodesPath;  // nothing when the nodes choice was cancelled
  std::string LinksPath;
  std::string NetworkPath;
};

// Each warning is one sentence without its full stop, naming files by their last part: first
// the notes' warnings from reading the input, then
//   "links.txt: 16 links refer to nodes that are not in nodes.txt; node numbers start at 1",
//   counted where a source or target lies outside 1 to the node count (not when the nodes
//   choice was cancelled: the page is then made of the links alone, as chosen);
//   "network.htm: ...", when the page's data block is longer than longestText code units;
// and last, where the input was read with guesses, one paragraph that names them all.
std::vector<std::string> PageWarnings(const TConversionFiles& files, const TNodeTable& nodes,
                                      const TLinkTable& links, std::string_view page,
                                      size_t longestText = LongestBrowserText);
std::vector<std::string> PageWarnings(const TConversionFiles& files, const TNodeTable& nodes,
                                      const TLinkTable& links, std::string_view page,
                                      const TInputNotes& notes,
                                      size_t longestText = LongestBrowserText);

// The warnings as one text for a message box: each with its full stop, a blank line between.
std::string WarningsText(const std::vector<std::string>& warnings);
