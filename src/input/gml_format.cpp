/*
 * Reads the whole file into memory, parses it into a tree of keys and values, and then walks the
 * first graph list to fill a network. TGmlParser descends recursively: List reads pairs and calls
 * Value, which calls List again for a bracket. Each value keeps the place where it starts, so
 * ReadNode and ReadEdge can still name a line and column after the parsing is done. Keys are not
 * judged while parsing; their meaning is settled in the walk, and those without one are skipped or
 * become node columns.
 */
#include "input/gml_format.h"

#include "core/in_out_error.h"
#include "core/path_name.h"
#include "input/network_builder.h"
#include "input/network_file_format.h"
#include "input/table_text.h"

namespace {

// List and Value call each other for each level, so without a bound a file of brackets alone could
// use up the stack. The outermost list is depth 0: 256 lists inside one another pass, the next one
// fails.
constexpr size_t MostDepth = 256;

// A value of the file: a number, a text, or a list of keys and values, with where it starts.
struct TGmlValue;
// Declared ahead because a value may hold a list of pairs and a pair holds a value; std::vector
// may name a type that is not complete yet.
struct TGmlPair;
using TGmlList = std::vector<TGmlPair>;
struct TGmlValue {
  std::variant<double, std::string, TGmlList> Value;
  TFilePlace Place;
};
// Pairs stay in file order and keys may repeat, which is how a graph holds its many nodes and
// edges.
struct TGmlPair {
  std::string Key;
  TGmlValue Value;
};

// The grammar: a list is key value pairs; a key is a word; a value is a number, a text in
// quotation marks (with &amp;, &quot;, &#NNN; and the like for what it cannot hold), or a
// list in brackets. A line beginning with # is a comment.
class TGmlParser {
 public:
  TGmlParser(std::string path, std::string_view text) : Path(std::move(path)), Text(text) {}

  // List stops at a ] without consuming it; at the outermost level no bracket was opened, so one
  // left over is a failure.
  TGmlList Document() {
    TGmlList list = List(0);
    if (At < Text.size()) Fail("a ] that closes no list");
    return list;
  }

  [[noreturn]] void Fail(const std::string& reason) const { FailAt(Place, reason); }
  [[noreturn]] void FailAt(TFilePlace place, const std::string& reason) const {
    throw EInOutError::OfInputAt(Path, place.Line, place.Column, reason);
  }

 private:
  // Moves one byte and keeps Place in step, so the parser must not change At in any other way.
  // Columns count characters: é is two bytes but one column. There must be a byte left at At.
  void Advance() {
    if (Text[At] == '\n') {
      ++Place.Line;
      Place.Column = 1;
    } else if ((static_cast<unsigned char>(Text[At]) & 0xC0) != 0x80) {
      ++Place.Column;
    }
    ++At;
  }

  void SkipBlanks() {
    while (At < Text.size()) {
      const char c = Text[At];
      // A # counts as a comment only as the very first character of a line; after blanks it is met
      // as a key and refused.
      if (c == '#' && (At == 0 || Text[At - 1] == '\n' || Text[At - 1] == '\r')) {
        while (At < Text.size() && Text[At] != '\n') Advance();
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        Advance();
      } else {
        return;
      }
    }
  }

  static bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }

  // Reads pairs until a ] or the end of the text and leaves At there; the caller decides whether
  // that ending is right.
  TGmlList List(size_t depth) {
    if (depth > MostDepth) Fail("lists nest more than " + std::to_string(MostDepth) + " deep");
    TGmlList list;
    for (;;) {
      SkipBlanks();
      if (At == Text.size() || Text[At] == ']') return list;
      const TFilePlace keyPlace = Place;
      std::string key;
      while (At < Text.size() && IsWordCharacter(Text[At])) {
        key += Text[At];
        Advance();
      }
      // A key is empty here when the next character cannot be in a word, such as a quotation mark.
      if (key.empty() || (key[0] >= '0' && key[0] <= '9')) {
        FailAt(keyPlace, "a key (a word) was expected here, not " + Shown());
      }
      SkipBlanks();
      // Value reads the character at At without a check of its own, so the end of the text must be
      // caught here.
      if (At == Text.size()) FailAt(keyPlace, "the key " + key + " has no value");
      list.push_back({std::move(key), Value(depth)});
    }
  }

  std::string Shown() const {
    if (At == Text.size()) return "the end of the file";
    size_t end = At;
    // At most 20 bytes are shown, to keep the message short when no blank follows.
    while (end < Text.size() && end - At < 20 && Text[end] != ' ' && Text[end] != '\n' &&
           Text[end] != '\r' && Text[end] != '\t') {
      ++end;
    }
    return std::string(Text.substr(At, end - At));
  }

  TGmlValue Value(size_t depth) {
    TGmlValue value;
    // Taken before anything is consumed, so failures point at the opening bracket or quotation
    // mark and not at the end of the text.
    value.Place = Place;
    const char c = Text[At];
    if (c == '[') {
      Advance();
      value.Value = List(depth + 1);
      // List returned either at a ] or at the end of the text; the latter means that the bracket
      // is still open.
      if (At == Text.size()) FailAt(value.Place, "the list that opens here is not closed");
      Advance();
    } else if (c == '"') {
      value.Value = Quoted(value.Place);
    } else {
      size_t end = At;
      // Brackets end a word as blanks do, so in "[ x 12]" the value is 12 and the ] is left to
      // close the list.
      while (end < Text.size() && Text[end] != ' ' && Text[end] != '\t' && Text[end] != '\r' &&
             Text[end] != '\n' && Text[end] != ']' && Text[end] != '[') {
        ++end;
      }
      const std::string_view word = Text.substr(At, end - At);
      const auto number = NumberIn(word);
      // The word has not been consumed yet, so Fail names its first character.
      if (!number) Fail("the value " + std::string(word) + " is not a number or a quoted text");
      value.Value = *number;
      while (At < end) Advance();
    }
    return value;
  }

  // Starts on the opening quotation mark and ends after the closing one. Line ends inside are
  // kept, and a quotation mark can be given only as an entity, since there is no other escape.
  std::string Quoted(TFilePlace opened) {
    Advance();
    std::string text;
    while (At < Text.size() && Text[At] != '"') {
      if (Text[At] == '&') {
        const size_t end = Text.find(';', At);
        // The semicolon must come within 10 bytes of the &, which leaves room for "&#x10FFFF;",
        // where it is 9 bytes on. An & that begins no known entity is kept as it is, so "AT&T"
        // stays unchanged.
        if (end != std::string_view::npos && end - At <= 10) {
          if (AppendEntity(Text.substr(At + 1, end - At - 1), text)) {
            while (At <= end) Advance();
            continue;
          }
        }
      }
      text += Text[At];
      Advance();
    }
    if (At == Text.size()) FailAt(opened, "the text that opens here is not closed");
    Advance();
    // A text that is not UTF-8 is taken in the system's code page, as the tables' fields are.
    if (!IsValidUtf8(text)) {
      std::string utf8;
      AppendTableFieldAsUtf8(utf8, text);
      return utf8;
    }
    return text;
  }

  // Takes the name without its & and semicolon. On false nothing has been added to text, so Quoted
  // can go on with the plain &. Both "#233" and "#xE9" give é.
  static bool AppendEntity(std::string_view name, std::string& text) {
    static constexpr std::pair<std::string_view, char> Named[] = {
        {"amp", '&'}, {"quot", '"'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}};
    for (const auto& [entity, character] : Named) {
      if (name == entity) {
        text += character;
        return true;
      }
    }
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    uint32_t code = 0;
    for (const char c : name.substr(hex ? 2 : 1)) {
      const int digit = (c >= '0' && c <= '9')          ? c - '0'
                        : hex && (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : hex && (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                        : -1;
      // Checking code before each multiplication keeps it within 32 bits however many digits
      // follow: at most 0x10FFFF times 16 plus 15.
      if (digit < 0 || code > 0x10FFFF) return false;
      code = code * (hex ? 16u : 10u) + static_cast<uint32_t>(digit);
    }
    // Zero also covers "#x" with no digits after it. Surrogates are not characters, so they have
    // no UTF-8 form.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    AppendUtf8(text, code);
    return true;
  }

  std::string Path;
  // A view, so the text given to the constructor must outlive the parsing.
  std::string_view Text;
  size_t At = 0;
  TFilePlace Place;
};

// Gives the first pair with the key; later ones with the same key are not seen. The pointer leads
// into the list and is good only as long as that stays unchanged.
const TGmlValue* Find(const TGmlList& list, std::string_view key) {
  for (const TGmlPair& pair : list) {
    if (pair.Key == key) return &pair.Value;
  }
  return nullptr;
}

// A number in quotation marks counts too, so directed "1" reads like directed 1. A list, a missing
// key or a text that is no number gives nothing.
std::optional<double> NumberAt(const TGmlList& list, std::string_view key) {
  const TGmlValue* value = Find(list, key);
  if (value == nullptr) return std::nullopt;
  if (const double* number = std::get_if<double>(&value->Value)) return *number;
  if (const std::string* text = std::get_if<std::string>(&value->Value)) return NumberIn(*text);
  return std::nullopt;
}

// Node ids and the ends of edges both pass through here, so a number is written the same way in
// both and the two match as texts. A missing id is reported at place, where the node or edge
// begins, since there is no value to point at.
std::string IdText(const TGmlParser& parser, const TGmlValue* value, TFilePlace place,
                   std::string_view what) {
  if (value == nullptr) parser.FailAt(place, std::string(what) + " without its id");
  if (const double* number = std::get_if<double>(&value->Value)) return NumberText(*number);
  if (const std::string* text = std::get_if<std::string>(&value->Value)) return *text;
  parser.FailAt(value->Place, std::string(what) + " has a list where an id was expected");
}

// The node is added first, because each later call needs its index. Fields with a number or a text
// become columns named by their keys; of the lists, graphics alone is read.
void ReadNode(const TGmlParser& parser, const TGmlList& fields, TFilePlace place,
              TNetworkBuilder& network) {
  const int32_t node = network.AddNode(IdText(parser, Find(fields, "id"), place, "a node"));
  for (const TGmlPair& field : fields) {
    if (field.Key == "id") continue;
    if (const auto* graphics = std::get_if<TGmlList>(&field.Value.Value)) {
      if (field.Key != "graphics") continue;
      const auto x = NumberAt(*graphics, "x"), y = NumberAt(*graphics, "y");
      if (x && y) network.SetPosition(node, *x, *y);
      if (const TGmlValue* fill = Find(*graphics, "fill")) {
        if (const auto* colour = std::get_if<std::string>(&fill->Value)) {
          network.SetColour(node, *colour);
        }
      }
      if (const auto width = NumberAt(*graphics, "w")) network.SetSize(node, *width);
      continue;
    }
    // Lists were dealt with above, so one of the two lines below always fills the value.
    TAttributeValue value;
    if (const double* number = std::get_if<double>(&field.Value.Value)) value = *number;
    if (const std::string* text = std::get_if<std::string>(&field.Value.Value)) value = *text;
    network.SetAttribute(node, network.Column(field.Key), std::move(value));
  }
}

// Both ends are required, and a missing one stops the reading. The other fields count only when
// LinkFieldNamed knows their key or when they are graphics.
void ReadEdge(const TGmlParser& parser, const TGmlList& fields, TFilePlace place,
              TNetworkBuilder& network) {
  const int32_t source =
      network.NodeFor(IdText(parser, Find(fields, "source"), place, "an edge's source"));
  const int32_t target =
      network.NodeFor(IdText(parser, Find(fields, "target"), place, "an edge's target"));
  const size_t link = network.AddLink(source, target);
  for (const TGmlPair& field : fields) {
    // At most one of these two is set; both are null when the field is a list.
    const auto* number = std::get_if<double>(&field.Value.Value);
    const auto* text = std::get_if<std::string>(&field.Value.Value);
    const TLinkField meaning = LinkFieldNamed(field.Key);
    if (meaning == TLinkField::Value) {
      const auto value = number != nullptr ? std::optional(*number)
                         : text != nullptr ? NumberIn(*text)
                                           : std::nullopt;
      // A value must be a number, plain or in quotation marks; a list or a text such as "heavy"
      // stops the reading.
      if (!value) parser.FailAt(field.Value.Place, "the edge's " + field.Key + " is not a number");
      network.SetLinkValue(link, *value);
    } else if (meaning == TLinkField::Label && text != nullptr) {
      network.SetLinkLabel(link, *text);
    } else if (field.Key == "graphics") {
      if (const auto* graphics = std::get_if<TGmlList>(&field.Value.Value)) {
        if (const TGmlValue* fill = Find(*graphics, "fill")) {
          if (const auto* colour = std::get_if<std::string>(&fill->Value)) {
            network.SetLinkColour(link, *colour);
          }
        }
      }
    }
  }
}

// The extension alone is enough; otherwise the text must begin in one of these exact spellings, so
// a file starting with a comment needs the extension.
bool Takes(std::string_view path, std::string_view head, bool /*asNodes*/) {
  if (HasExtension(path, ".gml")) return true;
  const std::string_view text = FirstText(head);
  return text.starts_with("graph [") || text.starts_with("graph\n[") ||
         text.starts_with("Creator \"");
}

void ReadNetwork(const TOpenInput& input, TNodeTable& nodes, TLinkTable& links,
                 TInputNotes& notes) {
  std::string text;
  // The pieces are joined first, since the parser works on one unbroken view.
  ReadWholeFile(input, [&](std::string_view bytes, bool) { text += bytes; });
  std::string_view body = text;
  // The byte order mark is no blank and no word character, so it would be refused as a key.
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  TGmlParser parser(input.File.Path(), body);
  const TGmlList document = parser.Document();
  const TGmlValue* graph = Find(document, "graph");
  // A graph key with a number or a text is treated as no graph at all.
  const TGmlList* items = graph != nullptr ? std::get_if<TGmlList>(&graph->Value) : nullptr;
  if (items == nullptr) {
    throw EInOutError::OfInputAt(LastPartOf(input.File.Path()) + " is not GML", 0, 0,
                                 "it holds no graph [ ... ]");
  }
  TNetworkBuilder network(input.File.Path(), input.Choices, nodes, links);
  const auto directed = NumberAt(*items, "directed");
  // Without a directed key, links are undirected by default; a number other than 0 makes them
  // directed.
  network.SetDefaultDirected(directed.value_or(0) != 0);
  for (const TGmlPair& item : *items) {
    const auto* fields = std::get_if<TGmlList>(&item.Value.Value);
    // Plain values of the graph, such as directed itself, are neither nodes nor edges.
    if (fields == nullptr) continue;
    if (item.Key == "node") ReadNode(parser, *fields, item.Value.Place, network);
    if (item.Key == "edge") ReadEdge(parser, *fields, item.Value.Place, network);
  }
  network.Finish(notes);
}

}  // namespace

const TInputFormat GmlFormat{"GML", Takes, nullptr, ReadNetwork};
