#include "input/network_files.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>

#include "input/numbered_tables.h"
#include "input/read_within_memory.h"
#include "input/text_record_reader.h"
#include "platform/file_system.h"

// Both loops stop where only blank bytes and end marks remain: a trailing blank line is no
// record.

namespace {

// The fewest bytes a record takes but the last: a node is two one-digit numbers, the blank
// between them and a line end; a link four numbers and four blanks or line ends.
constexpr uint64_t SmallestNodeRecord = 4;
constexpr uint64_t SmallestLinkRecord = 8;

// The most records the tables are made for.
constexpr size_t MostNodes = 10000;
constexpr size_t MostLinks = 100000;

// How many records the file can hold at most, and no more than the table's limit: room made
// once for them spares the moves and the twice touched memory of a table grown step by step.
// Only a guess where the size is unknown or the file changes meanwhile: the table still grows
// as needed.
size_t RecordRoom(const TInputFile& file, uint64_t smallestRecord, size_t tableLimit) {
  return static_cast<size_t>(std::min<uint64_t>(file.Size() / smallestRecord + 1, tableLimit));
}

}  // namespace

void ReadWithinMemory(const std::string& path, const std::function<void()>& read) {
  try {
    read();
  } catch (const std::bad_alloc&) {
    throw EInOutError::OfProgram(ErrorNotEnoughMemory, path);
  }
}

void ReadNodeRecords(TInputFile& file, std::string_view head, TNodeTable& nodes) {
  nodes = TNodeTable();
  nodes.Items.reserve(RecordRoom(file, SmallestNodeRecord, MostNodes));
  TTextRecordReader reader(file, head);
  while (!reader.NoRecordRemains()) {
    TNode& node = nodes.Items.emplace_back();
    reader.ReadInteger();  // the node number: nodes are numbered by their order instead
    node.Group = reader.ReadInteger();
    node.Name = reader.ReadRestOfLine();
    reader.SkipLine();
    reader.RaiseRecordFailure();
  }
  file.Close();
}

void ReadLinkRecords(TInputFile& file, std::string_view head, TLinkTable& links) {
  links = TLinkTable();
  links.Items.reserve(RecordRoom(file, SmallestLinkRecord, MostLinks));
  TTextRecordReader reader(file, head);
  while (!reader.NoRecordRemains()) {
    TLinkRecord& link = links.Items.emplace_back();
    link.Source = reader.ReadInteger();
    link.Target = reader.ReadInteger();
    link.Value = reader.ReadInteger();
    link.Colour = reader.ReadInteger();
    reader.SkipLine();
    reader.RaiseRecordFailure();
  }
  file.Close();
}

void ReadNodesFile(const std::string& path, TNodeTable& nodes) {
  ReadWithinMemory(path, [&] {
    TInputFile file(path);
    ReadNodeRecords(file, {}, nodes);
  });
}

void ReadLinksFile(const std::string& path, TLinkTable& links) {
  ReadWithinMemory(path, [&] {
    TInputFile file(path);
    ReadLinkRecords(file, {}, links);
  });
}
