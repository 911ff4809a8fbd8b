// The page's positions export read back: by id, in either of its forms, with the nodes it names
// and those it leaves out said.

#include "input/positions_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/in_out_error.h"
#include "support/temp_folder.h"

namespace {

using TPlaces = std::vector<std::optional<double>>;

TNodeTable NodesWithIds(std::vector<std::string> ids) {
  TNodeTable nodes;
  nodes.Text = TTextEncoding::Utf8;
  nodes.Items.resize(ids.size());
  nodes.Ids = std::move(ids);
  return nodes;
}

TEST(PositionsFileTest, BothFormsPlaceTheNodesTheyNameById) {
  TTempFolder folder;
  const struct {
    const char* Name;
    const char* Text;
  } exports[] = {
      // As the page writes them: every text quoted, a formula's first character marked.
      {"positions.csv",
       "number,id,name,group,x,y\r\n1,\"b\",\"Bee, the\",2,1.5,-2\r\n2,\"'-1\",\"'=x\",,3,4\r\n"},
      {"positions.json",
       "{\"nodes\": [\n{\"number\":1,\"id\":\"b\",\"name\":\"Bee, the\",\"group\":2,\"x\":1.5,"
       "\"y\":-2},\n{\"number\":2,\"id\":\"-1\",\"name\":\"=x\",\"group\":null,\"x\":3,\"y\":4}\n]}"
       "\n"},
  };
  for (const auto& e : exports) {
    TNodeTable nodes = NodesWithIds({"a", "b", "-1"});
    TInputNotes notes;
    ReadPositionsFile(folder.Write(e.Name, e.Text), nodes, notes);
    EXPECT_EQ(nodes.X, (TPlaces{std::nullopt, 1.5, 3.0})) << e.Name;
    EXPECT_EQ(nodes.Y, (TPlaces{std::nullopt, -2.0, 4.0})) << e.Name;
    EXPECT_EQ(notes.Warnings,
              (std::vector<std::string>{std::string(e.Name) + ": 1 node has no position there"}));
  }
}

TEST(PositionsFileTest, NumberedNodesAreMatchedByNumber) {
  TTempFolder folder;
  TNodeTable nodes;
  nodes.Items.resize(2);
  TInputNotes notes;
  ReadPositionsFile(folder.Write("p.csv",
                                 "number,id,name,group,x,y\n1,\"1\",\"A\",1,5,6\n"
                                 "2,\"2\",\"B\",1,7,8\n3,\"3\",\"C\",1,0,0\n"),
                    nodes, notes);
  EXPECT_EQ(nodes.X, (TPlaces{5.0, 7.0}));
  EXPECT_EQ(notes.Warnings,
            (std::vector<std::string>{"p.csv: 1 position names no node of the network, and is "
                                      "left out"}));
}

TEST(PositionsFileTest, WhatIsNoExportFails) {
  const struct {
    const char* Name;
    const char* Text;
    const char* Reason;
  } cases[] = {
      {"nodes.csv", "Id,Label\n1,A\n",
       "1:1: not a page's positions export: its header has no id, x and y (the page writes "
       "number,id,name,group,x,y)"},
      {"p.csv", "number,id,name,group,x,y\n1,\"a\",\"A\",1,1.5,oops\n",
       "2:17: the y oops is not a number"},
      {"p.json", "{\"nodes\": [{\"id\": \"a\", \"x\": 1}]}",
       " node 1 of the export has no id, or no x and y as numbers"},
  };
  for (const auto& c : cases) {
    TTempFolder folder;
    TNodeTable nodes = NodesWithIds({"a"});
    TInputNotes notes;
    const std::string path = folder.Write(c.Name, c.Text);
    try {
      ReadPositionsFile(path, nodes, notes);
      ADD_FAILURE() << c.Name << " read";
    } catch (const EInOutError& e) {
      EXPECT_EQ(std::string(e.what()), path + ":" + c.Reason);
    }
  }
}

}  // namespace
