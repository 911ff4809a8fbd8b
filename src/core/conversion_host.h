#pragma once

// What the conversion run needs from whoever starts it: the main window in the
// program, the argument list in the command-line tool, a recording double in tests.

#include <optional>
#include <string>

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
  // Asks the event loop to stop and returns at once.
  virtual void EndProgram() = 0;
};
