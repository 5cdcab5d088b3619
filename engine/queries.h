// Read-only questions about the position on the board (real or with trial
// moves on it) that the reading, the analysis and the move generators share.
// None of them changes the engine; an internal error they find goes to the
// engine's error sink (see ReportInternalError), which a const Engine reaches.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

// The last liberty of chain c met visiting its stones columns outer and their
// neighbours left, above, right, below; (0, 0) and internal error 14 if none.
Point FindChainLiberty(const Engine& e, ChainId c);

// The first stone of chain c in rows-outer order (smallest row, then smallest
// column); internal error 13 and (0, 0) if the chain has no stone.
Point FindChainStone(const Engine& e, ChainId c);

// The first two distinct liberties of chain c in the order FindChainLiberty
// meets them; a missing one is (0, 0).
struct TwoPoints {
  Point first;
  Point second;
};
TwoPoints FindTwoLiberties(const Engine& e, ChainId c);

// For the stone on (x, y): the last opponent chain with exactly two liberties
// that touches its chain, or found = false.
struct ChainFound {
  bool found = false;
  ChainId chain = 0;
};
ChainFound FindAdjacentChainWithTwoLiberties(const Engine& e, uint8_t x, uint8_t y);

// Whether a stone of the side to move on the empty point (x, y) is estimated
// to have exactly one liberty (shared liberties of neighbour chains counted twice).
bool MoveLeavesOneLiberty(const Engine& e, uint8_t x, uint8_t y);

// Whether chains a and b are of different colours and touch.
bool ChainsTouch(const Engine& e, ChainId a, ChainId b);

// The number of empty orthogonal neighbours of (x, y); the border never counts.
int CountEmptyNeighbours(const Engine& e, uint8_t x, uint8_t y);

// Whether a neighbour of (x, y) holds colour k in a chain with exactly two liberties.
bool NextToChainWithTwoLiberties(const Engine& e, uint8_t x, uint8_t y, uint8_t k);

// The liberties a stone of colour k on the empty point (x, y) would have,
// counting the stones it would capture as liberties.
int LibertiesAfterMove(const Engine& e, uint8_t x, uint8_t y, uint8_t k);

}  // namespace pebblix
