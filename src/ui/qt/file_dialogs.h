#pragma once

// The three file dialogs of the run, built from one table, and how one is shown.

#include <QFileDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <memory>

#include "core/conversion_host.h"
#include "ui/file_dialog_table.h"

// One row of the dialog table in Qt's terms: how a file dialog of the program looks and what it
// accepts.
struct TFileDialogRow {
  const char* Name;          // the component's name: OpenDialog1, OpenDialog2, SaveDialog1
  QString Title;             // e.g. "Open nodes file"
  QStringList Filters;       // "description (patterns)"; the first is selected
  QString DefaultExtension;  // added to a typed name without one; in the save dialog the
                             // selected filter's extension takes its place
  TFileDialogMode Mode;
};

// The row of the table in Qt's terms.
TFileDialogRow QtRowOf(const TFileDialogTableRow& row);

// The rows of NodesDialogRow, LinksDialogRow and NetworkDialogRow.
extern const TFileDialogRow OpenDialog1;  // the nodes file
extern const TFileDialogRow OpenDialog2;  // the links file
extern const TFileDialogRow SaveDialog1;  // the network page

// The dialog as the program shows it: Qt's own dialog (the same on every system), with the
// row's title, filters (matched without regard to case), default extension and mode, and no
// preset folder or file name. It places itself when shown, as DialogPlacement says, on the
// monitor of the active window, or of owner when none is active.
// REQUIRES: a QApplication exists; owner (may be hidden) outlives the dialog.
std::unique_ptr<QFileDialog> BuildFileDialog(const TFileDialogRow& dialogRow, QWidget* owner);

// Shows the row's dialog modally and returns the chosen path in the file system's encoding,
// or nothing when the user cancels.
TFileChoice ChooseFileWithDialog(const TFileDialogRow& dialogRow, QWidget* owner);

// Where a window of size outer goes on monitor: centred across, with one third of the free
// height above it and two thirds below.
QPoint DialogPlacement(const QRect& monitor, const QSize& outer);
