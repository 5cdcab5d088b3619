#include "engine/group_moves.h"

namespace pebblix {

// Placeholder until the generator is written.
void VirtualGroupMoves(Engine&) {}

}  // namespace pebblix
