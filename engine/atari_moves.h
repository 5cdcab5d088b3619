// Atari moves: capturing opponent chains in atari and saving own chains in atari.
#pragma once

#include "engine/engine.h"

namespace pebblix {

// Values the capture of opponent chains in atari (reasons "V").
void OpponentAtariMoves(Engine& e);

// Values saving own chains in atari: extending, or capturing to rescue (reasons "V").
void OwnAtariMoves(Engine& e);

}  // namespace pebblix
