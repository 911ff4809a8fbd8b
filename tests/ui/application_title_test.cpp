#include "ui/application_title.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lower case for the basic Latin letters alone: the toolkit's own lower case is the windows'
// matter, tested with them.
std::u16string LowerLatin(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return lower;
}

TEST(ApplicationTitleTest, CutsAtTheFirstFullStopAndLowersAllButTheFirstCharacter) {
  const struct {
    std::u16string_view ProgramFileName;
    std::u16string_view Title;
  } cases[] = {
      {u"DATAVIEW.EXE", u"Dataview"},
      {u"NETTOOL.V2.EXE", u"Nettool"},
      {u"quenvale", u"quenvale"},  // the first character stays as it is
      {u"MyTool.", u"Mytool"},
      {u".hidden", u""},
      {u"", u""},
      {u"x", u"x"},
      {u"\U0001D4D0BC.EXE", u"\U0001D4D0bc"},  // a first character of two code units stays whole
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationTitleOf(c.ProgramFileName, LowerLatin), c.Title);
  }
}

}  // namespace
