/*
 * Finds the root element's name in a file's first bytes, and runs an XML reader over a whole file,
 * turning its errors into input errors that carry a place. ReadXmlNetwork takes rootSeen by
 * reference because its value counts at the end of the parse or where it fails, not at the call.
 */
#include "input/xml_network.h"

#include "core/in_out_error.h"
#include "core/path_name.h"
#include "input/network_file_format.h"

std::string_view XmlRootName(std::string_view head) {
  head = FirstText(head);
  // Past the declaration, comments and a document type, to the first element.
  for (size_t at = head.find('<'); at != std::string_view::npos; at = head.find('<', at + 1)) {
    if (at + 1 >= head.size()) return {};
    const char next = head[at + 1];
    if (next == '?' || next == '!') continue;
    size_t end = at + 1;
    while (end < head.size() && head[end] != ' ' && head[end] != '>' && head[end] != '/' &&
           head[end] != '\t' && head[end] != '\r' && head[end] != '\n') {
      ++end;
    }
    // For "<g:graphml>" the scan stops at '>' with "g:graphml"; dropping all up to the colon
    // leaves "graphml".
    std::string_view name = head.substr(at + 1, end - at - 1);
    if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
      name.remove_prefix(colon + 1);
    }
    return name;
  }
  return {};
}

std::string_view XmlAttribute(std::span<const TXmlAttribute> attributes, std::string_view name) {
  for (const TXmlAttribute& attribute : attributes) {
    if (attribute.Name == name) return attribute.Value;
  }
  return {};
}

void PlacedFailure(const TOpenInput& input, const TXmlReader& reader, const std::string& reason) {
  const TXmlPlace place = reader.Place();
  throw EInOutError::OfInputAt(input.File.Path(), place.Line, place.Column, reason);
}

void ReadXmlNetwork(const TOpenInput& input, TXmlReader& reader, std::string_view formatName,
                    const bool& rootSeen) {
  try {
    std::string_view head = input.Head;
    reader.ReadAll([&](char* buffer, size_t size) {
      // Head is served before File, in pieces if the buffer is smaller: 10 bytes into a buffer of
      // 4 go as 4, 4 and 2.
      if (head.empty()) return input.File.Read(buffer, size);
      const size_t count = head.copy(buffer, size);
      head.remove_prefix(count);
      return count;
    });
    input.File.Close();
    if (!rootSeen) throw NotTheFormat(input, formatName, "it holds no element", reader.Place());
  } catch (const EXmlError& e) {
    if (!rootSeen) throw NotTheFormat(input, formatName, e.what(), e.Place);
    throw EInOutError::OfInputAt(input.File.Path(), e.Place.Line, e.Place.Column, e.what());
  }
}

EInOutError NotTheFormat(const TOpenInput& input, std::string_view formatName,
                         const std::string& reason, TXmlPlace place) {
  // The phrase stands where a path would; the place goes into the reason's text, so the line and
  // column arguments stay 0.
  return EInOutError::OfInputAt(
      LastPartOf(input.File.Path()) + " is not " + std::string(formatName), 0, 0,
      reason + " (line " + std::to_string(place.Line) + ", column " + std::to_string(place.Column) +
          ")");
}

bool TBoundedText::Append(std::string_view piece) {
  // Tested before appending, so a refused piece leaves Text as it was; a total of exactly
  // MostXmlPiece still fits.
  if (Text.size() + piece.size() > MostXmlPiece) return false;
  Text += piece;
  return true;
}
