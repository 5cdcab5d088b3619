// Taking trial moves back: several at once for the reading's backtracking,
// and the lifting of the stones that every undo shares.
#pragma once

#include <cstdint>

#include "engine/chain_walk.h"
#include "engine/engine.h"

namespace pebblix {

// What the reading's backtracking does with UndoTrialMove: one undo, then
// more while TrialDepth > depth - 1 and the stack is not empty. The result is
// that of those undos one after the other, but the chains are rebuilt and
// counted only once, at the end. Returns the number of undos that sequence
// makes (an undo on an empty stack included, as the first one may be).
int UndoTrialMovesTo(Engine& e, int32_t depth);

// Takes the latest trial move or pass off the board (the stack is not
// empty): its captures go back, the ko point of before it returns and the
// turn switches. The points whose stones changed are added to `changed`
// while it has room (changedFull is set once it has not). The chain records
// are left for the caller to rebuild.
void LiftTrialMove(Engine& e, PointList& changed, bool& changedFull);

}  // namespace pebblix
