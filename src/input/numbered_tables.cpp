#include "input/numbered_tables.h"

#include <string>

#include "core/path_name.h"

namespace {

constexpr char EndMark = 26;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32 && c != EndMark; }

// Where the links' records run across lines: the first line of the file that holds a number
// holds fewer than the four a link takes, and more follow on the next lines, so every link
// takes numbers from the line after it. Said once, for the first such line, which is all head
// shows and where a file of three numbers a line shows it.
std::string RunOnLinksWarning(const std::string& path, std::string_view head) {
  size_t at = 0;
  uint64_t line = 1;
  while (at < head.size() && IsBlank(head[at])) line += head[at++] == '\n';
  size_t numbers = 0;
  while (at < head.size() && head[at] != '\n' && head[at] != EndMark) {
    if (IsBlank(head[at])) {
      ++at;
      continue;
    }
    ++numbers;
    while (at < head.size() && !IsBlank(head[at]) && head[at] != EndMark) ++at;
  }
  if (numbers == 0 || numbers >= 4) return {};
  while (at < head.size() && IsBlank(head[at])) ++at;
  if (at == head.size() || head[at] == EndMark) return {};
  return LastPartOf(path) + ":" + std::to_string(line) + ": " + std::to_string(numbers) +
         (numbers == 1 ? " number" : " numbers") +
         " on a line where a link has 4 (source, target, value, colour); the links run on "
         "across lines";
}

void ReadNodes(const TOpenInput& input, TNodeTable& nodes, TInputNotes& /*notes*/) {
  ReadNodeRecords(input.File, input.Head, nodes);
}

void ReadLinks(const TOpenInput& input, TNodeTable& /*nodes*/, TLinkTable& links,
               TInputNotes& notes) {
  ReadLinkRecords(input.File, input.Head, links);
  if (std::string warning = RunOnLinksWarning(input.File.Path(), input.Head); !warning.empty()) {
    notes.Warnings.push_back(std::move(warning));
  }
}

}  // namespace

const TInputFormat NumberedTablesFormat{
    "numbered tables",
    [](std::string_view, std::string_view, bool) { return true; },
    ReadNodes,
    ReadLinks,
};
