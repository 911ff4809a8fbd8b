#include "ui/application_title.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "qt_printers.h"
#include "ui/error_reporting.h"

namespace {

TEST(ApplicationTitleTest, CutsAtTheFirstFullStopAndLowersAllButTheFirstCharacter) {
  const struct {
    const char* ProgramPath;
    const char* Title;
  } cases[] = {
      {"DATAVIEW.EXE", "Dataview"},
      {"NETTOOL.V2.EXE", "Nettool"},
      {"quenvale", "quenvale"},  // the first character stays as it is
      {"/usr/local/bin/quenvale", "quenvale"},
      {"/opt/tools.d/NetView", "Netview"},  // a full stop in a folder does not count
      {"MyTool.", "Mytool"},
      {".hidden", ""},
      {"ÉTUDE.EXE", "Étude"},
      {"x", "x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationTitleOf(QString::fromUtf8(c.ProgramPath)), QString::fromUtf8(c.Title))
        << c.ProgramPath;
  }
}

TEST(ApplicationTitleTest, TheApplicationIsNamedAfterItsProgramFile) {
  EXPECT_EQ(ApplicationTitle(), QStringLiteral("ui_tests"));
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("ui_tests"));
}

}  // namespace
