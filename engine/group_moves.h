// Virtual-group moves: connecting own weak groups and cutting the opponent's.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

// Values connections and cuts of weak groups (reasons "Z"): for every empty
// point next to a safe stone of a weak group and a stone of another, stronger
// group of the same colour that it links. Every trial move is undone with
// RestoreSnapshot; the position and turn are the snapshot's afterwards.
void VirtualGroupMoves(Engine& e);

// Whether the empty point p links to the stone n of colour c: directly (bonus
// + 7), over an open diagonal (+ 2), or over a diagonal whose cut can be
// captured (+ 1, read with trial moves and ended with RestoreSnapshot).
bool PointLinksToStone(Engine& e, Point p, Point n, uint8_t c, uint8_t& bonus);

}  // namespace pebblix
