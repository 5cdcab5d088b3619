// Atari moves: capturing opponent chains in atari and saving own chains in atari.
#pragma once

#include "engine/engine.h"

namespace pebblix {

// Values the capture of each opponent chain in atari at its liberty (reasons
// "V" 11, 12, 13); every trial move is undone, the position is as before.
void OpponentAtariMoves(Engine& e);

// Values saving each own chain in atari: extending at its liberty (reasons
// "V" 16, 17), then capturing a neighbour in atari (CaptureToRescue); every
// trial move is undone, the position is as before.
void OwnAtariMoves(Engine& e);

// Values capturing each opponent chain in atari that touches the own chain
// `chain` (once per opponent chain; reasons "V" 14, 15); every trial move is
// undone, the position is as before.
void CaptureToRescue(Engine& e, ChainId chain);

// Whether capturing the lone stone `stone` at its liberty `liberty` is only a
// ko-like exchange: nothing in atari beside the stone, the move legal, and the
// capturing stone then alone in atari with nothing in atari around it.
// Restores the position from the snapshot if it played the trial move.
bool IsUnimportantCapture(Engine& e, Point liberty, Point stone);

// Whether the side to move's stone on the empty point `liberty`, played as a
// trial move, leaves a chain the opponent reads as safe (exactly kSafe; an
// undecided reading is not safe). Restores position and turn from the snapshot.
bool IsSafeExtension(Engine& e, Point liberty);

}  // namespace pebblix
