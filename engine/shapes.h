// Shape matching: the 5 x 5 shapes of the pattern data file found on the
// board, in the middle, along the edges and in the corners. Own is the side
// to move. A window is a 5 x 5 block of points with origin (x0, y0), cell
// (x, y) on the point (x0 + x, y0 + y); it may reach onto the border.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

// Values the moves of every matching middle, edge and corner shape (reasons
// "M", "R", "H"), showing the stages 1, 2 and 3 as it runs them. Trial moves
// are taken back.
void ShapeMoves(Engine& e);

// Every middle shape at every window origin (0 ... size - 3 both ways).
void MiddleShapeMoves(Engine& e);

// Every edge shape slid along the top, right, bottom and left edges in turn.
void EdgeShapeMoves(Engine& e);

// Every corner shape in the top-left, top-right, bottom-right and bottom-left
// corners in turn.
void CornerShapeMoves(Engine& e);

// Whether a stone next to (x, y), of either colour, is in a chain with fewer
// than 4 liberties that the stored reading says can be captured. Reading may
// take trial moves; the snapshot is restored.
bool NeighbourChainInDanger(Engine& e, uint8_t x, uint8_t y);

}  // namespace pebblix
