/*
 * Turns the events of an XML reader into calls on a TNetworkBuilder. Takes recognises the format,
 * and ReadNetwork runs TGexfEvents over the input and then finishes the network. An element's
 * meaning depends on where it stands, so the start and end handlers keep flags and the current
 * node or link, and values, colours and sizes go to whichever is open. Attribute declarations are
 * stored by id as they come, and later values are looked up among them, so a value whose
 * declaration has not been read yet is ignored.
 */
#include "input/gexf_format.h"

#include <algorithm>
#include <unordered_map>

#include "input/network_builder.h"
#include "input/network_file_format.h"
#include "input/xml_network.h"

namespace {

// Decides how Typed converts a value: a number becomes a double, the other two become texts.
enum class TAttributeType : uint8_t { Text, Number, Boolean };

// A declared attribute of nodes or edges.
struct TDeclared {
  std::string Title;
  TAttributeType Type = TAttributeType::Text;
  TLinkField LinkField = TLinkField::Other;  // what an edge's value of it means
  size_t Column = 0;                         // of a node attribute
};

// Holds the state between events; the reader is built on this object and calls its handlers in
// document order.
class TGexfEvents : public TXmlEvents {
 public:
  TGexfEvents(const TOpenInput& input, TNetworkBuilder& network)
      : Input(input), Network(network), Reader(*this) {}

  void Read() { ReadXmlNetwork(Input, Reader, "GEXF", RootSeen); }

  void StartElement(std::string_view name, std::span<const TXmlAttribute> attributes) override {
    // Only the first element is checked against gexf; after that, elements with names not handled
    // below are passed over.
    if (!RootSeen) {
      if (name != "gexf") {
        throw NotTheFormat(Input, "GEXF",
                           "its first element is <" + std::string(name) + ">, not <gexf>",
                           Reader.Place());
      }
      RootSeen = true;
      return;
    }
    if (name == "graph") {
      const std::string_view type = XmlAttribute(attributes, "defaultedgetype");
      // Whatever the type says other than undirected or mutual makes links directed by default.
      Network.SetDefaultDirected(type != "undirected" && type != "mutual");
    } else if (name == "attributes") {
      const std::string_view kind = XmlAttribute(attributes, "class");
      // Holds for the declarations that follow, until the next attributes element; a class other
      // than "edge" counts as nodes.
      ForNodes = kind != "edge";
    } else if (name == "attribute") {
      StartDeclaration(attributes);
    } else if (name == "default" && Declaring != nullptr) {
      // The text of the default arrives through Text, perhaps in pieces, and is used when the
      // element ends.
      Content.Clear();
      InDefault = true;
    } else if (name == "nodes" && InNode) {
      // Node and InNode remember one node, not a stack of them, so a nested one could not return
      // to its parent.
      PlacedFailure(Input, Reader,
                    "the file holds nodes nested in a node, which a page cannot draw");
    } else if (name == "node") {
      Node = Network.AddNode(XmlAttribute(attributes, "id"));
      if (const std::string_view label = XmlAttribute(attributes, "label"); !label.empty()) {
        Network.SetLabel(Node, std::string(label));
      }
      InNode = true;
      // The next node may have values of the same attributes, so the list of those already given
      // starts empty.
      Given.clear();
    } else if (name == "edge") {
      StartEdge(attributes);
    } else if (name == "attvalue") {
      SetValue(attributes);
    } else if (name == "color") {
      SetColour(attributes);
    } else if (name == "size" && InNode) {
      if (const auto size = Number(XmlAttribute(attributes, "value"), "size")) {
        Network.SetSize(Node, *size);
      }
    } else if (name == "position" && InNode) {
      const auto x = Number(XmlAttribute(attributes, "x"), "x");
      const auto y = Number(XmlAttribute(attributes, "y"), "y");
      // A position with one coordinate missing is left out as a whole.
      if (x && y) Network.SetPosition(Node, *x, *y);
    }
  }

  void EndElement(std::string_view name) override {
    if (name == "default" && InDefault) {
      InDefault = false;
      // The default goes through the same conversion as a value, so "abc" as the default of an
      // integer attribute stops the reading.
      if (ForNodes) Network.SetColumnDefault(Declaring->Column, Typed(*Declaring, Content.Value()));
    } else if (name == "attribute") {
      // Without an open declaration, a default element is ignored by StartElement.
      Declaring = nullptr;
    } else if (name == "node") {
      InNode = false;
    } else if (name == "edge") {
      InEdge = false;
    }
  }

  void Text(std::string_view text) override {
    if (InDefault && !Content.Append(text)) {
      PlacedFailure(Input, Reader,
                    "a value runs on for more than " + std::to_string(MostXmlPiece >> 20) + " MB");
    }
  }

 private:
  // Stores one declaration and leaves Declaring pointing at it, for a default element that may
  // follow inside it.
  void StartDeclaration(std::span<const TXmlAttribute> attributes) {
    TDeclared declared;
    declared.Title = XmlAttribute(attributes, "title");
    const std::string id(XmlAttribute(attributes, "id"));
    // The title names the column and tells an edge attribute's meaning, so the id stands in when
    // there is none.
    if (declared.Title.empty()) declared.Title = id;
    declared.LinkField = LinkFieldNamed(declared.Title);
    const std::string_view type = XmlAttribute(attributes, "type");
    // A type not listed here, or none, is kept as text.
    declared.Type =
        (type == "integer" || type == "long" || type == "float" || type == "double" ||
         type == "short" || type == "byte" || type == "bigdecimal" || type == "biginteger")
            ? TAttributeType::Number
        : type == "boolean" ? TAttributeType::Boolean
                            : TAttributeType::Text;
    if (ForNodes) declared.Column = Network.Column(declared.Title);
    // Nodes and edges have separate maps, so id "0" may be declared once for each.
    auto& declarations = ForNodes ? NodeAttributes : EdgeAttributes;
    // An unordered_map keeps its elements in place when it grows, so Declaring and the pointers in
    // Given stay valid as declarations are added. A repeated id overwrites the earlier
    // declaration.
    Declaring = &(declarations[id] = std::move(declared));
  }

  void StartEdge(std::span<const TXmlAttribute> attributes) {
    const int32_t source = Network.NodeFor(XmlAttribute(attributes, "source"));
    const int32_t target = Network.NodeFor(XmlAttribute(attributes, "target"));
    Link = Network.AddLink(source, target);
    const std::string_view type = XmlAttribute(attributes, "type");
    // With another type or none, neither call is made and the link keeps the network's default.
    if (type == "directed") Network.SetLinkDirected(Link, true);
    if (type == "undirected" || type == "mutual") Network.SetLinkDirected(Link, false);
    if (const std::string_view weight = XmlAttribute(attributes, "weight"); !weight.empty()) {
      // A value attribute inside the edge comes after this and sets the link's value again.
      if (const auto value = Number(weight, "weight")) Network.SetLinkValue(Link, *value);
    }
    if (const std::string_view label = XmlAttribute(attributes, "label"); !label.empty()) {
      Network.SetLinkLabel(Link, std::string(label));
    }
    InEdge = true;
    Given.clear();
  }

  // An attribute's value; of a dynamic attribute, the first the file gives.
  void SetValue(std::span<const TXmlAttribute> attributes) {
    std::string_view id = XmlAttribute(attributes, "for");
    if (id.empty()) id = XmlAttribute(attributes, "id");  // GEXF 1.1
    const std::string_view text = XmlAttribute(attributes, "value");
    const auto& declarations = InNode ? NodeAttributes : EdgeAttributes;
    const auto found = declarations.find(std::string(id));
    // A value of an undeclared attribute, or one outside a node and an edge, is dropped.
    if (found == declarations.end() || (!InNode && !InEdge)) return;
    const TDeclared& declared = found->second;
    // Declarations are compared by address; with values 5 and then 7 for one attribute, 5 stays.
    if (std::find(Given.begin(), Given.end(), &declared) != Given.end()) return;
    Given.push_back(&declared);
    const TAttributeValue value = Typed(declared, std::string(text));
    if (InNode) {
      Network.SetAttribute(Node, declared.Column, value);
    } else if (declared.LinkField == TLinkField::Value) {
      // An attribute declared as text or boolean gives a string here, which is no link value even
      // when it looks like a number.
      if (const double* number = std::get_if<double>(&value)) Network.SetLinkValue(Link, *number);
    } else if (declared.LinkField == TLinkField::Label) {
      Network.SetLinkLabel(Link, TextOf(value));
    }
  }

  // A hex colour is passed on as written and wins over the components. Otherwise r, g and b are
  // all needed: 255, 0, 0 with an alpha of 0.5 becomes "rgba(255,0,0,0.5)", and without alpha it
  // is an "rgb(" text.
  void SetColour(std::span<const TXmlAttribute> attributes) {
    std::string colour(XmlAttribute(attributes, "hex"));
    if (colour.empty()) {
      const auto r = Number(XmlAttribute(attributes, "r"), "r");
      const auto g = Number(XmlAttribute(attributes, "g"), "g");
      const auto b = Number(XmlAttribute(attributes, "b"), "b");
      if (!r || !g || !b) return;
      const std::string_view alpha = XmlAttribute(attributes, "a");
      colour = (alpha.empty() ? "rgb(" : "rgba(") + NumberText(*r) + "," + NumberText(*g) + "," +
               NumberText(*b);
      if (!alpha.empty()) {
        if (const auto a = Number(alpha, "a")) colour += "," + NumberText(*a);
      }
      colour += ")";
    }
    if (InNode) Network.SetColour(Node, colour);
    if (InEdge) Network.SetLinkColour(Link, colour);
  }

  // An empty text counts as not given and yields nothing, while a text that is no number stops the
  // reading with its place.
  std::optional<double> Number(std::string_view text, std::string_view what) {
    if (text.empty()) return std::nullopt;
    if (const auto number = NumberIn(text)) return number;
    PlacedFailure(Input, Reader,
                  "the " + std::string(what) + " " + std::string(text) + " is not a number");
  }

  TAttributeValue Typed(const TDeclared& declared, const std::string& text) {
    if (declared.Type == TAttributeType::Number) {
      if (const auto number = NumberIn(text)) return *number;
      PlacedFailure(
          Input, Reader,
          "the " + declared.Title + " value " + text + " is not a number, as its attribute says");
    }
    if (declared.Type == TAttributeType::Boolean) {
      // Every text other than "1" and "true" becomes "false", the empty one included.
      return std::string(text == "1" || text == "true" ? "true" : "false");
    }
    return text;
  }

  const TOpenInput& Input;
  TNetworkBuilder& Network;
  TXmlReader Reader;
  bool RootSeen = false;
  bool ForNodes = true;
  std::unordered_map<std::string, TDeclared> NodeAttributes, EdgeAttributes;
  // Points into NodeAttributes or EdgeAttributes while an attribute element is open, and is null
  // otherwise.
  TDeclared* Declaring = nullptr;
  bool InDefault = false, InNode = false, InEdge = false;
  std::vector<const TDeclared*> Given;  // the attributes the current node or edge has a value of
  int32_t Node = NoNode;
  size_t Link = 0;
  TBoundedText Content;
};

// Either sign is enough, so a file with the extension but another root is taken here and refused
// in StartElement.
bool Takes(std::string_view path, std::string_view head, bool /*asNodes*/) {
  return HasExtension(path, ".gexf") || XmlRootName(head) == "gexf";
}

void ReadNetwork(const TOpenInput& input, TNodeTable& nodes, TLinkTable& links,
                 TInputNotes& notes) {
  TNetworkBuilder network(input.File.Path(), input.Choices, nodes, links);
  TGexfEvents(input, network).Read();
  network.Finish(notes);
}

}  // namespace

const TInputFormat GexfFormat{"GEXF", Takes, nullptr, ReadNetwork};
