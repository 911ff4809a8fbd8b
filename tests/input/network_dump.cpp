// network_dump FILE: reads a network file through the input seam, as the run does, and prints
// what it read as JSON, for the oracle that compares it with networkx's reading of the file.

#include <iostream>
#include <nlohmann/json.hpp>

#include "core/in_out_error.h"
#include "input/network_input.h"

namespace {

// get_if gives a null pointer for a type the value does not hold, so a value that is neither
// number nor text comes out as JSON null.
nlohmann::json ValueJson(const TAttributeValue& value) {
  if (const double* number = std::get_if<double>(&value)) return *number;
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  return nullptr;
}

// Declared here for main; the definition is in the same unnamed namespace, reopened below.
void Print(const TNodeTable& nodes, const TLinkTable& links, const TInputNotes& notes);

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: network_dump FILE\n";
    return 2;
  }
  TNodeTable nodes;
  TLinkTable links;
  TInputNotes notes;
  try {
    ReadLinksInput(argv[1], {}, nodes, links, notes);
    // Inside the try, so a failure to build the JSON also ends with status 1. Status 2 is kept for
    // wrong usage.
    Print(nodes, links, notes);
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}

namespace {

void Print(const TNodeTable& nodes, const TLinkTable& links, const TInputNotes& notes) {
  nlohmann::json out;
  for (size_t i = 0; i < nodes.Count(); ++i) {
    nlohmann::json node;
    // Without ids a node goes by its number, counted from 1.
    node["id"] = nodes.Ids.empty() ? std::to_string(i + 1) : nodes.Ids[i];
    node["name"] = nodes.Items[i].Name;
    const int32_t group = nodes.Items[i].Group;
    // Group 0 is no group and gets no key; group 1 is the name at index 0.
    if (group > 0 && !nodes.GroupNames.empty()) node["group"] = nodes.GroupNames[group - 1];
    if (nodes.GroupsGiven && nodes.GroupNames.empty()) node["group"] = group;
    if (!nodes.Sizes.empty() && nodes.Sizes[i]) node["size"] = *nodes.Sizes[i];
    if (!nodes.Colours.empty() && !nodes.Colours[i].empty()) node["colour"] = nodes.Colours[i];
    // Y is read on the word of X, so both must be set for the same nodes.
    if (!nodes.X.empty() && nodes.X[i]) node["x"] = *nodes.X[i], node["y"] = *nodes.Y[i];
    for (const TNodeAttribute& attribute : nodes.Attributes) {
      node["attributes"][attribute.Name] = ValueJson(attribute.Values[i]);
    }
    out["nodes"].push_back(node);
  }
  // Set beforehand, so that a network without links prints an empty list.
  out["links"] = nlohmann::json::array();
  for (size_t i = 0; i < links.Count(); ++i) {
    const TLinkRecord& link = links.Items[i];
    // Node numbers count from 1, the printed ends from 0: source 1 prints as 0.
    nlohmann::json entry{{"source", link.Source - 1}, {"target", link.Target - 1}};
    // Values, when filled, holds the weights of all links; otherwise the whole number in the
    // record counts.
    entry["value"] = links.Values.empty() ? double(link.Value) : links.Values[i];
    if (!links.Directed.empty()) entry["directed"] = links.Directed[i] != 0;
    if (!links.Labels.empty() && !links.Labels[i].empty()) entry["label"] = links.Labels[i];
    if (!links.Colours.empty() && !links.Colours[i].empty()) entry["colour"] = links.Colours[i];
    out["links"].push_back(entry);
  }
  out["warnings"] = notes.Warnings;
  out["guesses"] = notes.Guesses;
  // dump returns the whole text before any of it is written, so a failure in it leaves standard
  // output empty.
  std::cout << out.dump() << '\n';
}

}  // namespace
