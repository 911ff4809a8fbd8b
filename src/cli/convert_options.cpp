/*
 * Turns the command line into a filled set of options or a status to exit with. The options are
 * declared first, bound by reference to the fields or local variables they fill; the arguments are
 * then rewritten and parsed, which writes through those references. What depends on the whole
 * line, such as which file plays which part, is settled after the parse. Number texts pass through
 * unjudged, while the font, script base and groups are checked during the parse.
 */
#include "cli/convert_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/node_name_fonts.h"
#include "core/typed_options.h"
#include "input/number_token.h"
#include "page/page_settings.h"

TCommandLine ParseConvertCommandLine(int argc, const char* const* argv) {
  TConvertOptions options;
  TNetworkSettings& settings = options.Settings;
  // These three flags say the opposite of the setting they change, so they are gathered here and
  // turned round after the parse.
  bool undirected = false;
  bool hideNames = false;
  bool layout = false;

  CLI::App app(
      "Converts a nodes file and a links file, or a links table alone, into an interactive "
      "network page.",
      "quenvale-convert");
  // A path such as /tmp/nodes.txt is a file, not an option, on every system.
  app.allow_windows_style_options(false);
  // The length comes from the constant, so the help follows when the limit changes.
  app.footer("Numbers in both files are separated by blanks or line ends and are at most " +
             std::to_string(MaxNumberTokenLength) +
             " characters long: a longer run of digits is split there, and the rest begins the "
             "next number. The manual tells the whole format.");
  // QUENVALE_VERSION has to be a macro for a string literal, since it is joined to the text before
  // it by the compiler. Asking for the version ends the parse with an exception, caught below.
  app.set_version_flag("--version", "quenvale-convert " QUENVALE_VERSION);
  // The texts stay text: the page writes them as typed, once CheckNetworkSettings has passed them.
  for (const TTypedOption& option : TypedOptions) {
    std::string description = std::string(option.Label) + ": " + option.Description;
    if (option.Negated) description += " (a number without a sign)";
    // option.Text is a pointer to a member, so each row of the table fills its own field of
    // settings. The default shown in the help is read from that field at this moment, so settings
    // must hold its defaults before the loop runs.
    app.add_option(std::string("--") + option.OptionName, settings.*option.Text, description)
        ->type_name("NUMBER")
        ->capture_default_str();
  }
  app.add_flag("--undirected", undirected, "Undirected network: links without arrows");
  app.add_option("--font", settings.NodeNameFont, "Node Name Font")
      ->type_name("NAME")
      ->check(CLI::IsMember(std::vector<std::string>(NodeNameFonts.begin(), NodeNameFonts.end())))
      ->capture_default_str();
  app.add_flag("--hide-names", hideNames,
               "Show a node's name only while the pointer is over the node");
  // The pointer is kept so that --script-base can exclude this flag: giving both is a usage error.
  CLI::Option* selfContained =
      app.add_flag("--self-contained", options.SelfContained,
                   "Put the three drawing scripts into the page, so that it draws anywhere, alone "
                   "(the default)");
  app.add_option("--script-base", options.ScriptBase,
                 "Write a page that loads its three scripts from URL/publications/software/"
                 "Tavrin/ instead, for pages published on a web server that serves them")
      ->type_name("URL")
      ->check(CLI::Validator(
          [](const std::string& base) {
            // A validator answers with an empty string for a good value; other text is the reason
            // shown in the error.
            return IsUsableScriptBase(base) ? std::string()
                                            : "a web address in UTF-8, without blanks, quotation "
                                              "marks or angle brackets";
          },
          "URL"))
      ->excludes(selfContained);
  TColumnChoice& columns = options.Input.Columns;
  // The first row alone spells out std::tuple: the list's element type is deduced from it, and the
  // shorter rows are converted to that type.
  for (const auto& [name, column, description] : {
           std::tuple{"--source", &columns.Source, "Links table: the column of each link's source"},
           {"--target", &columns.Target, "Links table: the column of each link's target"},
           {"--weight", &columns.Weight, "Links table: the column of each link's value"},
           {"--id", &columns.Id, "Nodes table: the column of each node's id"},
           {"--label", &columns.Label, "Nodes table: the column of each node's name"},
           {"--group", &columns.Group, "Nodes table: the column of each node's group"},
           {"--size", &columns.Size, "Nodes table: the column of each node's size"},
           {"--colour", &columns.Colour,
            "Either table: the column of each link's or node's colour"},
       }) {
    app.add_option(name, *column,
                   std::string(description) + " (by name, ignoring case, blanks and _)")
        ->type_name("COLUMN")
        ->group("Tables with a header row (.csv, .tsv)");
  }
  app.add_flag("--layout", layout,
               "Network files: lay the network out anew, leaving out the positions the file "
               "gives its nodes");
  app.add_option("--positions", options.Input.PositionsPath,
                 "Place the nodes where a page's positions export (CSV or JSON) has them, "
                 "matching them by id")
      ->type_name("FILE");
  // Kept as text for the parse and mapped to TGroupChoice afterwards; without the option, the
  // choice keeps its default.
  std::string groups;
  app.add_option("--groups", groups,
                 "communities: colour the nodes by the communities found from the links, "
                 "whatever groups the input gives; none: find none where the input gives no "
                 "groups (by default they are found there)")
      ->type_name("WHICH")
      ->check(CLI::IsMember({"communities", "none"}))
      ->group("Tables with a header row (.csv, .tsv)");
  // NODES may be left out: two files are LINKS and OUTPUT.
  std::string first, second, third;
  // The three file arguments are filled in this order, whatever their number. With "links.txt
  // page.html", first is "links.txt", second is "page.html" and third stays empty, so the names
  // shown in the help fit only a line with three files.
  app.add_option("NODES", first,
                 "Nodes file: node number, group, name per line, or a table with a header row; "
                 "leave it out for a links table alone")
      ->type_name("FILE");
  app.add_option("LINKS", second,
                 "Links file: source, target, value, colour per line, or a table with a header "
                 "row")
      ->type_name("FILE");
  app.add_option("OUTPUT", third, "The page to write, under exactly this name")->type_name("FILE");

  // "--opacity=" says the text is empty, but the parser would take the next argument for it
  // ("--opacity= --undirected" set the opacity to "--undirected"): an option that takes a text
  // is given it as an argument of its own instead. After "--" every argument is a file.
  std::vector<std::string> textOptions = {
      "--font=",  "--script-base=", "--source=", "--target=", "--weight=", "--id=",
      "--label=", "--group=",       "--size=",   "--colour=", "--groups="};
  // Built from the same table that declares the options, so a new row there is covered here too.
  for (const TTypedOption& option : TypedOptions) {
    textOptions.push_back(std::string("--") + option.OptionName + "=");
  }
  std::vector<std::string> arguments;
  bool files = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Only the bare form matches: "--opacity=" becomes "--opacity" and an empty argument, while
    // "--opacity=5" goes on whole for the parser to split.
    if (!files &&
        std::find(textOptions.begin(), textOptions.end(), argument) != textOptions.end()) {
      arguments.emplace_back(argument.substr(0, argument.size() - 1));
      arguments.emplace_back();
    } else {
      arguments.emplace_back(argument);
    }
    // Set after the argument is stored, so "--" itself still reaches the parser, and a later
    // "--font=" is left as a file name.
    files = files || argument == "--";
  }
  // The parser takes the arguments last first.
  std::reverse(arguments.begin(), arguments.end());
  try {
    app.parse(arguments);
  } catch (const CLI::ParseError& e) {
    // Help and version are "errors" that exit 0; every other one is a usage error.
    const int status = app.exit(e);
    // The library has its own codes for different errors; they are folded into one, so a caller
    // sees 0 or ExitUsageError.
    return {std::nullopt, status == 0 ? 0 : ExitUsageError};
  }
  // Checked by hand because the parser cannot tell which file is absent: a lone argument lands in
  // first and is taken for LINKS, so the message then asks for OUTPUT alone.
  if (second.empty()) {
    std::cerr << (first.empty() ? "LINKS and OUTPUT are" : "OUTPUT is")
              << " required: quenvale-convert [OPTIONS] [NODES] LINKS OUTPUT\n"
              << "Run with --help for more information.\n";
    return {std::nullopt, ExitUsageError};
  }
  // Two files: each moves one role along, and NodesPath is left without a value, which stands for
  // no nodes file.
  if (third.empty()) {
    options.LinksPath = first;
    options.NetworkPath = second;
  } else {
    options.NodesPath = first;
    options.LinksPath = second;
    options.NetworkPath = third;
  }
  if (groups == "communities") options.Input.Groups = TGroupChoice::Communities;
  if (groups == "none") options.Input.Groups = TGroupChoice::None;
  options.Input.FilePositions = !layout;
  // Settings are texts, so the flag becomes "0"; without it the default text stays.
  if (undirected) settings.Directed = "0";
  if (hideNames) settings.NodeNameVisibility = "0";
  // Moved last, because settings and columns refer into options.
  return {std::move(options), 0};
}
