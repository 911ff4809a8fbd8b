/*
 * Finds node numbers by text id through an open-addressing hash table, and adds nodes to a table
 * whose optional lists run parallel to its items. A lookup masks the hash to a first slot and
 * probes onward until it meets the id or a free slot. Add doubles the table before it would pass
 * half full, so a free slot is there to end every probe. AddNodeWithId leaves the index alone, so
 * Add must follow for the node to be found.
 */
#include "input/node_index.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "platform/code_page.h"

TNodeIndex::TNodeIndex(const std::vector<std::string>& ids, size_t expected) : Ids(ids) {
  // The size stays a power of two so that a mask can pick the slot: 1000 expected ids give 2048.
  size_t size = 1024;
  while (size < 2 * expected) size *= 2;
  Slots.resize(size);
}

uint64_t TNodeIndex::HashOf(std::string_view id) { return std::hash<std::string_view>()(id); }

uint32_t TNodeIndex::CheckOf(std::string_view id, uint64_t hash) {
  // The low four bits hold the length: 3 for a three-byte id, 15 for one of twenty bytes.
  return (static_cast<uint32_t>(hash >> 32) & ~uint32_t{15}) |
         static_cast<uint32_t>(std::min<size_t>(id.size(), 15));
}

// Short ids are padded with zero bytes; the length in the check tells "a" from "a" followed by a
// zero byte.
uint64_t TNodeIndex::KeyOf(std::string_view id) {
  uint64_t key = 0;
  if (!id.empty()) std::memcpy(&key, id.data(), std::min(id.size(), KeptKey));
  return key;
}

void TNodeIndex::Prefetch(uint64_t hash) const {
  __builtin_prefetch(&Slots[hash & (Slots.size() - 1)]);
}

// Equal checks mean equal lengths below 15; an id of at most KeptKey bytes is then told by its
// key alone.
bool TNodeIndex::Holds(const TSlot& slot, std::string_view id, uint32_t check) const {
  if (slot.Check != check) return false;
  if (id.size() <= KeptKey) return slot.Key == KeyOf(id);
  return Ids[static_cast<size_t>(slot.Number) - 1] == id;
}

size_t TNodeIndex::SlotOf(std::string_view id, uint64_t hash) const {
  // Open addressing, probed one slot after the other: the slot holding id, or the free one
  // where it would go.
  const size_t mask = Slots.size() - 1;
  const uint32_t check = CheckOf(id, hash);
  size_t slot = hash & mask;
  while (Slots[slot].Number != 0 && !Holds(Slots[slot], id, check)) slot = (slot + 1) & mask;
  return slot;
}

int32_t TNodeIndex::Find(std::string_view id, uint64_t hash) const {
  return Slots[SlotOf(id, hash)].Number;
}

// An id already filed leads to its own slot, so the later number replaces the earlier one.
void TNodeIndex::Put(int32_t number, uint64_t hash) {
  const std::string& id = Ids[static_cast<size_t>(number) - 1];
  TSlot& slot = Slots[SlotOf(id, hash)];
  slot.Check = CheckOf(id, hash);
  slot.Number = number;
  slot.Key = id.size() <= KeptKey ? KeyOf(id) : 0;
}

void TNodeIndex::Add(int32_t number) {
  // With 1024 slots, the 513th id makes the table grow.
  if (2 * (Used + 1) > Slots.size()) Grow();
  Put(number, HashOf(Ids[static_cast<size_t>(number) - 1]));
  ++Used;
}

void TNodeIndex::Grow() {
  std::vector<TSlot> old(Slots.size() * 2);
  old.swap(Slots);
  // The wider mask can move an id to another slot, so each one is hashed and placed anew.
  for (const TSlot& slot : old) {
    if (slot.Number != 0) Put(slot.Number, HashOf(Ids[static_cast<size_t>(slot.Number) - 1]));
  }
}

int32_t AddNodeWithId(TNodeTable& nodes, std::string_view id) {
  nodes.Items.push_back({std::string(id), 0});
  nodes.Ids.emplace_back(id);
  // An empty list means that no node has such data; a filled one must keep one entry per node.
  if (!nodes.Sizes.empty()) nodes.Sizes.emplace_back();
  if (!nodes.Colours.empty()) nodes.Colours.emplace_back();
  if (!nodes.X.empty()) nodes.X.emplace_back();
  if (!nodes.Y.empty()) nodes.Y.emplace_back();
  for (TNodeAttribute& attribute : nodes.Attributes) attribute.Values.emplace_back();
  return static_cast<int32_t>(nodes.Items.size());
}

void GiveNumbersAsIds(TNodeTable& nodes) {
  nodes.Ids.clear();
  for (size_t i = 0; i < nodes.Count(); ++i) {
    nodes.Ids.push_back(std::to_string(i + 1));
    if (nodes.Text == TTextEncoding::CodePage && !IsAscii(nodes.Items[i].Name)) {
      std::string name;
      AppendAnsiAsUtf8(name, nodes.Items[i].Name);
      nodes.Items[i].Name = std::move(name);
    }
  }
  // Marking the names as UTF-8 keeps a second call from converting them again.
  nodes.Text = TTextEncoding::Utf8;
}
