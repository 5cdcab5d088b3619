// The pictures of the program's buttons, painted in code: the thirteen glyphs
// of the main window's button bar (29 x 29 pixels, 16 colours, no
// antialiasing, transparent background), the two pictures of the language
// chooser's buttons and the program's icon.
#pragma once

#include <QColor>
#include <QImage>
#include <array>

namespace pebblix {

// The subjects of the button-bar glyphs, in the order of the bar.
enum class Glyph {
  Pass,           // red cross over a white stone
  TakeBack,       // red arrow pointing left over a white stone
  NewGame,        // empty yellow board grid
  FileOpen,       // opening yellow folder
  SaveGame,       // floppy disk labelled "GO"
  Replay,         // board grid with red arrows right and left
  BoardSize,      // three stacked boards of growing size
  Handicap,       // board grid with nine black stones on the star points
  WhoPlaysBlack,  // black stone with a white question mark
  WhoPlaysWhite,  // white stone with a black question mark
  Count,          // trophy on a podium numbered 2, 1, 3
  Preferences,    // a man and a woman
  Hint,           // a lit light bulb
};

inline constexpr int kGlyphCount = 13;
inline constexpr int kGlyphSize = 29;

// The 16 colours the glyphs are painted with.
const std::array<QColor, 16>& GlyphPalette();

// The glyph as a 29 x 29 image with a transparent background.
QImage PaintGlyph(Glyph glyph);

// The language chooser's pictures: a globe, and a map of the Netherlands in
// red, white and blue.
QImage PaintGlobe();
QImage PaintNetherlands();

// The program's window icon: a black and a white stone on a board.
QImage PaintProgramIcon();

}  // namespace pebblix
