/*
 * Gathers the nodes, links and attributes a format reader finds and turns them into the finished
 * node and link tables. The constructor empties the tables; the reader then adds nodes and links
 * in whatever order its file has them, with attributes kept in named columns. Columns and per-node
 * lists grow only as far as the last node given a value. Finish pads them, picks out the columns
 * that hold labels, groups, sizes, colours and positions, and leaves the others as attributes. It
 * has to be the last call, and made once, since it moves the gathered data out.
 */
#include "input/network_builder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "core/path_name.h"

namespace {

// The names a user gives a node's group, label, size and colour, as the tables know them.
constexpr std::string_view GroupNames[] = {"group",   "community",        "class", "category",
                                           "cluster", "modularity class", "club"};
// Which of several matching columns is used depends on their order in the file, not on the order
// of the names here; see FindColumn.
constexpr std::string_view LabelNames[] = {"label", "name", "title"};
constexpr std::string_view SizeNames[] = {"size"};
constexpr std::string_view ColourNames[] = {"colour", "color"};
constexpr std::string_view XNames[] = {"x"};
constexpr std::string_view YNames[] = {"y"};
constexpr std::string_view RedNames[] = {"r"};
constexpr std::string_view GreenNames[] = {"g"};
constexpr std::string_view BlueNames[] = {"b"};

// name without case, blanks, "_" and "-".
std::string Folded(std::string_view name) {
  std::string folded;
  for (const char c : name) {
    if (c == ' ' || c == '_' || c == '-' || c == '\t') continue;
    // Only the letters A to Z are lowered, so other alphabets have to match exactly.
    // "Modularity_Class" becomes "modularityclass".
    folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return folded;
}

// Text that reads as a number counts as one, so the string "3" and the number 3 are alike for
// groups, sizes, colours and positions.
std::optional<double> NumberOf(const TAttributeValue& value) {
  if (const double* number = std::get_if<double>(&value)) return *number;
  if (const std::string* text = std::get_if<std::string>(&value)) return NumberIn(*text);
  return std::nullopt;
}

// Parts are rounded, then held within 0 to 255 before the cast, so each gives exactly two digits:
// 255, 127.6 and -3 become "#ff8000".
std::string HexColour(double red, double green, double blue) {
  constexpr char Digits[] = "0123456789abcdef";
  std::string colour = "#";
  for (const double part : {red, green, blue}) {
    const int byte = static_cast<int>(std::clamp(std::round(part), 0.0, 255.0));
    colour += Digits[byte >> 4];
    colour += Digits[byte & 15];
  }
  return colour;
}

std::string Counted(uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// A span cannot be made straight from a braced list, so this overload lets callers write the names
// in place.
bool IsColumnNamed(std::string_view name, std::initializer_list<std::string_view> names) {
  return IsColumnNamed(name, std::span<const std::string_view>(names.begin(), names.size()));
}

// Both sides are folded, so the names in the lists may be written with blanks.
bool IsColumnNamed(std::string_view name, std::span<const std::string_view> names) {
  const std::string folded = Folded(name);
  return std::any_of(names.begin(), names.end(),
                     [&](std::string_view candidate) { return folded == Folded(candidate); });
}

TLinkField LinkFieldNamed(std::string_view name) {
  if (IsColumnNamed(name, {"weight", "value"})) return TLinkField::Value;
  if (IsColumnNamed(name, {"label"})) return TLinkField::Label;
  if (IsColumnNamed(name, {"colour", "color"})) return TLinkField::Colour;
  return TLinkField::Other;
}

// The whole text has to be one finite number: " 2.5 " gives 2.5, while "3 px", "inf" and an empty
// text give nothing. The decimal mark is a point whatever the locale.
std::optional<double> NumberIn(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars does not accept a leading plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double number = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || at != end || !std::isfinite(number)) {
    return std::nullopt;
  }
  return number;
}

std::string TextOf(const TAttributeValue& value) {
  if (const double* number = std::get_if<double>(&value)) return NumberText(*number);
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  return {};
}

// Gives the shortest text that reads back as the same double, so 7.0 becomes "7" and can match an
// id written as text. The longest such text has 24 characters, which fits the array.
std::string NumberText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

TNetworkBuilder::TNetworkBuilder(std::string path, const TInputChoices& choices, TNodeTable& nodes,
                                 TLinkTable& links)
    : Path(std::move(path)), Choices(choices), Nodes(nodes), Links(links), NodeIds(nodes.Ids) {
  // The tables are emptied by assignment, in place: NodeIds was made from this same Ids vector and
  // goes on working with it.
  Nodes = TNodeTable();
  Links = TLinkTable();
  Nodes.Text = TTextEncoding::Utf8;
}

// Numbers start at 1, so node n is at index n - 1 of every per-node list. The id goes into
// Nodes.Ids before NodeIds.Add, which is told only the number. Callers add the matching entry to
// Declared themselves.
int32_t TNetworkBuilder::NewNode(std::string_view id) {
  const auto number = static_cast<int32_t>(Nodes.Items.size() + 1);
  Nodes.Items.emplace_back();
  Nodes.Ids.emplace_back(id);
  NodeIds.Add(number);
  return number;
}

int32_t TNetworkBuilder::AddNode(std::string_view id) {
  const int32_t found = NodeIds.Find(id);
  if (found == 0) {
    const int32_t number = NewNode(id);
    Declared.push_back(true);
    return number;
  }
  // A node that a link named before the file declared it is that node.
  const auto index = static_cast<size_t>(found - 1);
  // A link's mention had counted this node as added; now that the file declares it, the count goes
  // back, and only nodes never declared are left for the warning in Finish.
  if (!Declared[index]) {
    Declared[index] = true;
    --AddedNodes;
    return found;
  }
  ++RepeatedIds;
  // Every setter for a node ignores NoNode, so a reader can pass it on unchecked and the repeated
  // node's values are dropped.
  return NoNode;
}

// For the ends of links. An unknown id makes a node at once, marked as not declared, so links may
// come before the nodes they name.
int32_t TNetworkBuilder::NodeFor(std::string_view id) {
  if (const int32_t found = NodeIds.Find(id); found != 0) return found;
  ++AddedNodes;
  Declared.push_back(false);
  return NewNode(id);
}

// Names are compared exactly here, so "Size" and "size" are two columns. Defaults and ColumnTaken
// get an entry with each new column and are read by the same index, which holds until Finish
// rebuilds the attributes.
size_t TNetworkBuilder::Column(std::string_view name) {
  for (size_t column = 0; column < Nodes.Attributes.size(); ++column) {
    if (Nodes.Attributes[column].Name == name) return column;
  }
  Nodes.Attributes.push_back({std::string(name), {}});
  Defaults.emplace_back();
  ColumnTaken.push_back(false);
  return Nodes.Attributes.size() - 1;
}

void TNetworkBuilder::SetAttribute(int32_t node, size_t column, TAttributeValue value) {
  if (node == NoNode) return;
  std::vector<TAttributeValue>& values = Nodes.Attributes[column].Values;
  // Nodes passed over stay empty: a value for node 5 in a column of two values makes it five long,
  // with the third and fourth empty.
  if (values.size() < static_cast<size_t>(node)) values.resize(static_cast<size_t>(node));
  values[static_cast<size_t>(node) - 1] = std::move(value);
}

// Kept beside the column and filled in only by TakeColumn, so it reaches nodes added later as
// well.
void TNetworkBuilder::SetColumnDefault(size_t column, TAttributeValue value) {
  Defaults[column] = std::move(value);
}

// A label set here comes before one from a label column; TakeLabels fills only the empty ones.
void TNetworkBuilder::SetLabel(int32_t node, std::string label) {
  if (node == NoNode) return;
  if (Labels.size() < static_cast<size_t>(node)) Labels.resize(static_cast<size_t>(node));
  Labels[static_cast<size_t>(node) - 1] = std::move(label);
  AnyLabel = true;
}

void TNetworkBuilder::SetSize(int32_t node, double size) {
  if (node == NoNode) return;
  if (Nodes.Sizes.size() < static_cast<size_t>(node)) Nodes.Sizes.resize(static_cast<size_t>(node));
  Nodes.Sizes[static_cast<size_t>(node) - 1] = size;
}

void TNetworkBuilder::SetColour(int32_t node, std::string cssColour) {
  if (node == NoNode) return;
  if (Nodes.Colours.size() < static_cast<size_t>(node)) {
    Nodes.Colours.resize(static_cast<size_t>(node));
  }
  Nodes.Colours[static_cast<size_t>(node) - 1] = std::move(cssColour);
}

// X and Y grow and are set together, so a node has both or neither. TakePositions relies on that
// when it reads Y after testing only X.
void TNetworkBuilder::SetPosition(int32_t node, double x, double y) {
  if (node == NoNode) return;
  if (Nodes.X.size() < static_cast<size_t>(node)) {
    Nodes.X.resize(static_cast<size_t>(node));
    Nodes.Y.resize(static_cast<size_t>(node));
  }
  Nodes.X[static_cast<size_t>(node) - 1] = x;
  Nodes.Y[static_cast<size_t>(node) - 1] = y;
}

// The result is an index from 0, unlike node numbers. Values gets one entry per link, as
// FinishLinks copies it over by index.
size_t TNetworkBuilder::AddLink(int32_t source, int32_t target) {
  Links.Items.push_back({source, target, 1, 0});
  Values.push_back(1);
  return Links.Items.size() - 1;
}

void TNetworkBuilder::SetLinkValue(size_t link, double value) { Values[link] = value; }

void TNetworkBuilder::SetLinkColour(size_t link, std::string cssColour) {
  if (Links.Colours.size() <= link) Links.Colours.resize(link + 1);
  Links.Colours[link] = std::move(cssColour);
}

void TNetworkBuilder::SetLinkLabel(size_t link, std::string label) {
  if (Links.Labels.size() <= link) Links.Labels.resize(link + 1);
  Links.Labels[link] = std::move(label);
}

void TNetworkBuilder::SetLinkDirected(size_t link, bool directed) {
  // -1 marks a link that said nothing of its direction; FinishLinks gives it the file's default.
  if (Directions.size() <= link) Directions.resize(link + 1, -1);
  Directions[link] = directed ? 1 : 0;
}

// A name the user chose has to match exactly and nothing else is tried in its place; without one,
// the usual names are compared folded. The first match in column order wins: with columns "name"
// and "label", the nodes are labelled by "name". Columns already taken are passed over, so none
// serves two purposes.
std::optional<size_t> TNetworkBuilder::FindColumn(const std::string& chosen,
                                                  std::span<const std::string_view> names) const {
  for (size_t column = 0; column < Nodes.Attributes.size(); ++column) {
    if (ColumnTaken[column]) continue;
    const std::string& name = Nodes.Attributes[column].Name;
    if (chosen.empty() ? IsColumnNamed(name, names) : name == chosen) return column;
  }
  return std::nullopt;
}

// The column's values, one per node with the column's default where a node has none, and the
// column taken out of the attributes.
std::vector<TAttributeValue> TNetworkBuilder::TakeColumn(size_t column) {
  ColumnTaken[column] = true;
  // The values are moved out, so a column can be taken only once; ColumnTaken keeps FindColumn and
  // the last step of Finish from coming back to it.
  std::vector<TAttributeValue> values = std::move(Nodes.Attributes[column].Values);
  values.resize(Nodes.Count());
  if (Defaults[column]) {
    for (TAttributeValue& value : values) {
      if (std::holds_alternative<std::monostate>(value)) value = *Defaults[column];
    }
  }
  return values;
}

void TNetworkBuilder::TakeLabels(TInputNotes& notes) {
  Labels.resize(Nodes.Count());
  if (const auto column = FindColumn(Choices.Columns.Label, LabelNames)) {
    const std::vector<TAttributeValue> values = TakeColumn(*column);
    for (size_t i = 0; i < values.size(); ++i) {
      if (Labels[i].empty()) Labels[i] = TextOf(values[i]);
    }
  } else if (!Choices.Columns.Label.empty()) {
    notes.Warnings.push_back(LastPartOf(Path) + ": no node attribute " + Choices.Columns.Label +
                             " to name the nodes by; they are named by their ids");
  }
  // A node with neither a set label nor a value in the label column is named by its id.
  for (size_t i = 0; i < Nodes.Count(); ++i) {
    Nodes.Items[i].Name = Labels[i].empty() ? Nodes.Ids[i] : std::move(Labels[i]);
  }
}

void TNetworkBuilder::TakeGroups(TInputNotes& notes) {
  const auto column = FindColumn(Choices.Columns.Group, GroupNames);
  if (!column) {
    if (!Choices.Columns.Group.empty()) {
      notes.Warnings.push_back(LastPartOf(Path) + ": no node attribute " + Choices.Columns.Group +
                               " to group the nodes by");
    }
    Nodes.GroupsGiven = false;
    return;
  }
  const std::vector<TAttributeValue> values = TakeColumn(*column);
  Nodes.GroupsGiven = true;
  // Whole numbers that every node has are the groups themselves, as in the numbered tables.
  const bool wholeNumbers = std::all_of(values.begin(), values.end(), [](const TAttributeValue& v) {
    const auto number = NumberOf(v);
    return number && *number == std::trunc(*number) &&
           *number >= std::numeric_limits<int32_t>::min() &&
           *number <= std::numeric_limits<int32_t>::max();
  });
  // One missing or fractional value is enough to make all groups named ones. 5, 7, 5 stay as they
  // are; 5, none, 7 become groups 1 and 2 named "5" and "7", and the node without a value keeps
  // the group it was created with.
  if (wholeNumbers) {
    for (size_t i = 0; i < values.size(); ++i) {
      Nodes.Items[i].Group = static_cast<int32_t>(*NumberOf(values[i]));
    }
    return;
  }
  // Otherwise groups are named, numbered from 1 in the order the file first names them.
  std::vector<std::string> names;
  std::unordered_map<std::string, int32_t> numbers;
  for (size_t i = 0; i < values.size(); ++i) {
    if (std::holds_alternative<std::monostate>(values[i])) continue;
    const std::string name = TextOf(values[i]);
    // The size is read before the entry goes in, so the first name gets 1. GroupNames is filled in
    // step: group n has its name at index n - 1.
    auto [found, added] = numbers.emplace(name, static_cast<int32_t>(numbers.size() + 1));
    if (added) names.push_back(name);
    Nodes.Items[i].Group = found->second;
  }
  Nodes.GroupNames = std::move(names);
}

void TNetworkBuilder::TakeSizes() {
  const auto column = FindColumn(Choices.Columns.Size, SizeNames);
  if (!column) return;
  const std::vector<TAttributeValue> values = TakeColumn(*column);
  Nodes.Sizes.resize(Nodes.Count());
  for (size_t i = 0; i < values.size(); ++i) {
    // Tests whether a size is present, not whether it is zero, so a size of 0 set by the reader is
    // kept.
    if (!Nodes.Sizes[i]) Nodes.Sizes[i] = NumberOf(values[i]);
  }
}

// A node's colour comes from the first source that has one: what the reader set, then the colour
// column, then red, green and blue. Those three are taken only when all are there; otherwise they
// remain plain attributes.
void TNetworkBuilder::TakeColours() {
  std::vector<TAttributeValue> css, red, green, blue;
  if (const auto column = FindColumn(Choices.Columns.Colour, ColourNames))
    css = TakeColumn(*column);
  const auto r = FindColumn({}, RedNames), g = FindColumn({}, GreenNames),
             b = FindColumn({}, BlueNames);
  if (r && g && b) {
    red = TakeColumn(*r);
    green = TakeColumn(*g);
    blue = TakeColumn(*b);
  }
  // With no source at all, the list stays empty instead of being filled with empty colours.
  if (css.empty() && red.empty() && Nodes.Colours.empty()) return;
  Nodes.Colours.resize(Nodes.Count());
  for (size_t i = 0; i < Nodes.Count(); ++i) {
    if (!Nodes.Colours[i].empty()) continue;
    if (!css.empty()) Nodes.Colours[i] = TextOf(css[i]);
    if (Nodes.Colours[i].empty() && !red.empty()) {
      const auto rv = NumberOf(red[i]), gv = NumberOf(green[i]), bv = NumberOf(blue[i]);
      if (rv && gv && bv) Nodes.Colours[i] = HexColour(*rv, *gv, *bv);
    }
  }
}

// Columns x and y are taken only as a pair, and only for nodes the reader gave no position. They
// are taken even when the user wants no positions from the file, so they do not turn up among the
// attributes.
void TNetworkBuilder::TakePositions(TInputNotes& notes) {
  const auto xColumn = FindColumn({}, XNames), yColumn = FindColumn({}, YNames);
  if (xColumn && yColumn) {
    const std::vector<TAttributeValue> xs = TakeColumn(*xColumn), ys = TakeColumn(*yColumn);
    Nodes.X.resize(Nodes.Count());
    Nodes.Y.resize(Nodes.Count());
    for (size_t i = 0; i < Nodes.Count(); ++i) {
      const auto x = NumberOf(xs[i]), y = NumberOf(ys[i]);
      if (!Nodes.X[i] && x && y) {
        Nodes.X[i] = x;
        Nodes.Y[i] = y;
      }
    }
  }
  if (!Choices.FilePositions) {
    Nodes.X.clear();
    Nodes.Y.clear();
  }
  if (Nodes.X.empty()) return;
  Nodes.X.resize(Nodes.Count());
  Nodes.Y.resize(Nodes.Count());
  // Some writers put every node at one place (0, 0) where they have no layout: that is none.
  std::optional<std::pair<double, double>> first;
  bool onePlace = true;
  for (size_t i = 0; i < Nodes.Count() && onePlace; ++i) {
    if (!Nodes.X[i]) continue;
    const std::pair<double, double> place{*Nodes.X[i], *Nodes.Y[i]};
    if (!first) first = place;
    onePlace = place == *first;
  }
  // This also holds when no node has a position or there is just one node; both clear the lists
  // without a note, as no layout was lost.
  if (onePlace) {
    Nodes.X.clear();
    Nodes.Y.clear();
    if (first && Nodes.Count() > 1) {
      notes.Guesses.push_back(
          "the nodes' positions, all at one place, are left for the page's "
          "layout");
    }
  }
}

void TNetworkBuilder::FinishLinks() {
  const bool wholeValues = std::all_of(Values.begin(), Values.end(), [](double value) {
    return value == std::trunc(value) && value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
  });
  // One value outside the whole 32-bit numbers moves all of them to Links.Values: 2 and 3 go into
  // the items, while 2 and 0.5 are both kept as doubles and the items stay at 1.
  if (wholeValues) {
    for (size_t i = 0; i < Values.size(); ++i)
      Links.Items[i].Value = static_cast<int32_t>(Values[i]);
  } else {
    Links.Values = std::move(Values);
  }
  Values = {};
  Links.ColourForm = Links.Colours.empty() ? TLinkColours::None : TLinkColours::Css;
  if (!Links.Colours.empty()) Links.Colours.resize(Links.Count());
  if (!Links.Labels.empty()) Links.Labels.resize(Links.Count());
  // If neither the file nor any link speaks of direction, Links.Directed stays empty. If only some
  // links do, the others count as directed; with a default of undirected, they follow that.
  if (DefaultDirected || !Directions.empty()) {
    Directions.resize(Links.Count(), -1);
    const int8_t otherwise = DefaultDirected.value_or(true) ? 1 : 0;
    Links.Directed.resize(Links.Count());
    for (size_t i = 0; i < Links.Count(); ++i) {
      Links.Directed[i] = Directions[i] < 0 ? otherwise : Directions[i];
    }
  }
  Directions = {};
}

// The order of the steps settles who gets a column that fits more than one purpose: labels first,
// then groups, sizes, colours and positions. Node and link numbers stay as they were, but column
// indices handed out earlier no longer hold afterwards.
void TNetworkBuilder::Finish(TInputNotes& notes) {
  for (TNodeAttribute& attribute : Nodes.Attributes) attribute.Values.resize(Nodes.Count());
  TakeLabels(notes);
  TakeGroups(notes);
  TakeSizes();
  TakeColours();
  TakePositions(notes);
  if (!Nodes.Sizes.empty()) Nodes.Sizes.resize(Nodes.Count());
  if (!Nodes.Colours.empty()) Nodes.Colours.resize(Nodes.Count());
  // What is left are the node's other attributes, each with its default where a node has none.
  std::vector<TNodeAttribute> rest;
  for (size_t column = 0; column < Nodes.Attributes.size(); ++column) {
    if (ColumnTaken[column]) continue;
    std::vector<TAttributeValue> values = TakeColumn(column);
    rest.push_back({std::move(Nodes.Attributes[column].Name), std::move(values)});
  }
  // Replaces the list only after the loop, since TakeColumn and ColumnTaken work with the old
  // indices.
  Nodes.Attributes = std::move(rest);
  FinishLinks();

  const std::string file = LastPartOf(Path);
  if (AddedNodes != 0) {
    notes.Warnings.push_back(file + ": " + Counted(AddedNodes, "node", "nodes") +
                             " that links name but the file does not hold " +
                             (AddedNodes == 1 ? "is" : "are") + " added");
  }
  if (RepeatedIds != 0) {
    notes.Warnings.push_back(file + ": " + Counted(RepeatedIds, "node id", "node ids") +
                             " given again; the first of each is kept");
  }
}
