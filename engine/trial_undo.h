// Taking back several trial moves at once, for the reading's backtracking.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

// What the reading's backtracking does with UndoTrialMove: one undo, then
// more while TrialDepth > depth - 1 and the stack is not empty. The result is
// that of those undos one after the other, but the chains are rebuilt and
// counted only once, at the end. Returns the number of undos that sequence
// makes (an undo on an empty stack included, as the first one may be).
int UndoTrialMovesTo(Engine& e, int32_t depth);

}  // namespace pebblix
