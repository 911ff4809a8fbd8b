#include "input/header_columns.h"

#include <algorithm>
#include <cctype>

#include "core/in_out_error.h"
#include "input/number_token.h"
#include "input/table_numbers.h"
#include "input/table_text.h"

namespace {

using enum TColumnPart;

struct TPartNames {
  TColumnPart Part;
  std::string_view Option;              // the tool's option that chooses it
  std::vector<std::string_view> Names;  // normalised; the first is the part's own
};

const std::vector<TPartNames>& LinkParts() {
  static const std::vector<TPartNames> parts{
      {Source, "--source", {"source", "from", "src"}},
      {Target, "--target", {"target", "to", "dst"}},
      {Weight, "--weight", {"weight", "value", "count"}},
      {Colour, "--colour", {"colour", "color"}},
      {Direction, "", {"type", "directed"}},
      {LinkLabel, "", {"label"}},
  };
  return parts;
}

const std::vector<TPartNames>& NodeParts() {
  static const std::vector<TPartNames> parts{
      {Id, "--id", {"id", "key", "name", "node"}},
      {Label, "--label", {"label", "name", "title"}},
      {Group,
       "--group",
       {"group", "community", "class", "category", "cluster", "modularityclass", "club"}},
      {Size, "--size", {"size"}},
      {Colour, "--colour", {"colour", "color"}},
  };
  return parts;
}

// A column name as the rules compare it: ASCII letters in lower case, blanks and "_" left out.
std::string Normalised(std::string_view name) {
  std::string text;
  for (const char c : name) {
    if (c == ' ' || c == '\t' || c == '_') continue;
    text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), text.end() - static_cast<ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

// Splits a header line at delimiter outside quotation marks, fields trimmed of blanks and
// unquoted roughly: enough to judge whether it reads as a header.
std::vector<std::string_view> SplitLine(std::string_view line, char delimiter) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && line[i] == '"') quoted = !quoted;
    if (i == line.size() || (!quoted && line[i] == delimiter)) {
      std::string_view field = line.substr(start, i - start);
      while (!field.empty() && (field.front() == ' ' || field.front() == '"'))
        field.remove_prefix(1);
      while (!field.empty() && (field.back() == ' ' || field.back() == '"')) field.remove_suffix(1);
      fields.push_back(field);
      start = i + 1;
    }
  }
  return fields;
}

// Whether the numbered tables read the first record of head: its first two numbers (nodes) or
// four (links), separated by blanks, are numbers.
bool ReadsAsNumberedTables(std::string_view head, bool asNodes) {
  const size_t wanted = asNodes ? 2 : 4;
  size_t at = 0;
  for (size_t read = 0; read < wanted; ++read) {
    while (at < head.size() && static_cast<unsigned char>(head[at]) <= 32) ++at;
    if (at == head.size()) return true;  // numbers at the end of a file read as 0
    size_t end = at;
    while (end < head.size() && static_cast<unsigned char>(head[end]) > 32 &&
           end - at < MaxNumberTokenLength) {
      ++end;
    }
    if (!ParseNumberToken(head.substr(at, end - at))) return false;
    at = end;
  }
  return true;
}

// Whether the first rows after the header line, as far as text holds them whole, have as many
// fields as the header: prose with a comma in its first line is no table.
bool RowsFitTheHeader(std::string_view text, size_t fieldCount, char delimiter) {
  constexpr int RowsLooked = 5;
  size_t at = text.find('\n');
  for (int rows = 0; rows < RowsLooked && at != std::string_view::npos;) {
    const size_t end = text.find('\n', at + 1);
    if (end == std::string_view::npos) break;  // a last line cut short proves nothing
    std::string_view line = text.substr(at + 1, end - at - 1);
    at = end;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    // A quoted field that runs on to the next line: the count is the reader's to judge.
    if (std::count(line.begin(), line.end(), '"') % 2 != 0) return true;
    if (SplitLine(line, delimiter).size() != fieldCount) return false;
    ++rows;
  }
  return true;
}

std::string HeaderList(const std::vector<std::string>& header) {
  std::string list;
  for (const std::string& name : header) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

std::optional<size_t> ColumnNamed(const std::vector<std::string>& header, std::string_view name) {
  const std::string wanted = Normalised(name);
  for (size_t i = 0; i < header.size(); ++i) {
    if (Normalised(header[i]) == wanted) return i;
  }
  return std::nullopt;
}

std::string_view ChosenName(const TColumnChoice& choice, TColumnPart part) {
  switch (part) {
    case Source:
      return choice.Source;
    case Target:
      return choice.Target;
    case Weight:
      return choice.Weight;
    case Colour:
      return choice.Colour;
    case Id:
      return choice.Id;
    case Label:
      return choice.Label;
    case Group:
      return choice.Group;
    case Size:
      return choice.Size;
    default:
      return {};
  }
}

// Gives each part its column: the one chosen by name, else the first that bears one of the
// part's names and plays no part yet.
TColumnParts FindParts(const std::vector<TPartNames>& parts, const std::vector<std::string>& header,
                       const TColumnChoice& choice, const std::string& path) {
  TColumnParts found;
  for (const TPartNames& part : parts) {
    const std::string_view chosen = ChosenName(choice, part.Part);
    if (chosen.empty()) continue;
    const std::optional<size_t> column = ColumnNamed(header, chosen);
    if (!column) {
      throw EInOutError::OfInputAt(path, 0, 0,
                                   "no column " + std::string(chosen) + " for " +
                                       std::string(part.Option) + "; its header holds " +
                                       HeaderList(header));
    }
    found.Column[static_cast<size_t>(part.Part)] = column;
  }
  for (const TPartNames& part : parts) {
    auto& column = found.Column[static_cast<size_t>(part.Part)];
    if (column) continue;
    for (size_t k = 0; k < part.Names.size() && !column; ++k) {
      for (size_t i = 0; i < header.size(); ++i) {
        if (!found.Plays(i) && Normalised(header[i]) == part.Names[k]) {
          column = i;
          break;
        }
      }
    }
  }
  return found;
}

bool NamesANodesPart(const std::vector<std::string>& header) {
  for (const std::string& name : header) {
    const std::string normal = Normalised(name);
    for (const TPartNames& part : NodeParts()) {
      if (part.Part == Colour) continue;
      if (std::find(part.Names.begin(), part.Names.end(), normal) != part.Names.end()) return true;
    }
  }
  return false;
}

}  // namespace

bool TColumnParts::Plays(size_t column) const {
  return std::find(Column.begin(), Column.end(), std::optional<size_t>(column)) != Column.end();
}

std::string_view FirstLine(std::string_view text) {
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (!quoted && text[i] == '\n') {
      return text.substr(0, i > 0 && text[i - 1] == '\r' ? i - 1 : i);
    }
  }
  return text;
}

char HeaderDelimiter(std::string_view headerLine, std::string_view path) {
  constexpr char Candidates[] = {'\t', ';', ',', '|'};
  size_t counts[4] = {};
  bool quoted = false;
  for (const char c : headerLine) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    for (size_t k = 0; k < 4; ++k) counts[k] += c == Candidates[k];
  }
  const size_t best = static_cast<size_t>(std::max_element(counts, counts + 4) - counts);
  if (counts[best] > 0) return Candidates[best];
  return EndsWithIgnoringCase(path, ".tsv") || EndsWithIgnoringCase(path, ".tab") ? '\t' : ',';
}

bool IsHeaderTable(std::string_view path, std::string_view head, bool asNodes) {
  for (const std::string_view extension : {".csv", ".tsv", ".tab"}) {
    if (EndsWithIgnoringCase(path, extension)) return true;
  }
  // A file with a byte-order mark holds words where the numbered tables want numbers already.
  const bool marked = head.starts_with("\xEF\xBB\xBF") || head.starts_with("\xFF\xFE") ||
                      head.starts_with("\xFE\xFF");
  if (!marked && ReadsAsNumberedTables(head, asNodes)) return false;
  const std::string text = DecodedHead(head);
  const std::string_view line = FirstLine(text);
  const char delimiter = HeaderDelimiter(line, path);
  if (line.find(delimiter) == std::string_view::npos) return false;
  const std::vector<std::string_view> fields = SplitLine(line, delimiter);
  const bool words = std::all_of(fields.begin(), fields.end(), [](std::string_view field) {
    return !field.empty() && !TableNumber(field, false);
  });
  return words && RowsFitTheHeader(text, fields.size(), delimiter);
}

TColumnParts LinksTableParts(const std::vector<std::string>& header, const TColumnChoice& choice,
                             const std::string& path) {
  TColumnParts parts = FindParts(LinkParts(), header, choice, path);
  if (!parts.Has(Source) && !parts.Has(Target) && header.size() >= 2 && !NamesANodesPart(header)) {
    parts.Column[static_cast<size_t>(Source)] = 0;
    parts.Column[static_cast<size_t>(Target)] = 1;
    parts.Guesses.push_back("the source and target columns are " + header[0] + " and " + header[1] +
                            ", the first two");
    parts.EndsByPlace = true;
  }
  // A lone column that plays no part, beside the source and the target, may be the weight.
  if (!parts.Has(Weight) && parts.Has(Source) && parts.Has(Target)) {
    std::vector<size_t> others;
    for (size_t i = 0; i < header.size(); ++i) {
      if (!parts.Plays(i)) others.push_back(i);
    }
    if (others.size() == 1) {
      parts.Column[static_cast<size_t>(Weight)] = others.front();
      parts.WeightByPlace = true;
    }
  }
  for (const TColumnPart part : {Source, Target}) {
    if (!parts.Has(part)) throw NoEndColumn(part, header, path);
  }
  return parts;
}

EInOutError NoEndColumn(TColumnPart part, const std::vector<std::string>& header,
                        const std::string& path) {
  const std::string word = part == Source ? "source" : "target";
  std::string reason = "no " + word;
  reason += " column; its header holds " + HeaderList(header);
  reason += "; choose one with --" + word;
  return EInOutError::OfInputAt(path, 0, 0, reason);
}

TColumnParts NodesTableParts(const std::vector<std::string>& header, const TColumnChoice& choice,
                             const std::string& path) {
  TColumnParts parts = FindParts(NodeParts(), header, choice, path);
  if (!parts.Has(Id) && !header.empty()) {
    // The first column that plays no other part names the nodes.
    for (size_t i = 0; i < header.size(); ++i) {
      if (parts.Plays(i)) continue;
      parts.Column[static_cast<size_t>(Id)] = i;
      parts.Guesses.push_back("the id column is " + header[i] + ", the first");
      break;
    }
  }
  if (!parts.Has(Id)) {
    throw EInOutError::OfInputAt(
        path, 0, 0,
        "no id column; its header holds " + HeaderList(header) + "; choose one with --id");
  }
  return parts;
}
