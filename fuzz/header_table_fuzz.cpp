// Fuzz target: any bytes, as the rows of a links table under the header "source,target,weight",
// read through the input seam, and the page built from it.
//
// On every input that reads as a table: the reader fails only with a failure that names its place
// in the file, and exactly where a plain second reading of the rows (a character-by-character
// reading of the quoting rules, below) finds a row it cannot take; otherwise the nodes are the
// rows' ids in first-seen order, the links their rows, with the rows' weights; and the page's data
// block is JSON with lists as long as the tables.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/in_out_error.h"
#include "fuzz_input_file.h"
#include "input/header_columns.h"
#include "input/input_format.h"
#include "input/network_input.h"
#include "input/table_numbers.h"
#include "input/table_text.h"
#include "page/network_page.h"

namespace {

constexpr std::string_view Header = "source,target,weight\n";

std::string_view Trimmed(std::string_view field) {
  while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
  return field;
}

// The rows as the quoting rules have them, or nothing where a quote is never closed or a quoted
// field goes on after its closing quotation mark.
std::optional<std::vector<std::vector<std::string>>> ReferenceRows(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\n' || text[at] == '\r') {
      ++at;  // empty lines, and line ends alone, are no rows
      continue;
    }
    std::vector<std::string> row;
    for (;;) {
      std::string field;
      if (at < text.size() && text[at] == '"') {
        ++at;
        for (;;) {
          if (at == text.size()) return std::nullopt;
          if (text[at] == '"') {
            if (at + 1 < text.size() && text[at + 1] == '"') {
              field += '"';
              at += 2;
              continue;
            }
            ++at;
            break;
          }
          field += text[at++];
        }
        const bool ends = at == text.size() || text[at] == ',' || text[at] == '\n' ||
                          (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] == '\n'));
        if (!ends) return std::nullopt;
      } else {
        while (at < text.size() && text[at] != ',' && text[at] != '\n') field += text[at++];
        if (!field.empty() && field.back() == '\r' && (at == text.size() || text[at] == '\n')) {
          field.pop_back();
        }
      }
      row.push_back(std::move(field));
      if (at < text.size() && text[at] == ',') {
        ++at;
        continue;
      }
      if (at < text.size() && text[at] == '\r') ++at;
      if (at < text.size() && text[at] == '\n') ++at;
      break;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

struct TExpected {
  std::vector<std::string> Ids;
  std::vector<std::pair<int32_t, int32_t>> Ends;
  std::vector<double> Values;
};

std::string AsUtf8(std::string_view field) {
  std::string text;
  AppendTableFieldAsUtf8(text, field);
  return text;
}

// What the rows give, or nothing where one of them cannot be read.
std::optional<TExpected> Expected(std::string_view bytes) {
  const auto rows = ReferenceRows(bytes);
  if (!rows) return std::nullopt;
  TExpected expected;
  const auto numberOf = [&](const std::string& id) {
    for (size_t i = 0; i < expected.Ids.size(); ++i) {
      if (expected.Ids[i] == id) return static_cast<int32_t>(i + 1);
    }
    expected.Ids.push_back(id);
    return static_cast<int32_t>(expected.Ids.size());
  };
  for (std::vector<std::string> row : *rows) {
    while (row.size() > 3 && Trimmed(row.back()).empty()) row.pop_back();
    if (row.size() != 3) return std::nullopt;
    if (Trimmed(row[0]).empty()) return std::nullopt;
    const int32_t source = numberOf(AsUtf8(Trimmed(row[0])));
    if (Trimmed(row[1]).empty()) return std::nullopt;
    const int32_t target = numberOf(AsUtf8(Trimmed(row[1])));
    double value = 1;
    if (!Trimmed(row[2]).empty()) {
      const auto number = TableNumber(Trimmed(row[2]), false);
      if (!number) return std::nullopt;
      value = *number;
    }
    expected.Ends.emplace_back(source, target);
    expected.Values.push_back(value);
  }
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string& path = WriteFuzzFile(0, {Header, bytes});
  // A file not named as a table is one by its first lines: where those do not read as a
  // header and its rows, it is the numbered tables', which have their own target.
  const std::string head = (std::string(Header) + std::string(bytes)).substr(0, HeadSize);
  if (!IsHeaderTable(path, head, false)) return 0;
  TNodeTable nodes;
  TLinkTable links;
  TInputNotes notes;
  bool failed = false;
  try {
    ReadLinksInput(path, {}, nodes, links, notes);
  } catch (const EInOutError& e) {
    if (!e.NamesItsPlace || e.Path != path) FuzzFailure("unexpected failure", e.what());
    failed = true;
  }
  const std::optional<TExpected> expected = Expected(bytes);
  if (failed != !expected) {
    FuzzFailure(failed ? "failed on rows the reference reads" : "read rows the reference cannot");
  }
  if (failed) return 0;
  if (nodes.Ids != expected->Ids) FuzzFailure("other ids");
  std::vector<std::pair<int32_t, int32_t>> ends;
  for (const TLinkRecord& link : links.Items) ends.emplace_back(link.Source, link.Target);
  if (ends != expected->Ends) FuzzFailure("other links");
  for (size_t i = 0; i < links.Count(); ++i) {
    const double value = links.Values.empty() ? links.Items[i].Value : links.Values[i];
    if (value != expected->Values[i]) FuzzFailure("another value");
  }

  const std::string page = BuildNetworkPage(DefaultNetworkSettings(), nodes, links);
  constexpr std::string_view DataStart =
      R"(<script type="application/json" data-for="htmlwidget-50742ce3f4548458b168">)";
  const size_t start = page.rfind(DataStart) + DataStart.size();
  const size_t end = page.find("</script>", start);
  const auto block = nlohmann::json::parse(page.substr(start, end - start), nullptr, false);
  if (block.is_discarded()) FuzzFailure("the data block is no JSON");
  const nlohmann::json& x = block.at("x");
  const size_t ids = x.at("nodes").contains("id") ? x.at("nodes").at("id").size() : 0;
  if (ids != nodes.Ids.size() || x.at("nodes").at("name").size() != nodes.Count() ||
      x.at("links").at("source").size() != links.Count()) {
    FuzzFailure("lists of another length");
  }
  return 0;
}
