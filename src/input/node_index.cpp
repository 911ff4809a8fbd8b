#include "input/node_index.h"

#include <functional>
#include <string>

#include "platform/code_page.h"

TNodeIndex::TNodeIndex(const std::vector<std::string>& ids) : Ids(ids), Slots(1024, 0) {}

size_t TNodeIndex::SlotOf(std::string_view id) const {
  // Open addressing, probed one slot after the other: the slot holding id, or the free one
  // where it would go.
  const size_t mask = Slots.size() - 1;
  size_t slot = std::hash<std::string_view>()(id) & mask;
  while (Slots[slot] != 0 && Ids[static_cast<size_t>(Slots[slot]) - 1] != id) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

int32_t TNodeIndex::Find(std::string_view id) const { return Slots[SlotOf(id)]; }

void TNodeIndex::Add(int32_t number) {
  if (2 * (Used + 1) > Slots.size()) Grow();
  Slots[SlotOf(Ids[static_cast<size_t>(number) - 1])] = number;
  ++Used;
}

void TNodeIndex::Grow() {
  std::vector<int32_t> old(Slots.size() * 2, 0);
  old.swap(Slots);
  for (const int32_t number : old) {
    if (number != 0) Slots[SlotOf(Ids[static_cast<size_t>(number) - 1])] = number;
  }
}

int32_t AddNodeWithId(TNodeTable& nodes, std::string_view id) {
  nodes.Items.push_back({std::string(id), 0});
  nodes.Ids.emplace_back(id);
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
  nodes.Text = TTextEncoding::Utf8;
}
