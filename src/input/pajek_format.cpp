/*
 * Reads a Pajek network in one pass over the file. ReadNetwork cuts the incoming blocks into lines
 * and hands each to TPajekReader::Line, which splits it into words and treats it by the section
 * that the last line beginning with * opened. Nodes and links go into the TNetworkBuilder as they
 * are met, so a failure part way comes after earlier lines have been handed over. The reader's
 * Finish adds nodes through the builder and so has to run before the builder's own Finish.
 */
#include "input/pajek_format.h"

#include "core/in_out_error.h"
#include "core/path_name.h"
#include "input/network_builder.h"
#include "input/network_file_format.h"

namespace {

// None holds before the first section line and again after *Network; a line of data there is a
// failure.
enum class TSection : uint8_t { None, Vertices, Edges, Arcs, EdgesList, ArcsList };

// A word of a line: a run without blanks, or a text in quotation marks; with its column.
struct TWord {
  std::string Text;
  uint64_t Column = 0;
  // Keeps a text such as "*name" in quotation marks from being taken for a section line.
  bool Quoted = false;
};

// Splits at spaces, tabs and CR. A closing quotation mark ends its word even with no blank after
// it, so "a"b gives two words; a text whose mark is never closed runs to the end of the line.
std::vector<TWord> WordsOf(std::string_view line) {
  std::vector<TWord> words;
  uint64_t column = 1;
  size_t at = 0;
  const auto step = [&] {
    // Continuation bytes of UTF-8 (10xxxxxx) do not advance the column, so columns count
    // characters and not bytes: in "é" x, the x is byte 6 but column 5.
    if ((static_cast<unsigned char>(line[at]) & 0xC0) != 0x80) ++column;
    ++at;
  };
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
      step();
      continue;
    }
    TWord word;
    word.Column = column;
    if (line[at] == '"') {
      word.Quoted = true;
      step();
      while (at < line.size() && line[at] != '"') {
        word.Text += line[at];
        step();
      }
      if (at < line.size()) step();
    } else {
      while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') {
        word.Text += line[at];
        step();
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

// Changes only A to Z, so the bytes of UTF-8 characters pass through untouched.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

class TPajekReader {
 public:
  TPajekReader(const TOpenInput& input, TNetworkBuilder& network)
      : Path(input.File.Path()), Network(network) {}

  void Line(std::string_view line) {
    // Counted before any return, so that comments and empty lines keep the numbers in error
    // messages right.
    ++LineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<TWord> words = WordsOf(line);
    if (words.empty() || words[0].Text.starts_with("%")) return;
    if (words[0].Text.starts_with("*") && !words[0].Quoted) {
      Section = SectionNamed(words);
      return;
    }
    switch (Section) {
      case TSection::None:
        Fail(words[0], "a line before any *Vertices, *Edges or *Arcs");
      case TSection::Vertices:
        Vertex(words);
        break;
      case TSection::Edges:
      case TSection::Arcs:
        Link(words);
        break;
      case TSection::EdgesList:
      case TSection::ArcsList:
        // The first word is the source and each later one a target: "1 2 3" makes the links 1-2
        // and 1-3, and a line of one word makes none.
        for (size_t i = 1; i < words.size(); ++i) AddLink(words[0], words[i]);
        break;
    }
  }

  void Finish() {
    // Vertices that *Vertices counts but does not list are there, named by their numbers.
    while (Network.NodeCount() < Declared) Network.AddNode(std::to_string(Network.NodeCount() + 1));
  }

 private:
  [[noreturn]] void Fail(const TWord& word, const std::string& reason) const {
    throw EInOutError::OfInputAt(Path, LineNumber, word.Column, reason);
  }

  TSection SectionNamed(const std::vector<TWord>& words) {
    const std::string name = Lower(words[0].Text);
    if (name == "*vertices") {
      if (words.size() > 1) {
        const auto count = NumberIn(words[1].Text);
        // The bounds are checked before the cast: up to 1e9 the count fits an int32_t.
        if (!count || *count < 0 || *count > 1e9) Fail(words[1], "the vertex count is not a count");
        Declared = static_cast<int32_t>(*count);
      }
      return TSection::Vertices;
    }
    if (name == "*edges") return TSection::Edges;
    if (name == "*arcs") return TSection::Arcs;
    if (name == "*edgeslist") return TSection::EdgesList;
    if (name == "*arcslist") return TSection::ArcsList;
    if (name == "*network") return TSection::None;
    Fail(words[0], words[0].Text +
                       " is a section the converter does not read (it reads "
                       "*Vertices, *Edges, *Arcs, *Edgeslist and *Arcslist)");
  }

  // Fills the gap first, so that with vertices listed in ascending order the node at index n - 1
  // is vertex n: after vertices 1 and 2, a line for 5 adds 3 and 4 and then 5.
  void Vertex(const std::vector<TWord>& words) {
    const auto number = NumberIn(words[0].Text);
    if (!number || *number < 1 || *number != static_cast<int32_t>(*number)) {
      Fail(words[0], "the vertex number " + words[0].Text + " is not a number from 1");
    }
    // Vertices before this one that the file skips are there all the same.
    while (Network.NodeCount() + 1 < *number) {
      Network.AddNode(std::to_string(Network.NodeCount() + 1));
    }
    const int32_t node = Network.AddNode(NumberText(*number));
    if (words.size() > 1) Network.SetLabel(node, words[1].Text);
    if (words.size() > 3) {
      const auto x = NumberIn(words[2].Text), y = NumberIn(words[3].Text);
      // Set only when both words are numbers; otherwise the vertex goes without a position and the
      // line is still accepted.
      if (x && y) Network.SetPosition(node, *x, *y);
    }
  }

  void Link(const std::vector<TWord>& words) {
    if (words.size() < 2) Fail(words[0], "a link needs its two vertices");
    const size_t link = AddLink(words[0], words[1]);
    if (words.size() > 2) {
      const auto value = NumberIn(words[2].Text);
      if (!value) Fail(words[2], "the link's value " + words[2].Text + " is not a number");
      Network.SetLinkValue(link, *value);
    }
    // Pajek's own link parameters: a label after l, a colour after c.
    for (size_t i = 3; i + 1 < words.size(); i += 2) {
      const std::string key = Lower(words[i].Text);
      if (key == "l") Network.SetLinkLabel(link, words[i + 1].Text);
      if (key == "c") Network.SetLinkColour(link, Lower(words[i + 1].Text));
    }
  }

  // Used by the pair sections and the list sections alike. Both numbers go through NumberIn and
  // NumberText, as in Vertex, so that spellings read as the same value give the same node name.
  size_t AddLink(const TWord& source, const TWord& target) {
    const auto s = NumberIn(source.Text), t = NumberIn(target.Text);
    if (!s) Fail(source, "the vertex " + source.Text + " is not a number");
    if (!t) Fail(target, "the vertex " + target.Text + " is not a number");
    const size_t link =
        Network.AddLink(Network.NodeFor(NumberText(*s)), Network.NodeFor(NumberText(*t)));
    Network.SetLinkDirected(link, Section == TSection::Arcs || Section == TSection::ArcsList);
    return link;
  }

  std::string Path;
  TNetworkBuilder& Network;
  TSection Section = TSection::None;
  uint64_t LineNumber = 0;
  int32_t Declared = 0;
};

bool Takes(std::string_view path, std::string_view head, bool /*asNodes*/) {
  if (HasExtension(path, ".net") || HasExtension(path, ".paj")) return true;
  // Nine bytes are just the length of "*vertices"; "*network" is one shorter, hence the test of
  // the beginning only.
  const std::string start = Lower(FirstText(head).substr(0, 9));
  return start == "*vertices" || start.starts_with("*network");
}

void ReadNetwork(const TOpenInput& input, TNodeTable& nodes, TLinkTable& links,
                 TInputNotes& notes) {
  TNetworkBuilder network(input.File.Path(), input.Choices, nodes, links);
  TPajekReader reader(input, network);
  // The part of a line that a block's end cut off. It is joined with the rest from the next block;
  // a line that lies whole within a block is passed on without a copy.
  std::string pending;
  bool first = true;
  ReadWholeFile(input, [&](std::string_view bytes, bool last) {
    if (first && bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    first = first && bytes.empty();
    for (size_t end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n')) {
      if (pending.empty()) {
        reader.Line(bytes.substr(0, end));
      } else {
        pending += bytes.substr(0, end);
        reader.Line(pending);
        pending.clear();
      }
      bytes.remove_prefix(end + 1);
    }
    pending += bytes;
    // The last line may have no line end, so what is left over is read as a line too.
    if (last && !pending.empty()) reader.Line(pending);
  });
  reader.Finish();
  network.Finish(notes);
}

}  // namespace

const TInputFormat PajekFormat{"Pajek", Takes, nullptr, ReadNetwork};
