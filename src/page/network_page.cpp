#include "page/network_page.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "page/json_text.h"
#include "page/optional_fields.h"
#include "platform/code_page.h"

namespace {

// The page is one line; its fixed pieces in the order they are joined. The widget identifier
// ties the widget element, the data block and the sizing element together.
constexpr std::string_view PageStart = R"(<html style="width: 100%; height: 100%;">)"
                                       R"(<head><meta charset="utf-8">)"
                                       R"(<title>User-Interface Interactive Network</title>)";
constexpr std::string_view BodyStart =
    R"(</head>)"
    R"(<body style="margin: 0px; padding: 10px; overflow: hidden; width: 100%; height: 100%; )"
    R"(background-color: white;">)"
    R"(<font face="Times New Roman" size="1" color="cyan">User manual: )";
constexpr std::string_view WidgetElements =
    R"(</font>)"
    R"(<div id="htmlwidget_container" style="position: absolute; top: 10px; right: 10px; )"
    R"(bottom: 10px; left: 10px;">)"
    R"(<div id="htmlwidget-50742ce3f4548458b168" style="width: 100%; height: 100%;" )"
    R"(class="forceNetwork"></div>)"
    R"(</div>)"
    R"(<font face="Times New Roman" size="3">)";
constexpr std::string_view DataElementStart =
    R"(<script type="application/json" data-for="htmlwidget-50742ce3f4548458b168">)";
constexpr std::string_view DataElementEnd = "</script>";
constexpr std::string_view PageEnd =
    R"(<script type="application/htmlwidget-sizing" data-for="htmlwidget-50742ce3f4548458b168">)"
    R"({"viewer":{"width":450,"height":350,"padding":10,"fill":true},)"
    R"("browser":{"width":960,"height":500,"padding":10,"fill":true}}</script>)"
    R"(</font></body></html>)";

bool IsBlank(char byte) { return static_cast<unsigned char>(byte) <= 32; }

std::string_view Trimmed(std::string_view name) {
  size_t first = 0, last = name.size();
  while (first < last && IsBlank(name[first])) ++first;
  while (last > first && IsBlank(name[last - 1])) --last;
  return name.substr(first, last - first);
}

// Source and target are 1-based; the widget counts from 0. The subtraction wraps, so the
// lowest 32-bit number gives the highest.
int32_t ZeroBased(int32_t nodeNumber) {
  return static_cast<int32_t>(static_cast<uint32_t>(nodeNumber) - 1u);
}

// Every code page of this platform writes ASCII bytes as themselves, so an ASCII name needs
// no conversion; the others go through the code page into a buffer reused from name to name.
// Text that is UTF-8 already (TTextEncoding::Utf8) is escaped as it is.
void AppendName(std::string& page, std::string_view name, std::string& converted, bool utf8) {
  const std::string_view trimmed = Trimmed(name);
  page += '"';
  if (utf8 || IsAscii(trimmed)) {
    AppendEscaped(page, trimmed);
  } else {
    converted.clear();
    AppendAnsiAsUtf8(converted, trimmed);
    AppendEscaped(page, converted);
  }
  page += '"';
}

// The decimal digits of 0 to 99, two by two.
constexpr std::array<char, 200> DigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// How many decimal digits magnitude has.
size_t DecimalSize(uint32_t magnitude) {
  size_t size = 1;
  for (uint32_t bound = 10; size < 10 && magnitude >= bound; bound *= 10) ++size;
  return size;
}

// Writes number in decimal at out, which has room for eleven bytes, and returns the end. Made
// here and inline, where the library's conversion stays a call of its own for every number, it
// builds the largest page in a fifth less time.
inline char* WriteDecimal(char* out, int32_t number) {
  auto magnitude = static_cast<uint32_t>(number);
  if (number < 0) {
    *out++ = '-';
    magnitude = 0u - magnitude;
  }
  char* const end = out + DecimalSize(magnitude);
  char* next = end;
  while (magnitude >= 100) {
    next -= 2;
    std::memcpy(next, &DigitPairs[magnitude % 100 * 2], 2);
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    std::memcpy(next - 2, &DigitPairs[magnitude * 2], 2);
  } else {
    next[-1] = static_cast<char>('0' + magnitude);
  }
  return end;
}

// Appends the number that number(item) gives for every item, separated by commas; with
// AsColour, each is written as a colour text in quotation marks. The text is made in a small
// buffer that goes into the page whenever it is nearly full: one append per few hundred numbers,
// where an append per number cost more than the formatting itself.
template <bool AsColour, typename Item, typename Number>
void AppendNumberList(std::string& page, const std::vector<Item>& items, Number number) {
  constexpr size_t MaxItemSize = std::size(",\"#-2147483648\"") - 1;
  char buffer[4096];
  char* const bufferEnd = buffer + sizeof buffer;
  char* end = buffer;
  for (size_t i = 0; i < items.size(); ++i) {
    if (static_cast<size_t>(bufferEnd - end) < MaxItemSize) {
      page.append(buffer, end);
      end = buffer;
    }
    if (i > 0) *end++ = ',';
    if constexpr (AsColour) {
      *end++ = '"';
      *end++ = '#';
    }
    end = WriteDecimal(end, number(items[i]));
    if constexpr (AsColour) *end++ = '"';
  }
  page.append(buffer, end);
}

template <typename Item, typename AppendItem>
void AppendList(std::string& page, const std::vector<Item>& items, AppendItem appendItem) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) page += ',';
    appendItem(items[i]);
  }
}

void AppendScript(std::string& page, const TPageSettings& pageSettings, size_t index) {
  if (pageSettings.InlineScripts) {
    page += R"(<script type="text/javascript">)";
    page += (*pageSettings.InlineScripts)[index];
  } else {
    page += R"(<script type="text/javascript" src=")";
    page += pageSettings.ScriptBase;
    page += PageScriptPaths[index];
    page += R"(">)";
  }
  page += "</script>";
}

void AppendDataBlock(std::string& page, const TNetworkSettings& settings, const TNodeTable& nodes,
                     const TLinkTable& links) {
  const auto& linkItems = links.Items;
  page += R"({"x":{"links":{"source":[)";
  AppendNumberList<false>(page, linkItems,
                          [](const TLinkRecord& l) { return ZeroBased(l.Source); });
  page += R"(],"target":[)";
  AppendNumberList<false>(page, linkItems,
                          [](const TLinkRecord& l) { return ZeroBased(l.Target); });
  page += R"(],"value":[)";
  if (links.Values.empty()) {
    AppendNumberList<false>(page, linkItems, [](const TLinkRecord& l) { return l.Value; });
  } else {
    AppendNumbers(page, links.Values);
  }
  page += ']';
  if (links.ColourForm == TLinkColours::Digits) {
    page += R"(,"colour":[)";
    AppendNumberList<true>(page, linkItems, [](const TLinkRecord& l) { return l.Colour; });
    page += ']';
  }
  AppendOptionalLinkFields(page, links);
  page += R"(},"nodes":{"name":[)";
  std::string converted;
  const bool utf8 = nodes.Text == TTextEncoding::Utf8;
  AppendList(page, nodes.Items, [&](const TNode& n) { AppendName(page, n.Name, converted, utf8); });
  page += R"(],"group":[)";
  AppendNumberList<false>(page, nodes.Items, [](const TNode& n) { return n.Group; });
  page += ']';
  AppendOptionalNodeFields(page, nodes);
  page += '}';
  AppendGroupNames(page, nodes);
  page += R"(,"options":{"colourScale":"d3.scaleOrdinal(d3.schemeCategory20);","NodeID":"name",)"
          R"("Group":"group","arrows":)";
  // The setting texts go in as typed: no check, no trimming, only the code page conversion.
  AppendAnsiAsUtf8(page, settings.Directed);
  page += R"(,"fontSize":)";
  AppendAnsiAsUtf8(page, settings.NodeNameSize);
  page += R"(,"fontFamily":")";
  AppendAnsiAsUtf8(page, settings.NodeNameFont);
  page += R"(",)";
  page += R"("linkDistance":)";
  AppendAnsiAsUtf8(page, settings.LinkLength);
  page += R"(,"linkWidth":"function(d) { return Math.sqrt(d.value)}","charge":)";
  page += '-';
  AppendAnsiAsUtf8(page, settings.NetworkSize);
  page += R"(,"opacity":)";
  AppendAnsiAsUtf8(page, settings.Opacity);
  page += R"(,"opacityNoHover":)";
  AppendAnsiAsUtf8(page, settings.NodeNameVisibility);
  page += R"(}},)";
  page += R"("evals":[],"jsHooks":[]})";
}

// Room for the whole page in one allocation in the usual case: plain names, numbers of up to
// eleven characters. Longer texts only make the string grow once more.
size_t EstimatedSize(const TNodeTable& nodes, const TLinkTable& links,
                     const TPageSettings& pageSettings) {
  size_t size = 2048 + 3 * pageSettings.ScriptBase.size() + pageSettings.ManualReference.size();
  if (pageSettings.InlineScripts) {
    for (const std::string_view script : *pageSettings.InlineScripts) size += script.size();
  }
  size += links.Count() * (3 * 12 + 15);
  // A name byte gives at most three bytes of UTF-8: with room for that, a long name's page does
  // not grow while the name and its converted copy are held too. Room not written costs no memory.
  for (const TNode& node : nodes.Items) size += 3 * node.Name.size() + 3 + 12;
  return size;
}

}  // namespace

size_t DataBlockLength(std::string_view page) {
  // Names are escaped, so the data block holds no "<": its element is the last one of its kind.
  const size_t start = page.rfind(DataElementStart) + DataElementStart.size();
  const size_t end = page.size() - PageEnd.size() - DataElementEnd.size();
  // Every UTF-8 sequence is one code unit, and those of four bytes (beyond U+FFFF) two.
  size_t units = 0;
  for (const char byte : page.substr(start, end - start)) {
    const auto code = static_cast<unsigned char>(byte);
    units += static_cast<size_t>((code & 0xC0) != 0x80) + static_cast<size_t>(code >= 0xF0);
  }
  return units;
}

std::string BuildNetworkPage(const TNetworkSettings& settings, const TNodeTable& nodes,
                             const TLinkTable& links, const TPageSettings& pageSettings) {
  std::string page;
  page.reserve(EstimatedSize(nodes, links, pageSettings));
  page += PageStart;
  for (size_t i = 0; i < 3; ++i) AppendScript(page, pageSettings, i);
  page += BodyStart;
  page += pageSettings.ManualReference;
  page += WidgetElements;
  page += DataElementStart;
  AppendDataBlock(page, settings, nodes, links);
  page += DataElementEnd;
  page += PageEnd;
  return page;
}
