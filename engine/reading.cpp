#include "engine/reading.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/board.h"
#include "engine/chain_walk.h"
#include "engine/queries.h"
#include "engine/trial.h"
#include "engine/trial_guard.h"
#include "engine/trial_undo.h"

namespace pebblix {

namespace {

ChainId ChainAt(const Engine& e, int x, int y) {
  return e.board.ChainMap[Idx21(x, y)];
}

uint16_t LibertiesAt(const Engine& e, int x, int y) {
  return e.board.ChainLiberties[ChainAt(e, x, y)];
}

bool TargetHoldsStone(const Engine& e) {
  const Point t = e.reading.ReadingTarget;
  return IsStone(e.board.BoardGrid[Idx21(t.x, t.y)]);
}

void ClearCandidates(Reading& r) {
  r.ReadingCandidates.fill(Point{});
  r.candidateCount = 0;
}

// Appends (x, y) to the candidates of the side to move: illegal moves and
// points already listed are left out; a full list raises ReadingOverflow.
void AddReadingCandidate(Engine& e, uint8_t x, uint8_t y) {
  const Point p{x, y};
  if (!p.IsPass() && MoveLegality(e, x, y) != kLegal) return;
  Reading& r = e.reading;
  if (r.candidateCount >= kReadingCandidates) {
    r.ReadingOverflow = true;
    return;
  }
  for (int i = 0; i < r.candidateCount; ++i) {
    if (r.ReadingCandidates[i] == p) return;
  }
  r.ReadingCandidates[r.candidateCount++] = p;
}

void AddReadingCandidate(Engine& e, Point p) {
  AddReadingCandidate(e, p.x, p.y);
}

// Keeps the untried candidates 2 ... n of this turn for backtracking, the last
// one deepest so that candidate 2 is tried next. Returns false (pushing
// nothing) when the stack has no room for them.
bool PushAlternatives(Engine& e, bool toDefence) {
  Reading& r = e.reading;
  const int n = r.candidateCount;
  if (n < 2) return true;
  auto& stack = toDefence ? r.DefenceAlternatives : r.AttackAlternatives;
  int32_t& count = toDefence ? r.defenceCount : r.attackCount;
  if (count + (n - 1) > kAlternatives) return false;
  for (int k = n - 1; k >= 1; --k) {
    const Point p = r.ReadingCandidates[k];
    stack[count++] = Alternative{p.x, p.y, e.trial.TrialDepth};
  }
  return true;
}

// Chain t as the generators of one turn see it: its stones, its liberties in
// board order and the numbers of the chains its stones touch, ascending.
struct ChainView {
  PointList stones;
  PointList liberties;
  std::array<ChainId, kValueCells> touching;
  int touchingCount = 0;
};

// Walks chain t from the Idx21 index `start` (the board is scanned when that
// is no stone of t).
void ViewChain(const Engine& e, ChainId t, int start, ChainView& v) {
  const Board& b = e.board;
  CollectChain(e, t, start, v.stones);
  CollectLiberties(e, v.stones, v.liberties);
  std::array<bool, kChainSlots> seen{};
  v.touchingCount = 0;
  for (int k = 0; k < v.stones.count; ++k) {
    for (int d = 1; d <= 4; ++d) {
      const int j = v.stones.at[k] + kStep[d];
      if (!IsStone(b.BoardGrid[j])) continue;
      const ChainId c = b.ChainMap[j];
      if (c == 0 || seen[c]) continue;
      seen[c] = true;
      v.touching[v.touchingCount++] = c;
    }
  }
  std::sort(v.touching.begin(), v.touching.begin() + v.touchingCount);
}

// ChainsTouch(t, c) for a chain c that the view of t lists as touching it:
// they touch, so only the colours are left to compare.
bool Touches(const Engine& e, ChainId t, ChainId c) {
  return e.board.ChainColour[t] != e.board.ChainColour[c];
}

// Whether at least two liberties of the chain would give it five or more
// liberties if its owner played there: such a chain is not worth reading.
bool ChainTooFree(const Engine& e, ChainId chain, int start) {
  const uint8_t colour = e.board.ChainColour[chain];
  PointList stones;
  PointList liberties;
  CollectChain(e, chain, start, stones);
  CollectLiberties(e, stones, liberties);
  int count = 0;
  for (int k = 0; k < liberties.count; ++k) {
    const auto px = static_cast<uint8_t>(liberties.at[k] / kStride);
    const auto py = static_cast<uint8_t>(liberties.at[k] % kStride);
    if (LibertiesAfterMove(e, px, py, colour) > 4) ++count;
  }
  return count >= 2;
}

// One attacking move considered: its point, its value in tenths (liberties
// the attacking stone keeps; 5 for a stone in atari, 9 for a step back from
// such a point) and its open neighbours.
struct AttackEntry {
  Point p;
  int value10 = 0;
  int open = 0;
  int liberties = 0;                // LibertiesAfterMove for the attacker at p
  bool nextToTwoLiberties = false;  // touches an attacker chain with two liberties
  bool goodLegalMove = false;       // legal, and leaves the stone more than one liberty
};

// Neighbours of (x, y) that are empty or hold a defender stone in atari.
int OpenNeighbours(const Engine& e, int x, int y, uint8_t defender) {
  int open = 0;
  for (int d = 1; d <= 4; ++d) {
    const int nx = x + DirX[d];
    const int ny = y + DirY[d];
    const uint8_t v = e.board.BoardGrid[Idx21(nx, ny)];
    if (v == Empty || (v == defender && LibertiesAt(e, nx, ny) == 1)) ++open;
  }
  return open;
}

bool OnEdge(Point p, int n) {
  return p.x == 1 || p.y == 1 || p.x == n || p.y == n;
}

// Repeats sweeps over neighbouring pairs, swapping where swap(a, b) holds,
// until a sweep swaps nothing.
template <typename Swap>
void ExchangeSort(AttackEntry* list, int count, Swap swap) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int k = 0; k + 1 < count; ++k) {
      if (swap(list[k], list[k + 1])) {
        const AttackEntry t = list[k];
        list[k] = list[k + 1];
        list[k + 1] = t;
        swapped = true;
      }
    }
  }
}

// Candidates of the attacker against chain t: its liberties (and, when the
// attacking stone would be in atari, the points one step back), best first.
void GenerateAttackMoves(Engine& e, ChainId t, const ChainView& view) {
  const int n = e.settings.BoardSize;
  const uint8_t defender = e.board.ChainColour[t];
  const uint8_t attacker = Opponent(defender);
  const bool shortOfLiberties = e.board.ChainLiberties[t] < 3;
  constexpr int kMaxEntries = 10;
  AttackEntry list[kMaxEntries];
  int count = 0;
  auto add = [&](int x, int y, int value10, int liberties) {
    const AttackEntry entry{Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)}, value10,
                            OpenNeighbours(e, x, y, defender), liberties};
    if (count < kMaxEntries) {
      list[count++] = entry;
    } else {
      list[kMaxEntries - 1] = entry;
    }
  };

  // The empty points of the board in scan order that touch the chain are its
  // liberties in board order; each one comes once per stone of t it touches.
  for (int k = 0; k < view.liberties.count; ++k) {
    const int x = view.liberties.at[k] / kStride;
    const int y = view.liberties.at[k] % kStride;
    const auto px = static_cast<uint8_t>(x);
    const auto py = static_cast<uint8_t>(y);
    // The board does not change while the list is built: each point's
    // liberties are worked out once.
    int libs = -1;
    for (int d = 1; d <= 4; ++d) {
      const int i = Idx21(x + DirX[d], y + DirY[d]);
      if (!IsStone(e.board.BoardGrid[i]) || e.board.ChainMap[i] != t) continue;
      if (libs < 0) libs = LibertiesAfterMove(e, px, py, attacker);
      add(x, y, libs == 1 ? 5 : 10 * libs, libs);
      if (!shortOfLiberties || libs != 1) continue;
      for (int d2 = 1; d2 <= 4; ++d2) {
        const int x2 = x + DirX[d2];
        const int y2 = y + DirY[d2];
        if (e.board.BoardGrid[Idx21(x2, y2)] != Empty) continue;
        const auto px2 = static_cast<uint8_t>(x2);
        const auto py2 = static_cast<uint8_t>(y2);
        const int libs2 = LibertiesAfterMove(e, px2, py2, attacker);
        if (libs2 > 1) add(x2, y2, 9, libs2);
      }
    }
  }

  for (int k = 0; k < count; ++k) {
    AttackEntry& a = list[k];
    a.nextToTwoLiberties = NextToChainWithTwoLiberties(e, a.p.x, a.p.y, attacker);
    a.goodLegalMove = MoveLegality(e, a.p.x, a.p.y) == kLegal && a.liberties > 1;
  }
  const int m = (n + 1) / 2;
  auto centreDistance = [m](Point p) { return std::abs(m - p.x) + std::abs(m - p.y); };
  // Each pass only breaks the ties of the passes after it; the open
  // neighbours (pass 4) decide, the contact with a weak attacker chain last.
  ExchangeSort(list, count, [n](const AttackEntry& a, const AttackEntry& b) {
    return OnEdge(a.p, n) && !OnEdge(b.p, n);
  });
  ExchangeSort(list, count,
               [](const AttackEntry& a, const AttackEntry& b) { return a.value10 < b.value10; });
  ExchangeSort(list, count, [&](const AttackEntry& a, const AttackEntry& b) {
    return a.value10 == b.value10 && centreDistance(a.p) > centreDistance(b.p);
  });
  ExchangeSort(list, count,
               [](const AttackEntry& a, const AttackEntry& b) { return a.open < b.open; });
  ExchangeSort(list, count, [](const AttackEntry& a, const AttackEntry& b) {
    return a.open == b.open && !a.nextToTwoLiberties && b.nextToTwoLiberties && b.goodLegalMove;
  });

  for (int k = 0; k < count; ++k) AddReadingCandidate(e, list[k].p);
}

// Size classes in the order the defence tries them: more than three stones,
// three, two, one.
bool InSizeClass(uint16_t stones, int sizeClass) {
  switch (sizeClass) {
    case 0:
      return stones > 3;
    case 1:
      return stones == 3;
    case 2:
      return stones == 2;
    default:
      return stones < 2;
  }
}

// Candidates of the defender of chain t: an extension to four or more
// liberties alone, or else captures of attacker chains in atari, counter-
// ataris, extensions, counter-ataris that leave the stone in atari, and the pass.
void GenerateDefenceMoves(Engine& e, ChainId t, const ChainView& view) {
  const Board& b = e.board;
  const uint8_t defender = b.ChainColour[t];
  const uint8_t attacker = Opponent(defender);
  const int libertiesNow = b.ChainLiberties[t];

  struct Slot {
    Point p;
    int liberties = 0;
  };
  Slot slots[3];
  int filled = 0;
  // The chain's liberties in board order are the empty points of a scan that touch it.
  for (int k = 0; k < view.liberties.count; ++k) {
    const int x = view.liberties.at[k] / kStride;
    const int y = view.liberties.at[k] % kStride;
    const Point p{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
    int libs = -1;  // worked out once per point: the board does not change here
    for (int d = 1; d <= 4; ++d) {
      const int i = Idx21(x + DirX[d], y + DirY[d]);
      if (!IsStone(b.BoardGrid[i]) || b.ChainMap[i] != t) continue;
      if ((filled >= 1 && slots[0].p == p) || (filled >= 2 && slots[1].p == p)) continue;
      if (libs < 0) libs = LibertiesAfterMove(e, p.x, p.y, defender);
      // A fourth store cannot happen while the chain has at most two
      // liberties; it is ignored should it come.
      if (libs >= libertiesNow && libs > 1 && filled < 3) slots[filled++] = Slot{p, libs};
    }
  }
  int best = 0;
  if (slots[1].liberties > slots[best].liberties) best = 1;
  if (slots[2].liberties > slots[best].liberties) best = 2;
  if (slots[best].liberties > 3) {
    AddReadingCandidate(e, slots[best].p);
    return;
  }

  // Chains in number order; only those the chain touches can pass ChainsTouch.
  for (int sizeClass = 0; sizeClass < 4; ++sizeClass) {
    for (int k = 0; k < view.touchingCount; ++k) {
      const ChainId c = view.touching[k];
      if (b.ChainColour[c] == 0 || b.ChainLiberties[c] != 1) continue;
      if (!InSizeClass(b.ChainStones[c], sizeClass) || !Touches(e, t, c)) continue;
      AddReadingCandidate(e, FindChainLiberty(e, c));
    }
  }

  constexpr int kMaxDeferred = 10;
  Point deferred[kMaxDeferred];
  int deferredCount = 0;
  if (TargetHoldsStone(e) &&
      LibertiesAt(e, e.reading.ReadingTarget.x, e.reading.ReadingTarget.y) > 1) {
    // Sweep 2 takes the more open liberties, sweep 1 those with one empty neighbour.
    for (int sweep = 2; sweep >= 1; --sweep) {
      for (int sizeClass = 0; sizeClass < 4; ++sizeClass) {
        for (int k = 0; k < view.touchingCount; ++k) {
          const ChainId c = view.touching[k];
          if (b.ChainColour[c] != attacker || b.ChainLiberties[c] != 2) continue;
          if (!InSizeClass(b.ChainStones[c], sizeClass) || !Touches(e, t, c)) continue;
          TwoPoints libs = FindTwoLiberties(e, c);
          if (CountEmptyNeighbours(e, libs.first.x, libs.first.y) <
              CountEmptyNeighbours(e, libs.second.x, libs.second.y)) {
            const Point s = libs.first;
            libs.first = libs.second;
            libs.second = s;
          }
          for (const Point p : {libs.first, libs.second}) {
            const int empty = CountEmptyNeighbours(e, p.x, p.y);
            if (sweep == 2 ? empty <= 1 : empty != 1) continue;
            if (MoveLeavesOneLiberty(e, p.x, p.y)) {
              if (deferredCount < kMaxDeferred) deferred[deferredCount++] = p;
            } else {
              AddReadingCandidate(e, p);
            }
          }
        }
      }
    }
  }

  for (int k = 0; k < filled; ++k) AddReadingCandidate(e, slots[k].p);
  for (int k = 0; k < deferredCount; ++k) AddReadingCandidate(e, deferred[k]);
  if (TargetHoldsStone(e) &&
      LibertiesAt(e, e.reading.ReadingTarget.x, e.reading.ReadingTarget.y) > 1) {
    AddReadingCandidate(e, kPass);
  }
}

// The working state of one reading that is not kept in Engine::reading.
struct Walk {
  int32_t startDepth = 0;  // TrialDepth when the reading began
  Point root{};            // the attacker's first move of the current line
  int nodes = 0;
  int moves = 0;  // trial moves and passes of the reading on the board
  Point pending{};
  bool captured = false;
  bool escaped = false;
};

// Stops the reading as undecided.
void Overflow(Engine& e) {
  e.reading.ReadingOverflow = true;
}

// The candidates of this turn: the alternative taken up on backtracking, if
// one is pending, else those the generator finds for chain t.
void TakeCandidates(Engine& e, Walk& w, ChainId t,
                    void (*generate)(Engine&, ChainId, const ChainView&)) {
  Reading& r = e.reading;
  if (!w.pending.IsNone()) {
    r.ReadingCandidates[0] = w.pending;
    r.candidateCount = 1;
    w.pending = kNoPoint;
  } else {
    ChainView view;
    ViewChain(e, t, Idx21(r.ReadingTarget.x, r.ReadingTarget.y), view);
    generate(e, t, view);
  }
}

void AttackerTurn(Engine& e, Walk& w, ChainId t) {
  Reading& r = e.reading;
  TakeCandidates(e, w, t, GenerateAttackMoves);
  if (r.candidateCount > 0) {
    const Point p = r.ReadingCandidates[0];
    if (e.trial.TrialDepth == w.startDepth) w.root = p;
    if (!MakeTrialMove(e, p.x, p.y)) return Overflow(e);
    ++w.moves;
    SwitchTurn(e);
    if (!PushAlternatives(e, false)) return Overflow(e);
  } else {
    w.escaped = true;
  }
  if (TargetHoldsStone(e)) {
    ++w.nodes;
    if (LibertiesAt(e, r.ReadingTarget.x, r.ReadingTarget.y) > 2) w.escaped = true;
  } else {
    w.captured = true;
  }
}

void DefenderTurn(Engine& e, Walk& w, ChainId t) {
  Reading& r = e.reading;
  TakeCandidates(e, w, t, GenerateDefenceMoves);
  if (r.candidateCount > 10) {
    // Too many ways to defend: the chain is taken to be out.
    w.escaped = true;
    return;
  }
  const Point target = r.ReadingTarget;
  if (r.candidateCount > 0 && !r.ReadingCandidates[0].IsPass()) {
    const Point p = r.ReadingCandidates[0];
    if (!MakeTrialMove(e, p.x, p.y)) return Overflow(e);
    ++w.moves;
    SwitchTurn(e);
    if (!PushAlternatives(e, true)) return Overflow(e);
    ++w.nodes;
  } else if (LibertiesAt(e, target.x, target.y) > 1) {
    if (!TrialPass(e)) return Overflow(e);
    SwitchTurn(e);
    ++w.moves;
    ++w.nodes;
  }
  const int libs = LibertiesAt(e, target.x, target.y);
  if (libs < 2) {
    w.captured = true;
  } else if (libs > 3 || (libs == 3 && w.moves > 10)) {
    w.escaped = true;
  }
}

// Takes back trial moves until the one at `depth` is gone (at least one
// undo), rebuilding the chains once.
void UndoTo(Engine& e, Walk& w, int32_t depth) {
  w.moves -= UndoTrialMovesTo(e, depth);
}

// Pops the top entry of one alternatives stack, drops the entries of the
// other stack that lie deeper and takes the board back to just before the
// move the popped entry was an alternative to.
Point Backtrack(Engine& e, Walk& w, bool fromDefence) {
  Reading& r = e.reading;
  auto& own = fromDefence ? r.DefenceAlternatives : r.AttackAlternatives;
  int32_t& ownCount = fromDefence ? r.defenceCount : r.attackCount;
  auto& other = fromDefence ? r.AttackAlternatives : r.DefenceAlternatives;
  int32_t& otherCount = fromDefence ? r.attackCount : r.defenceCount;
  const Alternative top = own[--ownCount];
  own[ownCount] = Alternative{};
  while (otherCount > 0 && other[otherCount - 1].depth > top.depth) {
    other[--otherCount] = Alternative{};
  }
  UndoTo(e, w, top.depth);
  return Point{top.x, top.y};
}

// The reading proper (the target is set, the chain is worth reading).
// Returns whether the line it ended on captured the chain.
bool Read(Engine& e, Walk& w) {
  Reading& r = e.reading;
  e.board.BlackToMove = e.board.BoardGrid[Idx21(r.ReadingTarget.x, r.ReadingTarget.y)] == White;
  w.startDepth = e.trial.TrialDepth;
  for (int i = 0; i < r.attackCount; ++i) r.AttackAlternatives[i] = Alternative{};
  for (int i = 0; i < r.defenceCount; ++i) r.DefenceAlternatives[i] = Alternative{};
  r.attackCount = 0;
  r.defenceCount = 0;

  bool attackerToMove = true;
  for (;;) {
    while (!w.captured && !w.escaped && !r.ReadingOverflow) {
      ClearCandidates(r);
      const ChainId t = ChainAt(e, r.ReadingTarget.x, r.ReadingTarget.y);
      if (attackerToMove) {
        AttackerTurn(e, w, t);
      } else {
        DefenderTurn(e, w, t);
      }
      if (w.nodes > e.ReadingBudget) r.ReadingOverflow = true;
      attackerToMove = !attackerToMove;
    }
    if (r.ReadingOverflow) return false;
    if (w.captured) {
      if (r.defenceCount == 0) return true;
      w.pending = Backtrack(e, w, true);
      w.captured = false;
      attackerToMove = false;
    } else {
      if (r.attackCount == 0) return false;
      w.pending = Backtrack(e, w, false);
      w.escaped = false;
      attackerToMove = true;
    }
  }
}

}  // namespace

int32_t ReadCapture(Engine& e, ChainId chain, uint8_t x, uint8_t y, bool useStored,
                    bool markChain) {
  PEBBLIX_GUARD_TRIALS(e, kEndsAtSnapshot);
  Reading& r = e.reading;
  r.ReadingOverflow = false;
  r.ReadingTarget = chain != 0 ? FindChainStone(e, chain) : Point{x, y};
  const Point target = r.ReadingTarget;
  const uint8_t colour = e.board.BoardGrid[Idx21(target.x, target.y)];
  if (!IsStone(colour)) {
    // Nothing to read (no such chain, or no stone on the point).
    RestoreSnapshot(e);
    return kSafe;
  }
  if (useStored) {
    const int32_t stored = CaptureResult(e, colour, target.x, target.y);
    if (stored != 0) {
      RestoreSnapshot(e);
      return stored;
    }
  }

  const ChainId t = ChainAt(e, target.x, target.y);
  int32_t result = kSafe;
  if (e.board.ChainLiberties[t] <= 3 && !ChainTooFree(e, t, Idx21(target.x, target.y))) {
    Walk w;
    const bool captured = Read(e, w);
    if (r.ReadingOverflow) {
      result = kUndecided;
    } else if (captured) {
      result = w.root.y * 100 + w.root.x;
    }
  }
  RestoreSnapshot(e);

  if (useStored) {
    CaptureResult(e, colour, target.x, target.y) = result;
    const ChainId real = ChainAt(e, target.x, target.y);
    // A trial stone's point is empty again after the restore: only it is marked.
    if (markChain && real != 0 && IsStone(e.board.BoardGrid[Idx21(target.x, target.y)])) {
      const int n = e.settings.BoardSize;
      for (int px = 1; px <= n; ++px) {
        for (int py = 1; py <= n; ++py) {
          if (ChainAt(e, px, py) == real) CaptureResult(e, colour, px, py) = result;
        }
      }
    }
  }
  return result;
}

void AnalyseCaptures(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  ClearCaptureResults(e);
  for (int c = 1; c <= kMaxChains; ++c) {
    if (e.board.ChainColour[c] == 0 || e.board.ChainLiberties[c] >= 4) continue;
    ReadCapture(e, static_cast<ChainId>(c), 0, 0, true, true);
  }
}

void ClearCaptureResults(Engine& e) {
  const int n = e.settings.BoardSize;
  for (uint8_t colour : {Black, White}) {
    for (int x = 1; x <= n; ++x) {
      for (int y = 1; y <= n; ++y) CaptureResult(e, colour, x, y) = 0;
    }
  }
}

bool ChainCanEscape(Engine& e, uint8_t x, uint8_t y) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const uint8_t owner = e.board.BoardGrid[Idx21(x, y)];
  bool escapes = false;
  if (IsStone(owner)) {
    const Point liberty = FindChainLiberty(e, ChainAt(e, x, y));
    if (SideToMove(e) != owner) SwitchTurn(e);
    if (!liberty.IsNone() && MoveLegality(e, liberty.x, liberty.y) == kLegal &&
        MakeTrialMove(e, liberty.x, liberty.y)) {
      SwitchTurn(e);
      // Read the extended chain afresh: the analysis has stored an answer on
      // (x, y) for the chain before the extension (usually "fill the last
      // liberty"), which says nothing about the chain as it now stands.
      escapes = !(LibertiesAt(e, x, y) < 4 && ReadCapture(e, 0, x, y, false, false) > 0);
    }
  }
  RestoreSnapshot(e);
  return escapes;
}

namespace {

void MakeSideToMove(Engine& e, uint8_t colour) {
  if (SideToMove(e) != colour) SwitchTurn(e);
}

// Counter-atari against the opponent chain u with liberties u1 and u2 by
// playing u1: whether the chain of the owner gets out that way.
bool CounterAtariEscapes(Engine& e, uint8_t owner, ChainId u, Point u1, Point u2) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  bool escapes = false;
  MakeSideToMove(e, owner);
  if (!u1.IsNone() && MoveLegality(e, u1.x, u1.y) == kLegal && MakeTrialMove(e, u1.x, u1.y)) {
    const int libs = LibertiesAt(e, u1.x, u1.y);
    if (libs > 1) {
      escapes = true;
    } else if (libs == 1 && FindChainLiberty(e, ChainAt(e, u1.x, u1.y)) == u2) {
      escapes = ReadCapture(e, u, 0, 0, true, false) != kSafe;
    }
  }
  RestoreSnapshot(e);
  return escapes;
}

}  // namespace

bool ChainCanEscapeTwoLiberties(Engine& e, uint8_t x, uint8_t y) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const uint8_t owner = e.board.BoardGrid[Idx21(x, y)];
  if (!IsStone(owner)) {
    RestoreSnapshot(e);
    return false;
  }
  const ChainFound adjacent = FindAdjacentChainWithTwoLiberties(e, x, y);
  if (adjacent.found) {
    const TwoPoints u = FindTwoLiberties(e, adjacent.chain);
    if (CounterAtariEscapes(e, owner, adjacent.chain, u.first, u.second)) return true;
    return CounterAtariEscapes(e, owner, adjacent.chain, u.second, u.first);
  }

  constexpr int kMaxTries = 10;
  Point tries[kMaxTries];
  int count = 0;
  auto add = [&](Point p) {
    if (p.IsNone() || count >= kMaxTries) return;
    for (int k = 0; k < count; ++k) {
      if (tries[k] == p) return;
    }
    tries[count++] = p;
  };
  const TwoPoints libs = FindTwoLiberties(e, ChainAt(e, x, y));
  add(libs.first);
  add(libs.second);
  for (const Point l : {libs.first, libs.second}) {
    if (l.IsNone()) continue;
    for (int d = 1; d <= 4; ++d) {
      const int nx = l.x + DirX[d];
      const int ny = l.y + DirY[d];
      if (e.board.BoardGrid[Idx21(nx, ny)] == Empty) {
        add(Point{static_cast<uint8_t>(nx), static_cast<uint8_t>(ny)});
      }
    }
  }
  for (int k = 0; k < count; ++k) {
    MakeSideToMove(e, owner);
    bool escapes = false;
    // No legality test here: a suicide only leaves the chain without liberties.
    if (MakeTrialMove(e, tries[k].x, tries[k].y)) {
      const int l = LibertiesAt(e, x, y);
      escapes = l > 3 || (l >= 2 && ReadCapture(e, 0, x, y, false, false) < 0);
    }
    RestoreSnapshot(e);
    if (escapes) return true;
  }
  return false;
}

}  // namespace pebblix
