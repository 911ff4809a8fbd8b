#include <array>

#include "input/gexf_format.h"
#include "input/gml_format.h"
#include "input/graphml_format.h"
#include "input/header_table.h"
#include "input/input_format.h"
#include "input/json_format.h"
#include "input/numbered_tables.h"
#include "input/pajek_format.h"

namespace {

// Asked in this order; the first that takes a file reads it. The numbered tables take every
// file, so they come last: a file that no other format takes is read as it always was.
// The one-file networks come before the tables with a header row, whose rule by content would
// take an XML or JSON file's first line for a header.
const std::array<const TInputFormat*, 7> Formats{
    &GraphmlFormat, &GexfFormat,        &JsonFormat,           &GmlFormat,
    &PajekFormat,   &HeaderTableFormat, &NumberedTablesFormat,
};

}  // namespace

const TInputFormat& FormatOf(std::string_view path, std::string_view head, bool asNodes) {
  for (const TInputFormat* format : Formats) {
    if (format->Takes(path, head, asNodes)) return *format;
  }
  return NumberedTablesFormat;
}
