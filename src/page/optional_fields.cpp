/*
 * Writes the parts of the JSON data block that appear only when a table has data for them; an
 * empty column leaves no key at all. Each part starts with its own comma, so the caller must have
 * an object open with a member already in it, and must close that object itself. Arrays follow the
 * order of the table's items, and a missing value is written rather than skipped, so that
 * positions keep matching.
 */
#include "page/optional_fields.h"

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "page/json_text.h"
#include "platform/code_page.h"

namespace {

// Text of a node table, as UTF-8: converted from the code page where the table is in it.
void AppendNodeText(std::string& page, std::string_view text, const TNodeTable& nodes,
                    bool nullWhenEmpty) {
  // With nullWhenEmpty false an empty text goes on and becomes "", as for an id; a colour passes
  // true and becomes null.
  if (text.empty() && nullWhenEmpty) {
    page += "null";
    return;
  }
  page += '"';
  if (nodes.Text == TTextEncoding::CodePage && !IsAscii(text)) {
    std::string converted;
    AppendAnsiAsUtf8(converted, text);
    AppendEscaped(page, converted);
  } else {
    AppendEscaped(page, text);
  }
  page += '"';
}

// Two sizes, 1.5 and none, under the name "size" give ,"size":[1.5,null].
template <typename Item, typename AppendItem>
void AppendField(std::string& page, std::string_view name, const std::vector<Item>& items,
                 AppendItem appendItem) {
  if (items.empty()) return;
  page += ",\"";
  page += name;
  page += "\":[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) page += ',';
    appendItem(items[i]);
  }
  page += ']';
}

// The null holds the item's position in the array; a number that is present must be finite, as
// AppendNumber requires.
void AppendNumberOrNull(std::string& page, const std::optional<double>& number) {
  if (number) {
    AppendNumber(page, *number);
  } else {
    page += "null";
  }
}

}  // namespace

// Digit colours are left out here because AppendDataBlock writes them under the same "colour" key.
// Link texts get no code page conversion, so they must be UTF-8 already.
void AppendOptionalLinkFields(std::string& page, const TLinkTable& links) {
  if (links.ColourForm == TLinkColours::Css) {
    AppendField(page, "colour", links.Colours,
                [&](const std::string& colour) { AppendTextOrNull(page, colour); });
  }
  AppendField(page, "label", links.Labels,
              [&](const std::string& label) { AppendTextOrNull(page, label); });
  AppendField(page, "directed", links.Directed,
              [&](int8_t directed) { page += directed != 0 ? '1' : '0'; });
}

void AppendOptionalNodeFields(std::string& page, const TNodeTable& nodes) {
  AppendField(page, "id", nodes.Ids,
              [&](const std::string& id) { AppendNodeText(page, id, nodes, false); });
  AppendField(page, "size", nodes.Sizes,
              [&](const std::optional<double>& size) { AppendNumberOrNull(page, size); });
  AppendField(page, "colour", nodes.Colours,
              [&](const std::string& colour) { AppendNodeText(page, colour, nodes, true); });
  AppendField(page, "x", nodes.X,
              [&](const std::optional<double>& x) { AppendNumberOrNull(page, x); });
  AppendField(page, "y", nodes.Y,
              [&](const std::optional<double>& y) { AppendNumberOrNull(page, y); });
  // Attributes must stay the last field: this return skips whatever follows it.
  if (nodes.Attributes.empty()) return;
  page += R"(,"attributes":{"name":[)";
  for (size_t j = 0; j < nodes.Attributes.size(); ++j) {
    if (j > 0) page += ',';
    AppendNodeText(page, nodes.Attributes[j].Name, nodes, false);
  }
  page += R"(],"value":[)";
  // One inner array per attribute, not per node: value[j][i] is attribute j of item i, and j also
  // finds its name in the "name" array.
  for (size_t j = 0; j < nodes.Attributes.size(); ++j) {
    if (j > 0) page += ',';
    page += '[';
    const std::vector<TAttributeValue>& values = nodes.Attributes[j].Values;
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) page += ',';
      if (const auto* number = std::get_if<double>(&values[i])) {
        AppendNumber(page, *number);
      } else if (const auto* text = std::get_if<std::string>(&values[i])) {
        AppendNodeText(page, *text, nodes, false);
      } else {
        page += "null";
      }
    }
    page += ']';
  }
  page += "]}";
}

// Group numbers are made here by counting from 1, so the name at index 0 belongs to group 1: names
// A and B give "group":[1,2],"name":["A","B"].
void AppendGroupNames(std::string& page, const TNodeTable& nodes) {
  if (nodes.GroupNames.empty()) return;
  page += R"(,"groups":{"group":[)";
  for (size_t g = 1; g <= nodes.GroupNames.size(); ++g) {
    if (g > 1) page += ',';
    page += std::to_string(g);
  }
  page += R"(],"name":[)";
  for (size_t g = 0; g < nodes.GroupNames.size(); ++g) {
    if (g > 0) page += ',';
    AppendNodeText(page, nodes.GroupNames[g], nodes, false);
  }
  page += "]}";
}
