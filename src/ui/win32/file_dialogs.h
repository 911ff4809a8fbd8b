#pragma once

// How the window shows one of the run's three file dialogs: the system's common open or save
// dialog, as the dialog's table row describes it.

#include <windows.h>

#include "core/conversion_host.h"
#include "ui/file_dialog_table.h"

// Shows the row's dialog modally, owned by owner (may be hidden), with no preset folder or file
// name, not resizable, placed as DialogPlacement says on the monitor of the window that was
// active, or of owner when none was. Returns the chosen path as UTF-8, or nothing when the user
// cancels. A path may be as long as the system allows (32767 characters).
TFileChoice ChooseFileWithDialog(const TFileDialogTableRow& dialogRow, HWND owner);

// The common dialog's flags for the row: existence rules, replace confirmation, the read-only
// box's state, and the hook that places the dialog.
DWORD FileDialogFlags(const TFileDialogTableRow& dialogRow);
