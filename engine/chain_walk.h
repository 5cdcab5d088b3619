// Walking one chain from one of its stones instead of scanning the board: the
// rules and the reading ask for a chain's stones and liberties many times per
// trial move, and a chain is almost always far smaller than the board.
//
// The walks rely on the chain invariant of the rules (every chain number in
// use is one connected set of stones); where the start point is no stone of
// the chain they fall back on scanning the board, so they answer what a scan
// would answer.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

// Steps between the Idx21 indices of orthogonal neighbours, in the order of
// directions 1 ... 4 (left, above, right, below); index 0 is unused.
inline constexpr int kStep[5] = {0, -kStride, -1, kStride, 1};

// Idx21 indices of distinct points of the board.
struct PointList {
  std::array<int16_t, kValueCells> at;
  int count = 0;
};

// One mark per board cell, for a single walk.
using CellMarks = std::array<uint8_t, kGridCells>;

// The chain of the stone on cell i, or 0 for an empty or border cell.
inline ChainId StoneChain(const Board& b, int i) {
  return IsStone(b.BoardGrid[i]) ? b.ChainMap[i] : 0;
}

// Counts the empty cell i as a liberty: each distinct chain among its
// neighbours gains one.
inline void CountAsLiberty(Board& b, int i) {
  const ChainId l = StoneChain(b, i + kStep[1]);
  const ChainId u = StoneChain(b, i + kStep[2]);
  const ChainId r = StoneChain(b, i + kStep[3]);
  const ChainId d = StoneChain(b, i + kStep[4]);
  if (l != 0) ++b.ChainLiberties[l];
  if (u != 0 && u != l) ++b.ChainLiberties[u];
  if (r != 0 && r != l && r != u) ++b.ChainLiberties[r];
  if (d != 0 && d != l && d != u && d != r) ++b.ChainLiberties[d];
}

// The stones carrying chain number c, in board order (columns outer, rows
// inner), walked from the Idx21 index `start`; the board is scanned instead
// when `start` is no stone of chain c.
void CollectChain(const Engine& e, ChainId c, int start, PointList& stones);

// The distinct empty points next to the given stones, in board order.
void CollectLiberties(const Engine& e, const PointList& stones, PointList& liberties);

// The number of distinct empty points next to the stones of chain c, walked
// from the Idx21 index `start`, which must be a stone of chain c.
int CountChainLiberties(const Engine& e, ChainId c, int start);

// RebuildChains of the rules — every chain renumbered from BoardGrid in scan
// order — and, with countLiberties, CountLiberties after it, in two passes
// over the board.
void RenumberAllChains(Engine& e, bool countLiberties);

// RenumberAllChains(e, true) after the stones on the `changed` points (Idx21
// indices; repeats allowed) were put down or lifted, the chain records being
// exact for the board before: chains that neither hold nor touch a changed
// point keep their liberty counts (under their new numbers) instead of being
// counted again.
void RenumberAfterChanges(Engine& e, const PointList& changed);

// Sorts the indices of the list into board order.
void SortBoardOrder(PointList& list);

}  // namespace pebblix
