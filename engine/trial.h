// Trial moves on the real board: a snapshot to return to in one step, and a
// stack that lets a search take back one trial move at a time.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

// The turn, KoPoint, the board, the chain map and the chain table of b, as a
// snapshot holds them.
BoardSnapshot SnapshotOf(const Board& b);

// Copies the turn, KoPoint, the board, the chain map and the chain table into
// the snapshot. The trial stack is not touched.
void TakeSnapshot(Engine& e);

// Puts the snapshot back, empties the trial stack and sets TrialDepth to 0.
void RestoreSnapshot(Engine& e);

// Plays a stone of the side to move on (x, y) as a trial move: captures the
// opponent's chains left without liberties, sets KoPoint when exactly one
// stone was taken (clears it otherwise) and records it all on the stack. The
// turn is not switched, the game record not touched. The caller has tested
// legality. Returns false, changing nothing, when the stack has no room.
bool MakeTrialMove(Engine& e, uint8_t x, uint8_t y);

// A pass as a trial move: TrialDepth + 1, a pass entry on the stack, KoPoint
// cleared. The turn is not switched. Returns false when the stack has no room.
bool TrialPass(Engine& e);

// Takes back the latest trial move or pass (nothing when the stack is empty):
// the stone is lifted, its captures put back, chains rebuilt and counted, the
// ko point of before the move restored and the turn switched.
void UndoTrialMove(Engine& e);

}  // namespace pebblix
