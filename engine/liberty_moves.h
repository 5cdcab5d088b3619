// Fights over chains with two and three liberties.
#pragma once

#include "engine/engine.h"

namespace pebblix {

// Attacking opponent chains with two liberties (reasons "V").
void OpponentTwoLibertyMoves(Engine& e);
// Defending own chains with two liberties (reasons "V").
void OwnTwoLibertyMoves(Engine& e);
// Attacking opponent chains with three liberties (reasons "V").
void OpponentThreeLibertyMoves(Engine& e);
// Defending own chains with three liberties (reasons "V").
void OwnThreeLibertyMoves(Engine& e);

}  // namespace pebblix
