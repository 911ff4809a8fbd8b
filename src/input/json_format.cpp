/*
 * Reads a whole network from JSON in one pass, without building a document tree. ReadNetwork wraps
 * the open file in a stream buffer and gives it to nlohmann's SAX parser, which reports each key,
 * value and bracket to TJsonNetwork. That class keeps a stack of frames to know where it stands,
 * gathers the scalar fields of one item at a time, and hands the node or link to TNetworkBuilder
 * when the item closes. Links whose ends are indices wait if the nodes are not complete yet.
 * TJsonNetwork::Finish adds them, so it has to run before the builder's own Finish, which settles
 * the tables.
 */
#include "input/json_format.h"

#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <streambuf>

#include "core/in_out_error.h"
#include "core/path_name.h"
#include "input/network_builder.h"
#include "input/network_file_format.h"

namespace {

// The frame stack grows by one entry for every object or array still open, so this bounds it: 256
// may be open at once, and the next one fails.
constexpr size_t MostDepth = 256;

// The file as a stream for nlohmann's reader: the head, then the rest of the file in large
// pieces, counting the bytes handed out so that a failure can name its place.
class TInputStreamBuffer : public std::streambuf {
 public:
  explicit TInputStreamBuffer(const TOpenInput& input) : Input(input), Buffer(1 << 20, '\0') {
    // setg takes non-const pointers, hence the cast; the parser only reads through them. The head
    // is served from where it lies, so its bytes must outlive this buffer.
    char* head = const_cast<char*>(input.Head.data());
    setg(head, head, head + input.Head.size());
  }
  // How many bytes were handed out before the next one.
  uint64_t Offset() const { return Before + static_cast<uint64_t>(gptr() - eback()); }

 protected:
  // Called when the current piece is used up. The finished piece is added to Before ahead of setg,
  // because setg replaces the pointers its length comes from. With a head of 4096 bytes, Before
  // becomes 4096 and Offset goes on from there without a jump.
  int_type underflow() override {
    Before += static_cast<uint64_t>(egptr() - eback());
    const size_t count = Input.File.Read(Buffer.data(), Buffer.size());
    setg(Buffer.data(), Buffer.data(), Buffer.data() + count);
    // A read of zero bytes is the end of the file. The piece is then empty, so being called again
    // adds nothing to Before.
    return count == 0 ? traits_type::eof() : traits_type::to_int_type(Buffer[0]);
  }

 private:
  const TOpenInput& Input;
  std::string Buffer;
  uint64_t Before = 0;
};

// What an object of the file is, as far as the reader can tell while in it.
enum class TFrame : uint8_t {
  Top,       // the document's object
  Nodes,     // an array of nodes
  Links,     // an array of links
  Elements,  // Cytoscape.js's elements: an object of nodes and edges, or an array of both
  Item,      // a node or link (or element) whose fields are being gathered
  Inner,     // an object inside an item: Cytoscape.js's data and position
  Skipped,   // anything else, with all it holds
};

// Element is an item of an elements array, which does not say by its place whether it is a node or
// a link; EndItem decides once all its fields are known.
enum class TItemKind : uint8_t { Node, Link, Element };

struct TField {
  std::string Key;
  TAttributeValue Value;
};

// The parser's callbacks. Each returns true to go on; a failure leaves by exception instead, so
// the parser's own result carries no news.
class TJsonNetwork : public nlohmann::json_sax<nlohmann::json> {
 public:
  TJsonNetwork(const TOpenInput& input, TNetworkBuilder& network, TInputStreamBuffer& stream)
      : Input(input), Network(network), Stream(stream) {}

  bool null() override { return Scalar(std::monostate()); }
  // Booleans are kept as the texts "true" and "false", which is what the checks of "directed"
  // compare with.
  bool boolean(bool value) override { return Scalar(std::string(value ? "true" : "false")); }
  // Both integer kinds become doubles, so the rest of the class has one kind of number to deal
  // with.
  bool number_integer(number_integer_t value) override {
    return Scalar(static_cast<double>(value));
  }
  bool number_unsigned(number_unsigned_t value) override {
    return Scalar(static_cast<double>(value));
  }
  bool number_float(number_float_t value, const string_t&) override { return Scalar(value); }
  bool string(string_t& value) override { return Scalar(std::move(value)); }
  // JSON text has no binary values; the SAX interface demands the override all the same.
  bool binary(binary_t&) override { return Scalar(std::monostate()); }

  // Only the latest key is kept. It is read as soon as its value starts, by FrameFor for an object
  // or array and by Scalar for anything else.
  bool key(string_t& key) override {
    Key = std::move(key);
    return true;
  }

  bool start_object(std::size_t) override { return Open(true); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& error) override {
    std::string reason = error.what();
    // nlohmann's own words, without its prefix and its own idea of the place.
    if (const size_t at = reason.find(": "); at != std::string::npos) reason.erase(0, at + 2);
    if (const size_t at = reason.find(" - "); at != std::string::npos) reason.erase(0, at + 3);
    // The parser counts the characters it has read, so the failing one lies one before; zero stays
    // zero, as the unsigned subtraction would wrap.
    const uint64_t offset = position == 0 ? 0 : position - 1;
    if (!SeenTop) {
      throw EInOutError::OfInputAt(LastPartOf(Input.File.Path()) + " is not JSON", 0, 0,
                                   reason + " (" + PlaceText(offset) + ")");
    }
    Fail(offset, reason);
  }

  void Finish() {
    if (!SeenTop) {
      throw EInOutError::OfInputAt(LastPartOf(Input.File.Path()) + " is not a network", 0, 0,
                                   "it holds no JSON object");
    }
    if (!SeenNodesOrLinks) {
      throw EInOutError::OfInputAt(
          Input.File.Path(), 0, 0,
          "no \"nodes\" and \"links\" (or \"edges\"), and no \"elements\": the file holds no "
          "network in a shape the converter knows");
    }
    // By now every node is known. End looks at NodesHaveIds afresh, so a waiting end 3 is the
    // fourth node if no node had an id, and the node with id "3" otherwise.
    for (auto& [source, target, fields] : Waiting) AddLink(source, target, fields);
    Waiting.clear();
  }

 private:
  [[noreturn]] void Fail(uint64_t offset, const std::string& reason) {
    const TFilePlace place = PlaceOfOffset(Input.File.Path(), offset);
    throw EInOutError::OfInputAt(Input.File.Path(), place.Line, place.Column, reason);
  }

  std::string PlaceText(uint64_t offset) {
    const TFilePlace place = PlaceOfOffset(Input.File.Path(), offset);
    return "line " + std::to_string(place.Line) + ", column " + std::to_string(place.Column);
  }

  // Chooses the frame for an object or array from its parent and the latest key. Whatever has no
  // known place becomes Skipped, and so does all inside it, so a "nodes" key deep in foreign data
  // is never taken for the network's. A document that is itself an array is skipped too, and
  // Finish then reports that there is no object.
  TFrame FrameFor(bool isObject) const {
    if (Frames.empty()) return isObject ? TFrame::Top : TFrame::Skipped;
    switch (Frames.back()) {
      case TFrame::Top:
        if (Key == "nodes" && !isObject) return TFrame::Nodes;
        if ((Key == "links" || Key == "edges") && !isObject) return TFrame::Links;
        if (Key == "elements") return TFrame::Elements;
        return TFrame::Skipped;
      case TFrame::Elements:
        if (InElementsObject) {
          if (Key == "nodes" && !isObject) return TFrame::Nodes;
          if (Key == "edges" && !isObject) return TFrame::Links;
          return TFrame::Skipped;
        }
        return isObject ? TFrame::Item : TFrame::Skipped;
      case TFrame::Nodes:
      case TFrame::Links:
        return isObject ? TFrame::Item : TFrame::Skipped;
      case TFrame::Item:
        return isObject && (Key == "data" || Key == "position") ? TFrame::Inner : TFrame::Skipped;
      default:
        return TFrame::Skipped;
    }
  }

  bool Open(bool isObject) {
    if (Frames.size() >= MostDepth) {
      Fail(Stream.Offset(),
           "objects and arrays nest more than " + std::to_string(MostDepth) + " deep");
    }
    const TFrame frame = FrameFor(isObject);
    if (frame == TFrame::Top) SeenTop = true;
    if (frame == TFrame::Nodes || frame == TFrame::Links) SeenNodesOrLinks = true;
    if (frame == TFrame::Elements) {
      SeenNodesOrLinks = true;
      InElementsObject = isObject;
    }
    if (frame == TFrame::Item) {
      const TFrame parent = Frames.back();
      Kind = parent == TFrame::Nodes   ? TItemKind::Node
             : parent == TFrame::Links ? TItemKind::Link
                                       : TItemKind::Element;
      Fields.clear();
    }
    // Fields of position get a prefix so that they stay apart from an item's own "x" and "y";
    // fields of data count as the item's own. {"data": {"id": "a"}, "position": {"x": 3}} gives
    // the fields id and position.x.
    if (frame == TFrame::Inner) Prefix = Key == "position" ? "position." : "";
    Frames.push_back(frame);
    return true;
  }

  // An item is handed on only here, because its fields may come in any order and the id or source
  // may be the last of them.
  bool Close() {
    const TFrame frame = Frames.back();
    Frames.pop_back();
    if (frame == TFrame::Item) EndItem();
    if (frame == TFrame::Nodes) NodesDone = true;
    return true;
  }

  bool Scalar(TAttributeValue value) {
    // The whole document is a single scalar; it is passed over here and Finish reports it.
    if (Frames.empty()) return true;
    const TFrame frame = Frames.back();
    if (frame == TFrame::Item || frame == TFrame::Inner) {
      // Prefix keeps its value after the inner object closes, so the frame is checked as well: a
      // field that follows position in the item must not get the prefix.
      Fields.push_back(
          {Prefix.empty() || frame == TFrame::Item ? Key : Prefix + Key, std::move(value)});
    } else if (frame == TFrame::Top && Key == "directed") {
      Network.SetDefaultDirected(std::get_if<std::string>(&value) != nullptr &&
                                 std::get<std::string>(value) == "true");
    } else if (frame == TFrame::Nodes || frame == TFrame::Links) {
      Fail(Stream.Offset(),
           std::string("a ") + (frame == TFrame::Nodes ? "node" : "link") + " is not an object");
    }
    return true;
  }

  // The first field of that name wins when an item gives it twice. The pointer leads into Fields
  // and holds only until Fields is changed.
  const TAttributeValue* FieldOf(std::string_view key) const {
    for (const TField& field : Fields) {
      if (field.Key == key) return &field.Value;
    }
    return nullptr;
  }

  void EndItem() {
    TItemKind kind = Kind;
    if (kind == TItemKind::Element) {
      // Cytoscape.js's edges are the elements with a source.
      kind = FieldOf("source") != nullptr ? TItemKind::Link : TItemKind::Node;
    }
    if (kind == TItemKind::Node) {
      EndNode();
    } else {
      const TAttributeValue* source = FieldOf("source");
      const TAttributeValue* target = FieldOf("target");
      if (source == nullptr || target == nullptr) {
        Fail(Stream.Offset(), "a link without its source or its target");
      }
      // Ends by index wait for the nodes when the links come first.
      const bool byIndex = !NodesHaveIds && std::holds_alternative<double>(*source);
      if (byIndex && !NodesDone) {
        // source and target point into Fields. The braces are evaluated from left to right, so
        // both values are copied before Fields is moved away.
        Waiting.push_back({*source, *target, std::move(Fields)});
      } else {
        AddLink(*source, *target, Fields);
      }
    }
    Fields.clear();
  }

  // A node without an id gets its index as one: the first is "0", the second "1". For an id given
  // before, AddNode returns NoNode and the setters below then do nothing, so the first node keeps
  // its values.
  void EndNode() {
    const TAttributeValue* id = FieldOf("id");
    if (id != nullptr) NodesHaveIds = true;
    const int32_t node =
        Network.AddNode(id != nullptr ? TextOf(*id) : std::to_string(Network.NodeCount()));
    std::optional<double> x, y;
    for (TField& field : Fields) {
      // Cytoscape.js's element says its group ("nodes") beside its data's own fields.
      const bool elementGroup =
          Kind == TItemKind::Element && field.Key == "group" && TextOf(field.Value) == "nodes";
      // Left in, an element's group would become a node attribute named "group", which the builder
      // takes for the nodes' grouping.
      if (field.Key == "id" || elementGroup) continue;
      if (field.Key == "position.x") {
        x = NumberIn(TextOf(field.Value));
      } else if (field.Key == "position.y") {
        y = NumberIn(TextOf(field.Value));
      } else {
        Network.SetAttribute(node, Network.Column(field.Key), std::move(field.Value));
      }
    }
    // Half a position is dropped: both coordinates have to be there and be numbers.
    if (x && y) Network.SetPosition(node, *x, *y);
  }

  // The node number of a link's end. A number is an index from 0 while no node has an id, and node
  // numbers start at 1, so index 0 gives node 1. Otherwise the end is an id compared as text, so
  // that 7 and "7" name the same node, and an unknown id adds a node.
  int32_t End(const TAttributeValue& end) {
    if (const double* number = std::get_if<double>(&end); number != nullptr && !NodesHaveIds) {
      const double index = *number;
      if (index < 0 || index >= Network.NodeCount() || index != std::trunc(index)) {
        Fail(Stream.Offset(), "a link's end " + NumberText(index) + " is no node's index (" +
                                  std::to_string(Network.NodeCount()) + " nodes)");
      }
      return static_cast<int32_t>(index) + 1;
    }
    return Network.NodeFor(TextOf(end));
  }

  void AddLink(const TAttributeValue& source, const TAttributeValue& target,
               const std::vector<TField>& fields) {
    const size_t link = Network.AddLink(End(source), End(target));
    for (const TField& field : fields) {
      if (field.Key == "directed") {
        Network.SetLinkDirected(link, TextOf(field.Value) == "true");
        continue;
      }
      switch (LinkFieldNamed(field.Key)) {
        case TLinkField::Value:
          // A value that is no number leaves the link at the 1 it was added with.
          if (const auto value = NumberIn(TextOf(field.Value))) Network.SetLinkValue(link, *value);
          break;
        case TLinkField::Label:
          Network.SetLinkLabel(link, TextOf(field.Value));
          break;
        case TLinkField::Colour:
          Network.SetLinkColour(link, TextOf(field.Value));
          break;
        case TLinkField::Other:
          break;
      }
    }
  }

  struct TWaiting {
    TAttributeValue Source, Target;
    std::vector<TField> Fields;
  };

  const TOpenInput& Input;
  TNetworkBuilder& Network;
  TInputStreamBuffer& Stream;
  std::vector<TFrame> Frames;
  std::string Key, Prefix;
  TItemKind Kind = TItemKind::Node;
  std::vector<TField> Fields;
  std::vector<TWaiting> Waiting;
  bool SeenTop = false, SeenNodesOrLinks = false, InElementsObject = false;
  bool NodesHaveIds = false, NodesDone = false;
};

bool Takes(std::string_view path, std::string_view head, bool /*asNodes*/) {
  if (HasExtension(path, ".json")) return true;
  // Any other name: a JSON object whose first key is one of a network's.
  const std::string_view text = FirstText(head);
  // Only the first key is looked at. The closing quote is part of each comparison, so a key like
  // "nodesCount" does not match.
  if (text.empty() || text.front() != '{') return false;
  const std::string_view start = FirstText(text.substr(1));
  return start.starts_with("\"nodes\"") || start.starts_with("\"links\"") ||
         start.starts_with("\"edges\"") || start.starts_with("\"elements\"") ||
         start.starts_with("\"directed\"");
}

void ReadNetwork(const TOpenInput& input, TNodeTable& nodes, TLinkTable& links,
                 TInputNotes& notes) {
  TNetworkBuilder network(input.File.Path(), input.Choices, nodes, links);
  TInputStreamBuffer buffer(input);
  std::istream stream(&buffer);
  TJsonNetwork reader(input, network, buffer);
  nlohmann::json::sax_parse(stream, &reader);
  // Links that waited can still add nodes here, so the builder may count and pad its tables only
  // afterwards.
  reader.Finish();
  input.File.Close();
  network.Finish(notes);
}

}  // namespace

const TInputFormat JsonFormat{"JSON", Takes, nullptr, ReadNetwork};
