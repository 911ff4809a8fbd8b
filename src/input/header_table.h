#pragma once

// Tables with a header row (CSV, TSV) as a format of the input seam: a links table of source,
// target and what else each link has, and a nodes table of ids and what else each node has,
// their columns found by name (header_columns.h).

#include "input/input_format.h"

extern const TInputFormat HeaderTableFormat;
