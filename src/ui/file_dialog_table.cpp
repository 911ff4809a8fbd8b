/*
 * Holds the dialogs' fixed texts and modes, and works out where a window goes on its monitor.
 */
#include "ui/file_dialog_table.h"

namespace {

// Text files first and chosen; any file after them, for tables saved as .dat, .tsv or .csv.
constexpr std::array<TFileFilter, 2> TextFiles{
    {{"Text Files (*.txt)", "*.TXT"}, {"All files (*.*)", "*.*"}}};
constexpr std::array<TFileFilter, 2> HtmlFiles{
    {{"HTML Files (*.htm)", "*.htm"}, {"HTML Files (*.html)", "*.html"}}};

}  // namespace

// constinit has the rows ready before any run-time initialisation, which OpenDialog1 and the other
// Qt rows in file_dialogs.cpp rely on when they copy them.
constinit const TFileDialogTableRow NodesDialogRow{
    "OpenDialog1", "Open nodes file", TextFiles, "txt", TFileDialogMode::OpenAnyName, true};
constinit const TFileDialogTableRow LinksDialogRow{
    "OpenDialog2", "Open links file", TextFiles, "txt", TFileDialogMode::OpenExisting, true};
constinit const TFileDialogTableRow NetworkDialogRow{
    "SaveDialog1", "Save network file as", HtmlFiles, "htm", TFileDialogMode::Save, false};

// An 800 x 600 window on a 1920 x 1080 monitor at 0, 0 lands at 560, 160. A window wider than the
// monitor starts left of its edge.
TDialogPlace DialogPlacement(int left, int top, int monitorWidth, int monitorHeight, int width,
                             int height) {
  return {left + (monitorWidth - width) / 2, top + (monitorHeight - height) / 3};
}
