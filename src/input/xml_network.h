#pragma once

// What the XML readers (GraphML, GEXF) share: the file read through the platform's XML reader,
// with its failures said as the file's, at their line and column.

#include <string_view>

#include "core/in_out_error.h"
#include "input/input_format.h"
#include "platform/xml_reader.h"

// The local name of the first element of an XML head ("graphml"), or "" where head holds none.
std::string_view XmlRootName(std::string_view head);

// Reads the file into the events of reader. A file that is not well-formed fails as
// "path:line:column: reason", or, where it fails before its first element (rootSeen false),
// as NotTheFormat. Events report their failures with PlacedFailure.
void ReadXmlNetwork(const TOpenInput& input, TXmlReader& reader, std::string_view formatName,
                    const bool& rootSeen);

// "NAME is not FORMAT: reason (line L, column C)", for a file whose name or first bytes said it
// was of the format: "lesmis.graphml is not GraphML: ...".
EInOutError NotTheFormat(const TOpenInput& input, std::string_view formatName,
                         const std::string& reason, TXmlPlace place);

// The value of the attribute of this local name, "" where the element has none.
std::string_view XmlAttribute(std::span<const TXmlAttribute> attributes, std::string_view name);

// "path:line:column: reason" at the reader's place.
[[noreturn]] void PlacedFailure(const TOpenInput& input, const TXmlReader& reader,
                                const std::string& reason);

// The text of an element that may run long (a GraphML data value), bounded so that a hostile
// file cannot fill the memory with one value.
class TBoundedText {
 public:
  void Clear() { Text.clear(); }
  // False once the text would pass MostXmlPiece bytes.
  bool Append(std::string_view piece);
  const std::string& Value() const { return Text; }

 private:
  std::string Text;
};
