// Virtual-group moves: connecting own weak groups and cutting the opponent's.
#pragma once

#include "engine/engine.h"

namespace pebblix {

// Values connections and cuts of weak groups (reasons "Z").
void VirtualGroupMoves(Engine& e);

}  // namespace pebblix
