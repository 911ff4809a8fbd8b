// The streaming XML reader of either platform (expat, XmlLite): its events, its places, and the
// bounds that keep a hostile file from taking the memory.

#include "platform/xml_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/peak_memory.h"

namespace {

// Every event as a line: "<name a=v>", "</name>", "text".
class TRecorded : public TXmlEvents {
 public:
  void StartElement(std::string_view name, std::span<const TXmlAttribute> attributes) override {
    std::string line = "<" + std::string(name);
    for (const TXmlAttribute& attribute : attributes) {
      line += " " + std::string(attribute.Name) + "=" + std::string(attribute.Value);
    }
    Lines.push_back(line + ">");
  }
  void EndElement(std::string_view name) override {
    Lines.push_back("</" + std::string(name) + ">");
  }
  void Text(std::string_view text) override {
    if (!Lines.empty() && Lines.back().front() != '<') {
      Lines.back() += text;
    } else {
      Lines.emplace_back(text);
    }
  }
  std::vector<std::string> Lines;
};

// Hands out text in pieces of at most piece bytes.
std::function<size_t(char*, size_t)> SourceOf(std::string text, size_t piece = 4096) {
  return [text = std::move(text), piece, at = size_t{0}](char* buffer, size_t size) mutable {
    const size_t count = text.copy(buffer, std::min(size, piece), at);
    at += count;
    return count;
  };
}

TEST(XmlReaderTest, LocalNamesEntitiesAndUtf16) {
  TRecorded events;
  TXmlReader reader(events);
  reader.ReadAll(
      SourceOf("<?xml version=\"1.0\"?>\n<g:graphml xmlns:g=\"urn:g\" xmlns:viz=\"urn:v\">"
               "<viz:color r=\"1\" g:b=\"&amp;&#233;\"/>caf&#xE9; &lt;ok&gt;</g:graphml>"));
  EXPECT_EQ(events.Lines, (std::vector<std::string>{"<graphml>", "<color r=1 b=&\xC3\xA9>",
                                                    "</color>", "caf\xC3\xA9 <ok>", "</graphml>"}));
  TRecorded wide;
  TXmlReader wideReader(wide);
  const std::string utf16("\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0", 18);
  wideReader.ReadAll(SourceOf(utf16));
  EXPECT_EQ(wide.Lines, (std::vector<std::string>{"<a>", "\xC3\xA9", "</a>"}));
}

TEST(XmlReaderTest, FailuresHaveTheirPlace) {
  TRecorded events;
  TXmlReader reader(events);
  try {
    reader.ReadAll(SourceOf("<a>\n  <b></c>"));
    FAIL() << "no failure";
  } catch (const EXmlError& e) {
    // Each parser says the column of its own stop in the tag.
    EXPECT_EQ(e.Place.Line, 2u);
    EXPECT_GE(e.Place.Column, 7u);
    EXPECT_LE(e.Place.Column, 11u);
  }
}

// A tag that never ends is refused after MostXmlPiece bytes, whatever comes after: the memory
// taken stays a few times that, not the gigabyte given.
TEST(XmlReaderTest, AGigabyteAttributeIsRefusedWithinBoundedMemory) {
  TRecorded events;
  TXmlReader reader(events);
  const uint64_t before = PeakMemoryBytes();
  const std::string start = "<graphml><node id=\"";
  uint64_t fed = 0;
  try {
    reader.ReadAll([&](char* buffer, size_t size) -> size_t {
      if (fed == 0) {
        fed = start.copy(buffer, size);
        return static_cast<size_t>(fed);
      }
      if (fed >= (uint64_t{1} << 30)) return 0;
      std::fill(buffer, buffer + size, 'x');
      fed += size;
      return size;
    });
    FAIL() << "a gigabyte attribute was read";
  } catch (const EXmlError& e) {
    EXPECT_STREQ(e.what(), "a tag, comment or declaration runs on for more than 16 MB");
  }
  EXPECT_LT(fed, uint64_t{32} << 20);
  EXPECT_LT(PeakMemoryBytes() - before, 128u << 20);
}

TEST(XmlReaderTest, DeepNestingIsRefused) {
  TRecorded events;
  TXmlReader reader(events);
  std::string deep;
  for (size_t i = 0; i <= MostXmlDepth; ++i) deep += "<x>";
  EXPECT_THROW(reader.ReadAll(SourceOf(deep, 4096)), EXmlError);
}

}  // namespace
