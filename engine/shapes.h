// Shape matching: the 5 x 5 shapes of the pattern data file found on the
// board, in the middle, along the edges and in the corners.
#pragma once

#include "engine/engine.h"

namespace pebblix {

// Values the moves of every matching middle, edge and corner shape (reasons
// "M", "R", "H"), showing the stages 1, 2 and 3 as it runs them.
void ShapeMoves(Engine& e);

}  // namespace pebblix
