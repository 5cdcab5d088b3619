// Local moves near the last move, and dame at the end of the game.
#pragma once

#include "engine/engine.h"

namespace pebblix {

// Raises every valued point (value 1 or more, outside the joseki area) within
// two lines of the last stone by about 60 %: reason "D" with the last move as
// column * 100 + row. Does nothing after a pass or before the first stone.
void LocalMoves(Engine& e);

// For each legal neutral point where a stone would have one liberty, sets 1
// on that liberty when a stone there is safe and it has no value of 1 or
// more yet: reason "D" with detail 1. Trial moves are undone.
void DameMoves(Engine& e);

}  // namespace pebblix
