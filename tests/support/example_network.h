#pragma once

// The three-node example network (Alpha and Beta in group 1, Gamma in group 2; links 1 to 2
// with value 1 and colour 666, and 2 to 3 with value 4 and colour 999), as its two files and as
// the data block its page holds with the window's default options.

#include <string>
#include <string_view>

constexpr const char* ExampleNodesText = "1 1 Alpha\n2 1 Beta\n3 2 Gamma\n";
constexpr const char* ExampleLinksText = "1 2 1 666\n2 3 4 999\n";

constexpr std::string_view ExampleDataBlock =
    R"({"x":{"links":{"source":[0,1],"target":[1,2],"value":[1,4],"colour":["#666","#999"]},)"
    R"("nodes":{"name":["Alpha","Beta","Gamma"],"group":[1,1,2]},"options":{"colourScale":)"
    R"("d3.scaleOrdinal(d3.schemeCategory20);","NodeID":"name","Group":"group","arrows":1,)"
    R"("fontSize":15,"fontFamily":"Times New Roman","linkDistance":50,"linkWidth":)"
    R"("function(d) { return Math.sqrt(d.value)}","charge":-30,"opacity":15,)"
    R"("opacityNoHover":1}},"evals":[],"jsHooks":[]})";

constexpr std::string_view DataElementStart =
    R"(<script type="application/json" data-for="htmlwidget-50742ce3f4548458b168">)";

// The data block of a page: from the JSON script element's start tag to the next end tag, or ""
// when the page has none.
inline std::string DataBlockOf(const std::string& page) {
  const size_t start = page.find(DataElementStart);
  if (start == std::string::npos) return "";
  const size_t first = start + DataElementStart.size();
  const size_t end = page.find("</script>", first);
  return end == std::string::npos ? "" : page.substr(first, end - first);
}
