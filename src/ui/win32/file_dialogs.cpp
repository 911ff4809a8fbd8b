#include "ui/win32/file_dialogs.h"

#include <commdlg.h>

#include <string>
#include <vector>

#include "platform/win32/wide_text_win32.h"

namespace {

// The longest path the system's wide calls take, with its terminator: the dialog never has to
// report a chosen name too long for the buffer.
constexpr size_t LongestPath = 32768;

// "description\0pattern\0" for each filter, then a second terminator.
std::wstring FilterList(const TFileDialogTableRow& dialogRow) {
  std::wstring list;
  for (const TFileFilter& filter : dialogRow.Filters) {
    list += WideFromUtf8(filter.Description);
    list += L'\0';
    list += WideFromUtf8(filter.Pattern);
    list += L'\0';
  }
  list += L'\0';
  return list;
}

// Moves the dialog once it is laid out (the hook is a child of the dialog proper). The window
// to place it by comes in lCustData.
UINT_PTR CALLBACK PlaceDialogHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  static HWND anchor = nullptr;
  if (message == WM_INITDIALOG) {
    anchor = reinterpret_cast<HWND>(reinterpret_cast<const OPENFILENAMEW*>(lParam)->lCustData);
  } else if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
    const HWND dialog = GetParent(hook);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT frame{};
    if (GetWindowRect(dialog, &frame) &&
        GetMonitorInfoW(MonitorFromWindow(anchor, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
      const RECT& area = monitor.rcMonitor;
      const TDialogPlace place =
          DialogPlacement(area.left, area.top, area.right - area.left, area.bottom - area.top,
                          frame.right - frame.left, frame.bottom - frame.top);
      SetWindowPos(dialog, nullptr, place.Left, place.Top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return 0;  // everything else as the dialog does it
}

}  // namespace

DWORD FileDialogFlags(const TFileDialogTableRow& dialogRow) {
  // A hook without OFN_ENABLESIZING keeps the dialog at its size.
  DWORD flags = OFN_EXPLORER | OFN_ENABLEHOOK;
  switch (dialogRow.Mode) {
    case TFileDialogMode::OpenAnyName:
      break;
    case TFileDialogMode::OpenExisting:
      flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
      break;
    case TFileDialogMode::Save:
      flags |= OFN_OVERWRITEPROMPT;
      break;
  }
  if (dialogRow.ReadOnlyBoxChecked) flags |= OFN_READONLY;
  return flags;
}

TFileChoice ChooseFileWithDialog(const TFileDialogTableRow& dialogRow, HWND owner) {
  const HWND active = GetActiveWindow();
  const std::wstring filters = FilterList(dialogRow);
  const std::wstring title = WideFromUtf8(dialogRow.Title);
  const std::wstring extension = WideFromUtf8(dialogRow.DefaultExtension);
  std::vector<wchar_t> path(LongestPath, L'\0');

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = extension.c_str();
  dialog.Flags = FileDialogFlags(dialogRow);
  dialog.lpfnHook = PlaceDialogHook;
  dialog.lCustData = reinterpret_cast<LPARAM>(active != nullptr ? active : owner);

  const bool chosen = dialogRow.Mode == TFileDialogMode::Save ? GetSaveFileNameW(&dialog) != 0
                                                              : GetOpenFileNameW(&dialog) != 0;
  if (!chosen || path[0] == L'\0') return std::nullopt;
  return Utf8FromWide(path.data());
}
