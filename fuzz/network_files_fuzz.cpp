// Fuzz target: any bytes, read as a nodes file and as a links file, and the page built from the
// two tables with the window's default settings.
//
// On every input: the only failure is "Invalid numeric input"; the tables are those of a plain
// second reading of the same rules (reference_records.h); a padded file reads as one padding
// record and then exactly as the bytes alone (see LayoutOf); the page is valid UTF-8, on
// one line, and is the page of an empty network with only its data block changed; the data block is
// JSON, holds no "<", has six lists as long as the tables, and every element is the one of its
// table entry, each name being the node's name trimmed and converted from the code page.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/in_out_error.h"
#include "core/network_types.h"
#include "fuzz_input_file.h"
#include "input/network_files.h"
#include "page/network_page.h"
#include "platform/code_page.h"
#include "reference_records.h"

namespace {

using nlohmann::json;

constexpr std::string_view DataStart =
    R"(<script type="application/json" data-for="htmlwidget-50742ce3f4548458b168">)";
constexpr std::string_view DataEnd = "</script>";

// What reading one file gave: the table, and the failure's number if it failed.
template <typename TTable>
struct TRead {
  TTable Table;
  std::optional<int> Failure;
};

template <typename TTable, typename TReadFile>
TRead<TTable> Read(const std::string& path, TReadFile readFile) {
  TRead<TTable> read;
  try {
    readFile(path, read.Table);
  } catch (const EInOutError& e) {
    // On tmpfs nothing fails but the content: a malformed number.
    if (e.ErrorNumber != ErrorInvalidNumericInput ||
        std::string_view(e.what()) != "Invalid numeric input" || e.Path != path) {
      FuzzFailure("unexpected failure", e.what());
    }
    read.Failure = e.ErrorNumber;
  }
  // Any other exception leaves this function and aborts the run: that is a crash to report.
  return read;
}

bool SameNodes(const TRead<TNodeTable>& a, const TRead<TNodeTable>& b) {
  if (a.Failure != b.Failure || a.Table.Count() != b.Table.Count()) return false;
  for (size_t i = 0; i < a.Table.Count(); ++i) {
    const TNode &x = a.Table.Items[i], &y = b.Table.Items[i];
    if (x.Name != y.Name || x.Group != y.Group) return false;
  }
  return true;
}

bool SameLinks(const TRead<TLinkTable>& a, const TRead<TLinkTable>& b) {
  if (a.Failure != b.Failure || a.Table.Count() != b.Table.Count()) return false;
  for (size_t i = 0; i < a.Table.Count(); ++i) {
    const TLinkRecord &x = a.Table.Items[i], &y = b.Table.Items[i];
    if (x.Source != y.Source || x.Target != y.Target || x.Value != y.Value ||
        x.Colour != y.Colour) {
      return false;
    }
  }
  return true;
}

// True when what the reader read is what the plain second reading gives for the same bytes.
bool SameAsReference(const TRead<TNodeTable>& read, std::string_view bytes) {
  const auto expected = reference::ReadNodes(bytes);
  if (read.Failure.has_value() != expected.Malformed) return false;
  if (read.Table.Count() != expected.Records.size()) return false;
  for (size_t i = 0; i < expected.Records.size(); ++i) {
    const TNode& node = read.Table.Items[i];
    if (node.Group != expected.Records[i].Group || node.Name != expected.Records[i].Name) {
      return false;
    }
  }
  return true;
}

bool SameAsReference(const TRead<TLinkTable>& read, std::string_view bytes) {
  const auto expected = reference::ReadLinks(bytes);
  if (read.Failure.has_value() != expected.Malformed) return false;
  if (read.Table.Count() != expected.Records.size()) return false;
  for (size_t i = 0; i < expected.Records.size(); ++i) {
    const TLinkRecord& link = read.Table.Items[i];
    const reference::TLinkRecord& other = expected.Records[i];
    if (link.Source != other.Source || link.Target != other.Target || link.Value != other.Value ||
        link.Colour != other.Colour) {
      return false;
    }
  }
  return true;
}

// The record that pads an input up to the reader's block edge: one line that reads both as a
// node (group 1, a long name) and as a link (1 1 1 1, the rest ignored), ending in LF (or
// CR LF). Skipping it goes by memchr, where blank padding would take a compare per byte.
std::string_view PaddingRecord(const TFuzzLayout& layout) {
  static std::string padding;
  if (layout.Padding == 0) return {};
  const std::string_view lineEnd = layout.OtherPadding ? "\r\n" : "\n";
  padding = "1 1 1 1 ";
  padding.resize(layout.Padding - lineEnd.size(), 'p');
  padding += lineEnd;
  return padding;
}

// The padding record's name: all of its line after the group, without the line end.
std::string_view PaddingName(const TFuzzLayout& layout) {
  const std::string_view line = PaddingRecord(layout);
  return line.substr(3, line.size() - 3 - (layout.OtherPadding ? 2 : 1));
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, nothing cut off.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    uint32_t code = 0, lowest = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1Fu, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0Fu, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07u, lowest = 0x10000;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// A name as the page must show it: bytes 0 to 32 trimmed at both ends, then converted.
std::string ShownName(std::string_view name) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!name.empty() && blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && blank(name.back())) name.remove_suffix(1);
  std::string utf8;
  AppendAnsiAsUtf8(utf8, name);
  return utf8;
}

// Node numbers are written 0-based, by a subtraction that wraps in 32 bits.
int64_t ZeroBased(int32_t number) {
  const int64_t position = int64_t{number} - 1;
  return position < INT32_MIN ? position + (int64_t{1} << 32) : position;
}

// The page of an empty network, cut around its data block, and that block parsed.
struct TEmptyPage {
  std::string Before, After;
  json Data;
};

// Pages that load their scripts: the fixed parts and the data block make one line of UTF-8,
// which the scripts carried inline (the programs' default) do not keep to.
const TPageSettings& LinkedPage() {
  static const TPageSettings settings = LinkedPageSettings("https://scripts.test");
  return settings;
}

const TEmptyPage& EmptyPage() {
  static const TEmptyPage empty = [] {
    const std::string page = BuildNetworkPage(DefaultNetworkSettings(), {}, {}, LinkedPage());
    const size_t start = page.find(DataStart);
    if (start == std::string::npos) FuzzFailure("the empty page has no data block");
    const size_t from = start + DataStart.size();
    const size_t end = page.find(DataEnd, from);
    if (end == std::string::npos) FuzzFailure("the empty page's data block is not closed");
    if (!IsValidUtf8(page) || page.find_first_of("\r\n") != std::string::npos) {
      FuzzFailure("the empty page is not one line of UTF-8");
    }
    TEmptyPage cut{page.substr(0, from), page.substr(end), json()};
    cut.Data = json::parse(page.substr(from, end - from), nullptr, false);
    if (cut.Data.is_discarded()) FuzzFailure("the empty page's data block is not JSON");
    return cut;
  }();
  return empty;
}

// True when data and empty have the same members, "x" included, but for the two tables'
// lists ("x"'s "links" and "nodes").
bool SameBesideTheTables(const json& data, const json& empty) {
  if (data.size() != empty.size()) return false;
  for (const auto& [key, value] : data.items()) {
    if (!empty.contains(key)) return false;
    if (key != "x") {
      if (value != empty[key]) return false;
      continue;
    }
    const json& emptyX = empty["x"];
    if (value.size() != emptyX.size()) return false;
    for (const auto& [member, content] : value.items()) {
      if (member == "links" || member == "nodes") continue;
      if (!emptyX.contains(member) || content != emptyX[member]) return false;
    }
  }
  return true;
}

bool IsList(const json& list, size_t size) { return list.is_array() && list.size() == size; }

bool IsInteger(const json& element, int64_t value) {
  return element.is_number_integer() && element.get<int64_t>() == value;
}

void CheckPage(const std::string& page, const TNodeTable& nodes, const TLinkTable& links) {
  const TEmptyPage& empty = EmptyPage();
  if (page.size() < empty.Before.size() + empty.After.size() || !page.starts_with(empty.Before) ||
      !page.ends_with(empty.After)) {
    FuzzFailure("the page around the data block is not the fixed one");
  }
  const std::string_view block = std::string_view(page).substr(
      empty.Before.size(), page.size() - empty.Before.size() - empty.After.size());
  // The fixed parts were checked once (EmptyPage); what changes is the block.
  if (!IsValidUtf8(block)) FuzzFailure("the page is not valid UTF-8");
  if (block.find_first_of("\r\n") != std::string::npos) FuzzFailure("the page has a line end");
  // A "<" could end the script element early; names have theirs escaped.
  if (block.find('<') != std::string_view::npos) FuzzFailure("the data block holds a '<'");

  const json data = json::parse(block, nullptr, false);
  if (data.is_discarded()) FuzzFailure("the data block is not JSON");
  if (!data.is_object() || !data.contains("x") || !data["x"].is_object()) {
    FuzzFailure("the data block has no \"x\" object");
  }
  if (!SameBesideTheTables(data, empty.Data)) {
    FuzzFailure("options or other members differ from the empty page's");
  }

  const json& x = data["x"];
  if (!x.contains("links") || !x.contains("nodes")) FuzzFailure("no links or nodes object");
  const json &linkLists = x["links"], &nodeLists = x["nodes"];
  if (!linkLists.is_object() || linkLists.size() != 4 || !nodeLists.is_object() ||
      nodeLists.size() != 2) {
    FuzzFailure("links or nodes is not an object of its lists");
  }
  const size_t linkCount = links.Count(), nodeCount = nodes.Count();
  for (const char* name : {"source", "target", "value", "colour"}) {
    if (!linkLists.contains(name) || !IsList(linkLists[name], linkCount)) {
      FuzzFailure("a links list of the wrong length:", name);
    }
  }
  for (const char* name : {"name", "group"}) {
    if (!nodeLists.contains(name) || !IsList(nodeLists[name], nodeCount)) {
      FuzzFailure("a nodes list of the wrong length:", name);
    }
  }
  for (size_t i = 0; i < linkCount; ++i) {
    const TLinkRecord& link = links.Items[i];
    if (!IsInteger(linkLists["source"][i], ZeroBased(link.Source)) ||
        !IsInteger(linkLists["target"][i], ZeroBased(link.Target)) ||
        !IsInteger(linkLists["value"][i], link.Value) ||
        linkLists["colour"][i] != "#" + std::to_string(link.Colour)) {
      FuzzFailure("a link's elements are not its record's");
    }
  }
  for (size_t i = 0; i < nodeCount; ++i) {
    const TNode& node = nodes.Items[i];
    if (nodeLists["name"][i] != ShownName(node.Name)) FuzzFailure("a name is not its node's");
    if (!IsInteger(nodeLists["group"][i], node.Group)) FuzzFailure("a group is not its node's");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TFuzzLayout layout = LayoutOf(data, size);
  const std::string& path = WriteFuzzFile(0, {PaddingRecord(layout), layout.Bytes});
  auto nodes = Read<TNodeTable>(path, ReadNodesFile);
  auto links = Read<TLinkTable>(path, ReadLinksFile);

  if (layout.Padding == 0) {
    if (!SameAsReference(nodes, layout.Bytes)) FuzzFailure("nodes differ from the plain reading");
    if (!SameAsReference(links, layout.Bytes)) FuzzFailure("links differ from the plain reading");
  } else {
    // The padding record comes first; after it, the bytes read as they do at a file's start.
    if (nodes.Table.Count() == 0 || links.Table.Count() == 0) FuzzFailure("no padding record");
    const TNode& node = nodes.Table.Items.front();
    const TLinkRecord& link = links.Table.Items.front();
    if (node.Group != 1 || node.Name != PaddingName(layout) || link.Source != 1 ||
        link.Target != 1 || link.Value != 1 || link.Colour != 1) {
      FuzzFailure("the padding record reads wrong");
    }
    nodes.Table.Items.erase(nodes.Table.Items.begin());
    links.Table.Items.erase(links.Table.Items.begin());
    const std::string& plain = WriteFuzzFile(1, {layout.Bytes});
    if (!SameNodes(nodes, Read<TNodeTable>(plain, ReadNodesFile))) {
      FuzzFailure("after the padding record, other nodes than the bytes alone read");
    }
    if (!SameLinks(links, Read<TLinkTable>(plain, ReadLinksFile))) {
      FuzzFailure("after the padding record, other links than the bytes alone read");
    }
  }

  // The run builds no page after a failure, but the builder must take any tables: the ones a
  // failure left are as good a test as any.
  const std::string page =
      BuildNetworkPage(DefaultNetworkSettings(), nodes.Table, links.Table, LinkedPage());
  CheckPage(page, nodes.Table, links.Table);
  return 0;
}
