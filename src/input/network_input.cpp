/*
 * Opens the chosen file, reads its head, lets FormatOf pick a format by path and head, and passes
 * the open file to that format's reader. The head is already consumed from the file, so it travels
 * along in TOpenInput. Everything runs inside ReadWithinMemory, which turns std::bad_alloc into an
 * EInOutError naming the path.
 */
#include "input/network_input.h"

#include "input/input_format.h"
#include "input/read_within_memory.h"
#include "platform/file_system.h"

namespace {

// Reads the file's first bytes, up to HeadSize, however the system hands them out.
std::string ReadHead(TInputFile& file) {
  std::string head(HeadSize, '\0');
  size_t length = 0;
  while (length < head.size()) {
    const size_t count = file.Read(head.data() + length, head.size() - length);
    if (count == 0) break;
    length += count;
  }
  // A file shorter than HeadSize gives a shorter head, without the zero bytes that filled the
  // buffer.
  head.resize(length);
  return head;
}

}  // namespace

bool ReadNodesOrNetworkInput(const std::string& path, const TInputChoices& choices,
                             TNodeTable& nodes, TLinkTable& links, TInputNotes& notes) {
  bool whole = false;
  ReadWithinMemory(path, [&] {
    TInputFile file(path);
    const std::string head = ReadHead(file);
    const TOpenInput input{file, head, choices};
    const TInputFormat& format = FormatOf(path, head, true);
    // A format with no ReadNodes keeps nodes and links together, so its ReadLinks fills both
    // tables.
    whole = format.ReadNodes == nullptr;
    if (whole) {
      format.ReadLinks(input, nodes, links, notes);
    } else {
      format.ReadNodes(input, nodes, notes);
    }
  });
  return whole;
}

void ReadNodesInput(const std::string& path, const TInputChoices& choices, TNodeTable& nodes,
                    TInputNotes& notes) {
  // The links of a whole network go into this local table and are dropped on return.
  TLinkTable links;
  ReadNodesOrNetworkInput(path, choices, nodes, links, notes);
}

void ReadLinksInput(const std::string& path, const TInputChoices& choices, TNodeTable& nodes,
                    TLinkTable& links, TInputNotes& notes) {
  ReadWithinMemory(path, [&] {
    TInputFile file(path);
    const std::string head = ReadHead(file);
    const TOpenInput input{file, head, choices};
    FormatOf(path, head, false).ReadLinks(input, nodes, links, notes);
  });
}
