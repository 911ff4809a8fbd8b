#pragma once

// One format of input file and its reader. Every format fills the same network model (the node
// and link tables of core/network_types.h); only input_formats.cpp knows the list of them, and
// nothing above this layer asks which one read a file.

#include <string>
#include <string_view>

#include "core/input_choices.h"
#include "core/network_types.h"
#include "platform/file_system.h"

// A file open for reading whose first bytes are read already, to tell its format: the reader
// takes Head as the file's first bytes and reads the rest from File.
struct TOpenInput {
  TInputFile& File;
  std::string_view Head;  // at most HeadSize bytes; shorter only when the file is
  const TInputChoices& Choices;
};

// How many of a file's first bytes are read to tell its format.
constexpr size_t HeadSize = 4096;

struct TInputFormat {
  std::string_view Name;  // for the user: "tables with a header row"
  // True when the file at path, whose first bytes are head, is of this format. The formats are
  // asked in the order of input_formats.cpp; the numbered tables, last, take every file.
  bool (*Takes)(std::string_view path, std::string_view head, bool asNodes);
  // Reads a nodes file into nodes, emptied first.
  // Throws EInOutError on the first failure, naming the file and, where it has them, its line
  // and column. Null for a format that holds a whole network (GraphML, ...): such a file is read
  // by ReadLinks, whichever file the user chose it as.
  void (*ReadNodes)(const TOpenInput& input, TNodeTable& nodes, TInputNotes& notes);
  // Reads a links file into links, emptied first; a node the file names that nodes lacks is
  // added to nodes. A format that holds a whole network fills nodes too. Throws as ReadNodes.
  void (*ReadLinks)(const TOpenInput& input, TNodeTable& nodes, TLinkTable& links,
                    TInputNotes& notes);
};

// The format of the file at path whose first bytes are head, read as the nodes file (asNodes)
// or the links file.
const TInputFormat& FormatOf(std::string_view path, std::string_view head, bool asNodes);
