#include "ui/win32/file_dialogs.h"

// The common dialog's declarations, which need windows.h before them.
#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32/wide_text_win32.h"
#include "support/temp_folder.h"
#include "window_driver.h"

namespace {

// The common dialog's controls, by the identifiers the system gives them.
std::vector<std::wstring> FilterDescriptions(HWND dialog) {
  std::vector<std::wstring> descriptions;
  const HWND list = GetDlgItem(dialog, cmb1);
  const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring item(static_cast<size_t>(SendMessageW(list, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    item.resize(static_cast<size_t>(
        SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
    descriptions.push_back(item);
  }
  return descriptions;
}

void TypeAndAccept(HWND dialog, const std::string& name) {
  SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13,
               reinterpret_cast<LPARAM>(WideFromUtf8(name).c_str()));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void Cancel(HWND dialog) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

// A box the dialog opens over itself (a refusal, a question), once it is shown.
HWND WaitForBoxOver(HWND dialog, int tries = 250) {
  for (; tries > 0; --tries) {
    for (HWND window = GetTopWindow(nullptr); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT)) {
      if (GetWindow(window, GW_OWNER) == dialog && IsWindowVisible(window)) return window;
    }
    Sleep(20);
  }
  return nullptr;
}

// Shows the row's dialog as the program does (with an owner that is hidden, as the window is
// by then), while user works it from the watch thread.
TFileChoice Choose(const TFileDialogTableRow& row, std::function<void(HWND dialog)> user) {
  const HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
  TFileChoice choice;
  {
    // A dialog the user's steps left open (it refused a name) is closed with its boxes, as a
    // failure: the test goes on.
    TDialogWatch watch(WideFromUtf8(row.Title), [user = std::move(user)](HWND dialog) {
      user(dialog);
      for (int tries = 0; tries < 150 && IsWindow(dialog); ++tries) Sleep(20);
      if (!IsWindow(dialog)) return;
      ADD_FAILURE() << "the dialog stays open";
      if (const HWND box = WaitForBoxOver(dialog, 1)) {
        ADD_FAILURE() << "it says: " << Utf8FromWide(ReadAndAnswer(box, IDOK).Text);
      }
      Cancel(dialog);
    });
    choice = ChooseFileWithDialog(row, owner);
    EXPECT_TRUE(watch.Seen()) << row.Title;
  }
  DestroyWindow(owner);
  return choice;
}

std::string Slashed(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

TEST(FileDialogsTest, EachDialogShowsItsTitleFiltersAndReadOnlyBoxUnresizedAndPlaced) {
  const struct {
    const TFileDialogTableRow& Row;
    std::vector<std::wstring> Filters;
    bool ReadOnlyChecked;
  } cases[] = {
      {NodesDialogRow,
       {L"Text Files (*.txt)", L"Tables (*.csv *.tsv *.txt)",
        L"Networks (*.graphml *.gexf *.json *.gml *.net)", L"All files (*.*)"},
       true},
      {LinksDialogRow,
       {L"Text Files (*.txt)", L"Tables (*.csv *.tsv *.txt)", L"All files (*.*)"},
       true},
      {NetworkDialogRow, {L"HTML Files (*.htm)", L"HTML Files (*.html)"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Row.Name);
    std::vector<std::wstring> filters;
    int selected = -1;
    std::wstring name = L"?";
    LONG_PTR style = WS_THICKFRAME;
    RECT frame{}, monitor{};
    bool readOnlyShown = false;
    bool readOnlyChecked = !c.ReadOnlyChecked;
    EXPECT_EQ(Choose(c.Row,
                     [&](HWND dialog) {
                       filters = FilterDescriptions(dialog);
                       selected =
                           static_cast<int>(SendDlgItemMessageW(dialog, cmb1, CB_GETCURSEL, 0, 0));
                       name = TextOf(GetDlgItem(dialog, cmb13));
                       style = GetWindowLongPtrW(dialog, GWL_STYLE);
                       GetWindowRect(dialog, &frame);
                       MONITORINFO info{};
                       info.cbSize = sizeof info;
                       GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &info);
                       monitor = info.rcMonitor;
                       const HWND box = GetDlgItem(dialog, chx1);
                       readOnlyShown = box != nullptr && IsWindowVisible(box);
                       readOnlyChecked = IsDlgButtonChecked(dialog, chx1) == BST_CHECKED;
                       Cancel(dialog);
                     }),
              std::nullopt);
    EXPECT_EQ(filters, c.Filters);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(name, L"");  // no preset file name
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    const TDialogPlace place = DialogPlacement(
        monitor.left, monitor.top, monitor.right - monitor.left, monitor.bottom - monitor.top,
        frame.right - frame.left, frame.bottom - frame.top);
    EXPECT_EQ(frame.left, place.Left);
    EXPECT_EQ(frame.top, place.Top);
    // The save dialog of wine has no read-only box; where there is one, it shows the row's state.
    if (readOnlyShown) {
      EXPECT_EQ(readOnlyChecked, c.ReadOnlyChecked);
    } else {
      EXPECT_EQ(&c.Row, &NetworkDialogRow);
    }
  }
}

TEST(FileDialogsTest, TheFlagsFollowTheTable) {
  EXPECT_EQ(FileDialogFlags(NodesDialogRow) & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST), 0u);
  EXPECT_EQ(FileDialogFlags(LinksDialogRow) & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST),
            static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST));
  EXPECT_NE(FileDialogFlags(NetworkDialogRow) & OFN_OVERWRITEPROMPT, 0u);
  for (const TFileDialogTableRow* row : {&NodesDialogRow, &LinksDialogRow, &NetworkDialogRow}) {
    SCOPED_TRACE(row->Name);
    const DWORD flags = FileDialogFlags(*row);
    EXPECT_EQ((flags & OFN_READONLY) != 0, row->ReadOnlyBoxChecked);
    EXPECT_EQ(flags & (OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_ALLOWMULTISELECT), 0u);
  }
}

class FileDialogsInUseTest : public ::testing::Test {
 protected:
  TTempFolder Root;
  std::string Folder = Slashed(Root.PathOf("tables"));
  void SetUp() override { std::filesystem::create_directory(Folder); }
  std::string Path(const char* name) const { return Folder + "\\" + name; }
  void Write(const char* name) const { Root.Write(std::string("tables/") + name, "1 1 A\r\n"); }
};

// The open dialogs add it where a file of that name exists (the system's open dialog then
// takes the name as given); the save dialog always.
TEST_F(FileDialogsInUseTest, ATypedNameWithoutExtensionGetsTheDefaultOne) {
  Write("nodes.txt");
  EXPECT_EQ(Choose(NodesDialogRow, [&](HWND d) { TypeAndAccept(d, Path("nodes")); }),
            Path("nodes.txt"));
  EXPECT_EQ(Choose(NetworkDialogRow, [&](HWND d) { TypeAndAccept(d, Path("page")); }),
            Path("page.htm"));
  // A name with an extension of its own keeps it.
  EXPECT_EQ(Choose(NodesDialogRow, [&](HWND d) { TypeAndAccept(d, Path("nodes.dat")); }),
            Path("nodes.dat"));
}

TEST_F(FileDialogsInUseTest, WhichNamesEachDialogAccepts) {
  // The nodes dialog takes any name, the save dialog a name in a missing folder: reading or
  // writing reports the failure.
  EXPECT_EQ(Choose(NodesDialogRow, [&](HWND d) { TypeAndAccept(d, Path("none\\n.txt")); }),
            Path("none\\n.txt"));
  EXPECT_EQ(Choose(NetworkDialogRow, [&](HWND d) { TypeAndAccept(d, Path("none\\p.htm")); }),
            Path("none\\p.htm"));

  // The links dialog wants a file that exists: it says so and stays open (the user then
  // cancels).
  bool refused = false;
  EXPECT_EQ(Choose(LinksDialogRow,
                   [&](HWND d) {
                     TypeAndAccept(d, Path("absent.txt"));
                     const HWND refusal = WaitForBoxOver(d);
                     refused = refusal != nullptr;
                     if (refused) ReadAndAnswer(refusal, IDOK);
                     Sleep(100);
                     refused = refused && IsWindowVisible(d);
                     Cancel(d);
                   }),
            std::nullopt);
  EXPECT_TRUE(refused);
}

TEST_F(FileDialogsInUseTest, ReplacingAFileIsConfirmedFirst) {
  Write("page.htm");
  for (const int answer : {IDNO, IDYES}) {
    std::wstring question;
    const TFileChoice choice = Choose(NetworkDialogRow, [&](HWND d) {
      TypeAndAccept(d, Path("page.htm"));
      const HWND box = WaitForBoxOver(d);
      if (box != nullptr) question = ReadAndAnswer(box, answer).Text;
      if (answer == IDNO) {
        Sleep(100);
        Cancel(d);  // still open after No: the user gives up
      }
    });
    EXPECT_NE(question.find(L"already exists"), std::wstring::npos);
    EXPECT_EQ(choice, answer == IDYES ? TFileChoice(Path("page.htm")) : std::nullopt);
  }
}

}  // namespace
