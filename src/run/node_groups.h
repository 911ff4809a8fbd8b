#pragma once

// The groups a page colours its nodes by, where the input gives none or the user asks for
// communities: the network's communities, found from its links.

#include "core/input_choices.h"
#include "core/network_types.h"

// Per choice: AsGiven finds communities where nodes has nodes and no groups (GroupsGiven is
// false), and says so among the notes' guesses; Communities finds them whatever nodes holds;
// None leaves the groups as read. Found communities are numbered by size, largest first, and
// named "Community 1", "Community 2"...
void GiveNodeGroups(TGroupChoice choice, TNodeTable& nodes, const TLinkTable& links,
                    TInputNotes& notes);
