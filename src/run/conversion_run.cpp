#include "run/conversion_run.h"

#include <new>
#include <string>

#include "core/in_out_error.h"
#include "input/network_input.h"
#include "input/positions_file.h"
#include "page/network_file_writer.h"
#include "page/network_page.h"
#include "run/node_groups.h"
#include "run/page_warnings.h"

TNodeTable NodeTable;
TLinkTable LinkTable;

namespace {

// The page is built whole before it is written, several times the size of the names it holds,
// so tables that fitted in memory can still make a page that does not. That is said in the
// reader's words; the page has no name yet.
std::string BuildPageWithinMemory(const TNetworkSettings& settings,
                                  const TPageSettings& pageSettings) {
  try {
    return BuildNetworkPage(settings, NodeTable, LinkTable, pageSettings);
  } catch (const std::bad_alloc&) {
    throw EInOutError::OfProgram(ErrorNotEnoughMemory, "");
  }
}

}  // namespace

void RunConversion(const TNetworkSettings& settings, TConversionHost& host,
                   const TPageSettings& pageSettings, const TInputChoices& choices) {
  // In the program this runs once and the tables start empty; emptying them here keeps
  // that true when a test or a tool runs several conversions in one process.
  NodeTable = TNodeTable();
  LinkTable = TLinkTable();
  TInputNotes notes;

  host.HideMainWindow();

  const TFileChoice nodesPath = host.ChooseNodesFile();
  // A file that holds the whole network (GraphML, ...) holds the links too: no links file then.
  const bool wholeNetwork =
      nodesPath && ReadNodesOrNetworkInput(*nodesPath, choices, NodeTable, LinkTable, notes);

  if (TFileChoice linksPath = wholeNetwork ? nodesPath : host.ChooseLinksFile()) {
    if (!wholeNetwork) ReadLinksInput(*linksPath, choices, NodeTable, LinkTable, notes);
    if (!choices.PositionsPath.empty()) {
      ReadPositionsFile(choices.PositionsPath, NodeTable, notes);
    }
    GiveNodeGroups(choices.Groups, NodeTable, LinkTable, notes);
    const std::string page = BuildPageWithinMemory(settings, pageSettings);
    if (TFileChoice networkPath = host.ChooseNetworkFile()) {
      WriteNetworkFile(*networkPath, page);
      host.ReportPageWritten(*networkPath, PageWarnings({nodesPath, *linksPath, *networkPath},
                                                        NodeTable, LinkTable, page, notes));
    }
  }

  host.EndProgram();
}
