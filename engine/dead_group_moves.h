// Dead-group moves: eye space and vital points of groups with small areas.
#pragma once

#include "engine/engine.h"

namespace pebblix {

// Values attacking and defending groups with little eye space (reasons "L").
void DeadGroupMoves(Engine& e);

}  // namespace pebblix
