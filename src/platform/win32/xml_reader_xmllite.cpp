/*
 * Parses XML with the pull parser XmlLite and pushes what it finds to a handler as start, end and
 * text events. ReadAll wraps the caller's byte source in a COM stream, sets the limits and then
 * asks for one node after another. Inside each of those requests XmlLite may call back into the
 * source, so a failure there is stored in the stream and thrown by the loop once XmlLite has
 * returned. The reader is held in the shared state, where Place asks it for the position and the
 * destructor releases it.
 */
#include <objidl.h>
#include <windows.h>
#include <xmllite.h>

#include <exception>
#include <string>
#include <vector>

#include "platform/win32/wide_text_win32.h"
#include "platform/xml_reader.h"

namespace {

// XmlLite is part of Windows, but mingw ships no import library for it: it is loaded when first
// needed.
using TCreateXmlReader = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// The lookup runs once and its result is kept, a null one included, so a missing library is not
// looked for again. The library is never unloaded, which keeps the pointer valid.
TCreateXmlReader CreateReaderCall() {
  static const TCreateXmlReader call = [] {
    HMODULE library = LoadLibraryW(L"xmllite.dll");
    return library == nullptr ? nullptr
                              : reinterpret_cast<TCreateXmlReader>(reinterpret_cast<void*>(
                                    GetProcAddress(library, "CreateXmlReader")));
  }();
  return call;
}

// The source as a stream that XmlLite pulls from. A source's exception is kept, and the stream
// reports a failure, so that it passes through XmlLite's C interface unharmed.
class TSourceStream : public ISequentialStream {
 public:
  // Only a reference to the source is held, so the source must outlive the stream.
  explicit TSourceStream(const std::function<size_t(char*, size_t)>& source) : Source(source) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id == __uuidof(IUnknown) || id == __uuidof(ISequentialStream)) {
      *object = static_cast<ISequentialStream*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The stream lives on the reader's stack, for as long as XmlLite uses it.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override {
    try {
      const size_t count = Source(static_cast<char*>(buffer), size);
      BytesSinceEvent += count;
      if (read != nullptr) *read = static_cast<ULONG>(count);
      // A piece without an event is refused here, before XmlLite holds a gigabyte of it.
      if (BytesSinceEvent > MostXmlPiece) {
        Refusal = "a tag, comment or declaration runs on for more than " +
                  std::to_string(MostXmlPiece >> 20) + " MB";
        return E_FAIL;
      }
      // No bytes for a request that wanted some means the end of the input; a request for zero
      // bytes does not.
      return count == 0 && size != 0 ? S_FALSE : S_OK;
    } catch (...) {
      Raised = std::current_exception();
      return E_FAIL;
    }
  }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }

  const std::function<size_t(char*, size_t)>& Source;
  std::exception_ptr Raised;
  std::string Refusal;
  // Counts the bytes pulled since the last node, read-ahead included; ReadAll sets it back to 0
  // after each node, so the limit bounds a single piece and not the whole file.
  uint64_t BytesSinceEvent = 0;
};

// The reader owns the characters it points to, so they are copied out before it moves on. On an
// attribute this gives the attribute's name, not the element's.
std::string LocalName(IXmlReader* reader) {
  const WCHAR* name = nullptr;
  UINT length = 0;
  reader->GetLocalName(&name, &length);
  return Utf8FromWide(std::wstring_view(name, length));
}

std::string ValueOf(IXmlReader* reader) {
  const WCHAR* value = nullptr;
  UINT length = 0;
  reader->GetValue(&value, &length);
  return Utf8FromWide(std::wstring_view(value, length));
}

std::string ReasonFor(HRESULT result) {
  // HRESULT is signed and these codes have the top bit set, so the cast is what lets them match.
  switch (static_cast<uint32_t>(result)) {
    case 0xC00CEE01:
      return "the file ends before its last element is closed";
    case 0xC00CEE02:
    case 0xC00CEE03:
    case 0xC00CEE04:
      return "the file's encoding cannot be read";
    case 0xC00CEE2D:
      return "syntax error";
    case 0xC00CEE3B:
      return "mismatched tag";
    case 0xC00CEE3C:
      return "duplicate attribute";
    case 0xC00CEE4F:  // a DTD, prohibited
      return XmlDoctypeRefusal;
    default:
      break;
  }
  // The longest text is 42 characters and its end: 33 before the digits, 8 digits and the bracket.
  char text[64];
  wsprintfA(text, "not well-formed (XmlLite error 0x%08lX)", static_cast<unsigned long>(result));
  return text;
}

}  // namespace

struct TXmlReader::TState {
  explicit TState(TXmlEvents& events) : Events(events) {}
  TXmlEvents& Events;
  IXmlReader* Reader = nullptr;
};

TXmlReader::TXmlReader(TXmlEvents& events) : State(std::make_unique<TState>(events)) {}

TXmlReader::~TXmlReader() {
  if (State->Reader != nullptr) State->Reader->Release();
}

TXmlPlace TXmlReader::Place() const {
  UINT line = 1, column = 1;
  if (State->Reader != nullptr) {
    State->Reader->GetLineNumber(&line);
    State->Reader->GetLinePosition(&column);
  }
  return {line, column};
}

void TXmlReader::ReadAll(const std::function<size_t(char* buffer, size_t size)>& source) {
  const TCreateXmlReader create = CreateReaderCall();
  if (create == nullptr) throw EXmlError({}, "the system's XML reader (xmllite.dll) is missing");
  IXmlReader* reader = nullptr;
  if (FAILED(create(__uuidof(IXmlReader), reinterpret_cast<void**>(&reader), nullptr))) {
    throw EXmlError({}, "the system's XML reader cannot be started");
  }
  // Stored before anything below can throw, so that the destructor releases the reader in each
  // case.
  State->Reader = reader;
  TSourceStream stream(source);
  // No DTD is read at all (so no entity is declared, expanded or fetched), and no resolver is
  // set for anything external.
  reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
  reader->SetProperty(XmlReaderProperty_XmlResolver, 0);
  // Deeper nesting makes Read fail; the loop recognises this by its own count of open elements.
  reader->SetProperty(XmlReaderProperty_MaxElementDepth, MostXmlDepth);
  if (FAILED(reader->SetInput(&stream))) throw EXmlError({}, "the file cannot be read");
  // The stream dies with this call: the reader lets go of it first, however the call ends.
  struct TInputRelease {
    IXmlReader* Reader;
    // Locals are destroyed in reverse order, so this must stay declared after the stream.
    ~TInputRelease() { Reader->SetInput(nullptr); }
  } release{reader};

  std::vector<std::string> names, values;
  std::vector<TXmlAttribute> attributes;
  size_t depth = 0;
  for (;;) {
    XmlNodeType type = XmlNodeType_None;
    const HRESULT result = reader->Read(&type);
    // The stream's own failures are looked at before the result, which would show them only as a
    // general error.
    if (stream.Raised) std::rethrow_exception(stream.Raised);
    if (!stream.Refusal.empty()) throw EXmlError(Place(), stream.Refusal);
    // S_FALSE marks the end of the input and does not count as FAILED, so it needs its own test.
    if (result == S_FALSE) return;
    if (FAILED(result)) {
      if (depth >= MostXmlDepth) {
        throw EXmlError(Place(),
                        "elements nest more than " + std::to_string(MostXmlDepth) + " deep");
      }
      throw EXmlError(Place(), ReasonFor(result));
    }
    stream.BytesSinceEvent = 0;
    if (type == XmlNodeType_Element) {
      // Name and emptiness are taken before the reader moves to the attributes, since both calls
      // speak of the current node.
      const std::string name = LocalName(reader);
      const bool empty = reader->IsEmptyElement() != FALSE;
      names.clear();
      values.clear();
      for (HRESULT at = reader->MoveToFirstAttribute(); at == S_OK;
           at = reader->MoveToNextAttribute()) {
        if (reader->IsDefault()) continue;
        const WCHAR* prefix = nullptr;
        UINT prefixLength = 0;
        reader->GetPrefix(&prefix, &prefixLength);
        const std::string local = LocalName(reader);
        // Matches both forms of namespace declaration: xmlns:p="u" has the prefix xmlns, xmlns="u"
        // has no prefix and the local name xmlns.
        const bool declaration = std::wstring_view(prefix, prefixLength) == L"xmlns" ||
                                 (prefixLength == 0 && local == "xmlns");
        if (declaration) continue;
        names.push_back(local);
        values.push_back(ValueOf(reader));
      }
      reader->MoveToElement();
      attributes.clear();
      // Built only when both lists are complete, because a push_back may move the strings already
      // stored.
      for (size_t i = 0; i < names.size(); ++i) attributes.push_back({names[i], values[i]});
      State->Events.StartElement(name, attributes);
      if (empty) {
        // XmlLite reports no end for an empty element, so it is supplied here. For <a><b/></a> the
        // handler gets start a, start b, end b, end a, and depth goes 1, 1, 0.
        State->Events.EndElement(name);
      } else {
        ++depth;
      }
    } else if (type == XmlNodeType_EndElement) {
      --depth;
      State->Events.EndElement(LocalName(reader));
    } else if (type == XmlNodeType_Text || type == XmlNodeType_CDATA ||
               type == XmlNodeType_Whitespace) {
      // Whitespace outside the root element is dropped. Text and CDATA are separate nodes, so one
      // element's content may arrive in several calls.
      if (depth > 0) State->Events.Text(ValueOf(reader));
    } else if (type == XmlNodeType_DocumentType) {
      throw EXmlError(Place(), XmlDoctypeRefusal);
    }
  }
}
