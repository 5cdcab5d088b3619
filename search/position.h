// A position handed to the search: stones, side to move, ko and komi, made
// either from lists or from the engine's game.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "search/playout_board.h"

namespace pebblix::search {

struct Position {
  int size = 19;
  // size * size colours (Empty, Black, White), index (y - 1) * size + (x - 1).
  std::vector<uint8_t> stones;
  uint8_t toMove = Black;
  // The point the side to move may not take back at once because of ko.
  Point ko = kNoPoint;
  float komi = 7.5f;
  // The last move (kPass for a pass, kNoPoint when unknown) and the passes
  // in a row just before now.
  Point lastMove = kNoPoint;
  int passes = 0;
  // Stone hashes (PlayoutBoard::StoneHash) of the game's earlier positions,
  // for the superko test at the root; when empty the search keeps its own
  // from the positions it was given one or two moves apart.
  std::vector<uint64_t> history;

  // An empty board of the size.
  static Position EmptyBoard(int size, float komi);
  uint8_t At(int x, int y) const { return stones[(y - 1) * size + (x - 1)]; }
  void Set(int x, int y, uint8_t colour) { stones[(y - 1) * size + (x - 1)] = colour; }
};

// The engine's current position with the given komi.
Position PositionOf(const Engine& e, float komi);

// Sets the board to the position (stones, turn, ko, last move, passes).
void LoadPosition(PlayoutBoard& b, const Position& p);

// The search's cell of an engine point and back (kPassMove for a pass).
int CellOf(const PlayoutBoard& b, Point p);
Point PointOf(const PlayoutBoard& b, int cell);

}  // namespace pebblix::search
