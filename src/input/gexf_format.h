#pragma once

// GEXF 1.1 to 1.3: attributes with their types and defaults (of a dynamic attribute, its first
// value), defaultedgetype and each edge's type, weight and label, and viz's colour (with its
// alpha), size and position. A whole network in one file: the format has no ReadNodes.

#include "input/input_format.h"

extern const TInputFormat GexfFormat;
