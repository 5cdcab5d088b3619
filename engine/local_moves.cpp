#include "engine/local_moves.h"

namespace pebblix {

// Placeholder until the generator is written.
void LocalMoves(Engine&) {}
void DameMoves(Engine&) {}

}  // namespace pebblix
