// The streaming XML reader of either platform (expat, XmlLite): its events, its places, and the
// bounds that keep a hostile file from taking the memory.

#include "platform/xml_reader.h"

#include <gtest/gtest.h>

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

TEST(XmlReaderTest, LocalNamesEntitiesAndUtf16) {
  TRecorded events;
  TXmlReader reader(events);
  reader.Read(
      "<?xml version=\"1.0\"?>\n<g:graphml xmlns:g=\"urn:g\" xmlns:viz=\"urn:v\">"
      "<viz:color r=\"1\" g:b=\"&amp;&#233;\"/>caf&#xE9; &lt;ok&gt;</g:graphml>",
      true);
  EXPECT_EQ(events.Lines, (std::vector<std::string>{"<graphml>", "<color r=1 b=&\xC3\xA9>",
                                                    "</color>", "caf\xC3\xA9 <ok>", "</graphml>"}));
  TRecorded wide;
  TXmlReader wideReader(wide);
  const std::string utf16("\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0", 18);
  wideReader.Read(utf16, true);
  EXPECT_EQ(wide.Lines, (std::vector<std::string>{"<a>", "\xC3\xA9", "</a>"}));
}

TEST(XmlReaderTest, FailuresHaveTheirPlace) {
  TRecorded events;
  TXmlReader reader(events);
  try {
    reader.Read("<a>\n  <b></c>", false);
    reader.Read("", true);
    FAIL() << "no failure";
  } catch (const EXmlError& e) {
    EXPECT_EQ(e.Place.Line, 2u);
    EXPECT_EQ(e.Place.Column, 8u);
  }
}

// A tag that never ends is refused after MostXmlPiece bytes, whatever comes after: the memory
// taken stays a few times that, not the gigabyte given.
TEST(XmlReaderTest, AGigabyteAttributeIsRefusedWithinBoundedMemory) {
  TRecorded events;
  TXmlReader reader(events);
  const uint64_t before = PeakMemoryBytes();
  reader.Read("<graphml><node id=\"", false);
  const std::string piece(1 << 20, 'x');
  size_t fed = 0;
  try {
    for (; fed < 1024; ++fed) reader.Read(piece, false);
    FAIL() << "a gigabyte attribute was read";
  } catch (const EXmlError& e) {
    EXPECT_STREQ(e.what(), "a tag, comment or declaration runs on for more than 16 MB");
  }
  EXPECT_LT(fed, 20u);
  EXPECT_LT(PeakMemoryBytes() - before, 128u << 20);
}

TEST(XmlReaderTest, DeepNestingIsRefused) {
  TRecorded events;
  TXmlReader reader(events);
  std::string deep;
  for (size_t i = 0; i <= MostXmlDepth; ++i) deep += "<x>";
  EXPECT_THROW(reader.Read(deep, false), EXmlError);
}

}  // namespace
