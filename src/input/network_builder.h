#pragma once

// What every reader of a one-file network (GraphML, GEXF, JSON, GML, Pajek) does the same way:
// nodes found by their text ids, links resolved to node numbers (a node a link names that the
// file lacks is added), and, once the file is read, the node attributes that mean something to
// the page taken out of the attributes: the label, the group (by the names a user would give
// it, or --group), the size, the colour and the position. A reader feeds what the file says,
// in the file's order, and calls Finish.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/input_choices.h"
#include "core/network_types.h"
#include "input/node_index.h"

// Node numbers are from 1, as in the link records; NoNode stands for a node whose data is
// ignored (a repeated id, whose first appearance is kept).
constexpr int32_t NoNode = 0;

class TNetworkBuilder {
 public:
  // Empties nodes and links. path names the file in warnings.
  TNetworkBuilder(std::string path, const TInputChoices& choices, TNodeTable& nodes,
                  TLinkTable& links);

  // A node of the file, by its id: its number, or NoNode when the id came before (counted for
  // a warning; the first keeps its data).
  int32_t AddNode(std::string_view id);
  // The node with the id, or, where the file holds none, a node added for it (counted).
  int32_t NodeFor(std::string_view id);
  // The number of nodes so far: Pajek and d3's JSON name nodes by number.
  int32_t NodeCount() const { return static_cast<int32_t>(Nodes.Items.size()); }

  // A node attribute column by name, made on first use; its values stay empty until set.
  size_t Column(std::string_view name);
  void SetAttribute(int32_t node, size_t column, TAttributeValue value);
  // The value of a column for every node that lacks one once the file is read.
  void SetColumnDefault(size_t column, TAttributeValue value);

  // What the file's own drawing elements say (GEXF's viz, yEd's geometry and fill, GML's
  // graphics, Pajek's coordinates); they win over attributes of the same meaning.
  void SetLabel(int32_t node, std::string label);
  void SetSize(int32_t node, double size);
  void SetColour(int32_t node, std::string cssColour);
  void SetPosition(int32_t node, double x, double y);

  // A link between two node numbers; its index among the links.
  size_t AddLink(int32_t source, int32_t target);
  void SetLinkValue(size_t link, double value);
  void SetLinkColour(size_t link, std::string cssColour);
  void SetLinkLabel(size_t link, std::string label);
  // The direction the file gives every link that says none (GraphML's edgedefault, ...).
  void SetDefaultDirected(bool directed) { DefaultDirected = directed; }
  void SetLinkDirected(size_t link, bool directed);

  // Fills the tables' lists, takes the attributes that mean something to the page out of the
  // attributes, and adds the warnings and guesses to notes.
  void Finish(TInputNotes& notes);

 private:
  int32_t NewNode(std::string_view id);
  std::optional<size_t> FindColumn(const std::string& chosen,
                                   std::span<const std::string_view> names) const;
  void TakeLabels(TInputNotes& notes);
  void TakeGroups(TInputNotes& notes);
  void TakeSizes();
  void TakeColours();
  void TakePositions(TInputNotes& notes);
  void FinishLinks();
  std::vector<TAttributeValue> TakeColumn(size_t column);

  std::string Path;
  const TInputChoices& Choices;
  TNodeTable& Nodes;
  TLinkTable& Links;
  TNodeIndex NodeIds;          // over Nodes.Ids
  std::vector<bool> Declared;  // per node: declared by the file, not only named by a link
  std::vector<std::optional<TAttributeValue>> Defaults;
  std::vector<bool> ColumnTaken;
  std::vector<std::string> Labels;  // set by SetLabel, "" where none
  bool AnyLabel = false;
  std::vector<double> Values;      // one per link, 1 where the file gives none
  std::vector<int8_t> Directions;  // -1 where a link says none
  std::optional<bool> DefaultDirected;
  uint64_t RepeatedIds = 0;
  uint64_t AddedNodes = 0;
};

// True when name, ignoring case, blanks, "_" and "-", is one of names: "Modularity_Class" is
// "modularity class".
bool IsColumnNamed(std::string_view name, std::initializer_list<std::string_view> names);
bool IsColumnNamed(std::string_view name, std::span<const std::string_view> names);

// What a link's field of this name means to the page: its value ("weight", "value"), its label
// or its colour; Other for the rest, which the page does not show.
enum class TLinkField : uint8_t { Value, Label, Colour, Other };
TLinkField LinkFieldNamed(std::string_view name);

// The number text holds, blanks around it and a "+" before it allowed; none for anything else
// (an empty text, a word, a number with more after it, infinity).
std::optional<double> NumberIn(std::string_view text);

// A value as text: a number as NumberText writes it, nothing as "".
std::string TextOf(const TAttributeValue& value);

// A number as the page writes it: the shortest text that reads back as the same number.
std::string NumberText(double value);
