// The opening tracker: the moves played in each corner.
#pragma once

#include "engine/engine.h"

namespace pebblix {

// Forgets every corner sequence (new game, board window start, replay start).
void ResetJosekiTracker(Engine& e);

// Records a move actually played, or a pass as (-1, -1).
void RecordJosekiMove(Engine& e, int x, int y);

// After a take back: no joseki is followed any more until the next reset.
void SpoilCornerSequences(Engine& e);

// Stage 5: a first move in an empty corner, or the next moves of the joseki
// the corners follow (reasons "J"); fills JosekiAreaMask and JosekiMoveFound.
void JosekiMoves(Engine& e);

}  // namespace pebblix
