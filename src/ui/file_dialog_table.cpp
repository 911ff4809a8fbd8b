#include "ui/file_dialog_table.h"

namespace {

// Text files first and chosen; then tables with a header row, which a .txt may be too (Excel's
// "Unicode text"); then any file, for tables saved as .dat or other names.
constexpr std::array<TFileFilter, 3> TextFiles{{{"Text Files (*.txt)", "*.TXT"},
                                                {"Tables (*.csv *.tsv *.txt)", "*.CSV;*.TSV;*.TXT"},
                                                {"All files (*.*)", "*.*"}}};
// The nodes dialog lists the files that hold a whole network too: one of them needs no links
// file.
constexpr std::array<TFileFilter, 4> NodesFiles{
    {{"Text Files (*.txt)", "*.TXT"},
     {"Tables (*.csv *.tsv *.txt)", "*.CSV;*.TSV;*.TXT"},
     {"Networks (*.graphml *.gexf *.json *.gml *.net)", "*.GRAPHML;*.GEXF;*.JSON;*.GML;*.NET"},
     {"All files (*.*)", "*.*"}}};
constexpr std::array<TFileFilter, 2> HtmlFiles{
    {{"HTML Files (*.htm)", "*.htm"}, {"HTML Files (*.html)", "*.html"}}};

}  // namespace

constinit const TFileDialogTableRow NodesDialogRow{
    "OpenDialog1", "Open nodes file", NodesFiles, "txt", TFileDialogMode::OpenAnyName, true};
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
