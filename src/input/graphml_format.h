#pragma once

// GraphML: keys with their types and defaults, edgedefault and each edge's directed, node and
// edge data; the position, colour, size and label that yEd draws. A whole network in one file:
// the format has no ReadNodes.

#include "input/input_format.h"

extern const TInputFormat GraphmlFormat;
