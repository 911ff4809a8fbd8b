#pragma once

// The records the conversion passes from the window to the page: the seven drawing
// options and the network read from the input files. The two numbered tables give byte text in
// the system's code page, which becomes UTF-8 only when the page is built; every other input
// gives UTF-8 text (TNodeTable::Text says which).
//
// The records hold what the two numbered tables hold; the lists beside them hold what other
// inputs carry (ids, group names, sizes, colours, positions, attributes, decimal values, link
// labels and directions). Each such list is empty where the input does not give it, and has one
// element per node (or link) where it does.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The seven option texts captured from the main window.
struct TNetworkSettings {
  std::string NetworkSize;   // typed text, e.g. "30"; the page writes it as the charge, negated
  std::string LinkLength;    // typed text, e.g. "50"
  std::string NodeNameSize;  // typed text, e.g. "15"
  std::string Opacity;       // typed text, e.g. "15"
  std::string Directed;      // "1" or "0"
  std::string NodeNameFont;  // one of NodeNameFonts: "Times New Roman", "Sans Serif" or "Arial"
  std::string NodeNameVisibility;  // "1" or "0"
};

// The settings the window starts with.
TNetworkSettings DefaultNetworkSettings();

struct TNode {
  std::string Name;  // the rest of its line, untrimmed, of any length
  int32_t Group = 0;
};

// How the texts of a node table are encoded.
enum class TTextEncoding : uint8_t {
  CodePage,  // the system's code page: the two numbered tables, as read
  Utf8,      // every other input, decoded as it is read
};

// One value of a node attribute: none, a number or a text.
using TAttributeValue = std::variant<std::monostate, double, std::string>;

// A column of a node attribute: its name and one value per node.
struct TNodeAttribute {
  std::string Name;
  std::vector<TAttributeValue> Values;
};

// The nodes in file order; node number n (1-based) is Items[n - 1].
struct TNodeTable {
  std::vector<TNode> Items;
  size_t Count() const { return Items.size(); }

  TTextEncoding Text = TTextEncoding::CodePage;  // of names, ids, group names and attributes
  // False where the input gave no groups: every Group is 0 and the run may find communities.
  bool GroupsGiven = true;
  // Where groups have names: GroupNames[g - 1] names group g, and every Group is from 1 to
  // GroupNames.size() (0 for a node without a group). Empty: groups are the numbers as given.
  std::vector<std::string> GroupNames{};

  std::vector<std::string> Ids{};               // each node's id as the file gives it
  std::vector<std::optional<double>> Sizes{};   // the node's size, where given
  std::vector<std::string> Colours{};           // a CSS colour, "" where a node has none
  std::vector<std::optional<double>> X{}, Y{};  // positions in the file's units, where given
  std::vector<TNodeAttribute> Attributes{};     // every other column, in the file's order
};

struct TLinkRecord {
  int32_t Source = 0;  // 1-based node number where the link starts; not checked against the nodes
  int32_t Target = 0;  // 1-based node number where the link ends
  int32_t Value = 0;   // the link's weight
  int32_t Colour = 0;  // its decimal digits become the colour after a number sign
};

// What the links' colours are.
enum class TLinkColours : uint8_t {
  Digits,  // each record's Colour, written after a number sign: the two numbered tables
  Css,     // Colours, one CSS colour text per link
  None,    // the input gives none: the page draws its own link colour
};

// The links in file order.
struct TLinkTable {
  std::vector<TLinkRecord> Items;
  size_t Count() const { return Items.size(); }

  // Where a value is not a whole number of the 32-bit range, every link's value, in place of
  // the records' Value; empty while each value is a whole number held in its record.
  std::vector<double> Values{};
  TLinkColours ColourForm = TLinkColours::Digits;
  std::vector<std::string> Colours{};  // with Css: each link's CSS colour, "" where it has none
  std::vector<std::string> Labels{};   // UTF-8, "" where a link has none
  std::vector<int8_t> Directed{};      // 1 or 0, where the file says each link's direction
};
