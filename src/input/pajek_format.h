#pragma once

// Pajek's .net: *Vertices with labels and coordinates, then *Edges, *Arcs, *Edgeslist and
// *Arcslist; lines beginning with % are comments. A whole network in one file: the format has
// no ReadNodes.

#include "input/input_format.h"

extern const TInputFormat PajekFormat;
