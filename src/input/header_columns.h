#pragma once

// The header row of a table: how it is told from the two numbered tables, which delimiter it
// uses, and which of its columns plays which part.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/in_out_error.h"
#include "core/input_choices.h"

// True when a file with this path and these first bytes is a table with a header row: its name
// ends in .csv, .tsv or .tab (any case); or its first line splits at a comma, semicolon, tab or
// bar into two or more fields that are all words, where the numbered tables (nodes: two numbers,
// links: four) would fail on its first record: after a byte-order mark, or on a word. A file
// that the numbered tables read is read by them.
bool IsHeaderTable(std::string_view path, std::string_view head, bool asNodes);

// The delimiter of a header line: the one of tab, semicolon, comma and bar it holds most often
// outside quotation marks (in that order where as often); tab for a .tsv or .tab file and comma
// for any other that holds none.
char HeaderDelimiter(std::string_view headerLine, std::string_view path);

// The first line of text, without its line end (quotation marks taken into account).
std::string_view FirstLine(std::string_view text);

// The parts a column plays.
enum class TColumnPart {
  Source,
  Target,
  Weight,
  Colour,
  Direction,
  LinkLabel,  // a links table's
  Id,
  Label,
  Group,
  Size,  // a nodes table's (and Colour)
  Count
};

// A column of the header for each part, or none: the column chosen by name, else the first
// whose name, ignoring case, blanks and "_", is one of the part's names. A column taken by its
// place, where no name tells, is a guess, and Guesses names it.
struct TColumnParts {
  std::array<std::optional<size_t>, static_cast<size_t>(TColumnPart::Count)> Column{};
  std::vector<std::string> Guesses;
  // The weight is a lone other column, taken by its place: the reader keeps it only where the
  // first link's value in it is a number.
  bool WeightByPlace = false;
  // The source and target are the first two columns, taken by their places: the reader refuses
  // them where the first link's target is a number and its source is not, which is a nodes
  // table's row (a name and a number of it), not a link.
  bool EndsByPlace = false;

  std::optional<size_t> Of(TColumnPart part) const { return Column[static_cast<size_t>(part)]; }
  bool Has(TColumnPart part) const { return Of(part).has_value(); }
  // True when column plays any part.
  bool Plays(size_t column) const;
};

// The parts of a links table's header, or of a nodes table's. Throws EInOutError, naming path,
// for a column chosen by name that the header lacks, or a links table without a source or a
// target column ("no source column; its header holds Name, Department; choose one with
// --source"). A links table whose header names no part of either table takes its first two
// columns as source and target, and a lone other column as the weight, as guesses.
TColumnParts LinksTableParts(const std::vector<std::string>& header, const TColumnChoice& choice,
                             const std::string& path);
TColumnParts NodesTableParts(const std::vector<std::string>& header, const TColumnChoice& choice,
                             const std::string& path);

// The failure of a links table without a source (or target) column, naming path and the header.
EInOutError NoEndColumn(TColumnPart part, const std::vector<std::string>& header,
                        const std::string& path);
