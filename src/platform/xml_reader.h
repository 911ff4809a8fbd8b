#pragma once

// A streaming XML reader: the file's bytes go in piece by piece and its elements come out as
// events, so that a network file of a million nodes is never held as a tree. The system's own
// parser does the work (expat on POSIX, XmlLite on Windows); nothing above this header knows
// which.
//
// The reader is made for files from other people's programs, so it refuses what a network file
// never needs and a hostile one would use: a document type declaration, and with it every
// entity declaration (no entity is expanded but the five of XML itself and character
// references, and no external entity or DTD is ever fetched), elements nested deeper than
// MostXmlDepth, and a tag, comment or other piece that runs on for more than MostXmlPiece bytes
// without an event. Memory thus stays bounded by what the caller keeps of the events.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

constexpr size_t MostXmlDepth = 256;
constexpr size_t MostXmlPiece = 16u << 20;

// Why a document type declaration is refused, the same words on every platform.
constexpr const char* XmlDoctypeRefusal =
    "the file holds a document type declaration (<!DOCTYPE ...>), which a network file has no "
    "need of; it is refused so that no entity is fetched or expanded without bound";

// An attribute of an element: its local name (the part after any prefix) and its value, with
// entities and character references replaced.
struct TXmlAttribute {
  std::string_view Name;
  std::string_view Value;
};

// What the reader reports, in document order. Names are local names: "color" for viz:color.
// The views are valid only during the call.
class TXmlEvents {
 public:
  virtual ~TXmlEvents() = default;
  virtual void StartElement(std::string_view name, std::span<const TXmlAttribute> attributes) = 0;
  virtual void EndElement(std::string_view name) = 0;
  // Character data inside the current element; one text may come in several calls.
  virtual void Text(std::string_view text) = 0;
};

// A place in the file: its line and column, both from 1 (the column counts characters).
struct TXmlPlace {
  uint64_t Line = 1;
  uint64_t Column = 1;
};

// The file is not well-formed XML, or holds what the reader refuses. Reason is said for the
// user, without the place: "mismatched tag", "the file declares an entity, ...".
class EXmlError : public std::runtime_error {
 public:
  EXmlError(TXmlPlace place, const std::string& reason)
      : std::runtime_error(reason), Place(place) {}
  const TXmlPlace Place;
};

class TXmlReader {
 public:
  // REQUIRES: events outlives the reader.
  explicit TXmlReader(TXmlEvents& events);
  ~TXmlReader();
  TXmlReader(const TXmlReader&) = delete;
  TXmlReader& operator=(const TXmlReader&) = delete;

  // Reads the whole document, its bytes taken from source piece by piece (source fills the
  // buffer it is given and returns how many bytes it put there, 0 at the end), and reports its
  // events. Throws EXmlError for a file that is not well-formed or holds what the reader
  // refuses; an exception thrown by an event or by source passes through unchanged.
  void ReadAll(const std::function<size_t(char* buffer, size_t size)>& source);

  // Where the reader stands: inside an event, the place of the event's start.
  TXmlPlace Place() const;

 private:
  struct TState;
  std::unique_ptr<TState> State;
};
