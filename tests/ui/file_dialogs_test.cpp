/*
 * Drives the file dialogs the way a user does, with real files in a temporary folder, and checks
 * how they are set up, what they list and which path comes back. Choose queues a callback, then
 * opens the dialog through ChooseFileWithDialog; the callback runs while the dialog is open and
 * types, presses keys or reads the list. The outcome is the returned choice, std::nullopt when
 * cancelled, or whatever the callback stored in the test's own variables. Message boxes come up in
 * the middle of a key press, so a test that expects one sets its watch before calling Choose.
 */
#include "ui/qt/file_dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "message_box_watch.h"
#include "qt_printers.h"
#include "support/temp_folder.h"

namespace {

using ::testing::UnorderedElementsAre;

TEST(FileDialogsTest, TheThreeDialogsAreBuiltAsTheTableGivesThem) {
  const struct {
    const TFileDialogRow& DialogRow;
    const char* Title;
    QStringList Filters;
    const char* DefaultExtension;
    QFileDialog::AcceptMode AcceptMode;
    // The two open dialogs differ here: AnyFile lets a missing nodes file through, while
    // ExistingFile makes the links dialog refuse one.
    QFileDialog::FileMode FileMode;
  } cases[] = {
      {OpenDialog1,
       "Open nodes file",
       {"Text Files (*.txt)", "Tables (*.csv *.tsv *.txt)",
        "Networks (*.graphml *.gexf *.json *.gml *.net)", "All files (*.*)"},
       "txt",
       QFileDialog::AcceptOpen,
       QFileDialog::AnyFile},
      {OpenDialog2,
       "Open links file",
       {"Text Files (*.txt)", "Tables (*.csv *.tsv *.txt)", "All files (*.*)"},
       "txt",
       QFileDialog::AcceptOpen,
       QFileDialog::ExistingFile},
      {SaveDialog1,
       "Save network file as",
       {"HTML Files (*.htm)", "HTML Files (*.html)"},
       "htm",
       QFileDialog::AcceptSave,
       QFileDialog::AnyFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.DialogRow.Name);
    const auto dialog = BuildFileDialog(c.DialogRow, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.Title));
    EXPECT_EQ(dialog->nameFilters(), c.Filters);
    EXPECT_EQ(dialog->selectedNameFilter(), c.Filters.front());
    EXPECT_EQ(dialog->defaultSuffix(), QString::fromUtf8(c.DefaultExtension));
    EXPECT_EQ(dialog->acceptMode(), c.AcceptMode);
    EXPECT_EQ(dialog->fileMode(), c.FileMode);
    // The other tests find fileNameEdit, fileTypeCombo and listView by object name, and those
    // widgets exist only in Qt's own dialog, not in the system's.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    // With this flag set, *.txt would no longer match B.TXT.
    EXPECT_FALSE(dialog->filter().testFlag(QDir::CaseSensitive));
    EXPECT_TRUE(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text().isEmpty());
  }
}

TEST(FileDialogsTest, PlacementCentresAcrossWithAThirdOfTheFreeHeightAbove) {
  // Across, (1920 - 600) / 2 = 660; down, (1080 - 400) / 3 = 226 with the fraction dropped. The
  // next case adds the monitor's own left edge: 1920 + (1280 - 600) / 2 = 2260.
  EXPECT_EQ(DialogPlacement({0, 0, 1920, 1080}, {600, 400}), QPoint(660, 226));
  EXPECT_EQ(DialogPlacement({1920, 0, 1280, 1024}, {600, 401}), QPoint(2260, 207));
  // A dialog larger than its monitor overhangs it on every side.
  EXPECT_EQ(DialogPlacement({0, 0, 800, 600}, {900, 700}), QPoint(-50, -33));
}

// The program's own path to a dialog: ChooseFileWithDialog. Once the dialog is open, user acts
// on it as a person would.
TFileChoice Choose(const TFileDialogRow& dialogRow, const std::function<void(QFileDialog&)>& user) {
  // ChooseFileWithDialog does not return until the dialog closes, so the user's part is queued
  // first and runs from the dialog's own event loop.
  QTimer::singleShot(0, qApp, [user] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no dialog open";
      return;
    }
    user(*dialog);
    // A dialog left open would keep ChooseFileWithDialog waiting and hang the test. It also lets a
    // callback that only looks at the dialog end without closing it.
    if (dialog->isVisible()) dialog->reject();  // still open: the user gives up
  });
  return ChooseFileWithDialog(dialogRow, nullptr);
}

void TypeAndPressEnter(QFileDialog& dialog, const QString& typed) {
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  // The tests type full paths, so the result does not depend on the folder the dialog happens to
  // open in.
  edit->setText(typed);
  QTest::keyClick(edit, Qt::Key_Return);
}

// Chooses the dialog's filter after the first by keyboard, as a user picks it from the list.
void ChooseFilter(QFileDialog& dialog, int after) {
  // Each key press moves one entry down from the filter selected at the start, the first, so after
  // is also the index of the filter reached.
  for (int i = 0; i < after; ++i) {
    QTest::keyClick(dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), Qt::Key_Down);
  }
}
void ChooseSecondFilter(QFileDialog& dialog) { ChooseFilter(dialog, 1); }

class FileDialogsInUseTest : public ::testing::Test {
 protected:
  // A folder whose name has a full stop, as a temporary folder's often has.
  TTempFolder Root;
  // Initialised from Root, so Root must stay declared before it.
  std::string Folder = Root.PathOf("tables.d");
  void SetUp() override { std::filesystem::create_directory(Folder); }
  // In and Path name the same file: In as the text to type into the dialog, Path as the string to
  // compare with the choice.
  QString In(const char* name) const { return QString::fromStdString(Folder + "/" + name); }
  std::string Path(const char* name) const { return Folder + "/" + name; }
  void Write(const char* name) const { Root.Write(std::string("tables.d/") + name, "1 1 A\n"); }
};

TEST_F(FileDialogsInUseTest, ATypedNameWithoutExtensionGetsTheDefaultOne) {
  // The full stop in tables.d must not pass for an extension of nodes, or .txt would not be added.
  EXPECT_EQ(Choose(OpenDialog1, [&](QFileDialog& d) { TypeAndPressEnter(d, In("nodes")); }),
            Path("nodes.txt"));
  // The links dialog accepts only an existing file, so links.txt has to be there; typing links
  // finds it only if the extension is added before that check.
  Write("links.txt");
  EXPECT_EQ(Choose(OpenDialog2, [&](QFileDialog& d) { TypeAndPressEnter(d, In("links")); }),
            Path("links.txt"));
  EXPECT_EQ(Choose(SaveDialog1, [&](QFileDialog& d) { TypeAndPressEnter(d, In("page")); }),
            Path("page.htm"));
  EXPECT_EQ(Choose(SaveDialog1,
                   [&](QFileDialog& d) {
                     // Picking the second filter has to change the default extension too, from htm
                     // to html.
                     ChooseSecondFilter(d);
                     TypeAndPressEnter(d, In("page"));
                   }),
            Path("page.html"));
  // A name with an extension of its own keeps it.
  EXPECT_EQ(Choose(OpenDialog1, [&](QFileDialog& d) { TypeAndPressEnter(d, In("nodes.dat")); }),
            Path("nodes.dat"));
}

TEST_F(FileDialogsInUseTest, WhichNamesEachDialogAccepts) {
  // The nodes dialog takes any name, the save dialog a name in a missing folder: reading or
  // writing reports the failure.
  EXPECT_EQ(Choose(OpenDialog1, [&](QFileDialog& d) { TypeAndPressEnter(d, In("none/n.txt")); }),
            Path("none/n.txt"));
  EXPECT_EQ(Choose(SaveDialog1, [&](QFileDialog& d) { TypeAndPressEnter(d, In("none/p.htm")); }),
            Path("none/p.htm"));

  // The links dialog wants a file that exists: it stays open (the user then cancels).
  const TMessageBoxWatch refusal;
  bool stayedOpen = false;
  EXPECT_EQ(Choose(OpenDialog2,
                   [&](QFileDialog& d) {
                     TypeAndPressEnter(d, In("absent.txt"));
                     // Read before Choose rejects the open dialog. The std::nullopt that follows
                     // would look the same had the dialog closed by itself.
                     stayedOpen = d.isVisible();
                   }),
            std::nullopt);
  EXPECT_TRUE(stayedOpen);
}

TEST_F(FileDialogsInUseTest, ReplacingAFileIsConfirmedFirst) {
  Write("page.htm");
  const auto answering = [](QMessageBox::StandardButton answer) {
    // The answer is captured by value because the handler runs after answering has returned.
    return [answer](QMessageBox& box) { box.button(answer)->click(); };
  };
  const auto replace = [&](QFileDialog& d) { TypeAndPressEnter(d, In("page.htm")); };

  const TMessageBoxWatch no(answering(QMessageBox::No));
  // Answering No leads back to the open dialog, which Choose then rejects; hence no choice.
  EXPECT_EQ(Choose(SaveDialog1, replace), std::nullopt);
  EXPECT_THAT(no.Shown().Text.toStdString(), ::testing::HasSubstr("page.htm already exists"));

  const TMessageBoxWatch yes(answering(QMessageBox::Yes));
  EXPECT_EQ(Choose(SaveDialog1, replace), Path("page.htm"));
  // The path alone would also come back from a dialog that replaced the file without asking.
  EXPECT_TRUE(yes.Seen());
}

TEST_F(FileDialogsInUseTest, CancellingIsNoChoice) {
  EXPECT_EQ(Choose(OpenDialog1, [](QFileDialog& d) { d.reject(); }), std::nullopt);
  EXPECT_EQ(Choose(SaveDialog1, [](QFileDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }),
            std::nullopt);
}

TEST_F(FileDialogsInUseTest, TextFilesShowWhateverTheCaseOfTheirExtension) {
  for (const char* name : {"a.txt", "B.TXT", "c.Txt", "d.htm"}) Write(name);
  std::filesystem::create_directory(Path("sub"));

  QStringList shown;
  // The returned choice is ignored: the callback fills shown and leaves the dialog for Choose to
  // reject.
  Choose(OpenDialog1, [&](QFileDialog& d) {
    d.setDirectory(In(""));
    auto* list = d.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    const auto listed = [&] {
      // The dialog reads the folder in the background, so each poll rebuilds the list from nothing
      // instead of adding names twice.
      shown.clear();
      const QModelIndex root = list->rootIndex();
      for (int row = 0; row < list->model()->rowCount(root); ++row) {
        const QModelIndex entry = list->model()->index(row, 0, root);
        // A file model can keep entries that its name filter rejects as disabled rows, so only
        // enabled ones count as shown.
        if (entry.flags() & Qt::ItemIsEnabled) shown << entry.data().toString();
      }
      // Four are expected: the three text files and the folder sub, which the name filter does not
      // hide. d.htm is the one to be left out.
      return shown.size() >= 4;
    };
    static_cast<void>(QTest::qWaitFor(listed, 5000));  // the check below tells what was shown
    QTest::qWait(50);                                  // nothing more arrives
    // Reads the list again after the pause; otherwise a wrong entry arriving after the fourth
    // would go unseen.
    listed();
  });
  EXPECT_THAT(shown, UnorderedElementsAre("a.txt", "B.TXT", "c.Txt", "sub"));
}

// Tables, the second filter of both open dialogs, lists the tables and the text files; All
// files, the third, lists every file: with any extension or none.
TEST_F(FileDialogsInUseTest, TablesAndAllFilesShowTheirFiles) {
  for (const char* name : {"a.txt", "links.dat", "nodes.tsv", "NODES.CSV", "table"}) Write(name);

  for (const TFileDialogRow* row : {&OpenDialog1, &OpenDialog2}) {
    SCOPED_TRACE(row->Name);
    QStringList shown;
    Choose(*row, [&](QFileDialog& d) {
      d.setDirectory(In(""));
      ChooseFilter(d, 1);
      auto* list = d.findChild<QAbstractItemView*>(QStringLiteral("listView"));
      const auto listed = [&] {
        shown.clear();
        const QModelIndex root = list->rootIndex();
        for (int r = 0; r < list->model()->rowCount(root); ++r) {
          const QModelIndex entry = list->model()->index(r, 0, root);
          if (entry.flags() & Qt::ItemIsEnabled) shown << entry.data().toString();
        }
        // Of the five files, a.txt, nodes.tsv and NODES.CSV match Tables; links.dat and the bare
        // name table do not.
        return shown.size() >= 3;
      };
      static_cast<void>(QTest::qWaitFor(listed, 5000));
      QTest::qWait(50);
      listed();
    });
    EXPECT_THAT(shown, UnorderedElementsAre("a.txt", "nodes.tsv", "NODES.CSV"));

    Choose(*row, [&](QFileDialog& d) {
      d.setDirectory(In(""));
      // This is a new dialog, so the steps count from the first filter again: three past Tables
      // and Networks for nodes, two for links, which has no Networks filter.
      ChooseFilter(d, row == &OpenDialog1 ? 3 : 2);  // after the nodes dialog's Networks
      auto* list = d.findChild<QAbstractItemView*>(QStringLiteral("listView"));
      const auto listed = [&] {
        // shown still holds the three names from the Tables pass until the first poll clears it.
        shown.clear();
        const QModelIndex root = list->rootIndex();
        for (int r = 0; r < list->model()->rowCount(root); ++r) {
          const QModelIndex entry = list->model()->index(r, 0, root);
          if (entry.flags() & Qt::ItemIsEnabled) shown << entry.data().toString();
        }
        return shown.size() >= 5;
      };
      static_cast<void>(QTest::qWaitFor(listed, 5000));  // the check below tells what was shown
      QTest::qWait(50);                                  // nothing more arrives
      listed();
    });
    EXPECT_THAT(shown,
                UnorderedElementsAre("a.txt", "links.dat", "nodes.tsv", "NODES.CSV", "table"));
  }
}

TEST(FileDialogsPlacementTest, ADialogOpensWhereDialogPlacementPutsItOnTheMonitor) {
  QRect frame, monitor;
  Choose(OpenDialog1, [&](QFileDialog& d) {
    // Both rectangles are copied while the dialog is open. The frame includes the window's border
    // and title bar, and its size is what DialogPlacement is given below.
    frame = d.frameGeometry();
    monitor = d.screen()->geometry();
  });
  EXPECT_EQ(frame.topLeft(), DialogPlacement(monitor, frame.size()));
}

}  // namespace
