#pragma once

// The input of a conversion in whatever format it comes: the one entry of the run into the
// readers. The format is told from the file's name and first bytes (input_format.h).

#include <string>

#include "core/input_choices.h"
#include "core/network_types.h"

// Opens path, reads it as a nodes file into nodes (emptied once the file is open) and closes it.
// Throws EInOutError on the first failure (a lack of memory for what the file holds is "Not
// enough memory"); nodes then keeps what was read before it.
void ReadNodesInput(const std::string& path, const TInputChoices& choices, TNodeTable& nodes,
                    TInputNotes& notes);

// As ReadNodesInput, for the file chosen as the nodes file, which may hold a whole network (a
// GraphML file, ...): then its links are read into links too, and it returns true, so that no
// links file is asked for. Otherwise links is left as it is and it returns false.
bool ReadNodesOrNetworkInput(const std::string& path, const TInputChoices& choices,
                             TNodeTable& nodes, TLinkTable& links, TInputNotes& notes);

// As ReadNodesInput, for the links file: links is emptied once the file is open, and nodes gets
// the nodes it names that nodes lacks (all of them when the nodes choice was cancelled).
void ReadLinksInput(const std::string& path, const TInputChoices& choices, TNodeTable& nodes,
                    TLinkTable& links, TInputNotes& notes);
