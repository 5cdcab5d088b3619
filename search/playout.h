// The playouts: a game played to the end from a position by a fast policy of
// the field's kind, and its area count.
#pragma once

#include <cstdint>

#include "search/playout_board.h"

namespace pebblix::search {

// A small fast generator (xoshiro128+ seeded by splitmix).
class Rng {
 public:
  explicit Rng(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t Next();
  // A uniform number in 0 ... n - 1 (n > 0).
  uint32_t Below(uint32_t n) {
    return static_cast<uint32_t>((static_cast<uint64_t>(Next()) * n) >> 32);
  }
  // True with the given chance in percent.
  bool Percent(uint32_t p) { return Below(100) < p; }

 private:
  uint32_t s_[4]{};
};

// The policy's move for the side to move, tried in this order: capture the
// last move's chain in atari, save an own chain the last move put in atari
// (capture a neighbour or extend when that gives two liberties), a 3 x 3
// shape next to the last move, a capture of an opponent chain that came into
// atari earlier, then a random legal point that fills no own eye and is no
// self-atari of two or more stones. kPassMove when nothing is left.
int PolicyMove(const PlayoutBoard& b, Rng& rng);

// The answers to the last move's atari (captures and escapes) for the side
// to move; returns how many were written (at most max).
int AtariAnswers(const PlayoutBoard& b, int* out, int max);

// Whether the move is a self-atari the policy refuses: after it the chain
// has one liberty, holds two or more stones and captured nothing.
bool IsBadSelfAtari(const PlayoutBoard& b, int v, uint8_t colour);

// Plays the board to the end (two passes, the move limit, or a lead of
// 0.3 size^2 stones, which decides the count anyway); the moves are
// appended to `moves` (up to `capacity`), and their count returned.
int Playout(PlayoutBoard& b, Rng& rng, int* moves, int capacity);

// The owner of every point of the final board: stones, and empty points
// whose stone neighbours are all one colour. Writes Empty, Black or White
// per cell into owner (indexed by cell) and returns black area minus white area.
int AreaScore(const PlayoutBoard& b, uint8_t* owner);

}  // namespace pebblix::search
