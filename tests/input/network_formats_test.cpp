// The one-file network readers on what networkx does not write: the drawing that yEd, Gephi and
// Cytoscape.js put into their files, links by index, mixed directions, and each reader's
// failures with their places. Their agreement with networkx is networkx_oracle.py's.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/in_out_error.h"
#include "input/network_input.h"
#include "support/temp_folder.h"

namespace {

// All that one file gives. There is no separate nodes file here, so a single read fills the three
// members.
struct TRead {
  TNodeTable Nodes;
  TLinkTable Links;
  TInputNotes Notes;
};

// Uses the default choices and goes through the links input, which takes nodes and links alike
// from a file that holds a whole network.
TRead ReadNetwork(const TTempFolder& folder, const std::string& name, const std::string& text) {
  TRead read;
  ReadLinksInput(folder.Write(name, text), {}, read.Nodes, read.Links, read.Notes);
  return read;
}

// The message of the failure of reading text as the file name, with the folder left out. Of an
// XML file, the column too, which each platform's parser says at its own stop in the tag.
std::string FailureOf(const std::string& name, const std::string& text) {
  TTempFolder folder;
  try {
    ReadNetwork(folder, name, text);
  } catch (const EInOutError& e) {
    std::string message = e.what();
    // Cutting the folder off comes first: the pattern below is anchored at the start and allows no
    // colon before the line number, so a path with a drive letter would defeat it.
    if (const size_t at = message.find(name); at != std::string::npos) message.erase(0, at);
    if (name.ends_with(".graphml") || name.ends_with(".gexf")) {
      message = std::regex_replace(message, std::regex("^([^:]+:[0-9]+):[0-9]+:"), "$1:");
      message = std::regex_replace(message, std::regex(", column [0-9]+\\)$"), ")");
    }
    return message;
  }
  // No expected message reads like this, so a file that is accepted by mistake shows up as a
  // mismatch in the calling test.
  return "read without a failure";
}

TEST(NetworkFormatsTest, YedDrawingGivesPositionsColoursSizesAndLabels) {
  TTempFolder folder;
  const TRead read = ReadNetwork(folder, "yed.graphml", R"(<?xml version="1.0"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:y="http://www.yworks.com/xml/graphml">
  <key for="node" id="d6" yfiles.type="nodegraphics"/>
  <key for="edge" id="d10" yfiles.type="edgegraphics"/>
  <graph edgedefault="directed" id="G">
    <node id="n0"><data key="d6"><y:ShapeNode><y:Geometry height="30" width="40" x="10" y="20"/>
      <y:Fill color="#FFCC00" transparent="false"/><y:NodeLabel>Alpha</y:NodeLabel></y:ShapeNode></data></node>
    <node id="n1"><data key="d6"><y:ShapeNode><y:Geometry height="30" width="20" x="100" y="0"/>
      <y:Fill hasColor="false" transparent="true"/></y:ShapeNode></data></node>
    <edge id="e0" source="n0" target="n1"><data key="d10"><y:PolyLineEdge>
      <y:LineStyle color="#336699" type="line" width="1.0"/><y:EdgeLabel>knows</y:EdgeLabel></y:PolyLineEdge></data></edge>
  </graph>
</graphml>)");
  ASSERT_EQ(read.Nodes.Count(), 2u);
  EXPECT_EQ(read.Nodes.Items[0].Name, "Alpha");
  // The second node has no NodeLabel, so its id serves as its name.
  EXPECT_EQ(read.Nodes.Items[1].Name, "n1");
  // The file gives the top left corner, and half the width is added: 10 + 40/2 = 30 and 100 + 20/2
  // = 110.
  EXPECT_EQ(read.Nodes.X, (std::vector<std::optional<double>>{30.0, 110.0}));  // centres
  // Likewise with half the height: 20 + 30/2 = 35 and 0 + 30/2 = 15.
  EXPECT_EQ(read.Nodes.Y, (std::vector<std::optional<double>>{35.0, 15.0}));
  // The size is the width, not the larger side: the second node is 20 wide and 30 high and gets
  // 20.
  EXPECT_EQ(read.Nodes.Sizes, (std::vector<std::optional<double>>{40.0, 20.0}));
  // A fill with hasColor="false" counts as no colour and leaves an empty string in the node's
  // place.
  EXPECT_EQ(read.Nodes.Colours, (std::vector<std::string>{"#FFCC00", ""}));
  EXPECT_EQ(read.Links.Colours, (std::vector<std::string>{"#336699"}));
  EXPECT_EQ(read.Links.Labels, (std::vector<std::string>{"knows"}));
  // The edge states no direction of its own, so edgedefault="directed" applies.
  EXPECT_EQ(read.Links.Directed, (std::vector<int8_t>{1}));
}

TEST(NetworkFormatsTest, GephiGraphmlColumnsAndMixedDirections) {
  TTempFolder folder;
  const TRead read = ReadNetwork(folder, "gephi.graphml", R"(<graphml>
  <key attr.name="label" attr.type="string" for="node" id="label"/>
  <key attr.name="Modularity Class" attr.type="int" for="node" id="mc"/>
  <key attr.name="size" attr.type="float" for="node" id="size"/>
  <key attr.name="r" attr.type="int" for="node" id="r"/>
  <key attr.name="g" attr.type="int" for="node" id="g"/>
  <key attr.name="b" attr.type="int" for="node" id="b"/>
  <key attr.name="x" attr.type="float" for="node" id="x"/>
  <key attr.name="y" attr.type="float" for="node" id="y"/>
  <key attr.name="weight" attr.type="double" for="edge" id="weight"><default>2.5</default></key>
  <key attr.name="kind" attr.type="string" for="node" id="kind"><default>person</default></key>
  <graph edgedefault="undirected">
    <edge source="a" target="b" directed="true"/>
    <node id="a"><data key="label">Ann</data><data key="mc">7</data><data key="size">10.0</data>
      <data key="r">255</data><data key="g">0</data><data key="b">16</data>
      <data key="x">-1.5</data><data key="y">2</data></node>
    <node id="b"><data key="mc">3</data><data key="kind">place</data>
      <data key="x">4</data><data key="y">5</data></node>
    <edge source="b" target="a"><data key="weight">1</data></edge>
  </graph>
</graphml>)");
  ASSERT_EQ(read.Nodes.Count(), 2u);
  // The order is that of the node elements, although the edge above them names both ids first.
  EXPECT_EQ(read.Nodes.Ids, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(read.Nodes.Items[0].Name, "Ann");
  // Whole number groups are the groups themselves, as the numbered tables give them.
  EXPECT_TRUE(read.Nodes.GroupNames.empty());
  // The Modularity Class column is taken as the group by its name, with its numbers 7 and 3
  // unchanged and not renumbered from 1.
  EXPECT_EQ(read.Nodes.Items[0].Group, 7);
  EXPECT_EQ(read.Nodes.Items[1].Group, 3);
  // The three columns r, g and b join into one colour: 255, 0 and 16 are ff, 00 and 10 in
  // hexadecimal.
  EXPECT_EQ(read.Nodes.Colours[0], "#ff0010");
  EXPECT_EQ(read.Nodes.Sizes[0], 10.0);
  EXPECT_EQ(read.Nodes.X[0], -1.5);
  // Just kind is left. The label, group, size, colour and position columns have been used for the
  // drawing and are not repeated as attributes.
  ASSERT_EQ(read.Nodes.Attributes.size(), 1u);
  EXPECT_EQ(read.Nodes.Attributes[0].Name, "kind");
  // The first node has no data for kind and gets the key's default, person; the second states
  // place, which wins over it.
  EXPECT_EQ(read.Nodes.Attributes[0].Values,
            (std::vector<TAttributeValue>{std::string("person"), std::string("place")}));
  // The edge before its nodes names the nodes the file declares after it: none is added.
  EXPECT_TRUE(read.Notes.Warnings.empty());
  // The first edge carries no weight and takes the key's default of 2.5. The second states 1,
  // which joins it in Values because one fraction moves all weights there.
  EXPECT_EQ(read.Links.Values, (std::vector<double>{2.5, 1}));
  // directed="true" on the first edge overrides the graph's undirected default, which the second
  // edge keeps.
  EXPECT_EQ(read.Links.Directed, (std::vector<int8_t>{1, 0}));
}

TEST(NetworkFormatsTest, GexfVizDynamicValuesAndDefaults) {
  TTempFolder folder;
  const TRead read = ReadNetwork(folder, "viz.gexf", R"(<?xml version="1.0" encoding="UTF-8"?>
<gexf xmlns="http://gexf.net/1.3" xmlns:viz="http://gexf.net/1.3/viz" version="1.3">
  <graph defaultedgetype="directed" mode="dynamic">
    <attributes class="node" mode="dynamic">
      <attribute id="0" title="community" type="string"><default>none</default></attribute>
      <attribute id="1" title="score" type="double"/>
    </attributes>
    <nodes>
      <node id="1" label="One"><attvalues>
        <attvalue for="1" value="0.5" start="2000" end="2001"/><attvalue for="1" value="0.9" start="2001"/>
        <attvalue for="0" value="left"/></attvalues>
        <viz:color r="255" g="128" b="0" a="0.5"/><viz:size value="3"/><viz:position x="1" y="2" z="0"/>
      </node>
      <node id="2" label="Two"><viz:color hex="#00ff00"/><viz:position x="3" y="-4"/></node>
    </nodes>
    <edges>
      <edge source="1" target="2" weight="0.25" type="undirected" label="tie"/>
      <edge source="2" target="3"/>
    </edges>
  </graph>
</gexf>)");
  // The file declares two nodes; the third is added because the second edge points at the id 3.
  ASSERT_EQ(read.Nodes.Count(), 3u);
  EXPECT_EQ(read.Nodes.Items[0].Name, "One");
  // Groups are numbered as the nodes bring them up: left from the first node, then none, the
  // attribute's default, for the second.
  EXPECT_EQ(read.Nodes.GroupNames, (std::vector<std::string>{"left", "none"}));
  EXPECT_EQ(read.Nodes.Items[1].Group, 2);                              // the default
  // The score has two values over time, 0.5 from 2000 and 0.9 from 2001. It is attribute 0 because
  // community has become the group and is not listed.
  EXPECT_EQ(read.Nodes.Attributes[0].Values[0], TAttributeValue(0.5));  // the first value
  // A colour given with an alpha becomes an rgba text, while the hex form of the second node is
  // passed on as it stands.
  EXPECT_EQ(read.Nodes.Colours[0], "rgba(255,128,0,0.5)");
  EXPECT_EQ(read.Nodes.Colours[1], "#00ff00");
  EXPECT_EQ(read.Nodes.Sizes[0], 3.0);
  // The added node has no position, yet it has an entry, so X stays in step with the nodes.
  EXPECT_EQ(read.Nodes.X, (std::vector<std::optional<double>>{1.0, 3.0, std::nullopt}));
  // An edge without a weight counts as 1.
  EXPECT_EQ(read.Links.Values, (std::vector<double>{0.25, 1}));
  // type="undirected" on the first edge overrides defaultedgetype; the second edge falls back to
  // it.
  EXPECT_EQ(read.Links.Directed, (std::vector<int8_t>{0, 1}));
  EXPECT_EQ(read.Links.Labels, (std::vector<std::string>{"tie", ""}));
  ASSERT_EQ(read.Notes.Warnings.size(), 1u);
  EXPECT_EQ(read.Notes.Warnings[0],
            "viz.gexf: 1 node that links name but the file does not hold is added");
}

TEST(NetworkFormatsTest, JsonShapes) {
  TTempFolder folder;
  // d3's links by index, before the nodes, which have no ids.
  const TRead d3 = ReadNetwork(folder, "d3.json",
                               R"({"links": [{"source": 0, "target": 2, "value": 3}],
                                   "nodes": [{"name": "A", "group": 1}, {"name": "B", "group": 1},
                                             {"name": "C", "group": 2}]})");
  ASSERT_EQ(d3.Nodes.Count(), 3u);
  EXPECT_EQ(d3.Nodes.Items[2].Name, "C");
  // The file's indexes count from 0 and node numbers from 1, so source 0 and target 2 become 1 and
  // 3. The links come first in the file, so they can be resolved only once the nodes are known.
  EXPECT_EQ(d3.Links.Items[0].Source, 1);
  EXPECT_EQ(d3.Links.Items[0].Target, 3);
  EXPECT_EQ(d3.Links.Items[0].Value, 3);
  // Empty, not filled with zeros: the file says nothing about direction.
  EXPECT_TRUE(d3.Links.Directed.empty());

  // Cytoscape.js, as an object of nodes and edges and as one list of elements.
  for (
      const char* text : {
          R"({"elements": {"nodes": [{"data": {"id": "a", "label": "Ann"}, "position": {"x": 1, "y": 2}},
                                     {"data": {"id": "b"}, "position": {"x": 3, "y": 4}}],
                           "edges": [{"data": {"id": "e", "source": "a", "target": "b", "weight": 0.5}}]}})",
          R"({"elements": [{"group": "nodes", "data": {"id": "a", "label": "Ann"}, "position": {"x": 1, "y": 2}},
                           {"group": "nodes", "data": {"id": "b"}, "position": {"x": 3, "y": 4}},
                           {"group": "edges", "data": {"id": "e", "source": "a", "target": "b", "weight": 0.5}}]})"}) {
    // Both shapes hold the same network and must pass the same checks; the text printed on a
    // failure tells which one did not.
    const TRead cy = ReadNetwork(folder, "cy.json", text);
    ASSERT_EQ(cy.Nodes.Count(), 2u) << text;
    EXPECT_EQ(cy.Nodes.Items[0].Name, "Ann");
    EXPECT_EQ(cy.Nodes.Y, (std::vector<std::optional<double>>{2.0, 4.0}));
    EXPECT_EQ(cy.Links.Values, (std::vector<double>{0.5}));
    // The streamed part is evaluated only when the check fails, that is when there is an
    // attribute, so index 0 exists whenever it is read.
    EXPECT_TRUE(cy.Nodes.Attributes.empty()) << cy.Nodes.Attributes[0].Name;
  }
}

TEST(NetworkFormatsTest, PajekSections) {
  TTempFolder folder;
  const TRead read = ReadNetwork(folder, "mixed.net",
                                 "% a comment\r\n*Network two kinds\r\n*Vertices 4\r\n"
                                 "1 \"Ann Lee\" 0.1 0.2 0.5\r\n3 Cy 0.3 0.4\r\n"
                                 "*Arcs\r\n1 3 2.5 l \"likes\"\r\n*Edges\r\n3 2\r\n"
                                 "*Arcslist\r\n4 1 2\r\n");
  // The count after *Vertices fixes the number of nodes at four, although just 1 and 3 have lines
  // of their own.
  ASSERT_EQ(read.Nodes.Count(), 4u);
  EXPECT_EQ(read.Nodes.Items[0].Name, "Ann Lee");
  EXPECT_EQ(read.Nodes.Items[1].Name, "2");  // counted by *Vertices, not listed
  // Vertices 2 and 4 have no line and so no position, but each keeps its place in the vector.
  EXPECT_EQ(read.Nodes.X,
            (std::vector<std::optional<double>>{0.1, std::nullopt, 0.3, std::nullopt}));
  // One arc, one edge and two from the *Arcslist line: "4 1 2" means 4 to 1 and 4 to 2.
  ASSERT_EQ(read.Links.Count(), 4u);
  // The section sets the direction: 1 under *Arcs and *Arcslist, 0 under *Edges.
  EXPECT_EQ(read.Links.Directed, (std::vector<int8_t>{1, 0, 1, 1}));
  EXPECT_EQ(read.Links.Items[3].Source, 4);
  EXPECT_EQ(read.Links.Items[3].Target, 2);
  // Just the first arc states a value; the links without one count as 1.
  EXPECT_EQ(read.Links.Values, (std::vector<double>{2.5, 1, 1, 1}));
  EXPECT_EQ(read.Links.Labels[0], "likes");
}

TEST(NetworkFormatsTest, GroupChosenByName) {
  TTempFolder folder;
  TRead read;
  TInputChoices choices;
  // Makes the team field the group, whatever the reader would choose by itself.
  choices.Columns.Group = "team";
  ReadLinksInput(folder.Write("teams.gml",
                              "graph [\n node [ id 1 label \"A &amp; B\" team \"x\" club \"y\" ]\n"
                              " node [ id 2 label \"Caf&#233;\" team \"z\" ]\n"
                              " edge [ source 1 target 2 ]\n]\n"),
                 choices, read.Nodes, read.Links, read.Notes);
  // Character references in GML text are decoded, the named &amp; here and the numeric &#233;
  // below, which becomes the two UTF-8 bytes C3 A9.
  EXPECT_EQ(read.Nodes.Items[0].Name, "A & B");
  EXPECT_EQ(read.Nodes.Items[1].Name, "Caf\xC3\xA9");
  EXPECT_EQ(read.Nodes.GroupNames, (std::vector<std::string>{"x", "z"}));
  // The chosen team field is not listed again as an attribute, so club is the one left, though
  // just the first node has it.
  ASSERT_EQ(read.Nodes.Attributes.size(), 1u);
  EXPECT_EQ(read.Nodes.Attributes[0].Name, "club");
  EXPECT_EQ(read.Links.Directed, (std::vector<int8_t>{0}));  // GML is undirected unless it says
}

TEST(NetworkFormatsTest, FailuresNameTheFileAndThePlace) {
  // The JSON, GML and Pajek places give line and column, both from 1: in "1 two" on the fourth
  // line the word two starts at column 3, hence bad.net:4:3. For an unclosed GML list the place is
  // its opening bracket, 2:8, not the end of the file. The XML cases give the line alone, because
  // FailureOf takes the column out.
  const struct {
    const char* Name;
    const char* Text;
    const char* Message;
  } cases[] = {
      {"links.json", "hello",
       "links.json is not JSON: invalid literal; last read: 'h' (line 1, column 1)"},
      {"cut.json", "{\"nodes\": [\n  {\"id\": 1},\n  {\"id\": 2]}",
       "cut.json:3:11: unexpected ']'; expected '}'"},
      {"odd.json", "{\"nodes\": [1]}", "odd.json:1:14: a node is not an object"},
      {"far.json", "{\"nodes\": [{}], \"links\": [{\"source\": 0, \"target\": 5}]}",
       "far.json:1:53: a link's end 5 is no node's index (1 nodes)"},
      {"shape.json", "{\"rows\": []}",
       "shape.json: no \"nodes\" and \"links\" (or \"edges\"), and no \"elements\": the file holds "
       "no network in a shape the converter knows"},
      {"wrong.graphml", "<gexf/>",
       "wrong.graphml is not GraphML: its first element is <gexf>, not <graphml> (line 1)"},
      {"cut.graphml", "<graphml>\n<graph>\n<node id=\"a\">\n</graph>",
       "cut.graphml:4: mismatched tag"},
      {"hyper.graphml",
       "<graphml><graph>\n  <hyperedge><endpoint node=\"a\"/></hyperedge></graph></graphml>",
       "hyper.graphml:2: the file holds a hyperedge (a link between more than two nodes), which "
       "a "
       "page cannot draw"},
      {"nested.graphml", "<graphml><graph><node id=\"a\">\n <graph/></node></graph></graphml>",
       "nested.graphml:2: the file holds a graph nested in a node, which a page cannot draw"},
      {"typed.graphml",
       "<graphml><key id=\"w\" for=\"edge\" attr.name=\"weight\" attr.type=\"double\"/><graph>\n"
       "<edge source=\"a\" target=\"b\"><data key=\"w\">heavy</data></edge></graph></graphml>",
       "typed.graphml:2: the weight value heavy is not a number, as its key says"},
      {"nested.gexf", "<gexf><graph><nodes><node id=\"a\">\n<nodes/></node></nodes></graph></gexf>",
       "nested.gexf:2: the file holds nodes nested in a node, which a page cannot draw"},
      {"open.gml", "graph [\n  node [ id 1\n",
       "open.gml:2:8: the list that opens here is not closed"},
      {"word.gml", "graph [ node [ id one ] ]",
       "word.gml:1:19: the value one is not a number or a quoted text"},
      {"bad.net", "*Vertices 2\n1 a\n*Edges\n1 two\n",
       "bad.net:4:3: the vertex two is not a number"},
      {"matrix.net", "*Vertices 1\n*Matrix\n",
       "matrix.net:2:1: *Matrix is a section the converter does not read (it reads *Vertices, "
       "*Edges, *Arcs, *Edgeslist and *Arcslist)"},
  };
  for (const auto& c : cases) EXPECT_EQ(FailureOf(c.Name, c.Text), c.Message) << c.Name;
}

// What a hostile XML file would use: entities that expand without bound or fetch a file, and
// nesting deep enough to exhaust a parser that recurses.
TEST(NetworkFormatsTest, HostileXmlIsRefused) {
  // One wording for GraphML and GEXF; only the start of the message, which names the format, and
  // the line differ.
  const std::string refusal =
      "the file holds a document type declaration (<!DOCTYPE ...>), which a network file has no "
      "need of; it is refused so that no entity is fetched or expanded without bound";
  // Each level repeats the one below ten times, so lol3 stands for 100 times lol. Three levels are
  // enough here, since the refusal must come at the declaration and not from the size of the
  // expanded text.
  const std::string laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE graphml [\n <!ENTITY lol \"lol\">\n"
      " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
      " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n]>\n"
      "<graphml><graph><node id=\"&lol3;\"/></graph></graphml>";
  EXPECT_EQ(FailureOf("laughs.graphml", laughs),
            "laughs.graphml is not GraphML: " + refusal + " (line 2)");
  const std::string external =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE gexf [\n <!ENTITY secret SYSTEM "
      "\"file:///etc/passwd\">\n]>\n"
      "<gexf><graph><nodes><node id=\"&secret;\"/></nodes></graph></gexf>";
  EXPECT_EQ(FailureOf("external.gexf", external),
            "external.gexf is not GEXF: " + refusal + " (line 2)");
  // The elements are left open on purpose. The expected message is the one about depth, so the
  // reader has to stop at its limit of 256 and not run on to the end of the text, where it would
  // complain of unclosed elements instead.
  std::string deep = "<graphml><graph><node id=\"a\"><data key=\"k\">";
  for (int i = 0; i < 100000; ++i) deep += "<x>";
  EXPECT_EQ(FailureOf("deep.graphml", deep), "deep.graphml:1: elements nest more than 256 deep");
}

}  // namespace

namespace {

TEST(NetworkFormatsTest, FilePositionsLeftOutWhenAsked) {
  TTempFolder folder;
  TRead read;
  TInputChoices choices;
  // The file below gives a position for both vertices, so the empty vectors checked further down
  // come from this choice and not from the data.
  choices.FilePositions = false;
  ReadLinksInput(folder.Write("placed.net", "*Vertices 2\n1 a 0.1 0.2\n2 b 0.3 0.4\n*Edges\n1 2\n"),
                 choices, read.Nodes, read.Links, read.Notes);
  EXPECT_EQ(read.Nodes.Count(), 2u);
  // Wholly empty, not one empty optional per node: this is the same state as for a file that gives
  // no positions.
  EXPECT_TRUE(read.Nodes.X.empty());
  EXPECT_TRUE(read.Nodes.Y.empty());
}

}  // namespace
