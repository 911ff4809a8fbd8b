// Fuzz target of one network file reader, the one of the extension FUZZ_EXTENSION (".graphml",
// ".gexf", ".json"): any bytes, written to a file of that name, read through the input seam as
// the run reads them, and the page built from what was read.
//
// On every input: the only failure is the file's own (EInOutError, "Invalid numeric input" or
// "Not enough memory"); what was read is one network: every link's ends are nodes of it, every
// per-node and per-link list is empty or one a node (or link), every group is named, every text
// is valid UTF-8; and the page's data block is JSON with as many names as nodes.

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/in_out_error.h"
#include "core/network_types.h"
#include "fuzz_input_file.h"
#include "input/network_input.h"
#include "input/table_text.h"
#include "page/network_page.h"

namespace {

constexpr std::string_view DataStart =
    R"(<script type="application/json" data-for="htmlwidget-50742ce3f4548458b168">)";

void CheckText(const std::string& text, const char* what) {
  if (!IsValidUtf8(text)) FuzzFailure(what, text);
}

template <typename TList>
void CheckLength(const TList& list, size_t count, const char* what) {
  if (!list.empty() && list.size() != count) FuzzFailure(what);
}

void CheckNetwork(const TNodeTable& nodes, const TLinkTable& links) {
  const size_t count = nodes.Count();
  for (const TLinkRecord& link : links.Items) {
    if (link.Source < 1 || static_cast<size_t>(link.Source) > count || link.Target < 1 ||
        static_cast<size_t>(link.Target) > count) {
      FuzzFailure("a link's end is no node");
    }
  }
  CheckLength(nodes.Ids, count, "ids");
  CheckLength(nodes.Sizes, count, "sizes");
  CheckLength(nodes.Colours, count, "colours");
  CheckLength(nodes.X, count, "x");
  CheckLength(nodes.Y, count, "y");
  for (const TNodeAttribute& attribute : nodes.Attributes) {
    CheckLength(attribute.Values, count, "an attribute");
    if (attribute.Values.size() != count) FuzzFailure("an attribute without its values");
    CheckText(attribute.Name, "an attribute's name");
  }
  CheckLength(links.Values, links.Count(), "link values");
  CheckLength(links.Colours, links.Count(), "link colours");
  CheckLength(links.Labels, links.Count(), "link labels");
  CheckLength(links.Directed, links.Count(), "link directions");
  for (const TNode& node : nodes.Items) {
    CheckText(node.Name, "a name");
    if (node.Group < 0 ||
        (!nodes.GroupNames.empty() && static_cast<size_t>(node.Group) > nodes.GroupNames.size())) {
      FuzzFailure("a group without a name");
    }
  }
  for (const std::string& id : nodes.Ids) CheckText(id, "an id");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader tells the format by the name: the input goes to a file of the target's extension,
  // beside the process's own fuzz file.
  static const std::string named = WriteFuzzFile(0, {}) + FUZZ_EXTENSION;
  FILE* file = std::fopen(named.c_str(), "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
    FuzzFailure("the input cannot be written");
  }
  TNodeTable nodes;
  TLinkTable links;
  TInputNotes notes;
  try {
    ReadLinksInput(named, {}, nodes, links, notes);
  } catch (const EInOutError& e) {
    if (e.ErrorNumber != ErrorInvalidNumericInput && e.ErrorNumber != ErrorNotEnoughMemory) {
      FuzzFailure("an unexpected failure", e.what());
    }
    return 0;
  }
  CheckNetwork(nodes, links);
  const std::string page = BuildNetworkPage(DefaultNetworkSettings(), nodes, links);
  const size_t start = page.find(DataStart);
  const size_t end = page.find("</script>", start);
  if (start == std::string::npos || end == std::string::npos) FuzzFailure("no data block");
  const std::string block = page.substr(start + DataStart.size(), end - start - DataStart.size());
  const nlohmann::json parsed = nlohmann::json::parse(block, nullptr, false);
  if (parsed.is_discarded()) FuzzFailure("the data block is not JSON", block);
  if (parsed["x"]["nodes"]["name"].size() != nodes.Count()) FuzzFailure("names lost");
  return 0;
}
