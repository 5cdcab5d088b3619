// 3 x 3 shape patterns around a point, in the style of the MoGo playouts:
// hane, cuts and edge moves that answer a contact move. The table is built
// once from readable diagrams and looked up by the colours of the eight
// neighbours.
#pragma once

#include <cstdint>

#include "search/playout_board.h"

namespace pebblix::search {

// The code of the eight neighbours of the point v on the board (not of the
// border): two bits each (Empty, Black, White, Border), upper left first,
// row by row.
inline uint16_t NeighbourCode(const PlayoutBoard& b, int v) {
  const int s = b.Stride();
  return static_cast<uint16_t>(b.Colour(v - s - 1) | b.Colour(v - s) << 2 |
                               b.Colour(v - s + 1) << 4 | b.Colour(v - 1) << 6 |
                               b.Colour(v + 1) << 8 | b.Colour(v + s - 1) << 10 |
                               b.Colour(v + s) << 12 | b.Colour(v + s + 1) << 14);
}

// For every neighbour code: bit 0 set when Black to move makes a shape
// there, bit 1 when White does. Set up before main runs, so the playouts'
// inner loop reads it without the guard of a local static (code that runs
// before main must not use it).
extern const uint8_t* const kShapeTable;

// Whether a move of the colour on an empty point with this neighbour code
// makes one of the shapes.
inline bool MatchesShape(uint16_t code, uint8_t colour) {
  return (kShapeTable[code] & colour) != 0;
}

// Shorthand for an empty point v of the board.
inline bool IsShapeMove(const PlayoutBoard& b, int v, uint8_t colour) {
  return MatchesShape(NeighbourCode(b, v), colour);
}

}  // namespace pebblix::search
