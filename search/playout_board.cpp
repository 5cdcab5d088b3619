/*
 * Keeps a Go board up to date move by move, so that liberties, captures, the ko and the hash never
 * need a full recount. The cells lie in one array with a border ring around the points, which lets
 * neighbour loops run without range tests. The stones of a chain form a ring through next_, and
 * the counts of the whole chain stand at its head, the cell that chain_ names. Play goes through
 * AddStone, which places the stone, merges own chains and removes captured ones, and then sets the
 * ko from the result.
 */
#include "search/playout_board.h"

#include <algorithm>

namespace pebblix::search {

namespace {

constexpr uint64_t SplitMix(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Plane 0 of the stone keys stays zero, as only colours 1 and 2 are filled.
struct ZobristTable {
  std::array<std::array<uint64_t, kMaxCells>, 3> stone{};
  uint64_t whiteToMove = 0;
  std::array<uint64_t, kMaxCells> ko{};
};

constexpr ZobristTable MakeZobrist() {
  ZobristTable t;
  uint64_t s = 0x5EA7C4B0A2D17ull;
  for (int c = 1; c <= 2; ++c) {
    for (int v = 0; v < kMaxCells; ++v) t.stone[c][v] = SplitMix(s);
  }
  t.whiteToMove = SplitMix(s);
  for (int v = 0; v < kMaxCells; ++v) t.ko[v] = SplitMix(s);
  return t;
}

constexpr ZobristTable kZobrist = MakeZobrist();

}  // namespace

uint64_t StoneKey(uint8_t colour, int v) {
  return kZobrist.stone[colour][v];
}

// With size 19 the stride is 21, so point (1, 1) is cell 22. Cell 0 is always border, which is why
// 0 can stand for "no ko".
void PlayoutBoard::Clear(int size) {
  size_ = size;
  stride_ = size + 2;
  cells_ = stride_ * stride_;
  offset_ = {-1, -stride_, 1, stride_};
  diagonal_ = {-stride_ - 1, -stride_ + 1, stride_ + 1, stride_ - 1};
  toMove_ = Black;
  ko_ = koStone_ = 0;
  last_ = secondLast_ = kNoMove;
  passes_ = moves_ = lastCaptures_ = 0;
  hash_ = 0;
  emptyCount_ = 0;
  ataris_.fill(0);
  atariNext_ = 0;
  stoneCount_ = {0, 0, 0};
  for (int v = 0; v < cells_; ++v) {
    const int x = v % stride_;
    const int y = v / stride_;
    const bool inside = x >= 1 && x <= size && y >= 1 && y <= size;
    colour_[v] = inside ? Empty : Border;
    chain_[v] = 0;
    next_[v] = 0;
    libs_[v] = 0;
    stones_[v] = 0;
    mark_[v] = 0;
    emptyIndex_[v] = -1;
    if (inside) {
      emptyIndex_[v] = static_cast<int16_t>(emptyCount_);
      empties_[emptyCount_++] = static_cast<int16_t>(v);
    }
  }
  stamp_ = 0;
  // The neighbour counts need every colour in place, hence a second pass. A corner point starts
  // with two Empty and two Border neighbours.
  for (int v = 0; v < cells_; ++v) {
    nb_[v] = {0, 0, 0, 0};
    if (colour_[v] == Border) continue;
    for (int d = 0; d < 4; ++d) ++nb_[v][colour_[v + offset_[d]]];
  }
}

void PlayoutBoard::CopyFrom(const PlayoutBoard& o) {
  size_ = o.size_;
  stride_ = o.stride_;
  cells_ = o.cells_;
  toMove_ = o.toMove_;
  ko_ = o.ko_;
  koStone_ = o.koStone_;
  last_ = o.last_;
  secondLast_ = o.secondLast_;
  passes_ = o.passes_;
  moves_ = o.moves_;
  lastCaptures_ = o.lastCaptures_;
  lastCaptured_ = o.lastCaptured_;
  hash_ = o.hash_;
  offset_ = o.offset_;
  diagonal_ = o.diagonal_;
  emptyCount_ = o.emptyCount_;
  ataris_ = o.ataris_;
  stoneCount_ = o.stoneCount_;
  atariNext_ = o.atariNext_;
  const auto n = static_cast<size_t>(cells_);
  std::copy_n(o.colour_.begin(), n, colour_.begin());
  std::copy_n(o.chain_.begin(), n, chain_.begin());
  std::copy_n(o.next_.begin(), n, next_.begin());
  std::copy_n(o.libs_.begin(), n, libs_.begin());
  std::copy_n(o.stones_.begin(), n, stones_.begin());
  std::copy_n(o.nb_.begin(), n, nb_.begin());
  std::copy_n(o.emptyIndex_.begin(), n, emptyIndex_.begin());
  // Slots past emptyCount_ are stale on both boards. RemoveChain writes a slot before it counts
  // it, so they are not read.
  std::copy_n(o.empties_.begin(), static_cast<size_t>(emptyCount_), empties_.begin());
  // The marks stay this board's own: they only need to lie below its stamp.
}

// The stones and the side to move must be set before this call. The ko is taken over only when a
// lone enemy stone beside the point has one liberty, which must then be the point itself;
// otherwise the board has no ko.
void PlayoutBoard::SetKo(int point) {
  ko_ = 0;
  koStone_ = 0;
  if (point <= 0 || colour_[point] != Empty) return;
  const uint8_t capturer = Opponent(toMove_);
  for (int d = 0; d < 4; ++d) {
    const int n = point + offset_[d];
    if (colour_[n] == capturer && stones_[chain_[n]] == 1 && libs_[chain_[n]] == 1) {
      ko_ = point;
      koStone_ = n;
      return;
    }
  }
}

// The side to move and the ko are mixed in here, so hash_ follows the stones alone. Passes do not
// enter the key.
uint64_t PlayoutBoard::Key() const {
  uint64_t k = hash_;
  if (toMove_ == White) k ^= kZobrist.whiteToMove;
  if (ko_ != 0) k ^= kZobrist.ko[ko_];
  return k;
}

bool PlayoutBoard::IsLegalSlow(int v, uint8_t colour) const {
  if (v == kPassMove) return true;
  if (colour_[v] != Empty) return false;
  if (v == ko_ && colour == toMove_) {
    // A retake is allowed only when it captures more than the ko stone.
    const int koChain = chain_[koStone_];
    for (int d = 0; d < 4; ++d) {
      const int n = v + offset_[d];
      if (colour_[n] == Opponent(colour) && chain_[n] != koChain && libs_[chain_[n]] == 1) {
        return true;
      }
    }
    return false;
  }
  if (nb_[v][Empty] > 0) return true;
  const uint8_t other = Opponent(colour);
  for (int d = 0; d < 4; ++d) {
    const int n = v + offset_[d];
    const uint8_t c = colour_[n];
    // The point v is itself one of that chain's liberties, so a second one must remain after the
    // move.
    if (c == colour && libs_[chain_[n]] > 1) return true;
    if (c == other && libs_[chain_[n]] == 1) return true;
  }
  return false;
}

// Judges the diagonals alone: at the edge or in the corner one enemy stone is enough, elsewhere it
// takes two. Empty diagonals do not count against the eye.
bool PlayoutBoard::IsFalseEye(int v, uint8_t colour) const {
  const uint8_t other = Opponent(colour);
  int bad = 0;
  bool edge = false;
  for (int d = 0; d < 4; ++d) {
    const uint8_t c = colour_[v + diagonal_[d]];
    if (c == other) ++bad;
    if (c == Border) edge = true;
  }
  return edge ? bad > 0 : bad >= 2;
}

// Raising the stamp makes all older marks void without clearing them. Since this writes the shared
// marks even on a const board, two threads must not query the same board at once. The limit is
// tested after a store, so max must be at least 1.
int PlayoutBoard::ChainLiberties(int v, int* out, int max) const {
  int count = 0;
  ++stamp_;
  int s = v;
  do {
    for (int d = 0; d < 4; ++d) {
      const int n = s + offset_[d];
      if (colour_[n] == Empty && mark_[n] != stamp_) {
        mark_[n] = stamp_;
        out[count++] = n;
        if (count == max) return count;
      }
    }
    s = next_[s];
  } while (s != v);
  return count;
}

// Foretells a move on an empty point without playing it; liberties are counted up to 2 only.
// Unless complete is set, it stops as soon as two are assured, and stones and captures may then be
// partial: joining a five-stone chain with three liberties gives liberties 2 but stones 1.
PlayoutBoard::MoveOutcome PlayoutBoard::Outcome(int v, uint8_t colour, bool complete) const {
  MoveOutcome r;
  r.stones = 1;
  const uint8_t opponent = Opponent(colour);
  if (!complete) {
    // The quick answers: an own chain with three liberties keeps two, and
    // a capture makes room.
    for (int d = 0; d < 4; ++d) {
      const int n = v + offset_[d];
      const uint8_t c = colour_[n];
      if (c == colour && libs_[chain_[n]] >= 3) {
        r.liberties = 2;
        return r;
      }
      if (c == opponent && libs_[chain_[n]] == 1) {
        r.liberties = 2;
        r.captures = stones_[chain_[n]];
        return r;
      }
    }
  }
  int found[2] = {0, 0};
  int count = 0;
  auto add = [&](int p) {
    if (count < 2 && (count == 0 || found[0] != p)) found[count++] = p;
  };
  for (int d = 0; d < 4; ++d) {
    const int n = v + offset_[d];
    if (colour_[n] == Empty) add(n);
  }
  const uint8_t other = Opponent(colour);
  int seen[4];
  int seenCount = 0;
  for (int d = 0; d < 4; ++d) {
    if (count == 2 && !complete) break;
    const int n = v + offset_[d];
    const uint8_t c = colour_[n];
    if (c != colour && c != other) continue;
    const int h = chain_[n];
    bool again = false;
    for (int i = 0; i < seenCount; ++i) again = again || seen[i] == h;
    if (again) continue;
    seen[seenCount++] = h;
    if (c == other) {
      if (libs_[h] == 1) {
        r.captures += stones_[h];
        add(n);
      }
      continue;
    }
    r.stones += stones_[h];
    if (libs_[h] >= 3) {
      count = 2;
      continue;
    }
    if (count < 2) {
      // The chain has at most two liberties here, so a list of two holds them all. One of them is
      // v, which the move fills.
      int libs[2];
      const int k = ChainLiberties(n, libs, 2);
      for (int i = 0; i < k; ++i) {
        if (libs[i] != v) add(libs[i]);
      }
    }
  }
  r.liberties = count;
  return r;
}

// Takes v out of the empty list by moving the last entry into its slot. When v is itself the last
// entry, its index is first written back and then set to -1, so that order matters. The liberties
// of neighbouring chains are left to AddStone.
void PlayoutBoard::PlaceOnly(int v, uint8_t colour) {
  const int16_t at = emptyIndex_[v];
  const int16_t moved = empties_[--emptyCount_];
  empties_[at] = moved;
  emptyIndex_[moved] = at;
  emptyIndex_[v] = -1;
  colour_[v] = colour;
  hash_ ^= kZobrist.stone[colour][v];
  ++stoneCount_[colour];
  for (int d = 0; d < 4; ++d) {
    auto& n = nb_[v + offset_[d]];
    --n[Empty];
    ++n[colour];
  }
  chain_[v] = static_cast<int16_t>(v);
  next_[v] = static_cast<int16_t>(v);
  stones_[v] = 1;
  libs_[v] = nb_[v][Empty];
}

// Joins two chains under the head of the one with more stones, so fewer cells are relabelled.
// Liberties must be counted before the relabelling, while the two chains can still be told apart.
// A new stone with two empty neighbours, one of them shared with a chain that has three liberties
// left, gives 3 + 1 = 4.
int PlayoutBoard::Merge(int a, int b) {
  int big = a;
  int small = b;
  if (stones_[a] < stones_[b]) {
    big = b;
    small = a;
  }
  // New liberties: those of the small chain that the big one lacks.
  ++stamp_;
  int added = 0;
  int s = small;
  do {
    for (int d = 0; d < 4; ++d) {
      const int e = s + offset_[d];
      if (colour_[e] != Empty || mark_[e] == stamp_) continue;
      mark_[e] = stamp_;
      bool touchesBig = false;
      for (int k = 0; k < 4; ++k) {
        const int f = e + offset_[k];
        if (chain_[f] == big && IsStone(colour_[f])) {
          touchesBig = true;
          break;
        }
      }
      if (!touchesBig) ++added;
    }
    s = next_[s];
  } while (s != small);
  s = small;
  do {
    chain_[s] = static_cast<int16_t>(big);
    s = next_[s];
  } while (s != small);
  // Swapping one link of each ring makes a single ring: 5-6-5 and 9-9 become 5-9-6-5.
  const int16_t t = next_[big];
  next_[big] = next_[small];
  next_[small] = t;
  stones_[big] = static_cast<int16_t>(stones_[big] + stones_[small]);
  libs_[big] = static_cast<int16_t>(libs_[big] + added);
  return big;
}

void PlayoutBoard::RemoveChain(int head) {
  const uint8_t colour = colour_[head];
  int s = head;
  do {
    const int following = next_[s];
    colour_[s] = Empty;
    chain_[s] = 0;
    hash_ ^= kZobrist.stone[colour][s];
    --stoneCount_[colour];
    emptyIndex_[s] = static_cast<int16_t>(emptyCount_);
    empties_[emptyCount_++] = static_cast<int16_t>(s);
    int seen[4];
    int seenCount = 0;
    for (int d = 0; d < 4; ++d) {
      const int n = s + offset_[d];
      auto& nb = nb_[n];
      --nb[colour];
      ++nb[Empty];
      if (!IsStone(colour_[n])) continue;
      const int h = chain_[n];
      bool again = false;
      for (int i = 0; i < seenCount; ++i) again = again || seen[i] == h;
      if (again) continue;
      seen[seenCount++] = h;
      // Stones of the dying chain not yet lifted raise its own count too. That does no harm,
      // because PlaceOnly sets the count afresh when a stone next lands on the head's cell.
      ++libs_[h];
    }
    s = following;
  } while (s != head);
}

void PlayoutBoard::AddStone(int v, uint8_t colour) {
  PlaceOnly(v, colour);
  const uint8_t other = Opponent(colour);
  for (int d = 0; d < 4; ++d) {
    const int n = v + offset_[d];
    const uint8_t c = colour_[n];
    if (c == colour) {
      const int h = chain_[n];
      if (h == chain_[v]) continue;
      // The new stone fills one liberty of this chain. The count may reach zero for the moment,
      // since captures in later directions can still add some; the test for no liberties therefore
      // waits until after the loop.
      --libs_[h];
      Merge(chain_[v], h);
    } else if (c == other) {
      // Each distinct opponent chain loses the liberty v once.
      const int h = chain_[n];
      bool again = false;
      for (int k = 0; k < d; ++k) {
        const int m = v + offset_[k];
        again = again || (colour_[m] == other && chain_[m] == h);
      }
      if (again) continue;
      if (--libs_[h] == 0) {
        lastCaptures_ += stones_[h];
        // For a single stone the head is its own cell, which Play uses as the ko point.
        lastCaptured_ = h;
        RemoveChain(h);
      } else if (libs_[h] == 1) {
        NoteAtari(h);
      }
    }
  }
  // A chain of the colour left without liberties (only in a built position
  // or after a suicide, which the callers rule out) is taken off too.
  if (libs_[chain_[v]] == 0) {
    RemoveChain(chain_[v]);
  } else if (libs_[chain_[v]] == 1) {
    NoteAtari(chain_[v]);
  }
}

// Does not test legality; the caller must.
void PlayoutBoard::Play(int v) {
  if (v == kPassMove) {
    Pass();
    return;
  }
  lastCaptures_ = 0;
  AddStone(v, toMove_);
  const int captured = lastCaptured_;
  ko_ = 0;
  koStone_ = 0;
  // A ko needs one captured stone and a lone capturing stone whose one liberty is the point just
  // emptied. If the capturer joined a chain or has another liberty, the opponent cannot simply
  // take it back. The ban is set anew with each move, so it lasts one turn.
  if (lastCaptures_ == 1 && stones_[chain_[v]] == 1 && libs_[chain_[v]] == 1) {
    ko_ = captured;
    koStone_ = v;
  }
  secondLast_ = last_;
  last_ = v;
  passes_ = 0;
  ++moves_;
  toMove_ = Opponent(toMove_);
}

// A pass also lifts the ko ban. Only a played stone resets passes_, so it counts passes in a row,
// and Playout stops at two.
void PlayoutBoard::Pass() {
  lastCaptures_ = 0;
  ko_ = 0;
  koStone_ = 0;
  secondLast_ = last_;
  last_ = kPassMove;
  ++passes_;
  ++moves_;
  toMove_ = Opponent(toMove_);
}

}  // namespace pebblix::search
