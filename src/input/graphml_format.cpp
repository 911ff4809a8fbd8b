/*
 * Turns the stream of XML events from one GraphML file into calls on a TNetworkBuilder. Key
 * elements are gathered first, by id; later data elements look their key up there to learn the
 * type and the use of their text. Flags and the current Node and Link carry the context from a
 * start event to its end event, and text collected in between is acted on when the element closes.
 * The builder's Finish must run after the last event, since column defaults wait for it.
 */
#include "input/graphml_format.h"

#include <unordered_map>

#include "input/network_builder.h"
#include "input/network_file_format.h"
#include "input/xml_network.h"

namespace {

// A key: what a data element's value means, and how it is read.
enum class TKeyFor : uint8_t { Node, Edge, All, Other };
enum class TKeyType : uint8_t { Text, Number, Boolean };

// Column has a meaning only where For is Node or All; elsewhere its 0 names no column. Default
// stays as text and is converted by Typed when it is used.
struct TKey {
  TKeyFor For = TKeyFor::Other;
  TKeyType Type = TKeyType::Text;
  std::string Name;
  TLinkField LinkField = TLinkField::Other;  // what an edge's value of the key means
  size_t Column = 0;                         // the node attribute column of a node key
  bool HasDefault = false;
  std::string Default;
};

class TGraphmlEvents : public TXmlEvents {
 public:
  TGraphmlEvents(const TOpenInput& input, TNetworkBuilder& network)
      : Input(input), Network(network), Reader(*this) {}

  void Read() { ReadXmlNetwork(Input, Reader, "GraphML", RootSeen); }

  void StartElement(std::string_view name, std::span<const TXmlAttribute> attributes) override {
    if (!RootSeen) {
      if (name != "graphml") {
        throw NotTheFormat(Input, "GraphML",
                           "its first element is <" + std::string(name) + ">, not <graphml>",
                           Reader.Place());
      }
      RootSeen = true;
      return;
    }
    // Counts nesting, so that the end of an inner element does not end the skipping: an unknown
    // element holding one child takes Ignored to 1, 2, 1 and 0. Nothing inside it reaches the
    // tests below.
    if (Ignored > 0) {
      ++Ignored;
      return;
    }
    // Keys count only outside a graph, so their columns and types are known before the data that
    // names them.
    if (name == "key" && GraphDepth == 0) {
      StartKey(attributes);
    } else if (name == "default" && InKey) {
      Content.Clear();
      InDefault = true;
    } else if (name == "graph") {
      StartGraph(attributes);
    } else if (name == "node" && GraphDepth > 0) {
      Node = Network.AddNode(XmlAttribute(attributes, "id"));
      InNode = true;
    } else if (name == "edge" && GraphDepth > 0) {
      StartEdge(attributes);
    } else if (name == "hyperedge") {
      PlacedFailure(Input, Reader,
                    "the file holds a hyperedge (a link between more than two nodes), which a "
                    "page cannot draw");
    } else if (name == "data" && (InNode || InEdge)) {
      // Data whose key was not declared before it gets a null Data: its text is still collected,
      // then dropped in EndElement. Data that belongs to neither a node nor an edge, such as the
      // graph's own, fails this test and is skipped whole.
      const auto key = Keys.find(XmlAttribute(attributes, "key"));
      Data = key == Keys.end() ? nullptr : &key->second;
      Content.Clear();
      InData = true;
    } else if (InData) {
      StartDrawing(name, attributes);
    } else if (name != "desc" && name != "port" && name != "endpoint" && name != "locator") {
      // What the reader has no use for, with all it holds.
      Ignored = 1;
    }
  }

  void EndElement(std::string_view name) override {
    if (Ignored > 0) {
      --Ignored;
      return;
    }
    if (name == "default" && InDefault) {
      InDefault = false;
      CurrentKey->HasDefault = true;
      CurrentKey->Default = Content.Value();
      if (CurrentKey->For == TKeyFor::Node || CurrentKey->For == TKeyFor::All) {
        // Converting the default here makes a number key with an unreadable default fail at the
        // key itself, even if no node leaves the value out.
        Network.SetColumnDefault(CurrentKey->Column, Typed(*CurrentKey, Content.Value()));
      }
    } else if (name == "key") {
      InKey = false;
    } else if (name == "graph") {
      --GraphDepth;
    } else if (name == "node") {
      FinishDefaults(TKeyFor::Edge);
      InNode = false;
    } else if (name == "edge") {
      // Edge defaults wait for the end of the edge, because only then is it known which keys its
      // data gave.
      FinishDefaults(TKeyFor::Node);
      InEdge = false;
    } else if (name == "data" && InData) {
      InData = false;
      if (Data != nullptr) SetData(*Data, Content.Value());
    } else if (name == "NodeLabel" && InNodeLabel) {
      InNodeLabel = false;
      // A blank drawn label sets nothing, so it does not wipe out a label that came from
      // elsewhere.
      if (!Label.Value().empty()) Network.SetLabel(Node, Label.Value());
    } else if (name == "EdgeLabel" && InEdgeLabel) {
      InEdgeLabel = false;
      if (!Label.Value().empty()) Network.SetLinkLabel(Link, Label.Value());
    }
  }

  void Text(std::string_view text) override {
    if (Ignored > 0) return;
    // A label sits inside a data element, so both flags can hold at once; the label buffer takes
    // precedence and keeps its text apart from the data's. Text outside a data or default element,
    // such as indentation, is dropped.
    TBoundedText& into = (InNodeLabel || InEdgeLabel) ? Label : Content;
    if ((InData || InDefault) && !into.Append(text)) {
      PlacedFailure(Input, Reader,
                    "a value runs on for more than " + std::to_string(MostXmlPiece >> 20) + " MB");
    }
  }

 private:
  void StartKey(std::span<const TXmlAttribute> attributes) {
    const std::string id(XmlAttribute(attributes, "id"));
    TKey key;
    const std::string_view forWhat = XmlAttribute(attributes, "for");
    key.For = forWhat == "node"   ? TKeyFor::Node
              : forWhat == "edge" ? TKeyFor::Edge
              : forWhat == "all"  ? TKeyFor::All
                                  : TKeyFor::Other;
    key.Name = XmlAttribute(attributes, "attr.name");
    // A key without attr.name goes by its id, so its column and link field still have a name to
    // work with.
    if (key.Name.empty()) key.Name = id;
    key.LinkField = LinkFieldNamed(key.Name);
    const std::string_view type = XmlAttribute(attributes, "attr.type");
    key.Type = (type == "int" || type == "long" || type == "float" || type == "double")
                   ? TKeyType::Number
               : type == "boolean" ? TKeyType::Boolean
                                   : TKeyType::Text;
    // yEd's drawing keys hold elements, not values: their data is read as drawing.
    if (!XmlAttribute(attributes, "yfiles.type").empty()) key.For = TKeyFor::Other;
    if (key.For == TKeyFor::Node || key.For == TKeyFor::All) key.Column = Network.Column(key.Name);
    // An unordered_map does not move its elements when it grows, so CurrentKey, Data and the
    // pointers in EdgeKeysSet stay valid as keys are added. Another container might break them. A
    // repeated id overwrites the earlier key in place.
    CurrentKey = &(Keys[id] = std::move(key));
    InKey = true;
  }

  void StartGraph(std::span<const TXmlAttribute> attributes) {
    // Graphs side by side are accepted, since the depth is back at 0 when the second starts; one
    // inside another is refused.
    if (InNode || InEdge || GraphDepth > 0) {
      PlacedFailure(Input, Reader,
                    "the file holds a graph nested in a node, which a page cannot draw");
    }
    ++GraphDepth;
    const std::string_view edgeDefault = XmlAttribute(attributes, "edgedefault");
    // A missing or unknown edgedefault counts as directed.
    Network.SetDefaultDirected(edgeDefault != "undirected");
  }

  void StartEdge(std::span<const TXmlAttribute> attributes) {
    const int32_t source = Network.NodeFor(XmlAttribute(attributes, "source"));
    const int32_t target = Network.NodeFor(XmlAttribute(attributes, "target"));
    Link = Network.AddLink(source, target);
    const std::string_view directed = XmlAttribute(attributes, "directed");
    // With any other value, or none, the link keeps the graph's default.
    if (directed == "true") Network.SetLinkDirected(Link, true);
    if (directed == "false") Network.SetLinkDirected(Link, false);
    InEdge = true;
  }

  // yEd's drawing of a node or an edge, inside its data element.
  void StartDrawing(std::string_view name, std::span<const TXmlAttribute> attributes) {
    if (InNode && name == "Geometry") {
      const auto x = NumberIn(XmlAttribute(attributes, "x"));
      const auto y = NumberIn(XmlAttribute(attributes, "y"));
      const auto width = NumberIn(XmlAttribute(attributes, "width"));
      const auto height = NumberIn(XmlAttribute(attributes, "height"));
      // Geometry gives the top left corner, while the position passed on is the centre: x 100 with
      // width 30 gives 115. A missing width or height counts as 0 here, and a missing x or y
      // leaves the position unset.
      if (x && y)
        Network.SetPosition(Node, *x + width.value_or(0) / 2, *y + height.value_or(0) / 2);
      if (width) Network.SetSize(Node, *width);
    } else if (InNode && name == "Fill") {
      const std::string_view colour = XmlAttribute(attributes, "color");
      // A transparent fill shows no colour, so the one it names is not taken.
      if (!colour.empty() && XmlAttribute(attributes, "transparent") != "true") {
        Network.SetColour(Node, std::string(colour));
      }
    } else if (InNode && name == "NodeLabel") {
      Label.Clear();
      InNodeLabel = true;
    } else if (InEdge && name == "LineStyle") {
      const std::string_view colour = XmlAttribute(attributes, "color");
      if (!colour.empty()) Network.SetLinkColour(Link, std::string(colour));
    } else if (InEdge && name == "EdgeLabel") {
      Label.Clear();
      InEdgeLabel = true;
    }
  }

  // Yields a double for a number key and a string for the others. A boolean becomes the word
  // "true" or "false", so "1" and "True" both read as "true".
  TAttributeValue Typed(const TKey& key, const std::string& text) {
    if (key.Type == TKeyType::Number) {
      if (const auto number = NumberIn(text)) return *number;
      PlacedFailure(Input, Reader,
                    "the " + key.Name + " value " + text + " is not a number, as its key says");
    }
    if (key.Type == TKeyType::Boolean) {
      return std::string(text == "1" || text == "true" || text == "True" ? "true" : "false");
    }
    return text;
  }

  void SetData(const TKey& key, const std::string& text) {
    if (InNode && (key.For == TKeyFor::Node || key.For == TKeyFor::All)) {
      Network.SetAttribute(Node, key.Column, Typed(key, text));
    } else if (InEdge && (key.For == TKeyFor::Edge || key.For == TKeyFor::All)) {
      // The value is converted before its use is known, so a malformed number fails even under a
      // key whose LinkField is Other, which SetEdgeData then drops. The key is recorded either
      // way, to hold off its default.
      SetEdgeData(key, Typed(key, text));
      EdgeKeysSet.push_back(&key);
    }
  }

  void SetEdgeData(const TKey& key, const TAttributeValue& value) {
    if (key.LinkField == TLinkField::Value) {
      // A weight may be declared as a string key; its text is then parsed here, so "2.5" works
      // under either type.
      if (const double* number = std::get_if<double>(&value)) {
        Network.SetLinkValue(Link, *number);
      } else if (const auto parsed = NumberIn(std::get<std::string>(value))) {
        Network.SetLinkValue(Link, *parsed);
      } else {
        PlacedFailure(
            Input, Reader,
            "the link's " + key.Name + " " + std::get<std::string>(value) + " is not a number");
      }
    } else if (key.LinkField == TLinkField::Label) {
      Network.SetLinkLabel(Link, std::get<std::string>(value));
    } else if (key.LinkField == TLinkField::Colour) {
      Network.SetLinkColour(Link, std::get<std::string>(value));
    }
  }

  // An edge's keys with defaults that its data left out. (A node's defaults are the
  // attributes' column defaults, applied once the file is read.)
  void FinishDefaults(TKeyFor done) {
    if (done == TKeyFor::Node) {
      for (const auto& [id, key] : Keys) {
        if ((key.For != TKeyFor::Edge && key.For != TKeyFor::All) || !key.HasDefault) continue;
        bool set = false;
        // Keys are compared by address, which works because the list points into the same map.
        // With a default weight of 1, an edge whose data says 2.5 keeps 2.5 and one without data
        // gets 1.
        for (const TKey* given : EdgeKeysSet) set = set || given == &key;
        if (!set) SetEdgeData(key, Typed(key, key.Default));
      }
    }
    EdgeKeysSet.clear();
  }

  const TOpenInput& Input;
  TNetworkBuilder& Network;
  TXmlReader Reader;
  bool RootSeen = false;
  size_t Ignored = 0;  // the depth inside an element the reader has no use for
  // Lets Keys.find take a string_view without building a string for each data element. It needs
  // both this hash and the transparent equal_to<>, and relies on a string and a view of the same
  // text hashing alike.
  struct TransparentHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, TKey, TransparentHash, std::equal_to<>> Keys;
  TKey* CurrentKey = nullptr;
  const TKey* Data = nullptr;
  std::vector<const TKey*> EdgeKeysSet;
  size_t GraphDepth = 0;
  bool InKey = false, InDefault = false, InNode = false, InEdge = false, InData = false;
  bool InNodeLabel = false, InEdgeLabel = false;
  // Node and Link are meaningful only while InNode or InEdge holds; afterwards they keep their
  // last value.
  int32_t Node = NoNode;
  size_t Link = 0;
  TBoundedText Content, Label;
};

// Either sign is enough. A file named .graphml with another root is therefore taken here and
// refused by StartElement, with a reason the user can read.
bool Takes(std::string_view path, std::string_view head, bool /*asNodes*/) {
  return HasExtension(path, ".graphml") || XmlRootName(head) == "graphml";
}

void ReadNetwork(const TOpenInput& input, TNodeTable& nodes, TLinkTable& links,
                 TInputNotes& notes) {
  // The builder must outlive the events object, which holds a reference to it. If reading throws,
  // Finish is not reached.
  TNetworkBuilder network(input.File.Path(), input.Choices, nodes, links);
  TGraphmlEvents(input, network).Read();
  network.Finish(notes);
}

}  // namespace

const TInputFormat GraphmlFormat{"GraphML", Takes, nullptr, ReadNetwork};
