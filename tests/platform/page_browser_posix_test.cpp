#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/page_browser.h"
#include "platform/program_location.h"
#include "support/temp_folder.h"

namespace {

using ::testing::AnyOf;

// The environment variable name=value for the test's life, restored afterwards.
class TScopedVariable {
 public:
  TScopedVariable(const char* name, const std::string& value) : Name(name) {
    if (const char* old = std::getenv(name)) Old = old;
    setenv(name, value.c_str(), 1);
  }
  ~TScopedVariable() {
    if (Old) {
      setenv(Name, Old->c_str(), 1);
    } else {
      unsetenv(Name);
    }
  }
  TScopedVariable(const TScopedVariable&) = delete;
  TScopedVariable& operator=(const TScopedVariable&) = delete;

 private:
  const char* Name;
  std::optional<std::string> Old;
};

// A folder on PATH alone, holding a stand-in xdg-open that appends the address it was given,
// and a line end, to the file "opened".
class PageBrowserTest : public ::testing::Test {
 protected:
  TTempFolder Folder;
  std::string Record = Folder.PathOf("opened");
  TScopedVariable Path{"PATH", Folder.PathOf("bin")};
  TScopedVariable Allowed{NoBrowserVariable, ""};

  void SetUp() override {
    std::filesystem::create_directory(Folder.PathOf("bin"));
    const std::string standIn =
        Folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >>'" + Record + "'\n");
    chmod(standIn.c_str(), 0755);
  }

  // What the stand-in recorded, once it holds lines lines (it runs apart from the test).
  std::string Recorded(size_t lines) const {
    for (int i = 0; i < 1000; ++i) {
      if (std::filesystem::exists(Record)) {
        std::string text = ReadWholeFile(Record);
        if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) return text;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(Record) ? ReadWholeFile(Record) : "";
  }
};

TEST_F(PageBrowserTest, OpensThePagesFileUrlWithXdgOpen) {
  const std::string page = Folder.Write("a page #1.htm", "x");
  OpenInBrowser(page);
  EXPECT_EQ(Recorded(1), FileUrlOf(page) + "\n");
  EXPECT_NE(FileUrlOf(page).find("a%20page%20%231.htm"), std::string::npos);
}

TEST_F(PageBrowserTest, ARelativePathOpensAsTheFileItNames) {
  const std::string page = Folder.Write("network.htm", "x");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(Folder.Path());
  OpenInBrowser("network.htm");
  std::filesystem::current_path(before);
  EXPECT_EQ(Recorded(1), FileUrlOf(page) + "\n");
}

// Set, the variable keeps the first page from opening; the second one, after it is cleared,
// is then the only one recorded.
TEST_F(PageBrowserTest, TheTestsVariableKeepsTheBrowserShut) {
  const std::string first = Folder.Write("first.htm", "x");
  const std::string second = Folder.Write("second.htm", "x");
  {
    const TScopedVariable shut(NoBrowserVariable, "1");
    OpenInBrowser(first);
  }
  OpenInBrowser(second);
  EXPECT_EQ(Recorded(1), FileUrlOf(second) + "\n");
}

// The system picks what opens a file by its name: only a page's name is handed on, so a page
// saved as a launcher or a script is written and left alone. The pages come last, so that once
// they are recorded the others would have been.
TEST_F(PageBrowserTest, OnlyANameThatSaysPageIsOpened) {
  for (const char* name :
       {"x.desktop", "x.bat", "x.sh", "x.htm.sh", "x.htm.", "htm", "x.htmx", "x.xhtml"}) {
    OpenInBrowser(Folder.Write(name, "[Desktop Entry]\nExec=touch ran\n"));
  }
  const std::string upper = Folder.Write("UPPER.HTML", "x");
  const std::string mixed = Folder.Write("Mixed.Htm", "x");
  OpenInBrowser(upper);
  OpenInBrowser(mixed);
  // The two stand-ins run at once, so either may record first.
  const std::string recorded = Recorded(2);
  EXPECT_THAT(recorded, AnyOf(FileUrlOf(upper) + "\n" + FileUrlOf(mixed) + "\n",
                              FileUrlOf(mixed) + "\n" + FileUrlOf(upper) + "\n"));
}

TEST_F(PageBrowserTest, NoBrowserToStartChangesNothing) {
  std::filesystem::remove(Folder.PathOf("bin/xdg-open"));
  OpenInBrowser(Folder.Write("network.htm", "x"));
  EXPECT_FALSE(std::filesystem::exists(Record));
}

}  // namespace
