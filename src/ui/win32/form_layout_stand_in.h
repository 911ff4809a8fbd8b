/*
 * Describes the window's controls as a constant table and picks a font whose radio button texts
 * fit the widths in it. The caller supplies the measuring function, so the choice itself depends
 * on no graphics library. Faces are tried in a fixed order, and the first one that is present and
 * fits wins.
 */
#pragma once

// Stand-in for the shared control table until it is merged.

#include <array>
#include <functional>
#include <optional>
#include <string>

enum class TControlKind { Button, GroupBox, RadioButton, EditBox };

// Left and Top count from the parent: RadioButton1 at 22, 28 inside GroupBox1 at 36, 54 lies at
// 58, 82 in the window.
struct TControlRow {
  const char* Name;
  TControlKind Kind;
  const char* Parent;  // "" for the window
  int Left, Top, Width, Height;
  const char* Text;
  bool Checked;
};

// The extent must match the number of rows: with fewer, the rest would be zeroed and their null
// Text would reach std::string in FitFormFont. Each group box that holds radio buttons has exactly
// one of them checked.
inline constexpr std::array<TControlRow, 19> Form1Controls{{
    {"Button1", TControlKind::Button, "", 234, 382, 137, 25, "Continue", false},
    {"GroupBox1", TControlKind::GroupBox, "", 36, 54, 373, 67, "Network Type", false},
    {"RadioButton1", TControlKind::RadioButton, "GroupBox1", 22, 28, 131, 17, "Directed network",
     true},
    {"RadioButton2", TControlKind::RadioButton, "GroupBox1", 176, 28, 137, 17, "Undirected network",
     false},
    {"GroupBox2", TControlKind::GroupBox, "", 36, 160, 373, 75, "Node Name Font", false},
    {"RadioButton3", TControlKind::RadioButton, "GroupBox2", 22, 33, 139, 17, "Times New Roman ",
     true},
    {"RadioButton4", TControlKind::RadioButton, "GroupBox2", 176, 33, 91, 17, "Sans Serif", false},
    {"RadioButton5", TControlKind::RadioButton, "GroupBox2", 294, 33, 59, 17, "Arial", false},
    {"GroupBox3", TControlKind::GroupBox, "", 36, 270, 373, 67, "Node Name Visibility", false},
    {"RadioButton6", TControlKind::RadioButton, "GroupBox3", 22, 28, 75, 17, "True", true},
    {"RadioButton7", TControlKind::RadioButton, "GroupBox3", 176, 28, 81, 17, "False", false},
    {"GroupBox4", TControlKind::GroupBox, "", 440, 54, 129, 67, "Network Size", false},
    {"Edit1", TControlKind::EditBox, "GroupBox4", 28, 24, 77, 24, "30", false},
    {"GroupBox5", TControlKind::GroupBox, "", 440, 126, 129, 67, "Link Length", false},
    {"Edit2", TControlKind::EditBox, "GroupBox5", 28, 24, 77, 24, "50", false},
    {"GroupBox6", TControlKind::GroupBox, "", 440, 198, 129, 67, "Node Name Size", false},
    {"Edit3", TControlKind::EditBox, "GroupBox6", 28, 24, 77, 24, "15", false},
    {"GroupBox7", TControlKind::GroupBox, "", 440, 270, 129, 67, "Opacity", false},
    {"Edit4", TControlKind::EditBox, "GroupBox7", 28, 24, 77, 24, "15", false},
}};

struct TFormFont {
  std::string Face;
  int PixelSize;
};

// width of text in face at pixelSize, or nothing when the face is missing
using TTextMeasure = std::function<std::optional<int>(const std::string& face, int pixelSize,
                                                      const std::string& text)>;

// The measure must hold a callable, since calling an empty std::function throws.
inline TFormFont FitFormFont(const TTextMeasure& measure) {
  for (const char* face : {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial",
                           "Liberation Sans", "DejaVu Sans"}) {
    bool all = true, present = true;
    for (const auto& c : Form1Controls) {
      const auto w = measure(face, 13, c.Text);
      // No width means the face is missing, so the other rows need no measuring. The flag all may
      // still be true here, which is why present is tested as well.
      if (!w) {
        present = false;
        break;
      }
      // Only radio buttons can rule a face out; a text may fill its control exactly. With a Width
      // of 59, "Arial" may take 42 pixels, as 42 + 17 is not more than 59.
      if (c.Kind == TControlKind::RadioButton && *w + 17 > c.Width) all = false;
    }
    if (present && all) return {face, 13};
  }
  // Reached when each face is missing or too wide; this pair is returned without being measured.
  return {"DejaVu Sans", 11};
}
