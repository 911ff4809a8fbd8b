#pragma once

// A streaming XML reader: the file's bytes go in piece by piece and its elements come out as
// events, so that a network file of a million nodes is never held as a tree. The system's own
// parser does the work (expat on POSIX, XmlLite on Windows); nothing above this header knows
// which.
//
// The reader is made for files from other people's programs, so it refuses what a network file
// never needs and a hostile one would use: an entity declaration of any kind (no entity is
// expanded but the five of XML itself and character references, and no external entity or DTD
// is ever fetched), elements nested deeper than MostXmlDepth, and a tag, comment or other piece
// that runs on for more than MostXmlPiece bytes without an event. Memory thus stays bounded by
// what the caller keeps of the events.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

constexpr size_t MostXmlDepth = 256;
constexpr size_t MostXmlPiece = 16u << 20;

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

  // Reads the next bytes of the file, reporting the events they complete; last is true with the
  // final piece (which may be empty). Throws EXmlError for a file that is not well-formed or
  // holds what the reader refuses; an exception thrown by an event passes through unchanged.
  void Read(std::string_view bytes, bool last);

  // Where the reader stands: inside an event, the place of the event's start.
  TXmlPlace Place() const;

 private:
  struct TState;
  std::unique_ptr<TState> State;
};
