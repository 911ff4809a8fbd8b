// Form1's behaviour, the same under every toolkit: this one suite runs against the Qt window
// and against the Win32 window, each through its TWindowUnderTest.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "ui/form1_controller.h"
#include "window_under_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using enum TControl;

// Drives one open window as a user would and checks its layout, defaults, keyboard behaviour and
// whole runs. SetUp puts a lookup in Answers in place of the file dialogs, so a run never waits
// for a person, and each question is logged in Asked. A test of a run fills Answers, sets up a box
// watch if it expects a message box, calls RunEventLoop, and then looks at Asked, the watch and
// the folder. The other tests send clicks and keys directly and read the window's state or the
// captured settings.
class MainWindowTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no typed text, check or focus carries over
  // from one test to the next.
  std::unique_ptr<TWindowUnderTest> Window = OpenWindowUnderTest();
  std::map<std::string, TFileChoice> Answers;  // by dialog name; a dialog without one is cancelled
  std::vector<std::string> Asked;              // the dialogs shown, in order
  // Can only go from true to false: one dialog asked while the window shows spoils it for the rest
  // of the test. It also stays true when no dialog is asked, so check Asked beside it.
  bool WindowHiddenWhenAsked = true;

  void SetUp() override {
    Window->Controller().SetFileChooser([this](const TFileDialogTableRow& dialog) {
      Asked.emplace_back(dialog.Name);
      WindowHiddenWhenAsked = WindowHiddenWhenAsked && !Window->IsVisible();
      // find leaves the map as it is, where operator[] would add an entry for every dialog asked.
      const auto answer = Answers.find(dialog.Name);
      return answer == Answers.end() ? std::nullopt : answer->second;
    });
  }

  TNetworkSettings Captured() { return Window->Controller().CaptureSettings(); }
};

TEST_F(MainWindowTest, EveryControlAtItsPlaceWithItsTextAndState) {
  // Places are relative to the parent: DirectedNetwork at 22, 28 in a box at 36, 54 lies 58, 82
  // from the window's corner. Checked counts for radio buttons only; the other rows just carry
  // false.
  const struct {
    TControl Control;
    std::optional<TControl> Parent;
    TPlace Place;
    const char* Text;
    bool Checked;
  } controls[] = {
      {Continue, {}, {234, 382, 137, 25}, "Continue", false},
      {NetworkTypeBox, {}, {36, 54, 373, 67}, "Network Type", false},
      {DirectedNetwork, NetworkTypeBox, {22, 28, 131, 17}, "Directed network", true},
      {UndirectedNetwork, NetworkTypeBox, {176, 28, 137, 17}, "Undirected network", false},
      {NodeNameFontBox, {}, {36, 160, 373, 75}, "Node Name Font", false},
      {TimesNewRoman, NodeNameFontBox, {22, 33, 139, 17}, "Times New Roman ", true},
      {SansSerif, NodeNameFontBox, {176, 33, 91, 17}, "Sans Serif", false},
      {Arial, NodeNameFontBox, {294, 33, 59, 17}, "Arial", false},
      {NodeNameVisibilityBox, {}, {36, 270, 373, 67}, "Node Name Visibility", false},
      {NamesVisible, NodeNameVisibilityBox, {22, 28, 75, 17}, "True", true},
      {NamesHidden, NodeNameVisibilityBox, {176, 28, 81, 17}, "False", false},
      {NetworkSizeBox, {}, {440, 54, 129, 67}, "Network Size", false},
      {NetworkSize, NetworkSizeBox, {28, 24, 77, 24}, "30", false},
      {LinkLengthBox, {}, {440, 126, 129, 67}, "Link Length", false},
      {LinkLength, LinkLengthBox, {28, 24, 77, 24}, "50", false},
      {NodeNameSizeBox, {}, {440, 198, 129, 67}, "Node Name Size", false},
      {NodeNameSize, NodeNameSizeBox, {28, 24, 77, 24}, "15", false},
      {OpacityBox, {}, {440, 270, 129, 67}, "Opacity", false},
      {Opacity, OpacityBox, {28, 24, 77, 24}, "15", false},
  };
  for (const auto& c : controls) {
    // The expectations below are the same lines for every row, so the trace is what tells which
    // control failed.
    SCOPED_TRACE(Form1Control(c.Control).Name);
    EXPECT_EQ(Window->ParentOf(c.Control), c.Parent);
    EXPECT_EQ(Window->PlaceOf(c.Control), c.Place);
    EXPECT_EQ(Window->TextOf(c.Control), c.Text);
    // IsChecked may be asked of radio buttons only.
    if (Form1Control(c.Control).Kind == TControlKind::RadioButton) {
      EXPECT_EQ(Window->IsChecked(c.Control), c.Checked);
    }
  }
  EXPECT_EQ(Window->Focused(), Continue);
}

TEST_F(MainWindowTest, ControlsKeepTheirPlacesAndScrollBarsAppearWhenTheWindowIsSmaller) {
  EXPECT_EQ(Window->ScrollBarsShown(), std::pair(false, false));
  // Too small both ways: Continue alone reaches 234 + 137 = 371 across and 382 + 25 = 407 down, so
  // both bars are needed.
  Window->Resize(300, 200);
  EXPECT_EQ(Window->ScrollBarsShown(), std::pair(true, true));
  // The place is measured within the parent, so neither scrolling nor a new window size may change
  // it.
  EXPECT_EQ(Window->PlaceOf(Continue), (TPlace{234, 382, 137, 25}));
  // Wide enough again: the right-hand boxes end at 440 + 129 = 569, and Continue, the lowest
  // control, at 407.
  Window->Resize(900, 700);
  EXPECT_EQ(Window->ScrollBarsShown(), std::pair(false, false));
  EXPECT_EQ(Window->PlaceOf(Continue), (TPlace{234, 382, 137, 25}));
  EXPECT_EQ(Window->PlaceOf(OpacityBox), (TPlace{440, 270, 129, 67}));
}

TEST_F(MainWindowTest, TheDefaultsGiveTheDefaultSettings) {
  // Taken before any input, so these values come from the form's initial texts and checks.
  const TNetworkSettings settings = Captured();
  EXPECT_EQ(settings.NetworkSize, "30");
  EXPECT_EQ(settings.LinkLength, "50");
  EXPECT_EQ(settings.NodeNameSize, "15");
  EXPECT_EQ(settings.Opacity, "15");
  EXPECT_EQ(settings.Directed, "1");
  EXPECT_EQ(settings.NodeNameFont, "Times New Roman");  // without the caption's blank
  EXPECT_EQ(settings.NodeNameVisibility, "1");
}

TEST_F(MainWindowTest, ClickedButtonsAndTypedTextsAreCaptured) {
  Window->Click(UndirectedNetwork);
  Window->Click(Arial);
  Window->Click(NamesHidden);
  Window->SetText(LinkLength, " 7 ");
  Window->SetText(NodeNameSize, "");
  // The clicks only checked the new buttons; each group itself must have cleared its default.
  EXPECT_FALSE(Window->IsChecked(DirectedNetwork));
  EXPECT_FALSE(Window->IsChecked(TimesNewRoman));
  EXPECT_FALSE(Window->IsChecked(NamesVisible));

  const TNetworkSettings settings = Captured();
  EXPECT_EQ(settings.Directed, "0");
  EXPECT_EQ(settings.NodeNameFont, "Arial");
  EXPECT_EQ(settings.NodeNameVisibility, "0");
  EXPECT_EQ(settings.LinkLength, " 7 ");  // unchanged: the check comes after
  EXPECT_EQ(settings.NodeNameSize, "");

  // With Times New Roman in the defaults and Arial above, this covers the last of the three font
  // buttons.
  Window->Click(SansSerif);
  EXPECT_EQ(Captured().NodeNameFont, "Sans Serif");
}

TEST_F(MainWindowTest, TheTabCycleVisitsContinueTheCheckedButtonsAndTheEditBoxes) {
  EXPECT_EQ(Window->Focused(), Continue);
  // A radio group is a single stop, at its checked button, so the five unchecked buttons are
  // missing here. Continue comes last because the walk starts from it.
  const std::vector<TControl> cycle{DirectedNetwork, TimesNewRoman, NamesVisible, NetworkSize,
                                    LinkLength,      NodeNameSize,  Opacity,      Continue};
  for (const TControl next : cycle) {
    Window->Press(TKey::Tab);
    EXPECT_EQ(Window->Focused(), next);
  }
  // The forward walk ended on Continue, which is rbegin, so the way back starts one further on, at
  // Opacity, and ends at DirectedNetwork.
  for (auto previous = cycle.rbegin() + 1; previous != cycle.rend(); ++previous) {
    Window->Press(TKey::BackTab);
    EXPECT_EQ(Window->Focused(), *previous);
  }

  // The tab stop follows the check.
  Window->Click(Arial);
  // From Continue the first Tab reaches the network type group and the second the font group,
  // where Arial now stands in for Times New Roman.
  Window->Focus(Continue);
  Window->Press(TKey::Tab);
  Window->Press(TKey::Tab);
  EXPECT_EQ(Window->Focused(), Arial);
}

TEST_F(MainWindowTest, ArrowKeysMoveTheCheckWithinItsGroupAndWrapAround) {
  Window->Focus(TimesNewRoman);
  // Right and Down go forward through Times New Roman, Sans Serif, Arial; Left and Up go back. The
  // third step wraps from the last button to the first, and the fourth wraps back the other way.
  const struct {
    TKey Key;
    TControl Checked;
  } steps[] = {
      {TKey::Right, SansSerif}, {TKey::Down, Arial},   {TKey::Right, TimesNewRoman},
      {TKey::Left, Arial},      {TKey::Up, SansSerif},
  };
  for (const auto& step : steps) {
    Window->Press(step.Key);
    EXPECT_TRUE(Window->IsChecked(step.Checked)) << Form1Control(step.Checked).Name;
    EXPECT_EQ(Window->Focused(), step.Checked);
  }
  EXPECT_FALSE(Window->IsChecked(TimesNewRoman));
  EXPECT_FALSE(Window->IsChecked(Arial));
  EXPECT_TRUE(Window->IsChecked(DirectedNetwork));  // other groups untouched
  EXPECT_TRUE(Window->IsChecked(NamesVisible));
  // The moved check took the tab stop with it.
  Window->Focus(DirectedNetwork);
  // One Tab leaves the first group for the font group, where the last step above left the check on
  // Sans Serif.
  Window->Press(TKey::Tab);
  EXPECT_EQ(Window->Focused(), SansSerif);
}

TEST_F(MainWindowTest, EnteringAnEditBoxByKeyboardSelectsItsWholeText) {
  Window->SetText(NetworkSize, "123456");
  // The stop just before NetworkSize in the tab cycle, so that the next Tab enters the edit box by
  // keyboard.
  Window->Focus(NamesVisible);
  Window->Press(TKey::Tab);
  EXPECT_EQ(Window->Focused(), NetworkSize);
  EXPECT_EQ(Window->SelectedText(NetworkSize), "123456");
  // Goes on to LinkLength and returns, so entering backwards is covered as well.
  Window->Press(TKey::Tab);
  Window->Press(TKey::BackTab);
  EXPECT_EQ(Window->SelectedText(NetworkSize), "123456");
}

TEST_F(MainWindowTest, EnterElsewhereThanOnContinueAndEscapeDoNothing) {
  for (const TControl control : {NetworkSize, Opacity, DirectedNetwork}) {
    Window->Focus(control);
    Window->Press(TKey::Return);
    Window->Press(TKey::KeypadEnter);
    Window->Press(TKey::Escape);
    EXPECT_EQ(Window->Focused(), control);
  }
  // Only Escape is tried here, since Enter on Continue starts a run.
  Window->Focus(Continue);
  Window->Press(TKey::Escape);
  EXPECT_THAT(Asked, IsEmpty());
  EXPECT_TRUE(Window->IsVisible());
}

TEST_F(MainWindowTest, EnterOnContinueStartsTheRunAndTheProgramEndsWithStatus0) {
  // Both input dialogs cancelled: the links dialog still follows the nodes dialog, then the
  // run ends with the window hidden.
  EXPECT_EQ(Window->RunEventLoop(TFirstAct::EnterOnContinue), 0);
  EXPECT_THAT(Asked, ElementsAre("OpenDialog1", "OpenDialog2"));
  EXPECT_TRUE(WindowHiddenWhenAsked);
  EXPECT_FALSE(Window->IsVisible());
}

// A second click that comes before the run has begun starts no second run.
TEST_F(MainWindowTest, ClicksFasterThanTheRunStartsStartOneRun) {
  // ElementsAre allows no extra entries, so a second run asking for its files would show up in
  // Asked.
  EXPECT_EQ(Window->RunEventLoop(TFirstAct::TwoClicksOnContinue), 0);
  EXPECT_THAT(Asked, ElementsAre("OpenDialog1", "OpenDialog2"));
}

TEST_F(MainWindowTest, ARunWithThreeChosenFilesWritesThePage) {
  const TTempFolder folder;
  Answers["OpenDialog1"] = folder.Write("nodes.txt", "1 1 Alpha\n2 1 Beta\n3 2 Gamma\n");
  Answers["OpenDialog2"] = folder.Write("links.txt", "1 2 1 666\n2 3 4 999\n");
  Answers["SaveDialog1"] = folder.PathOf("network.htm");
  // Comes back in the page as the charge, with its sign turned: 100 gives -100.
  Window->SetText(NetworkSize, "100");

  EXPECT_EQ(Window->RunEventLoop(TFirstAct::ClickOnContinue), 0);
  EXPECT_THAT(Asked, ElementsAre("OpenDialog1", "OpenDialog2", "SaveDialog1"));
  const std::string page = ReadWholeFile(folder.PathOf("network.htm"));
  // The UTF-8 byte order mark, which must be the very first bytes of the page.
  EXPECT_EQ(page.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_THAT(page, HasSubstr(R"("name":["Alpha","Beta","Gamma"])"));
  EXPECT_THAT(page, HasSubstr(R"("charge":-100)"));
}

// Links numbered from 0: the page is written, then the warning box says how many links name no
// node, and the program ends with status 0 once it is closed.
TEST_F(MainWindowTest, LinksToMissingNodesAreShownInTheWarningBoxAfterThePageIsWritten) {
  const TTempFolder folder;
  Answers["OpenDialog1"] = folder.Write("nodes.txt", "1 1 Alpha\n2 1 Beta\n3 2 Gamma\n");
  // Node 0 does not exist, and the first and third links name it, one as source and one as target:
  // hence 2 links in the warning.
  Answers["OpenDialog2"] = folder.Write("links.txt", "0 1 1 666\n1 2 4 999\n2 0 1 666\n");
  Answers["SaveDialog1"] = folder.PathOf("network.htm");

  // Must exist before the loop starts: the box opens inside the run and holds it until somebody
  // presses OK.
  const std::unique_ptr<TBoxWatch> warningBox = Window->WatchForMessageBox();
  EXPECT_EQ(Window->RunEventLoop(TFirstAct::EnterOnContinue), 0);
  const std::optional<TBoxSeen> shown = warningBox->Seen();
  ASSERT_TRUE(shown);
  EXPECT_EQ(
      shown->Text,
      "links.txt: 2 links refer to nodes that are not in nodes.txt; node numbers start at 1.");
  EXPECT_EQ(shown->Title, Window->ExpectedApplicationTitle());
  EXPECT_EQ(shown->Icon, TBoxIcon::Warning);
  // Each source is the file's number less 1: 0, 1, 2 become -1, 0, 1. The link to the missing node
  // stays in the page.
  EXPECT_THAT(ReadWholeFile(folder.PathOf("network.htm")), HasSubstr(R"("source":[-1,0,1])"));
}

TEST_F(MainWindowTest, AFailingRunShowsTheErrorBoxAndTheProgramEndsWithStatus1) {
  const TTempFolder folder;
  // A path in the folder to which nothing is written, so reading the nodes fails.
  Answers["OpenDialog1"] = folder.PathOf("missing.txt");
  Answers["OpenDialog2"] = folder.Write("links.txt", "1 2 1 666\n");

  const std::unique_ptr<TBoxWatch> errorBox = Window->WatchForMessageBox();
  EXPECT_EQ(Window->RunEventLoop(TFirstAct::EnterOnContinue), ExitAfterFailure);
  // The nodes file is read before the links are asked for, so the failure comes ahead of the
  // second dialog, although an answer is ready for it.
  EXPECT_THAT(Asked, ElementsAre("OpenDialog1"));
  const std::optional<TBoxSeen> shown = errorBox->Seen();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Text, "File not found.");
  // The test program's name, whose first character stays as it is.
  EXPECT_EQ(shown->Title, Window->ExpectedApplicationTitle());
  EXPECT_EQ(shown->Icon, TBoxIcon::Error);
  // Only the test's own file is there: the failed run left nothing behind.
  EXPECT_EQ(folder.ListEntries(), "links.txt");
}

// A device reads without end, and the window would spin with no word until it is killed.
TEST_F(MainWindowTest, AChosenDeviceIsRefusedBeforeItIsRead) {
  const TTempFolder folder;
  // A good nodes file, so that the run gets as far as the links.
  Answers["OpenDialog1"] = folder.Write("nodes.txt", "1 1 Alpha\n");
#ifdef _WIN32
  Answers["OpenDialog2"] = "NUL";
#else
  Answers["OpenDialog2"] = "/dev/zero";
#endif
  Answers["SaveDialog1"] = folder.PathOf("network.htm");

  const std::unique_ptr<TBoxWatch> errorBox = Window->WatchForMessageBox();
  EXPECT_EQ(Window->RunEventLoop(TFirstAct::EnterOnContinue), ExitAfterFailure);
  EXPECT_THAT(Asked, ElementsAre("OpenDialog1", "OpenDialog2"));
  const std::optional<TBoxSeen> shown = errorBox->Seen();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Text, "File access denied.");
  // No page was begun, although a name for it was ready.
  EXPECT_EQ(folder.ListEntries(), "nodes.txt");
}

TEST_F(MainWindowTest, ABadTextStopsAtAWarningAndGoesToItsEditBox) {
  // One bad text at a time, while the other three boxes hold their valid defaults, so the warning
  // can only be about the box named in the row.
  const struct {
    TControl Edit;
    const char* Text;
    const char* Label;
  } cases[] = {
      {NetworkSize, "", "Network Size"},
      {LinkLength, "fifty", "Link Length"},
      {NodeNameSize, "15px", "Node Name Size"},
      {Opacity, "1,5", "Opacity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    const std::string original = Window->TextOf(c.Edit);
    Window->SetText(c.Edit, c.Text);
    // Moves the focus away first; finding it in the edit box afterwards is then the warning's
    // doing.
    Window->Focus(Continue);

    const std::unique_ptr<TBoxWatch> warning = Window->WatchForMessageBox();
    // No RunEventLoop here: the click is delivered and the box answered before Click returns, and
    // the window must stay open.
    Window->Click(Continue);
    const std::optional<TBoxSeen> shown = warning->Seen();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Icon, TBoxIcon::Warning);
    EXPECT_EQ(shown->Title, Window->ExpectedApplicationTitle());
    EXPECT_THAT(shown->Text, StartsWith(c.Label));
    EXPECT_EQ(shown->Text.back(), '.');
    EXPECT_EQ(Window->Focused(), c.Edit);
    EXPECT_EQ(Window->SelectedText(c.Edit), c.Text);
    EXPECT_TRUE(Window->IsVisible());
    EXPECT_THAT(Asked, IsEmpty());
    // Back to a valid text, or the next case would have two bad boxes and the warning might name
    // this one.
    Window->SetText(c.Edit, original);
  }
}

TEST_F(MainWindowTest, ClosingTheWindowBeforeContinueEndsWithStatus0AndAsksNothing) {
  // A status of 0 also shows that the close itself ended the loop, as a loop that had to be
  // stopped gives -1.
  EXPECT_EQ(Window->RunEventLoop(TFirstAct::CloseTheWindow), 0);
  EXPECT_THAT(Asked, IsEmpty());
}

}  // namespace
