/*
 * Turns what is known after a conversion into sentences for the user. PageWarnings starts from the
 * notes' own warnings and appends what three helpers find; a helper with nothing to say returns an
 * empty string, which is dropped. WarningsText then joins such a list into one text. Nothing here
 * keeps state between calls.
 */
#include "run/page_warnings.h"

#include <algorithm>
#include <cstdint>

#include "core/in_out_error.h"  // WithFullStop
#include "core/path_name.h"
#include "page/network_page.h"

namespace {

bool IsNodeNumber(int32_t number, size_t nodeCount) {
  // With 5 nodes, 1 and 5 pass while 0 and 6 do not; the cast is reached only from 1 up, so it
  // never wraps a negative number.
  return number >= 1 && static_cast<uint64_t>(number) <= nodeCount;
}

std::string MissingNodesWarning(const TConversionFiles& files, const TNodeTable& nodes,
                                const TLinkTable& links) {
  const size_t nodeCount = nodes.Count();
  // Counts links, not missing nodes: with 3 nodes, the links 1-4, 0-9 and 2-3 give 2, the one with
  // both ends missing counting once.
  const auto missing = static_cast<size_t>(
      std::count_if(links.Items.begin(), links.Items.end(), [nodeCount](const TLinkRecord& l) {
        return !IsNodeNumber(l.Source, nodeCount) || !IsNodeNumber(l.Target, nodeCount);
      }));
  if (missing == 0) return {};
  // NodesPath must hold a value here; PageWarnings calls this helper only when it does.
  const std::string nodesName = LastPartOf(*files.NodesPath);
  return LastPartOf(files.LinksPath) + ": " + std::to_string(missing) +
         (missing == 1 ? " link refers to a node that is not in "
                       : " links refer to nodes that are not in ") +
         nodesName + "; node numbers start at 1";
}

std::string OversizedPageWarning(const TConversionFiles& files, std::string_view page,
                                 size_t longestText) {
  // A code unit takes at least one byte: a page no longer than the limit is short enough.
  if (page.size() <= longestText) return {};
  // Only the data block counts against the limit, so a page with more bytes than that may still
  // pass.
  const size_t length = DataBlockLength(page);
  if (length <= longestText) return {};
  return LastPartOf(files.NetworkPath) + ": the network takes " + std::to_string(length) +
         " characters in the page, more than the " + std::to_string(longestText) +
         " a browser reads as one text (Chromium's limit), so browsers built on Chromium open "
         "it blank; leave out links or split the network";
}

// "Read with guesses: in team-emails.csv, the weight column is Messages per week, the only
// other one; the groups are communities found from the links", in the order made.
std::string GuessesParagraph(const std::vector<std::string>& guesses) {
  if (guesses.empty()) return {};
  std::string text = "Read with guesses: ";
  for (size_t i = 0; i < guesses.size(); ++i) {
    if (i > 0) text += "; ";
    text += guesses[i];
  }
  return text;
}

}  // namespace

std::vector<std::string> PageWarnings(const TConversionFiles& files, const TNodeTable& nodes,
                                      const TLinkTable& links, std::string_view page,
                                      size_t longestText) {
  return PageWarnings(files, nodes, links, page, TInputNotes(), longestText);
}

std::vector<std::string> PageWarnings(const TConversionFiles& files, const TNodeTable& nodes,
                                      const TLinkTable& links, std::string_view page,
                                      const TInputNotes& notes, size_t longestText) {
  std::vector<std::string> warnings = notes.Warnings;
  // The order of this list is the order the user reads. Its elements are const, so the loop takes
  // copies, which can then be moved from.
  for (std::string warning :
       {files.NodesPath ? MissingNodesWarning(files, nodes, links) : std::string(),
        OversizedPageWarning(files, page, longestText), GuessesParagraph(notes.Guesses)}) {
    if (!warning.empty()) warnings.push_back(std::move(warning));
  }
  return warnings;
}

std::string WarningsText(const std::vector<std::string>& warnings) {
  std::string text;
  for (const std::string& warning : warnings) {
    // The blank line goes in before each later warning, so the text never ends in one.
    if (!text.empty()) text += "\n\n";
    text += WithFullStop(warning);
  }
  return text;
}
