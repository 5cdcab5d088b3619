#include "engine/atari_moves.h"

#include <algorithm>
#include <array>

#include "engine/board.h"
#include "engine/move_values.h"
#include "engine/reading.h"
#include "engine/stages.h"
#include "engine/trial.h"
#include "engine/trial_guard.h"

namespace pebblix {

namespace {

ChainId ChainOn(const Engine& e, Point p) {
  return e.board.ChainMap[Idx21(p.x, p.y)];
}

int LibertiesOn(const Engine& e, Point p) {
  return e.board.ChainLiberties[ChainOn(e, p)];
}

int StonesOn(const Engine& e, Point p) {
  return e.board.ChainStones[ChainOn(e, p)];
}

Point Neighbour(int x, int y, int d) {
  return Point{static_cast<uint8_t>(x + DirX[d]), static_cast<uint8_t>(y + DirY[d])};
}

// The joseki stage keeps these points for its own move.
bool Masked(const Engine& e, Point p) {
  return e.joseki.JosekiAreaMask[Idx19(p.x, p.y)] != 0;
}

// The capture test of this stage: the chain on p, its answer stored at p.
int32_t CaptureTest(Engine& e, Point p) {
  return ReadCapture(e, 0, p.x, p.y, true, false);
}

// Whether one of the four neighbours of p holds a stone of a chain in atari.
bool NextToChainInAtari(const Engine& e, Point p) {
  for (int d = 1; d <= 4; ++d) {
    const Point n = Neighbour(p.x, p.y, d);
    if (IsStone(e.board.BoardGrid[Idx21(n.x, n.y)]) && LibertiesOn(e, n) == 1) return true;
  }
  return false;
}

// A chain's liberty together with the stone that touches it: of all stones
// (columns outer, rows inner) and their empty neighbours (left, above, right,
// below), the last pair met. `found` is false when the chain has no liberty.
struct LibertyAndStone {
  bool found = false;
  Point liberty{};
  Point stone{};
};

LibertyAndStone FindLibertyAndStone(const Engine& e, ChainId c) {
  const Board& b = e.board;
  const int n = e.settings.BoardSize;
  LibertyAndStone result{};
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (b.ChainMap[Idx21(x, y)] != c || !IsStone(b.BoardGrid[Idx21(x, y)])) continue;
      for (int d = 1; d <= 4; ++d) {
        const Point p = Neighbour(x, y, d);
        if (b.BoardGrid[Idx21(p.x, p.y)] != Empty) continue;
        result.found = true;
        result.liberty = p;
        result.stone = Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
      }
    }
  }
  return result;
}

// The value of taking an opponent chain in atari: the full value when the
// capturer is then safe, less for every stone of the capturer otherwise.
int32_t CaptureValue(int stones, int capturer, bool capturerSafe) {
  if (capturerSafe) return 10 * stones + 10;
  return std::max(1, 8 * stones + 10 - 3 * capturer);
}

// The opponent chain c in atari: capture it, or mark its liberty as decided.
void ValueOpponentChain(Engine& e, ChainId c) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const LibertyAndStone ls = FindLibertyAndStone(e, c);
  if (!ls.found) {
    // A chain in atari without a liberty means the chain table is damaged;
    // the chain is left alone.
    ReportInternalError(e, 7);
    return;
  }
  const Point l = ls.liberty;
  const int g = e.board.ChainStones[c];
  const bool escapes = ChainCanEscape(e, ls.stone.x, ls.stone.y);
  if (Masked(e, l)) return;
  if (!escapes) {
    // Captured anyway: playing it now gains nothing, whatever it held before.
    AddMoveValue(e, l.x, l.y, 0, 1, Reason::kV13);
    return;
  }
  if (g == 1 && IsUnimportantCapture(e, l, ls.stone)) {
    AddMoveValue(e, l.x, l.y, 1, 0, Reason::kV11);
    return;
  }
  if (MoveLegality(e, l.x, l.y) != kLegal || !MakeTrialMove(e, l.x, l.y)) return;
  const int own = StonesOn(e, l);
  const bool safe = CaptureTest(e, l) < 0;
  RestoreSnapshot(e);
  AddMoveValue(e, l.x, l.y, CaptureValue(g, own, safe), 0, Reason::kV12);
}

// One meeting of the own chain in atari (g stones) with its liberty l.
void ValueExtension(Engine& e, int g, Point l) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  int libs = 0;
  int32_t answer = kSafe;
  if (MoveLegality(e, l.x, l.y) == kLegal && MakeTrialMove(e, l.x, l.y)) {
    libs = LibertiesOn(e, l);
    if (libs == 3) answer = CaptureTest(e, l);
    RestoreSnapshot(e);
  }
  if (libs == 2 && IsSafeExtension(e, l) && !Masked(e, l)) {
    AddMoveValue(e, l.x, l.y, 10 * g + 13, 0, Reason::kV16);
  }
  if ((libs > 3 || (libs == 3 && answer < 0)) && !Masked(e, l)) {
    AddMoveValue(e, l.x, l.y, 10 * g + 15, 0, Reason::kV17);
  }
}

// The opponent chain in atari on `other` when it is a neighbour of a stone of
// `chain` on `mine`; 0 otherwise.
ChainId RescueCandidate(const Engine& e, ChainId chain, Point mine, Point other) {
  const Board& b = e.board;
  if (b.ChainMap[Idx21(mine.x, mine.y)] != chain) return 0;
  if (!IsStone(b.BoardGrid[Idx21(other.x, other.y)])) return 0;
  const ChainId a = ChainOn(e, other);
  if (a == chain || b.ChainLiberties[a] != 1) return 0;
  return a;
}

// Capturing the opponent chain a in atari to free the own chain `chain`.
void ValueRescue(Engine& e, ChainId chain, ChainId a) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const LibertyAndStone ls = FindLibertyAndStone(e, a);
  if (!ls.found) {
    // Damaged chain table, as in ValueOpponentChain: the chain is left alone.
    ReportInternalError(e, 8);
    return;
  }
  const Point l = ls.liberty;
  if (MoveLegality(e, l.x, l.y) != kLegal) return;
  const int stones = e.board.ChainStones[chain] + e.board.ChainStones[a];
  if (!MakeTrialMove(e, l.x, l.y)) return;
  const int own = StonesOn(e, l);
  if (!Masked(e, l)) {
    if (LibertiesOn(e, l) > 3 || CaptureTest(e, l) < 0) {
      AddMoveValue(e, l.x, l.y, CaptureValue(stones, own, true), 0, Reason::kV14);
    } else {
      AddMoveValue(e, l.x, l.y, CaptureValue(stones, own, false), 0, Reason::kV15);
    }
  }
  RestoreSnapshot(e);
}

}  // namespace

void OpponentAtariMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const uint8_t other = OtherSide(e);
  for (int c = 1; c <= kMaxChains; ++c) {
    if (e.board.ChainColour[c] != other || e.board.ChainLiberties[c] != 1) continue;
    ValueOpponentChain(e, static_cast<ChainId>(c));
  }
}

void OwnAtariMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const uint8_t own = SideToMove(e);
  const int n = e.settings.BoardSize;
  for (int c = 1; c <= kMaxChains; ++c) {
    const Board& b = e.board;
    if (b.ChainColour[c] != own || b.ChainLiberties[c] != 1) continue;
    const int g = b.ChainStones[c];
    // The liberty is valued at every stone that touches it.
    for (int x = 1; x <= n; ++x) {
      for (int y = 1; y <= n; ++y) {
        if (b.ChainMap[Idx21(x, y)] != c || !IsStone(b.BoardGrid[Idx21(x, y)])) continue;
        for (int d = 1; d <= 4; ++d) {
          const Point l = Neighbour(x, y, d);
          if (b.BoardGrid[Idx21(l.x, l.y)] == Empty) ValueExtension(e, g, l);
        }
      }
    }
    CaptureToRescue(e, static_cast<ChainId>(c));
  }
}

void CaptureToRescue(Engine& e, ChainId chain) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const int n = e.settings.BoardSize;
  std::array<bool, kChainSlots> handled{};
  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n - 1; ++b) {
      // The vertical pair in column a, then the horizontal pair in row a, each
      // both ways round; of the candidates of one step the last one counts.
      const Point p1{static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
      const Point p2{static_cast<uint8_t>(a), static_cast<uint8_t>(b + 1)};
      const Point q1{static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
      const Point q2{static_cast<uint8_t>(b + 1), static_cast<uint8_t>(a)};
      ChainId candidate = 0;
      for (const ChainId found :
           {RescueCandidate(e, chain, p1, p2), RescueCandidate(e, chain, p2, p1),
            RescueCandidate(e, chain, q1, q2), RescueCandidate(e, chain, q2, q1)}) {
        if (found != 0) candidate = found;
      }
      if (candidate == 0 || handled[candidate]) continue;
      handled[candidate] = true;
      ValueRescue(e, chain, candidate);
    }
  }
}

bool IsUnimportantCapture(Engine& e, Point liberty, Point stone) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  if (NextToChainInAtari(e, stone)) return false;
  if (MoveLegality(e, liberty.x, liberty.y) != kLegal) return false;
  if (!MakeTrialMove(e, liberty.x, liberty.y)) return false;
  const bool result = LibertiesOn(e, liberty) == 1 && !NextToChainInAtari(e, liberty);
  RestoreSnapshot(e);
  return result;
}

bool IsSafeExtension(Engine& e, Point liberty) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  if (!MakeTrialMove(e, liberty.x, liberty.y)) return false;
  SwitchTurn(e);
  const bool result = CaptureTest(e, liberty) == kSafe;
  RestoreSnapshot(e);
  return result;
}

}  // namespace pebblix
