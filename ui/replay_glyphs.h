// The pictures of the replay window's six step buttons, painted in code
// with the button bar's 16 colours: arrows to the first move, back fast,
// back slow, ahead slow, ahead fast and to the last move.
#pragma once

#include <QImage>

namespace pebblix {

// The subjects of the step buttons, left to right.
enum class ReplayGlyph {
  FirstMove,  // a bar, then two arrows pointing left at it
  FastBack,   // two arrows pointing left
  SlowBack,   // one arrow pointing left
  SlowAhead,  // one arrow pointing right
  FastAhead,  // two arrows pointing right
  LastMove,   // two arrows pointing right at a bar
};

inline constexpr int kReplayGlyphSize = 32;

// The glyph as a 32 x 32 image with a transparent background.
QImage PaintReplayGlyph(ReplayGlyph glyph);

}  // namespace pebblix
