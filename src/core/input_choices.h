#pragma once

// What the user chose about how the input is read, and what the reading tells the user back.

#include <string>
#include <vector>

// The columns of a table with a header row, chosen by name. An empty name leaves the column to
// the rules of the table reader (a column named "source", "from" or "src" is the source, ...).
struct TColumnChoice {
  std::string Source{}, Target{}, Weight{};    // the links table's
  std::string Id{}, Label{}, Group{}, Size{};  // the nodes table's
  std::string Colour{};                        // either table's
};

// Where the nodes' groups come from.
enum class TGroupChoice {
  AsGiven,      // the input's groups; communities found where the input gives none
  Communities,  // communities found from the links, whatever the input gives
  None,         // the input's groups, and none found where it gives none
};

struct TInputChoices {
  TColumnChoice Columns;
  TGroupChoice Groups = TGroupChoice::AsGiven;
  // False: the positions a network file gives its nodes are left out, and the page lays the
  // network out itself (--layout).
  bool FilePositions = true;
  // A page's positions export to place the nodes by (--positions), whatever the input; "" for
  // none.
  std::string PositionsPath{};
};

// What the user should know of how the input was read.
struct TInputNotes {
  // One sentence each without its full stop, naming the file by its last part:
  // "links.txt:1: 3 numbers on a line where a link has 4 ...".
  std::vector<std::string> Warnings;
  // Each a short clause of what was guessed where the user could not foresee it
  // ("the source column is From"); said once, in one paragraph, after the page is written.
  std::vector<std::string> Guesses;
};
