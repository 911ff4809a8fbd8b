#include "input/header_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/in_out_error.h"
#include "core/path_name.h"
#include "input/delimited_records.h"
#include "input/header_columns.h"
#include "input/node_index.h"
#include "input/table_numbers.h"
#include "input/table_text.h"

namespace {

using enum TColumnPart;

std::string_view Trimmed(std::string_view field) {
  while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
  return field;
}

std::string AsUtf8(std::string_view field) {
  std::string text;
  AppendTableFieldAsUtf8(text, field);
  return text;
}

// How many rows the file holds, judged from the rows of its first bytes: room made once for
// them spares the moves and the twice touched memory of tables grown step by step. Only a
// guess: the tables still grow as needed.
size_t ExpectedRows(const TOpenInput& input) {
  const auto lines = static_cast<uint64_t>(std::count(input.Head.begin(), input.Head.end(), '\n'));
  if (lines < 2 || input.File.Size() == 0) return 0;
  const uint64_t rowSize = input.Head.size() / lines;
  return static_cast<size_t>(input.File.Size() / rowSize + input.File.Size() / rowSize / 8);
}

std::string Quoted(std::string_view field) { return "\"" + AsUtf8(field) + "\""; }

// One table being read: its text, its records and its header.
class TTable {
 public:
  explicit TTable(const TOpenInput& input)
      : Input(input), Text(&input.File, input.Head), Records(Text, input.File.Path()) {
    const std::string& path = input.File.Path();
    Records.SetDelimiter(HeaderDelimiter(Records.FirstLine(), path));
    // Spreadsheets write a decimal comma where the list separator is a semicolon.
    DecimalComma = Records.DelimiterOf() == ';';
    if (!Records.Next(Fields)) {
      throw EInOutError::OfInputAt(path, 0, 0,
                                   "the table is empty; its first line names its columns");
    }
    for (const std::string_view name : Fields) Header.push_back(AsUtf8(Trimmed(name)));
  }

  // The next row's fields; false at the end. Throws for a row whose fields are fewer than the
  // header's, or more (but for empty ones at its end).
  bool NextRow() {
    if (!Records.Next(Fields)) return false;
    while (Fields.size() > Header.size() && Trimmed(Fields.back()).empty()) Fields.pop_back();
    if (Fields.size() == Header.size()) return true;
    const bool fewer = Fields.size() < Header.size();
    const size_t last = Fields.size() - 1;
    throw EInOutError::OfInputAt(
        Path(), Records.LineOf(last), Records.ColumnOf(last),
        "this row has " + std::to_string(Fields.size()) +
            (Fields.size() == 1 ? " field" : " fields") + " where the header has " +
            std::to_string(Header.size()) +
            (fewer ? "" : "; a field that holds the delimiter is put in quotation marks"));
  }

  std::string_view Field(size_t column) const { return Trimmed(Fields[column]); }

  // The number in the column, or the failure that names it; empty is missing.
  std::optional<double> Number(size_t column, std::string_view what) const {
    const std::string_view field = Field(column);
    if (field.empty()) return std::nullopt;
    if (const auto number = TableNumber(field, DecimalComma)) return number;
    throw Failure(column, "the " + std::string(what) + " " + Quoted(field) + " is not a number");
  }

  EInOutError Failure(size_t column, const std::string& reason) const {
    return EInOutError::OfInputAt(Path(), Records.LineOf(column), Records.ColumnOf(column), reason);
  }

  const std::string& Path() const { return Input.File.Path(); }
  void Close() { Input.File.Close(); }

  const TOpenInput& Input;
  TTableText Text;
  TDelimitedRecords Records;
  std::vector<std::string> Header;
  std::vector<std::string_view> Fields;
  bool DecimalComma = false;
};

// The guesses of one file as one clause: "in team-emails.csv, the source column is From and
// the target column is To".
void NoteGuesses(const std::string& path, const std::vector<std::string>& guesses,
                 TInputNotes& notes) {
  if (guesses.empty()) return;
  std::string clause = "in " + LastPartOf(path) + ", ";
  for (size_t i = 0; i < guesses.size(); ++i) {
    if (i > 0) clause += i + 1 == guesses.size() ? " and " : ", ";
    clause += guesses[i];
  }
  notes.Guesses.push_back(std::move(clause));
}

// A value of an attribute column: a number where it reads as one, else its text; nothing
// where empty.
TAttributeValue AttributeValue(std::string_view field, bool decimalComma) {
  if (field.empty()) return std::monostate();
  if (const auto number = TableNumber(field, decimalComma)) return *number;
  return AsUtf8(field);
}

void ReadNodes(const TOpenInput& input, TNodeTable& nodes, TInputNotes& notes) {
  TTable table(input);
  const TColumnParts parts = NodesTableParts(table.Header, input.Choices.Columns, table.Path());
  nodes = TNodeTable();
  nodes.Text = TTextEncoding::Utf8;
  nodes.GroupsGiven = parts.Has(Group);
  std::vector<size_t> attributeColumns;
  for (size_t i = 0; i < table.Header.size(); ++i) {
    if (parts.Plays(i)) continue;
    attributeColumns.push_back(i);
    nodes.Attributes.push_back({table.Header[i], {}});
  }
  const size_t expected = ExpectedRows(input);
  nodes.Items.reserve(expected);
  nodes.Ids.reserve(expected);
  TNodeIndex index(nodes.Ids, expected);
  std::unordered_map<std::string, int32_t> groupNumbers;
  size_t repeated = 0;
  while (table.NextRow()) {
    const std::string_view idField = table.Field(*parts.Of(Id));
    if (idField.empty()) throw table.Failure(*parts.Of(Id), "the node has no id");
    std::string id = AsUtf8(idField);
    if (index.Find(id) != 0) {
      ++repeated;
      continue;
    }
    TNode& node = nodes.Items.emplace_back();
    const std::string_view label = parts.Has(Label) ? table.Field(*parts.Of(Label)) : idField;
    node.Name = label.empty() ? id : AsUtf8(label);
    if (parts.Has(Group)) {
      const std::string_view group = table.Field(*parts.Of(Group));
      if (!group.empty()) {
        auto [found, added] = groupNumbers.try_emplace(
            AsUtf8(group), static_cast<int32_t>(nodes.GroupNames.size() + 1));
        if (added) nodes.GroupNames.push_back(found->first);
        node.Group = found->second;
      }
    }
    if (parts.Has(Size)) nodes.Sizes.push_back(table.Number(*parts.Of(Size), "size"));
    if (parts.Has(Colour)) nodes.Colours.push_back(AsUtf8(table.Field(*parts.Of(Colour))));
    for (size_t k = 0; k < attributeColumns.size(); ++k) {
      nodes.Attributes[k].Values.push_back(
          AttributeValue(table.Field(attributeColumns[k]), table.DecimalComma));
    }
    nodes.Ids.push_back(std::move(id));
    index.Add(static_cast<int32_t>(nodes.Ids.size()));
  }
  table.Close();
  NoteGuesses(table.Path(), parts.Guesses, notes);
  if (repeated > 0) {
    notes.Warnings.push_back(LastPartOf(table.Path()) + ": " + std::to_string(repeated) +
                             (repeated == 1 ? " node repeats an id" : " nodes repeat an id") +
                             " given before; the first node of each id is kept");
  }
}

// Where a link's direction is said in words: Gephi's "Directed" and "Undirected", or yes/no.
std::optional<int8_t> DirectionOf(std::string_view field) {
  std::string word;
  for (const char c : field) word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string_view yes : {"directed", "true", "yes", "1"}) {
    if (word == yes) return int8_t{1};
  }
  for (const std::string_view no : {"undirected", "false", "no", "0", "mutual"}) {
    if (word == no) return int8_t{0};
  }
  return std::nullopt;
}

void ReadLinks(const TOpenInput& input, TNodeTable& nodes, TLinkTable& links, TInputNotes& notes) {
  TTable table(input);
  TColumnParts parts = LinksTableParts(table.Header, input.Choices.Columns, table.Path());
  links = TLinkTable();
  links.ColourForm = parts.Has(Colour) ? TLinkColours::Css : TLinkColours::None;
  links.Items.reserve(ExpectedRows(input));

  // The links name their ends by id: the nodes of a nodes table by theirs, those of the
  // numbered tables by their numbers; with no nodes at all, the links give them.
  const bool nodesGiven = nodes.Count() > 0;
  if (!nodesGiven) {
    nodes = TNodeTable();
    nodes.GroupsGiven = false;
    nodes.Text = TTextEncoding::Utf8;
  } else if (nodes.Ids.empty()) {
    GiveNumbersAsIds(nodes);
  }
  TNodeIndex index(nodes.Ids, nodes.Ids.size());
  for (size_t i = 0; i < nodes.Ids.size(); ++i) index.Add(static_cast<int32_t>(i + 1));

  size_t linksToAdded = 0;
  const size_t nodesBefore = nodes.Count();
  const auto nodeNumber = [&](const std::string& id, uint64_t hash, bool& added) {
    int32_t number = index.Find(id, hash);
    if (number == 0 && !IsValidUtf8(id)) number = index.Find(AsUtf8(id));
    if (number != 0) return number;
    added = true;
    number = AddNodeWithId(nodes, AsUtf8(id));
    index.Add(number);
    return number;
  };
  // A link's ends are looked up some rows after it is read, in the order read: the index's
  // memory for them is asked for when it is read, and has come by then. Ids are looked up at
  // random places of an index that outgrows the caches, so waiting for each in turn would cost
  // most of the reading.
  struct TPendingEnds {
    size_t Link = 0;
    std::string Source, Target;
    uint64_t SourceHash = 0, TargetHash = 0;
  };
  constexpr size_t LookAhead = 8;
  std::array<TPendingEnds, LookAhead> pending;
  size_t pendingFirst = 0, pendingCount = 0;
  const auto resolveFirst = [&] {
    TPendingEnds& ends = pending[pendingFirst];
    bool added = false;
    TLinkRecord& link = links.Items[ends.Link];
    link.Source = nodeNumber(ends.Source, ends.SourceHash, added);
    link.Target = nodeNumber(ends.Target, ends.TargetHash, added);
    if (added) ++linksToAdded;
    pendingFirst = (pendingFirst + 1) % LookAhead;
    --pendingCount;
  };
  const auto endField = [&](TColumnPart part) {
    const std::string_view field = table.Field(*parts.Of(part));
    if (field.empty()) {
      throw table.Failure(*parts.Of(part),
                          std::string("the link has no ") + (part == Source ? "source" : "target"));
    }
    return field;
  };

  bool first = true;
  while (table.NextRow()) {
    if (first && parts.WeightByPlace) {
      // A lone other column is the weight only where it holds a number.
      if (TableNumber(table.Field(*parts.Of(Weight)), table.DecimalComma)) {
        parts.Guesses.push_back("the weight column is " + table.Header[*parts.Of(Weight)] +
                                ", the only other one");
      } else {
        parts.Column[static_cast<size_t>(Weight)].reset();
      }
    }
    if (first && parts.EndsByPlace && TableNumber(table.Field(*parts.Of(Target)), false) &&
        !TableNumber(table.Field(*parts.Of(Source)), false)) {
      throw NoEndColumn(Source, table.Header, table.Path());
    }
    first = false;
    const std::string_view sourceId = endField(Source), targetId = endField(Target);
    if (pendingCount == LookAhead) resolveFirst();
    TPendingEnds& ends = pending[(pendingFirst + pendingCount++) % LookAhead];
    ends.Link = links.Items.size();
    ends.Source.assign(sourceId);
    ends.Target.assign(targetId);
    ends.SourceHash = TNodeIndex::HashOf(sourceId);
    ends.TargetHash = TNodeIndex::HashOf(targetId);
    index.Prefetch(ends.SourceHash);
    index.Prefetch(ends.TargetHash);
    TLinkRecord& link = links.Items.emplace_back();
    const std::optional<double> weight =
        parts.Has(Weight) ? table.Number(*parts.Of(Weight), "weight") : std::nullopt;
    const double value = weight.value_or(1.0);
    const bool whole = value >= -2147483648.0 && value <= 2147483647.0 &&
                       value == static_cast<double>(static_cast<int32_t>(value));
    if (links.Values.empty() && whole) {
      link.Value = static_cast<int32_t>(value);
    } else {
      if (links.Values.empty()) {
        links.Values.reserve(links.Items.capacity());
        for (size_t i = 0; i + 1 < links.Items.size(); ++i) {
          links.Values.push_back(links.Items[i].Value);
          links.Items[i].Value = 0;
        }
      }
      links.Values.push_back(value);
      link.Value = 0;
    }
    if (parts.Has(Colour)) links.Colours.push_back(AsUtf8(table.Field(*parts.Of(Colour))));
    if (parts.Has(LinkLabel)) links.Labels.push_back(AsUtf8(table.Field(*parts.Of(LinkLabel))));
    if (parts.Has(Direction)) {
      const std::string_view field = table.Field(*parts.Of(Direction));
      const std::optional<int8_t> directed = field.empty() ? int8_t{1} : DirectionOf(field);
      if (!directed) {
        throw table.Failure(*parts.Of(Direction), "the direction " + Quoted(field) +
                                                      " is neither Directed nor Undirected");
      }
      links.Directed.push_back(*directed);
    }
  }
  while (pendingCount > 0) resolveFirst();
  table.Close();
  NoteGuesses(table.Path(), parts.Guesses, notes);
  if (nodesGiven && linksToAdded > 0) {
    const size_t added = nodes.Count() - nodesBefore;
    notes.Warnings.push_back(LastPartOf(table.Path()) + ": " + std::to_string(linksToAdded) +
                             (linksToAdded == 1 ? " link names " : " links name ") +
                             std::to_string(added) + (added == 1 ? " node" : " nodes") +
                             " that the nodes table lacks; " + (added == 1 ? "it is" : "they are") +
                             " added, in no group");
  }
}

}  // namespace

const TInputFormat HeaderTableFormat{
    "tables with a header row",
    IsHeaderTable,
    ReadNodes,
    ReadLinks,
};
