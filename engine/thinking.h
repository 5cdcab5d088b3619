// The thinking of a computer move: the generators in their fixed order, then
// the choice of the move, with dame, random and pass as fallbacks.
#pragma once

#include "engine/engine.h"

namespace pebblix {

// Thinks about a move for the side to move and leaves it in ChosenMove
// ((255, 255) for a pass). The position, turn and move number are unchanged.
void ChooseComputerMove(Engine& e);

// Fills RandomOrderGrid with a random permutation of 1 ... size * size.
void ShuffleRandomOrder(Engine& e);

// The point whose RandomOrderGrid entry is n (rows outer, columns inner).
Point FindOrderedPoint(const Engine& e, int n);

// The random stage: the first quiet point in random order that passes the
// tests with a value of 0 or more, else the best negative one, else a pass.
void RandomMoveStage(Engine& e);

}  // namespace pebblix
