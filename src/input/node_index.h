#pragma once

// The node numbers of the nodes' ids, for the links of a table to find their ends by id.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/network_types.h"

class TNodeIndex {
 public:
  // REQUIRES: ids outlives the index; every id added stays in it, at its place.
  explicit TNodeIndex(const std::vector<std::string>& ids);

  // The 1-based number of the node with this id, or 0 when there is none.
  int32_t Find(std::string_view id) const;
  // Makes ids[number - 1] findable.
  void Add(int32_t number);

 private:
  void Grow();
  size_t SlotOf(std::string_view id) const;

  const std::vector<std::string>& Ids;
  std::vector<int32_t> Slots;  // node numbers, 0 for a free slot; a power of two of them
  size_t Used = 0;
};

// Adds a node with this id to nodes, named by it, in no group, with nothing in the other lists
// that nodes has; returns its number. The index is not told.
int32_t AddNodeWithId(TNodeTable& nodes, std::string_view id);

// Gives the nodes of the numbered tables their numbers as ids ("1", "2", ...) and their names
// as UTF-8, so that links given by id find them.
void GiveNumbersAsIds(TNodeTable& nodes);
