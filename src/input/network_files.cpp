#include "input/network_files.h"

#include "input/text_record_reader.h"
#include "platform/file_system.h"

// Both loops stop where only blank bytes remain: a trailing blank line is no record.

void ReadNodesFile(const std::string& path, TNodeTable& nodes) {
  TInputFile file(path);
  nodes.Items.clear();
  TTextRecordReader reader(file);
  while (!reader.AtBlankEnd()) {
    TNode& node = nodes.Items.emplace_back();
    reader.ReadInteger();  // the node number: nodes are numbered by their order instead
    node.Group = reader.ReadInteger();
    node.Name = reader.ReadRestOfLine();
    reader.SkipLine();
    reader.RaiseRecordFailure();
  }
  file.Close();
}

void ReadLinksFile(const std::string& path, TLinkTable& links) {
  TInputFile file(path);
  links.Items.clear();
  TTextRecordReader reader(file);
  while (!reader.AtBlankEnd()) {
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
