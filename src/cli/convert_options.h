#pragma once

// The command line of quenvale-convert:
//   quenvale-convert [--network-size T] [--link-length T] [--node-name-size T] [--opacity T]
//                    [--undirected] [--font NAME] [--hide-names]
//                    [--self-contained | --script-base URL] [--source COLUMN] ...
//                    [--groups communities|none] [NODES] LINKS OUTPUT
// Each option stands for one of the window's controls and defaults to what the window shows.

#include <optional>
#include <string>

#include "core/conversion_host.h"
#include "core/input_choices.h"
#include "core/network_types.h"

// Exit statuses beside 0 (converted, or help or version shown).
constexpr int ExitConversionFailed = 1;  // a file operation failed
constexpr int ExitUsageError = 2;        // the command line or an option text is wrong

struct TConvertOptions {
  // The option texts as given, unchecked: the caller runs CheckNetworkSettings.
  TNetworkSettings Settings = DefaultNetworkSettings();
  TFileChoice NodesPath;  // nothing where only LINKS OUTPUT are given
  std::string LinksPath;
  std::string NetworkPath;  // written as given, no extension added
  // How the page finds its three scripts: the build's default (DefaultPageSettings), inside
  // the page (--self-contained), or loaded from a web address (--script-base).
  bool SelfContained = false;
  std::string ScriptBase;  // empty: not given
  TInputChoices Input;     // the columns chosen by name, and where groups come from
};

// What the command line asks for: the options to convert with, or, when the parser has
// already printed the help, the version (status 0) or a usage error (ExitUsageError), the
// status to exit with.
struct TCommandLine {
  std::optional<TConvertOptions> Options;
  int ExitStatus = 0;
};

// Parses argv[1..argc-1]. Help and version go to standard output, a usage error to
// standard error.
TCommandLine ParseConvertCommandLine(int argc, const char* const* argv);
