// Dead-group moves: eye space and vital points of groups with small areas.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

// Values attacking and defending groups of more than three stones with one or
// two own areas of fewer than nine points in all (reasons "L"). Every trial
// move is undone with RestoreSnapshot; the position and turn are the
// snapshot's afterwards.
void DeadGroupMoves(Engine& e);

// The last point (columns outer, rows inner) whose AreaMap is a; (0, 0) if none.
Point FindAreaPoint(const Engine& e, uint16_t a);

// Raises the valued empty points next to capturable enemy stones that touch
// group g (area state 1 or 2). True when such a stone was found, valued or not.
bool CaptureNextToGroup(Engine& e, ChainId g, int state);

// Values points of no influence on the edge of area a of group g that widen
// or narrow the eye space. True when a point was valued. Reports internal
// error 25 when no point carries a. Ends with the snapshot's position.
bool AreaShapeMoves(Engine& e, uint16_t a, ChainId g, int state);

// Values the vital point of the small area a of group g (at least 3 points,
// at most 4 x 4). True when it was valued. Ends with the snapshot's position.
bool VitalPointMove(Engine& e, uint16_t a, ChainId g);

}  // namespace pebblix
