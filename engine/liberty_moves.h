// Fights over chains with two and three liberties.
#pragma once

#include <array>

#include "engine/engine.h"

namespace pebblix {

// Attacking opponent chains with two liberties (reasons "V"). Restores every
// trial move; position, turn and KoPoint are as before.
void OpponentTwoLibertyMoves(Engine& e);
// Defending own chains with two liberties (reasons "V"). Restores every trial
// move and leaves the turn of the snapshot.
void OwnTwoLibertyMoves(Engine& e);
// Attacking opponent chains with three liberties (reasons "V"). Restores
// every trial move.
void OpponentThreeLibertyMoves(Engine& e);
// Defending own chains with three liberties (reasons "V"). Restores every
// trial move.
void OwnThreeLibertyMoves(Engine& e);

// Up to three points in the order found; missing ones are (0, 0).
using ThreePoints = std::array<Point, 3>;

// The first three distinct liberties of chain c (columns outer, rows inner,
// neighbours left, above, right, below); internal error 4 on a broken walk.
ThreePoints FindThreeLiberties(const Engine& e, ChainId c);

// Which chain in atari stands next to chain c: found, the last chain hit and
// whether hits of two different chains were met.
struct AtariNeighbour {
  bool found = false;
  ChainId chain = 0;
  bool two = false;
};
// Visits every pair of orthogonal neighbours; a stone of another chain with
// exactly one liberty next to a stone of c is a hit. Changes nothing.
AtariNeighbour AdjacentAtariChain(const Engine& e, ChainId c);

// The first three stones of chain c, columns outer, rows inner.
ThreePoints FirstThreeStones(const Engine& e, ChainId c);

// The last liberty of chain c as FindChainLiberty meets it, (0, 0) when it
// has none; reports no error.
Point ChainLibertyPoint(const Engine& e, ChainId c);

}  // namespace pebblix
