// The data block's fields beyond the two numbered tables, written where the input has them.

#include <gtest/gtest.h>

#include <string>

#include "page/network_page.h"
#include "support/example_network.h"

namespace {

// Each optional list runs parallel to its items, so a gap must come out as null rather than be
// dropped, or later entries would shift to the wrong node or link.
TEST(OptionalFieldsTest, EveryFieldWhereTheInputHasIt) {
  TNodeTable nodes;
  nodes.Text = TTextEncoding::Utf8;
  nodes.Items = {{"Zoë", 1}, {"Ana", 2}};
  nodes.GroupNames = {"Sales", "Ré<search"};
  nodes.Ids = {"z", "a"};
  nodes.Sizes = {2.5, std::nullopt};
  nodes.Colours = {"", "#0a0"};
  nodes.X = {1, 2};
  nodes.Y = {-3, std::nullopt};
  // An attribute without a value becomes null, but an empty string stays "", unlike an empty
  // colour or label, which becomes null.
  nodes.Attributes = {{"Age", {41.0, std::monostate()}},
                      {"Town", {std::string("Köln"), std::string("")}}};
  TLinkTable links;
  links.Items = {{1, 2, 0, 0}, {2, 1, 0, 0}};
  // These take the place of the links' own third number, 0 in both, so the page shows 3.5 and 1.
  links.Values = {3.5, 1};
  links.ColourForm = TLinkColours::Css;
  links.Colours = {"red", ""};
  links.Labels = {"", "knows"};
  links.Directed = {1, 0};

  const std::string block = DataBlockOf(BuildNetworkPage(DefaultNetworkSettings(), nodes, links));
  // Without the options marker, find gives npos and the whole block is compared, so the check
  // fails.
  EXPECT_EQ(block.substr(0, block.find(R"(,"options")")),
            R"({"x":{"links":{"source":[0,1],"target":[1,0],"value":[3.5,1],"colour":["red",null],)"
            R"("label":[null,"knows"],"directed":[1,0]},)"
            R"("nodes":{"name":["Zoë","Ana"],"group":[1,2],"id":["z","a"],"size":[2.5,null],)"
            R"("colour":[null,"#0a0"],"x":[1,2],"y":[-3,null],)"
            R"("attributes":{"name":["Age","Town"],"value":[[41,null],["Köln",""]]}},)"
            R"("groups":{"group":[1,2],"name":["Sales","Ré\u003csearch"]})");
}

TEST(OptionalFieldsTest, NoColoursLeavesTheColourListOut) {
  TLinkTable links;
  // With Values empty, the link's third number, 2, is written; node number 1 becomes index 0.
  links.Items = {{1, 1, 2, 0}};
  links.ColourForm = TLinkColours::None;
  const std::string block =
      DataBlockOf(BuildNetworkPage(DefaultNetworkSettings(), TNodeTable(), links));
  EXPECT_EQ(block.substr(0, block.find(R"(,"nodes")")),
            R"({"x":{"links":{"source":[0],"target":[0],"value":[2]})");
}

}  // namespace
