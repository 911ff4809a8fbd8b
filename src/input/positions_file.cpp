/*
 * Reads saved node positions back into the node table. ReadPositionsFile looks at the first
 * character that is not blank to choose between ReadJson and ReadCsv, and both hand each row to
 * TPlaces::Place, which finds the node by its id and writes straight into the table. Rows before a
 * failing one have therefore changed the table already when the error is thrown. TPlaces::Finish
 * comes after all rows, since its warnings rest on the totals.
 */
#include "input/positions_file.h"

#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "core/in_out_error.h"
#include "core/path_name.h"
#include "input/delimited_records.h"
#include "input/network_builder.h"
#include "input/read_within_memory.h"
#include "input/table_text.h"
#include "platform/file_system.h"

namespace {

// The export puts a ' before a text a spreadsheet would take for a formula; read back, it goes.
std::string WithoutFormulaMark(std::string_view text) {
  // Only a ' before one of these characters goes: '=a becomes =a, while 'tis and a lone ' stay as
  // they are.
  if (text.size() > 1 && text[0] == '\'' &&
      std::string_view("=+-@\t\r\n").find(text[1]) != std::string_view::npos) {
    text.remove_prefix(1);
  }
  return std::string(text);
}

class TPlaces {
 public:
  TPlaces(const std::string& path, TNodeTable& nodes) : Path(path), Nodes(nodes) {
    for (size_t i = 0; i < nodes.Count(); ++i) {
      // emplace keeps the first entry, so of several nodes with the same id the first one gets the
      // position.
      Index.emplace(nodes.Ids.empty() ? std::to_string(i + 1) : nodes.Ids[i], i);
    }
    // One entry for each node, so that Place can write by index.
    Nodes.X.resize(nodes.Count());
    Nodes.Y.resize(nodes.Count());
    Placed.resize(nodes.Count(), false);
  }

  // A later row for the same id replaces the earlier one. Unknown counts rows, so an unknown id
  // given twice counts twice.
  void Place(const std::string& id, double x, double y) {
    const auto found = Index.find(id);
    if (found == Index.end()) {
      ++Unknown;
      return;
    }
    Nodes.X[found->second] = x;
    Nodes.Y[found->second] = y;
    Placed[found->second] = true;
  }

  void Finish(TInputNotes& notes) const {
    const std::string file = LastPartOf(Path);
    if (Unknown != 0) {
      notes.Warnings.push_back(file + ": " + std::to_string(Unknown) +
                               (Unknown == 1 ? " position names" : " positions name") +
                               " no node of the network, and " + (Unknown == 1 ? "is" : "are") +
                               " left out");
    }
    size_t missing = 0;
    for (const bool placed : Placed) missing += placed ? 0 : 1;
    // With no node placed at all this warning is left out; it is for a file that covers part of
    // the network. With 3 of 5 nodes placed it reports 2.
    if (missing != 0 && missing != Placed.size()) {
      notes.Warnings.push_back(file + ": " + std::to_string(missing) +
                               (missing == 1 ? " node has" : " nodes have") + " no position there");
    }
  }

 private:
  std::string Path;
  TNodeTable& Nodes;
  std::unordered_map<std::string, size_t> Index;
  std::vector<bool> Placed;
  uint64_t Unknown = 0;
};

void ReadCsv(const std::string& path, TInputFile& file, std::string_view head, TPlaces& places) {
  TTableText text(&file, head);
  TDelimitedRecords records(text, path);
  std::vector<std::string_view> fields;
  // An empty table places nothing and is no error here.
  if (!records.Next(fields)) return;
  // The number of fields is no valid index and so stands for a column not found yet. Names must
  // match exactly, and of repeated ones the last counts.
  size_t id = fields.size(), x = fields.size(), y = fields.size();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] == "id") id = i;
    if (fields[i] == "x") x = i;
    if (fields[i] == "y") y = i;
  }
  if (id == fields.size() || x == fields.size() || y == fields.size()) {
    throw EInOutError::OfInputAt(path, 1, 1,
                                 "not a page's positions export: its header has no id, x and y "
                                 "(the page writes number,id,name,group,x,y)");
  }
  while (records.Next(fields)) {
    // Checked before any field is used. With the header number,id,name,group,x,y the highest index
    // is 5, so a row needs six fields; more do no harm.
    if (fields.size() <= std::max({id, x, y})) {
      throw EInOutError::OfInputAt(path, records.Line(), 1,
                                   "a row with fewer fields than the header");
    }
    const auto xValue = NumberIn(fields[x]), yValue = NumberIn(fields[y]);
    if (!xValue || !yValue) {
      // When both are wrong, the x is the one reported.
      const size_t bad = xValue ? y : x;
      throw EInOutError::OfInputAt(path, records.LineOf(bad), records.ColumnOf(bad),
                                   "the " + std::string(bad == x ? "x" : "y") + " " +
                                       std::string(fields[bad]) + " is not a number");
    }
    places.Place(WithoutFormulaMark(fields[id]), *xValue, *yValue);
  }
}

void ReadJson(const std::string& path, TInputFile& file, std::string_view head, TPlaces& places) {
  // The export is a few bytes a node: read whole.
  std::string text(head);
  std::string buffer(1 << 16, '\0');
  for (size_t count; (count = file.Read(buffer.data(), buffer.size())) != 0;) {
    text.append(buffer, 0, count);
  }
  // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
  // the next test catches.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  // The order matters: a const object may be indexed only with a key it holds, so contains comes
  // before each use of [].
  if (document.is_discarded() || !document.is_object() || !document.contains("nodes") ||
      !document["nodes"].is_array()) {
    throw EInOutError::OfInputAt(path, 0, 0,
                                 "not a page's positions export: no {\"nodes\": [...]} of valid "
                                 "JSON");
  }
  size_t row = 0;
  for (const nlohmann::json& node : document["nodes"]) {
    ++row;
    if (!node.is_object() || !node.contains("id") || !node.contains("x") || !node.contains("y") ||
        !node["x"].is_number() || !node["y"].is_number()) {
      throw EInOutError::OfInputAt(
          path, 0, 0,
          "node " + std::to_string(row) + " of the export has no id, or no x and y as numbers");
    }
    const nlohmann::json& id = node["id"];
    // A numeric id such as 7 is dumped as 7 and so matches a node known by its number; dumping a
    // string would add quotation marks, hence the separate case.
    places.Place(id.is_string() ? id.get<std::string>() : id.dump(), node["x"].get<double>(),
                 node["y"].get<double>());
  }
}

}  // namespace

void ReadPositionsFile(const std::string& path, TNodeTable& nodes, TInputNotes& notes) {
  ReadWithinMemory(path, [&] {
    TInputFile file(path);
    std::string head(4096, '\0');
    head.resize(file.Read(head.data(), head.size()));
    TPlaces places(path, nodes);
    // start serves only to find the first character. The readers get the whole head, mark
    // included: TTableText skips the mark itself, and so does the JSON parser.
    std::string_view start = head;
    if (start.starts_with("\xEF\xBB\xBF")) start.remove_prefix(3);
    while (!start.empty() && (start[0] == ' ' || start[0] == '\n' || start[0] == '\r')) {
      start.remove_prefix(1);
    }
    if (!start.empty() && start[0] == '{') {
      ReadJson(path, file, head, places);
    } else {
      ReadCsv(path, file, head, places);
    }
    file.Close();
    places.Finish(notes);
  });
}
