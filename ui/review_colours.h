// The colours of the review's mistake classes, the same in the win chance
// graph and the game record: a blunder red, a mistake orange, an
// inaccuracy yellow.
#pragma once

#include <QColor>

#include "review/review.h"

namespace pebblix {

// The colour of the class; an invalid colour for a move that is not flagged.
inline QColor ClassColour(review::MoveClass c) {
  switch (c) {
    case review::MoveClass::kBlunder:
      return QColor(220, 40, 40);
    case review::MoveClass::kMistake:
      return QColor(245, 140, 0);
    case review::MoveClass::kInaccuracy:
      return QColor(240, 210, 0);
    case review::MoveClass::kNone:
      break;
  }
  return QColor();
}

// The mark of the current move in the graph.
inline QColor CurrentMoveColour() {
  return QColor(40, 90, 200);
}

}  // namespace pebblix
