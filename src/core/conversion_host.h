#pragma once

// What the conversion run needs from whoever starts it: the main window in the
// program, the argument list in the command-line tool, a recording double in tests.

#include <optional>
#include <string>
#include <vector>

// A file choice: the chosen path, or nothing when the user cancelled.
using TFileChoice = std::optional<std::string>;

class TConversionHost {
 public:
  virtual ~TConversionHost() = default;

  // Hides the main window for good; the run shows no window of its own after this.
  virtual void HideMainWindow() = 0;
  // "Open nodes file"
  virtual TFileChoice ChooseNodesFile() = 0;
  // "Open links file"
  virtual TFileChoice ChooseLinksFile() = 0;
  // "Save network file as"
  virtual TFileChoice ChooseNetworkFile() = 0;
  // Tells the user that the page at path is written and what they should know of it:
  // warnings, each one sentence without its full stop, in the encoding of paths (none when
  // all is well). The window shows them in its warning box; the tool prints them.
  virtual void ReportPageWritten(const std::string& path,
                                 const std::vector<std::string>& warnings) = 0;
  // Asks the event loop to stop and returns at once.
  virtual void EndProgram() = 0;
};
