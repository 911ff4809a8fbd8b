#include <expat.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/xml_reader.h"

namespace {

// Expat gives names with a namespace as "uri" NamespaceMark "local".
constexpr XML_Char NamespaceMark = '\x01';

std::string_view LocalName(const XML_Char* name) {
  const std::string_view whole(name);
  const size_t mark = whole.rfind(NamespaceMark);
  return mark == std::string_view::npos ? whole : whole.substr(mark + 1);
}

// The most bytes handed to expat at once.
constexpr size_t SliceSize = 64 * 1024;

}  // namespace

// Expat is C: nothing may be thrown through it. The handlers keep what went wrong and stop the
// parser; Read raises it once the parser has returned.
struct TXmlReader::TState {
  explicit TState(TXmlEvents& events) : Events(events) {}

  TXmlEvents& Events;
  XML_Parser Parser = nullptr;
  size_t Depth = 0;
  bool EventSeen = false;              // during the current slice
  size_t BytesSinceEvent = 0;          // fed since the last event, where a slice saw none
  std::exception_ptr Raised;           // by an event
  std::optional<std::string> Refusal;  // what the reader itself refuses
  std::vector<TXmlAttribute> Attributes;

  TXmlPlace Here() const {
    return {XML_GetCurrentLineNumber(Parser), XML_GetCurrentColumnNumber(Parser) + 1};
  }

  void Refuse(std::string reason) {
    Refusal = std::move(reason);
    XML_StopParser(Parser, XML_FALSE);
  }

  // Runs an event's call, keeping what it throws.
  template <typename Call>
  void Guarded(Call call) {
    if (Raised || Refusal) return;
    EventSeen = true;
    try {
      call();
    } catch (...) {
      Raised = std::current_exception();
      XML_StopParser(Parser, XML_FALSE);
    }
  }

  static void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& state = *static_cast<TState*>(data);
    if (++state.Depth > MostXmlDepth) {
      state.Refuse("elements nest more than " + std::to_string(MostXmlDepth) + " deep");
      return;
    }
    state.Guarded([&] {
      state.Attributes.clear();
      for (const XML_Char** at = attributes; *at != nullptr; at += 2) {
        state.Attributes.push_back({LocalName(at[0]), at[1]});
      }
      state.Events.StartElement(LocalName(name), state.Attributes);
    });
  }

  static void OnEnd(void* data, const XML_Char* name) {
    auto& state = *static_cast<TState*>(data);
    --state.Depth;
    state.Guarded([&] { state.Events.EndElement(LocalName(name)); });
  }

  static void OnText(void* data, const XML_Char* text, int length) {
    auto& state = *static_cast<TState*>(data);
    state.Guarded([&] { state.Events.Text({text, static_cast<size_t>(length)}); });
  }

  static void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<TState*>(data)->Refuse(XmlDoctypeRefusal);
  }

  void Feed(std::string_view slice, bool last) {
    EventSeen = false;
    const XML_Status status = XML_Parse(Parser, slice.data(), static_cast<int>(slice.size()),
                                        last ? XML_TRUE : XML_FALSE);
    if (Raised) std::rethrow_exception(Raised);
    if (Refusal) throw EXmlError(Here(), *Refusal);
    if (status != XML_STATUS_OK) {
      throw EXmlError(Here(), XML_ErrorString(XML_GetErrorCode(Parser)));
    }
    BytesSinceEvent = EventSeen ? 0 : BytesSinceEvent + slice.size();
    if (BytesSinceEvent > MostXmlPiece) {
      throw EXmlError(Here(), "a tag, comment or declaration runs on for more than " +
                                  std::to_string(MostXmlPiece >> 20) + " MB");
    }
  }
};

TXmlReader::TXmlReader(TXmlEvents& events) : State(std::make_unique<TState>(events)) {
  XML_Parser parser = XML_ParserCreateNS(nullptr, NamespaceMark);
  if (parser == nullptr) throw std::bad_alloc();
  State->Parser = parser;
  XML_SetUserData(parser, State.get());
  XML_SetElementHandler(parser, TState::OnStart, TState::OnEnd);
  XML_SetCharacterDataHandler(parser, TState::OnText);
  XML_SetStartDoctypeDeclHandler(parser, TState::OnDoctype);
  // An external DTD is never read: without a handler for external entities expat reads none.
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

TXmlReader::~TXmlReader() { XML_ParserFree(State->Parser); }

void TXmlReader::ReadAll(const std::function<size_t(char* buffer, size_t size)>& source) {
  // In slices, so that a piece without events is noticed after a slice, not after a gigabyte.
  std::string slice(SliceSize, '\0');
  for (;;) {
    const size_t count = source(slice.data(), slice.size());
    State->Feed(std::string_view(slice.data(), count), count == 0);
    if (count == 0) return;
  }
}

TXmlPlace TXmlReader::Place() const { return State->Here(); }
