#include "engine/dead_group_moves.h"

namespace pebblix {

// Placeholder until the generator is written.
void DeadGroupMoves(Engine&) {}

}  // namespace pebblix
