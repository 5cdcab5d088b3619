#include "engine/chain_walk.h"

#include <algorithm>
#include <bit>

#include "engine/reference.h"

namespace pebblix {

namespace {

constexpr uint8_t kStoneSeen = 1;
constexpr uint8_t kLibertySeen = 2;

bool IsStoneOf(const Board& b, ChainId c, int i) {
  return b.ChainMap[i] == c && IsStone(b.BoardGrid[i]);
}

// Flood fill over the stones of chain c from `start`, marking them in marks;
// returns how many were found (their indices in out, in the order met).
int Walk(const Board& b, ChainId c, int start, CellMarks& marks, int16_t* out) {
  int count = 0;
  out[count++] = static_cast<int16_t>(start);
  marks[start] |= kStoneSeen;
  for (int k = 0; k < count; ++k) {
    const int s = out[k];
    for (int d = 1; d <= 4; ++d) {
      const int j = s + kStep[d];
      if ((marks[j] & kStoneSeen) == 0 && IsStoneOf(b, c, j)) {
        marks[j] |= kStoneSeen;
        out[count++] = static_cast<int16_t>(j);
      }
    }
  }
  return count;
}

// Chain numbers in use while the chains are renumbered, for finding the
// lowest free one quickly. Bit c stands for number c; bit 0 is always set.
class NumbersInUse {
 public:
  NumbersInUse() { words_[0] = 1; }
  void Take(ChainId c) { words_[c / 64] |= uint64_t{1} << (c % 64); }
  void Free(ChainId c) { words_[c / 64] &= ~(uint64_t{1} << (c % 64)); }
  // The lowest number not in use, or 0 when all of 1 ... kMaxChains are.
  ChainId LowestFree() const {
    for (int w = 0; w < kWords; ++w) {
      if (words_[w] != ~uint64_t{0}) {
        const int c = w * 64 + std::countr_one(words_[w]);
        return c <= kMaxChains ? static_cast<ChainId>(c) : 0;
      }
    }
    return 0;
  }

 private:
  static constexpr int kWords = kChainSlots / 64 + 1;
  std::array<uint64_t, kWords> words_{};
};

// The chains the renumbering's scan opens, with the number each ends with.
struct ScannedChains {
  std::array<int16_t, kGridCells> opened;   // for a stone: the chain the scan opened for it
  std::array<int16_t, kChainSlots> root;    // for an opened chain: the one it ended in
  std::array<ChainId, kChainSlots> number;  // for a chain that ended in itself: its number
  int count = 0;
  // The final number of the stone on cell i.
  ChainId NumberAt(int i) const { return number[root[opened[i]]]; }
};

// The scan of RebuildChains (columns outer, rows inner): ChainColour and
// ChainStones as it leaves them, and in `chains` the chain of every stone.
// Each merge of two numbers is kept as a link between the chains the scan
// opened instead of renumbering the board at once; the numbers come out as
// the rules give them: the lowest free one for a new chain, the lower of two
// on a merge, the higher one freed for reuse. Returns false, having done
// nothing, should the numbers run out (a board has fewer stones than numbers,
// so it does not happen).
bool ScanChains(Board& b, int n, ScannedChains& chains) {
  std::fill(b.ChainColour.begin() + 1, b.ChainColour.end(), 0);
  std::fill(b.ChainStones.begin() + 1, b.ChainStones.end(), 0);
  auto& opened = chains.opened;
  auto& parent = chains.root;
  auto& number = chains.number;
  NumbersInUse inUse;
  int& count = chains.count;
  count = 0;
  auto survivor = [&parent](int k) {
    while (parent[k] != k) {
      parent[k] = parent[parent[k]];
      k = parent[k];
    }
    return k;
  };
  for (int x = 1; x <= n; ++x) {
    for (int i = Idx21(x, 1); i <= Idx21(x, n); ++i) {
      const uint8_t colour = b.BoardGrid[i];
      if (!IsStone(colour)) continue;
      const int left = i + kStep[1];
      const int up = i + kStep[2];
      const bool sameLeft = b.BoardGrid[left] == colour;
      const bool sameUp = b.BoardGrid[up] == colour;
      if (sameLeft && sameUp) {
        const int a = survivor(opened[left]);
        const int c = survivor(opened[up]);
        if (a == c) {
          opened[i] = static_cast<int16_t>(a);
          ++b.ChainStones[number[a]];
        } else {
          const int low = number[a] < number[c] ? a : c;
          const int high = number[a] < number[c] ? c : a;
          const ChainId lowNumber = number[low];
          const ChainId highNumber = number[high];
          opened[i] = static_cast<int16_t>(low);
          parent[high] = static_cast<int16_t>(low);
          b.ChainStones[lowNumber] =
              static_cast<uint16_t>(b.ChainStones[lowNumber] + 1 + b.ChainStones[highNumber]);
          b.ChainColour[highNumber] = 0;
          b.ChainStones[highNumber] = 0;
          inUse.Free(highNumber);
        }
      } else if (sameLeft || sameUp) {
        const int a = survivor(opened[sameLeft ? left : up]);
        opened[i] = static_cast<int16_t>(a);
        ++b.ChainStones[number[a]];
      } else {
        const ChainId c = inUse.LowestFree();
        if (c == 0) return false;
        inUse.Take(c);
        parent[count] = static_cast<int16_t>(count);
        number[count] = c;
        opened[i] = static_cast<int16_t>(count++);
        b.ChainStones[c] = 1;
        b.ChainColour[c] = colour;
      }
    }
  }
  for (int k = 0; k < count; ++k) parent[k] = static_cast<int16_t>(survivor(k));
  return true;
}

}  // namespace

void RenumberAllChains(Engine& e, bool countLiberties) {
  Board& b = e.board;
  const int n = e.settings.BoardSize;
  ScannedChains chains;
  if (!ScanChains(b, n, chains)) {
    // The rules' own version knows what to do when the numbers run out.
    reference::RebuildChains(e);
    if (countLiberties) reference::CountLiberties(e);
    return;
  }
  auto chainOf = [&](int i) -> ChainId { return IsStone(b.BoardGrid[i]) ? chains.NumberAt(i) : 0; };
  if (countLiberties) b.ChainLiberties.fill(0);
  for (int x = 1; x <= n; ++x) {
    for (int i = Idx21(x, 1); i <= Idx21(x, n); ++i) {
      const uint8_t v = b.BoardGrid[i];
      if (IsStone(v)) {
        b.ChainMap[i] = chains.NumberAt(i);
        continue;
      }
      b.ChainMap[i] = 0;
      if (!countLiberties || v != Empty) continue;
      // Each distinct chain among the neighbours gains one.
      const ChainId l = chainOf(i + kStep[1]);
      const ChainId u = chainOf(i + kStep[2]);
      const ChainId r = chainOf(i + kStep[3]);
      const ChainId d = chainOf(i + kStep[4]);
      if (l != 0) ++b.ChainLiberties[l];
      if (u != 0 && u != l) ++b.ChainLiberties[u];
      if (r != 0 && r != l && r != u) ++b.ChainLiberties[r];
      if (d != 0 && d != l && d != u && d != r) ++b.ChainLiberties[d];
    }
  }
}

void RenumberAfterChanges(Engine& e, const PointList& changed) {
  Board& b = e.board;
  const int n = e.settings.BoardSize;
  // The liberties before the change, under the numbers of before.
  const std::array<uint16_t, kChainSlots> oldLiberties = b.ChainLiberties;
  ScannedChains chains;
  if (!ScanChains(b, n, chains)) {
    reference::RebuildChains(e);
    reference::CountLiberties(e);
    return;
  }
  // A chain none of whose stones changed or touches a changed point is the
  // chain it was, with the liberties it had: only the others are counted.
  std::array<bool, kChainSlots> affected{};
  for (int k = 0; k < changed.count; ++k) {
    const int q = changed.at[k];
    for (int d = 0; d <= 4; ++d) {
      const int i = q + kStep[d];  // the point itself (d = 0), then its neighbours
      if (IsStone(b.BoardGrid[i])) affected[chains.root[chains.opened[i]]] = true;
    }
  }
  std::array<int16_t, kChainSlots> firstStone;
  std::array<ChainId, kChainSlots> oldNumber;
  for (int k = 0; k < chains.count; ++k) firstStone[k] = -1;
  for (int x = 1; x <= n; ++x) {
    for (int i = Idx21(x, 1); i <= Idx21(x, n); ++i) {
      if (!IsStone(b.BoardGrid[i])) {
        b.ChainMap[i] = 0;
        continue;
      }
      const int root = chains.root[chains.opened[i]];
      if (firstStone[root] < 0) {
        firstStone[root] = static_cast<int16_t>(i);
        oldNumber[root] = b.ChainMap[i];
      }
      b.ChainMap[i] = chains.number[root];
    }
  }
  b.ChainLiberties.fill(0);
  for (int k = 0; k < chains.count; ++k) {
    if (chains.root[k] != k) continue;
    const ChainId c = chains.number[k];
    b.ChainLiberties[c] = affected[k]
                              ? static_cast<uint16_t>(CountChainLiberties(e, c, firstStone[k]))
                              : oldLiberties[oldNumber[k]];
  }
}

void SortBoardOrder(PointList& list) {
  std::sort(list.at.begin(), list.at.begin() + list.count);
}

void CollectChain(const Engine& e, ChainId c, int start, PointList& stones) {
  const Board& b = e.board;
  stones.count = 0;
  if (IsStoneOf(b, c, start)) {
    CellMarks marks{};
    stones.count = Walk(b, c, start, marks, stones.at.data());
    SortBoardOrder(stones);
    return;
  }
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (IsStoneOf(b, c, Idx21(x, y)))
        stones.at[stones.count++] = static_cast<int16_t>(Idx21(x, y));
    }
  }
}

void CollectLiberties(const Engine& e, const PointList& stones, PointList& liberties) {
  const Board& b = e.board;
  CellMarks marks{};
  liberties.count = 0;
  for (int k = 0; k < stones.count; ++k) {
    for (int d = 1; d <= 4; ++d) {
      const int j = stones.at[k] + kStep[d];
      if (marks[j] == 0 && b.BoardGrid[j] == Empty) {
        marks[j] = 1;
        liberties.at[liberties.count++] = static_cast<int16_t>(j);
      }
    }
  }
  SortBoardOrder(liberties);
}

int CountChainLiberties(const Engine& e, ChainId c, int start) {
  const Board& b = e.board;
  CellMarks marks{};
  int16_t stones[kValueCells];
  const int count = Walk(b, c, start, marks, stones);
  int liberties = 0;
  for (int k = 0; k < count; ++k) {
    for (int d = 1; d <= 4; ++d) {
      const int j = stones[k] + kStep[d];
      if ((marks[j] & kLibertySeen) == 0 && b.BoardGrid[j] == Empty) {
        marks[j] |= kLibertySeen;
        ++liberties;
      }
    }
  }
  return liberties;
}

}  // namespace pebblix
