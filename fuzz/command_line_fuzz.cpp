// Fuzz target: the tool's command line, the check of the four typed options and the check of a
// script base, each against a second reading of its rule.
//
// The input is cut at NUL bytes into arguments. Whatever they are, the parser answers: options,
// or an exit status of 0 or 2. Options it gives are written back as a command line of their
// own, which must parse to the same options; CheckNetworkSettings must find a problem exactly
// where the reference reading of a JSON number does; and a script base it takes must be one the
// reference takes, which every piece of the input is also tried as.

#include <cstdint>
#include <iostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "cli/convert_options.h"
#include "core/network_settings_check.h"
#include "core/typed_options.h"
#include "fuzz_input_file.h"
#include "page/page_settings.h"

namespace {

constexpr size_t MostArguments = 24;

// The JSON number as its grammar writes it.
bool ReferenceIsJsonNumber(const std::string& text) {
  static const std::regex number(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?)");
  return std::regex_match(text, number);
}

bool IsJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Blanks may stand after every option's number, and before one that the page does not negate.
bool ReferenceTypedTextIsGood(std::string text, bool negated) {
  while (!text.empty() && IsJsonBlank(text.back())) text.pop_back();
  size_t start = 0;
  while (!negated && start < text.size() && IsJsonBlank(text[start])) ++start;
  text.erase(0, start);
  return ReferenceIsJsonNumber(text) && !(negated && text.starts_with('-'));
}

// Decodes text as UTF-8 by the code points it spells: each sequence's value must need all its
// bytes, lie at most at U+10FFFF and not among the surrogates.
bool ReferenceIsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    uint32_t value = 0;
    if (lead < 0x80) {
      length = 1;
      value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      value = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      value = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      value = lead & 0x07u;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = (value << 6) | (next & 0x3Fu);
    }
    constexpr uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < Least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

bool ReferenceIsUsableScriptBase(std::string_view base) {
  if (base.empty() || base == "/" || !ReferenceIsUtf8(base)) return false;
  for (const char c : base) {
    const auto code = static_cast<unsigned char>(c);
    if (code <= 32 || code == 127 || c == '"' || c == '\'' || c == '<' || c == '>') return false;
  }
  return true;
}

void CheckScriptBase(std::string_view base) {
  if (IsUsableScriptBase(base) != ReferenceIsUsableScriptBase(base)) {
    FuzzFailure("the script base check and its reference differ on", base);
  }
}

TCommandLine Parse(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv = {"quenvale-convert"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return ParseConvertCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The options as a command line that asks for exactly them.
std::vector<std::string> CommandLineOf(const TConvertOptions& options) {
  std::vector<std::string> line;
  for (const TTypedOption& option : TypedOptions) {
    line.push_back(std::string("--") + option.OptionName + "=" + options.Settings.*option.Text);
  }
  line.push_back("--font=" + options.Settings.NodeNameFont);
  if (options.Settings.Directed == "0") line.emplace_back("--undirected");
  if (options.Settings.NodeNameVisibility == "0") line.emplace_back("--hide-names");
  if (options.SelfContained) line.emplace_back("--self-contained");
  if (!options.ScriptBase.empty()) line.push_back("--script-base=" + options.ScriptBase);
  line.emplace_back("--");
  // Without a nodes file, the two files are LINKS OUTPUT.
  if (options.NodesPath) line.push_back(*options.NodesPath);
  line.push_back(options.LinksPath);
  line.push_back(options.NetworkPath);
  return line;
}

bool Same(const TConvertOptions& a, const TConvertOptions& b) {
  const TNetworkSettings& s = a.Settings;
  const TNetworkSettings& t = b.Settings;
  return s.NetworkSize == t.NetworkSize && s.LinkLength == t.LinkLength &&
         s.NodeNameSize == t.NodeNameSize && s.Opacity == t.Opacity && s.Directed == t.Directed &&
         s.NodeNameFont == t.NodeNameFont && s.NodeNameVisibility == t.NodeNameVisibility &&
         a.NodesPath == b.NodesPath && a.LinksPath == b.LinksPath &&
         a.NetworkPath == b.NetworkPath && a.SelfContained == b.SelfContained &&
         a.ScriptBase == b.ScriptBase;
}

// The options as one line of text, for a failure's report.
std::string Described(const TConvertOptions& o) {
  const TNetworkSettings& s = o.Settings;
  std::string text;
  for (const std::string* field :
       {&s.NetworkSize, &s.LinkLength, &s.NodeNameSize, &s.Opacity, &s.Directed, &s.NodeNameFont,
        &s.NodeNameVisibility, &o.LinksPath, &o.NetworkPath, &o.ScriptBase}) {
    text += "[" + *field + "]";
  }
  text += o.NodesPath ? " nodes [" + *o.NodesPath + "]" : " no nodes file";
  return text + (o.SelfContained ? " self-contained" : "");
}

void CheckOptions(const TConvertOptions& options) {
  if (!options.ScriptBase.empty() && !ReferenceIsUsableScriptBase(options.ScriptBase)) {
    FuzzFailure("a script base the reference refuses was taken", options.ScriptBase);
  }
  bool allGood = true;
  for (const TTypedOption& option : TypedOptions) {
    allGood = allGood && ReferenceTypedTextIsGood(options.Settings.*option.Text, option.Negated);
  }
  const auto problem = CheckNetworkSettings(options.Settings);
  if (problem.has_value() == allGood) {
    FuzzFailure("the settings check and its reference differ", problem ? problem->Message : "");
  }
  if (problem) {
    // The first bad option is the one named.
    for (const TTypedOption& option : TypedOptions) {
      if (ReferenceTypedTextIsGood(options.Settings.*option.Text, option.Negated)) continue;
      if (problem->Field != option.Field) FuzzFailure("another option was named", option.Label);
      break;
    }
  }
  const TCommandLine again = Parse(CommandLineOf(options));
  if (!again.Options || !Same(*again.Options, options)) {
    FuzzFailure("the options, written back as a command line, read otherwise",
                Described(options) + " -> " + (again.Options ? Described(*again.Options) : "none"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The parser's help and its usage errors go nowhere (a stream without a buffer writes
  // nothing); libFuzzer prints through C's streams.
  std::cout.rdbuf(nullptr);
  std::cerr.rdbuf(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  for (size_t start = 0; start <= input.size() && arguments.size() < MostArguments;) {
    const size_t end = std::min(input.find('\0', start), input.size());
    arguments.emplace_back(input.substr(start, end - start));
    CheckScriptBase(arguments.back());
    start = end + 1;
  }
  const TCommandLine line = Parse(arguments);
  if (line.Options) {
    CheckOptions(*line.Options);
  } else if (line.ExitStatus != 0 && line.ExitStatus != ExitUsageError) {
    FuzzFailure("an exit status that is neither 0 nor 2");
  }
  return 0;
}
