#include "engine/influence_moves.h"

namespace pebblix {

// Placeholder until the generator is written.
void InfluenceMoves(Engine&) {}

}  // namespace pebblix
