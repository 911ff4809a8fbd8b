#pragma once

// GML as networkx and igraph write it: graph [ directed, node [ id label ... graphics [ x y w
// fill ] ], edge [ source target weight label ... ] ], its texts with &-escapes. A whole network
// in one file: the format has no ReadNodes.

#include "input/input_format.h"

extern const TInputFormat GmlFormat;
