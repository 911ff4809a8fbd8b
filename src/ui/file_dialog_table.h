#pragma once

// The three file dialogs of the run as data, read by both windows and their tests: what each
// is called, what it lists, what it adds to a typed name and which names it accepts.

#include <array>
#include <span>

enum class TFileDialogMode {
  OpenAnyName,   // opens any name, even one that does not exist or lies in a missing folder
  OpenExisting,  // the file and its folder must exist
  Save,  // confirms before replacing an existing file; a name in a missing folder is accepted
};

struct TFileFilter {
  const char* Description;  // e.g. "Text Files (*.txt)"
  const char* Pattern;      // e.g. "*.TXT", or "*.CSV;*.TSV"; matched without regard to case
};

struct TFileDialogTableRow {
  const char* Name;   // the component's name: OpenDialog1, OpenDialog2, SaveDialog1
  const char* Title;  // e.g. "Open nodes file"
  std::span<const TFileFilter> Filters;  // the first is selected
  const char* DefaultExtension;          // added to a typed name without one
  TFileDialogMode Mode;
  bool ReadOnlyBoxChecked;  // how the read-only check box is shown; its state is not used
};

extern const TFileDialogTableRow NodesDialogRow;    // OpenDialog1
extern const TFileDialogTableRow LinksDialogRow;    // OpenDialog2
extern const TFileDialogTableRow NetworkDialogRow;  // SaveDialog1

// Where a window of size width x height goes on a monitor at left, top of size monitorWidth x
// monitorHeight: centred across, with one third of the free height above it and two thirds
// below.
struct TDialogPlace {
  int Left, Top;
};
TDialogPlace DialogPlacement(int left, int top, int monitorWidth, int monitorHeight, int width,
                             int height);
