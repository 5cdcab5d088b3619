#include "engine/atari_moves.h"

namespace pebblix {

// Placeholder until the generator is written.
void OpponentAtariMoves(Engine&) {}
void OwnAtariMoves(Engine&) {}

}  // namespace pebblix
