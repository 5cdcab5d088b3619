// 3 x 3 shape patterns around a point, in the style of the MoGo playouts:
// hane, cuts and edge moves that answer a contact move. The table is built
// once from readable diagrams and looked up by the colours of the eight
// neighbours.
#pragma once

#include <cstdint>

#include "search/playout_board.h"

namespace pebblix::search {

// The code of the eight neighbours of v: two bits each (Empty, Black,
// White, Border), upper left first, row by row.
uint16_t NeighbourCode(const PlayoutBoard& b, int v);

// Whether a move of the colour on an empty point with this neighbour code
// makes one of the shapes.
bool MatchesShape(uint16_t code, uint8_t colour);

// Shorthand for an empty point v of the board.
inline bool IsShapeMove(const PlayoutBoard& b, int v, uint8_t colour) {
  return MatchesShape(NeighbourCode(b, v), colour);
}

}  // namespace pebblix::search
