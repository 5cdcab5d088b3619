// The board of the playouts and the tree: a Go position made for speed.
// Chains are circular lists of stones with an exact liberty count kept up to
// date on every move, every point knows how many neighbours of each colour it
// has, the empty points sit in a list for random picks, and a Zobrist hash
// follows the stones. Rules: captures, simple ko, no suicide.
#pragma once

#include <array>
#include <cstdint>

#include "engine/types.h"

namespace pebblix::search {

// Board cells: (size + 2) squared with a border ring; index y * stride + x
// for the 1-based column x and row y (row 1 at the top).
inline constexpr int kMaxCells = (kMaxBoardSize + 2) * (kMaxBoardSize + 2);
// A move is a cell index; 0 (a border cell) stands for a pass, -1 for none.
inline constexpr int kPassMove = 0;
inline constexpr int kNoMove = -1;

class PlayoutBoard {
 public:
  // An empty board of the given size (2 ... 19), black to move.
  void Clear(int size);
  // Becomes a copy of o, copying only the cells of o's size.
  void CopyFrom(const PlayoutBoard& o);

  int Size() const { return size_; }
  int Stride() const { return stride_; }
  // The cell of column x and row y (both 1-based).
  int At(int x, int y) const { return y * stride_ + x; }
  int X(int v) const { return v % stride_; }
  int Y(int v) const { return v / stride_; }

  uint8_t Colour(int v) const { return colour_[v]; }
  uint8_t ToMove() const { return toMove_; }
  void SetToMove(uint8_t colour) { toMove_ = colour; }
  // The point the side to move may not take because of ko, or 0.
  int KoPoint() const { return ko_; }
  // The stone that just captured the ko stone (0 without ko).
  int KoStone() const { return ko_ == 0 ? 0 : koStone_; }
  // Sets the ko point for the side to move (the stone beside it that captured
  // is found on the board); 0 clears it.
  void SetKo(int point);
  // Sets the last move and the passes in a row before now (for a position
  // built with AddStone).
  void SetHistory(int last, int passes) {
    last_ = last;
    passes_ = passes;
  }
  int LastMove() const { return last_; }
  int SecondLastMove() const { return secondLast_; }
  // Passes in a row just before now.
  int Passes() const { return passes_; }
  int MoveCount() const { return moves_; }

  // The hash of the stones alone, and of stones, side to move and ko.
  uint64_t StoneHash() const { return hash_; }
  uint64_t Key() const;

  // Whether the colour may play on v (for the side to move ko counts).
  bool IsLegal(int v, uint8_t colour) const {
    if (v != kPassMove && colour_[v] == Empty && nb_[v][Empty] > 0 && v != ko_) return true;
    return IsLegalSlow(v, colour);
  }
  bool IsLegal(int v) const { return IsLegal(v, toMove_); }
  // Plays a legal move of the side to move (or a pass) and hands over the turn.
  void Play(int v);
  void Pass();
  // Puts a stone of the colour on an empty point without changing turn or
  // ko, removing chains left without liberties (to build a position).
  void AddStone(int v, uint8_t colour);

  // Chain queries at a stone.
  int ChainHead(int v) const { return chain_[v]; }
  int Liberties(int v) const { return libs_[chain_[v]]; }
  int ChainStones(int v) const { return stones_[chain_[v]]; }
  // The next stone of the chain of v (a circular walk).
  int NextStone(int v) const { return next_[v]; }
  // Up to `max` distinct liberties of the chain at v; returns how many.
  int ChainLiberties(int v, int* out, int max) const;
  // Empty neighbours of v, and neighbours of a colour (Border counts too).
  int NeighbourCount(int v, uint8_t colour) const { return nb_[v][colour]; }
  // The stones captured by the last move and the point of the last one.
  int LastCaptures() const { return lastCaptures_; }

  // Whether v is empty and every neighbour is the colour or the edge.
  bool IsEyeShape(int v, uint8_t colour) const {
    return colour_[v] == Empty && nb_[v][colour] + nb_[v][Border] == 4;
  }
  // An eye shape that is not false: few enough opponent diagonals (one on
  // the edge, two in the middle make it false).
  bool IsOwnEye(int v, uint8_t colour) const {
    return IsEyeShape(v, colour) && !IsFalseEye(v, colour);
  }

  // After the colour plays on v (legal): the liberties of the chain it would
  // be part of, counted up to 2 (so 0, 1 or 2 meaning "2 or more"), its
  // stone count and the stones it captures. Unless `complete`, the count
  // stops once two liberties are found (stones and captures then fall short).
  struct MoveOutcome {
    int liberties = 0;
    int stones = 0;
    int captures = 0;
  };
  MoveOutcome Outcome(int v, uint8_t colour, bool complete = false) const;

  // Chains of two or more stones that recently came down to one liberty
  // (their first stones; a short ring, so stale entries must be checked:
  // still a chain head of that colour with one liberty).
  static constexpr int kAtariRing = 8;
  int RecentAtari(int i) const { return ataris_[static_cast<size_t>(i)]; }

  int EmptyCount() const { return emptyCount_; }
  // Stones of the colour on the board.
  int Stones(uint8_t colour) const { return stoneCount_[colour]; }
  int EmptyAt(int i) const { return empties_[i]; }

  static constexpr int kOffsets = 4;
  int Neighbour(int v, int d) const { return v + offset_[d]; }
  // Diagonal d (0 ... 3) of v.
  int Diagonal(int v, int d) const { return v + diagonal_[d]; }

 private:
  bool IsLegalSlow(int v, uint8_t colour) const;
  bool IsFalseEye(int v, uint8_t colour) const;
  void RemoveChain(int head);
  int Merge(int a, int b);
  void PlaceOnly(int v, uint8_t colour);

  int size_ = 0;
  int stride_ = 0;
  int cells_ = 0;
  uint8_t toMove_ = Black;
  int ko_ = 0;
  int koStone_ = 0;
  int last_ = kNoMove;
  int secondLast_ = kNoMove;
  int passes_ = 0;
  int moves_ = 0;
  int lastCaptures_ = 0;
  int lastCaptured_ = 0;  // a point emptied by the last move's captures
  uint64_t hash_ = 0;
  std::array<int, 4> offset_{};
  std::array<int, 4> diagonal_{};
  std::array<uint8_t, kMaxCells> colour_{};
  std::array<int16_t, kMaxCells> chain_{};
  std::array<int16_t, kMaxCells> next_{};
  std::array<int16_t, kMaxCells> libs_{};
  std::array<int16_t, kMaxCells> stones_{};
  std::array<std::array<uint8_t, 4>, kMaxCells> nb_{};
  std::array<int16_t, kMaxCells> empties_{};
  std::array<int16_t, kMaxCells> emptyIndex_{};
  int emptyCount_ = 0;
  std::array<int16_t, kAtariRing> ataris_{};
  int atariNext_ = 0;
  std::array<int, 3> stoneCount_{};
  void NoteAtari(int head) {
    if (stones_[head] < 2) return;  // single stones are answered near the last move
    ataris_[static_cast<size_t>(atariNext_)] = static_cast<int16_t>(head);
    atariNext_ = (atariNext_ + 1) % kAtariRing;
  }
  // Marks for deduplicating liberties during a merge.
  mutable std::array<uint32_t, kMaxCells> mark_{};
  mutable uint32_t stamp_ = 0;
};

// The Zobrist key of a stone of the colour (Black or White) on cell v.
uint64_t StoneKey(uint8_t colour, int v);

}  // namespace pebblix::search
