#pragma once

// The node numbers of the nodes' ids, for the links of a table to find their ends by id.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/network_types.h"

class TNodeIndex {
 public:
  // REQUIRES: ids outlives the index; every id added stays in it, at its place.
  // Room is made for expected ids at once.
  explicit TNodeIndex(const std::vector<std::string>& ids, size_t expected = 0);

  // The hash the index files id by: for Find and Prefetch, computed once.
  static uint64_t HashOf(std::string_view id);
  // Asks for the memory where id with this hash is filed, so that a later Find of it, after
  // other work, need not wait for it.
  void Prefetch(uint64_t hash) const;
  // The 1-based number of the node with this id, or 0 when there is none.
  int32_t Find(std::string_view id) const { return Find(id, HashOf(id)); }
  int32_t Find(std::string_view id, uint64_t hash) const;
  // Makes ids[number - 1] findable.
  void Add(int32_t number);

 private:
  // A slot holds a node's number and its id's hash, and a short id itself, so that a lookup
  // reads one slot and no id elsewhere in memory while it probes: ids are looked up once or
  // twice for every link, at random places of a table that outgrows the caches.
  // Sixteen bytes, four slots to a cache line and none across two.
  static constexpr size_t KeptKey = 8;
  struct TSlot {
    uint32_t Check = 0;  // CheckOf the id: high bits of its hash, and its length up to 15
    int32_t Number = 0;  // 0: free
    uint64_t Key = 0;    // an id of at most KeptKey bytes, KeyOf it
  };
  static uint32_t CheckOf(std::string_view id, uint64_t hash);
  static uint64_t KeyOf(std::string_view id);
  size_t SlotOf(std::string_view id, uint64_t hash) const;
  bool Holds(const TSlot& slot, std::string_view id, uint32_t check) const;
  void Grow();
  void Put(int32_t number, uint64_t hash);

  const std::vector<std::string>& Ids;
  std::vector<TSlot> Slots;  // a power of two of them, at most half used
  size_t Used = 0;
};

// Adds a node with this id to nodes, named by it, in no group, with nothing in the other lists
// that nodes has; returns its number. The index is not told.
int32_t AddNodeWithId(TNodeTable& nodes, std::string_view id);

// Gives the nodes of the numbered tables their numbers as ids ("1", "2", ...) and their names
// as UTF-8, so that links given by id find them.
void GiveNumbersAsIds(TNodeTable& nodes);
