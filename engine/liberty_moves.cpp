#include "engine/liberty_moves.h"

namespace pebblix {

// Placeholder until the generator is written.
void OpponentTwoLibertyMoves(Engine&) {}
void OwnTwoLibertyMoves(Engine&) {}
void OpponentThreeLibertyMoves(Engine&) {}
void OwnThreeLibertyMoves(Engine&) {}

}  // namespace pebblix
