// Local moves near the last move, and dame at the end of the game.
#pragma once

#include "engine/engine.h"

namespace pebblix {

// Raises the values of points near the last move (reasons "D").
void LocalMoves(Engine& e);

// Values the neutral points left when nothing else is worth playing.
void DameMoves(Engine& e);

}  // namespace pebblix
