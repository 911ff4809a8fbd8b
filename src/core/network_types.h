#pragma once

// The records the conversion passes from the window to the page: the seven drawing
// options and the two tables read from the input files. All text is byte text in the
// system's code page; it becomes UTF-8 only when the page is built.

#include <cstdint>
#include <string>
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

// The nodes in file order; node number n (1-based) is Items[n - 1].
struct TNodeTable {
  std::vector<TNode> Items;
  size_t Count() const { return Items.size(); }
};

struct TLinkRecord {
  int32_t Source = 0;  // 1-based node number where the link starts; not checked against the nodes
  int32_t Target = 0;  // 1-based node number where the link ends
  int32_t Value = 0;   // the link's weight
  int32_t Colour = 0;  // its decimal digits become the colour after a number sign
};

// The links in file order.
struct TLinkTable {
  std::vector<TLinkRecord> Items;
  size_t Count() const { return Items.size(); }
};
