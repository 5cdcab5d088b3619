#include "engine/trial.h"

#include <bit>
#include <cstring>

#include "engine/board.h"
#include "engine/chain_walk.h"
#include "engine/stages.h"
#include "engine/trial_undo.h"

namespace pebblix {

namespace {

void Push(Trial& t, uint8_t column, uint8_t row, Point koBefore) {
  t.stack[++t.count] = TrialEntry{column, row, koBefore};
}

// The chains of the colour that have no liberties, lowest number first, in
// out; returns how many. The chain table is read eight colour bytes at a
// time, and only the slots holding the colour are looked at further.
int ChainsWithoutLiberties(const Board& b, uint8_t colour, ChainId* out) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7Full;
  int count = 0;
  auto take = [&](int c) {
    if (c >= 1 && c <= kMaxChains && b.ChainColour[c] == colour && b.ChainLiberties[c] == 0) {
      out[count++] = static_cast<ChainId>(c);
    }
  };
  static_assert(std::endian::native == std::endian::little, "the first slot is the lowest byte");
  int base = 0;
  for (; base + 8 <= kChainSlots; base += 8) {
    uint64_t word;
    std::memcpy(&word, &b.ChainColour[base], sizeof word);
    const uint64_t x = word ^ (kOnes * colour);  // a zero byte where the colour is
    // The top bit of each byte of x that is zero, and of no other.
    uint64_t zeros = ~(((x & kLows) + kLows) | x | kLows);
    while (zeros != 0) {
      take(base + std::countr_zero(zeros) / 8);  // bytes in slot order
      zeros &= zeros - 1;
    }
  }
  for (; base < kChainSlots; ++base) take(base);
  return count;
}

// Undos to depths below this keep their rebuilt chains (a few hundred
// kilobytes at most).
constexpr int32_t kRebuiltDepths = 128;

// RebuildChains and CountLiberties after the lifts. When the last undo to
// this depth left the same stones, the chains it rebuilt are taken back;
// otherwise only the chains the changed points touch are counted again (when
// all of them were noted).
void RebuildAfterLifts(Engine& e, const PointList& changed, bool changedFull) {
  Board& b = e.board;
  Trial& t = e.trial;
  const int n = e.settings.BoardSize;
  RebuiltChains* kept = nullptr;
  if (t.TrialDepth >= 0 && t.TrialDepth < kRebuiltDepths) {
    if (t.rebuilt.size() <= static_cast<size_t>(t.TrialDepth)) t.rebuilt.resize(t.TrialDepth + 1);
    kept = &t.rebuilt[t.TrialDepth];
    if (kept->size == n && kept->records.BoardGrid == b.BoardGrid) {
      b.ChainMap = kept->records.ChainMap;
      b.ChainColour = kept->records.ChainColour;
      b.ChainLiberties = kept->records.ChainLiberties;
      b.ChainStones = kept->records.ChainStones;
      return;
    }
  }
  if (changedFull) {
    RenumberAllChains(e, true);
  } else {
    RenumberAfterChanges(e, changed);
  }
  if (kept == nullptr) return;
  kept->size = n;
  kept->records.BoardGrid = b.BoardGrid;
  kept->records.ChainMap = b.ChainMap;
  kept->records.ChainColour = b.ChainColour;
  kept->records.ChainLiberties = b.ChainLiberties;
  kept->records.ChainStones = b.ChainStones;
}

}  // namespace

void LiftTrialMove(Engine& e, PointList& changed, bool& changedFull) {
  Trial& t = e.trial;
  --t.TrialDepth;
  Board& b = e.board;
  auto note = [&](int i) {
    if (changed.count < kValueCells) {
      changed.at[changed.count++] = static_cast<int16_t>(i);
    } else {
      changedFull = true;
    }
  };
  while (t.count > 0) {
    const TrialEntry entry = t.stack[t.count];
    t.stack[t.count] = TrialEntry{};
    --t.count;
    if (entry.column == 255) {
      b.KoPoint = entry.koBefore;
      break;
    }
    if (entry.column >= 39) {
      b.BoardGrid[Idx21(entry.column - 38, entry.row)] = White;
      note(Idx21(entry.column - 38, entry.row));
    } else if (entry.column >= 20) {
      b.BoardGrid[Idx21(entry.column - 19, entry.row)] = Black;
      note(Idx21(entry.column - 19, entry.row));
    } else {
      b.BoardGrid[Idx21(entry.column, entry.row)] = Empty;
      note(Idx21(entry.column, entry.row));
      b.KoPoint = entry.koBefore;
      break;
    }
  }
  SwitchTurn(e);
}

BoardSnapshot SnapshotOf(const Board& b) {
  BoardSnapshot s;
  s.BlackToMove = b.BlackToMove;
  s.KoPoint = b.KoPoint;
  s.BoardGrid = b.BoardGrid;
  s.ChainMap = b.ChainMap;
  s.ChainColour = b.ChainColour;
  s.ChainLiberties = b.ChainLiberties;
  s.ChainStones = b.ChainStones;
  return s;
}

void TakeSnapshot(Engine& e) {
  e.trial.snapshot = SnapshotOf(e.board);
  ++e.trial.snapshotsTaken;
}

void RestoreSnapshot(Engine& e) {
  const BoardSnapshot& s = e.trial.snapshot;
  Board& b = e.board;
  b.BlackToMove = s.BlackToMove;
  b.KoPoint = s.KoPoint;
  b.BoardGrid = s.BoardGrid;
  b.ChainMap = s.ChainMap;
  b.ChainColour = s.ChainColour;
  b.ChainLiberties = s.ChainLiberties;
  b.ChainStones = s.ChainStones;
  Trial& t = e.trial;
  for (int i = 1; i <= t.count; ++i) t.stack[i] = TrialEntry{};
  t.count = 0;
  t.TrialDepth = 0;
}

bool MakeTrialMove(Engine& e, uint8_t x, uint8_t y) {
  Trial& t = e.trial;
  // The stone and at most every other stone of the board.
  if (t.count + 1 + kValueCells > kTrialStackEntries) return false;
  ShowThinkStage(e, kStageCounterOnly);
  const Point koBefore = e.board.KoPoint;
  PlaceStone(e, x, y);
  AddStoneToChains(e, x, y);
  ++t.TrialDepth;
  Push(t, x, y, koBefore);

  Board& b = e.board;
  const int p = Idx21(x, y);
  const uint8_t other = OtherSide(e);
  // The opponent's chains without liberties go, lowest number first, each
  // stone in board order.
  ChainId captured[kMaxChains];
  const int capturedCount = ChainsWithoutLiberties(b, other, captured);
  PointList removedPoints;
  PointList stones;
  for (int k = 0; k < capturedCount; ++k) {
    const ChainId chain = captured[k];
    const int c = chain;
    // Normally a neighbour of the new stone, walked from there; a chain left
    // without liberties elsewhere (by an earlier trial move played without a
    // legality test) is found by a scan.
    int start = 0;
    for (int d = 1; d <= 4 && start == 0; ++d) {
      if (b.ChainMap[p + kStep[d]] == chain) start = p + kStep[d];
    }
    CollectChain(e, chain, start, stones);
    b.ChainColour[c] = 0;
    b.ChainStones[c] = 0;
    for (int j = 0; j < stones.count; ++j) {
      const int i = stones.at[j];
      const uint8_t offset = b.BoardGrid[i] == Black ? 19 : 38;
      b.ChainMap[i] = 0;
      b.BoardGrid[i] = Empty;
      Push(t, static_cast<uint8_t>(i / kStride + offset), static_cast<uint8_t>(i % kStride),
           kNoPoint);
      removedPoints.at[removedPoints.count++] = static_cast<int16_t>(i);
    }
  }
  b.KoPoint = removedPoints.count == 1 ? Point{x, y} : kNoPoint;
  // What a recount would change: every emptied point is a new liberty of each
  // distinct chain next to it.
  for (int k = 0; k < removedPoints.count; ++k) CountAsLiberty(b, removedPoints.at[k]);
  return true;
}

bool TrialPass(Engine& e) {
  Trial& t = e.trial;
  if (t.count + 1 > kTrialStackEntries) return false;
  ++t.TrialDepth;
  Push(t, 255, 255, e.board.KoPoint);
  e.board.KoPoint = kNoPoint;
  return true;
}

void UndoTrialMove(Engine& e) {
  if (e.trial.count == 0) return;
  PointList changed;
  bool changedFull = false;
  LiftTrialMove(e, changed, changedFull);
  RebuildAfterLifts(e, changed, changedFull);
}

int UndoTrialMovesTo(Engine& e, int32_t depth) {
  PointList changed;
  bool changedFull = false;
  int undos = 0;
  bool lifted = false;
  do {
    ++undos;
    if (e.trial.count == 0) break;
    LiftTrialMove(e, changed, changedFull);
    lifted = true;
  } while (e.trial.TrialDepth > depth - 1 && e.trial.count > 0);
  // The chain records depend on the stones alone, so the states in between
  // need not be built.
  if (lifted) RebuildAfterLifts(e, changed, changedFull);
  return undos;
}

}  // namespace pebblix
