#include "ui/font_fit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A system with the given faces, each drawing every character as wide as a share (in percent)
// of the pixel size; a control adds a fixed width for what it draws beside its text.
class TFakeMeasure : public TTextMeasure {
 public:
  TFakeMeasure(std::map<std::string, int> faces, std::string defaultFace)
      : Faces(std::move(faces)), Default(std::move(defaultFace)) {}

  bool HasFace(std::string_view face) const override {
    return face != Default && Faces.contains(std::string(face));
  }
  std::string DefaultFace() const override { return Default; }
  int WidthNeeded(TControlKind kind, const TFontChoice& font,
                  std::string_view text) const override {
    const int beside = kind == TControlKind::RadioButton ? 20 : 10;
    return beside + static_cast<int>(text.size()) * font.PixelSize * Faces.at(font.Face) / 100;
  }

 private:
  std::map<std::string, int> Faces;
  std::string Default;
};

// Ten characters in a radio button 100 wide fit in 80 pixels of text: at 13 pixels, in a face
// of widths up to 61 percent. The edit box's text never counts.
const std::vector<TControlRow> Controls{
    {TControl::Continue, "Button1", TControlKind::Button, "", 0, 0, 100, 25, "Continue", false, 0,
     nullptr, ""},
    {TControl::NetworkTypeBox, "GroupBox1", TControlKind::GroupBox, "", 0, 0, 200, 60, "Group",
     false, 1, nullptr, ""},
    {TControl::DirectedNetwork, "RadioButton1", TControlKind::RadioButton, "GroupBox1", 0, 0, 100,
     17, "abcdefghij", true, 0, &TNetworkSettings::Directed, "1"},
    {TControl::NetworkSize, "Edit1", TControlKind::Edit, "GroupBox1", 0, 0, 20, 24,
     "a long text that scrolls", false, 1, &TNetworkSettings::NetworkSize, ""},
};

TEST(ChooseWindowFontTest, PrefersTheDesignedSizeThenTheFacesInTheirOrder) {
  const struct {
    const char* Case;
    std::map<std::string, int> Faces;  // the default face among them
    const char* DefaultFace;
    TFontChoice Expected;
  } cases[] = {
      {"the designed face",
       {{"MS Sans Serif", 50}, {"Arial", 50}, {"Wide", 70}},
       "Wide",
       {"MS Sans Serif", 13}},
      {"a face of its widths",
       {{"Liberation Sans", 55}, {"Wide", 70}},
       "Wide",
       {"Liberation Sans", 13}},
      {"a narrower face before a smaller size",
       {{"DejaVu Sans Condensed", 60}, {"Wide", 70}},
       "Wide",
       {"DejaVu Sans Condensed", 13}},
      {"a listed face that does not fit gives way",
       {{"Arial", 70}, {"Narrow", 40}},
       "Narrow",
       {"Narrow", 13}},
      {"the default face, smaller", {{"Wide", 70}}, "Wide", {"Wide", 11}},
      {"a smaller size of an earlier face before a later one",
       {{"Arial", 65}, {"Wide", 70}},
       "Wide",
       {"Arial", 12}},
      {"nothing fits: the default face, smallest",
       {{"Huge", 200}},
       "Huge",
       {"Huge", SmallestPixelSize}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const TFakeMeasure measure(c.Faces, c.DefaultFace);
    const TFontChoice font = ChooseWindowFont(Controls, measure);
    EXPECT_EQ(font.Face, c.Expected.Face);
    EXPECT_EQ(font.PixelSize, c.Expected.PixelSize);
  }
}

TEST(TextFitsTest, ComparesWhatTheControlNeedsWithItsWidthAndLetsEditBoxesScroll) {
  const TFakeMeasure measure({{"Face", 60}}, "Face");
  EXPECT_TRUE(TextFits(Controls[2], {"Face", 13}, measure));   // 20 + 78 of 100
  EXPECT_FALSE(TextFits(Controls[2], {"Face", 14}, measure));  // 20 + 84
  EXPECT_TRUE(TextFits(Controls[3], {"Face", 13}, measure));
}

}  // namespace
