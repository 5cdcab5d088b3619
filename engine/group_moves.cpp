#include "engine/group_moves.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/board.h"
#include "engine/move_values.h"
#include "engine/reading.h"
#include "engine/trial.h"
#include "engine/trial_guard.h"
#include "engine/virtual_groups.h"

namespace pebblix {

namespace {

// The pairs (weak group, partner group) already valued from one point. With
// eight neighbours on each side there are never more than 64.
constexpr int kMaxPairs = 64;
struct GroupPair {
  ChainId weak = 0;
  ChainId partner = 0;
};

// The strength below which a group of the given number of stones is weak.
int WeakThreshold(int stones) {
  if (stones <= 1) return 15;
  if (stones == 2) return 25;
  if (stones == 3) return 32;
  if (stones == 4) return 40;
  return 50;
}

// num / den rounded to the nearest integer, a half to the even neighbour (den > 0).
int32_t RoundHalfEvenDiv(int32_t num, int32_t den) {
  int32_t q = num / den;
  const int32_t r = std::abs(num % den);
  const int32_t step = num < 0 ? -1 : 1;
  if (2 * r > den || (2 * r == den && q % 2 != 0)) q += step;
  return q;
}

void MakeSideToMove(Engine& e, uint8_t colour) {
  if (SideToMove(e) != colour) SwitchTurn(e);
}

uint8_t Cell(const Engine& e, int x, int y) {
  return e.board.BoardGrid[Idx21(x, y)];
}

int ChainLibertiesAt(const Engine& e, int x, int y) {
  return e.board.ChainLiberties[e.board.ChainMap[Idx21(x, y)]];
}

// One diagonal link through a trial: c plays p (and n where it is not c's
// yet), then o cuts at the crossing point x; the link holds when the cutting
// stone can be captured. Ends with RestoreSnapshot.
bool CutCanBeCaptured(Engine& e, Point p, Point n, Point x, uint8_t c) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const uint8_t o = Opponent(c);
  MakeSideToMove(e, c);
  for (Point s : {p, n}) {
    if (Cell(e, s.x, s.y) != c && MoveLegality(e, s.x, s.y) == kLegal) MakeTrialMove(e, s.x, s.y);
  }
  bool holds = false;
  const bool bothOwn = Cell(e, p.x, p.y) == c && Cell(e, n.x, n.y) == c;
  const bool bothCrossingsCut = Cell(e, p.x, n.y) == o && Cell(e, n.x, p.y) == o;
  if (bothOwn && !bothCrossingsCut && Cell(e, x.x, x.y) == Empty) {
    MakeSideToMove(e, o);
    if (MoveLegality(e, x.x, x.y) == kLegal && MakeTrialMove(e, x.x, x.y)) {
      holds = ChainLibertiesAt(e, x.x, x.y) < 4 && ReadCapture(e, 0, x.x, x.y, false, false) > 0;
    }
  }
  RestoreSnapshot(e);
  return holds;
}

bool PairKnown(const GroupPair* pairs, int count, ChainId weak, ChainId partner) {
  for (int i = 0; i < count; ++i) {
    if (pairs[i].weak == weak && pairs[i].partner == partner) return true;
  }
  return false;
}

// The trial on p and the value of linking weak group g1 (s1 stones, threshold
// t) to partner group g2 from p. Ends with RestoreSnapshot.
void ValueLink(Engine& e, Point p, ChainId g1, ChainId g2, int s1, int t, uint8_t bonus) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  if (!MakeTrialMove(e, p.x, p.y)) return;
  const int liberties = ChainLibertiesAt(e, p.x, p.y);
  const int32_t reading = liberties < 4 ? ReadCapture(e, 0, p.x, p.y, true, false) : kSafe;
  RestoreSnapshot(e);
  if (liberties <= 3 && reading >= 0) return;
  if (e.joseki.JosekiAreaMask[Idx19(p.x, p.y)] != 0) return;

  int32_t y = e.groups.GroupStrength[g2] - std::abs(InfluenceAt(e, p.x, p.y));
  if (y <= 0) return;
  if (y > 50) y = 50;
  const bool own = e.groups.GroupColour[g1] == SideToMove(e);
  const int32_t strength = e.groups.GroupStrength[g1];
  int32_t v = (t / 3 - strength + y) / 2 + static_cast<int32_t>(std::sqrt(100.0 * s1)) + bonus;
  const int32_t cap = 5 * s1 + 10 + bonus;
  if (v > cap) v = cap;
  if (reading == kUndecided) v = RoundHalfEvenDiv(2 * v, 5);  // 40 per cent
  if (own) {
    AddMoveValue(e, p.x, p.y, v, 0, Reason::kZ1);
  } else {
    AddMoveValue(e, p.x, p.y, v / 3, 0, Reason::kZ2);
  }
}

}  // namespace

bool PointLinksToStone(Engine& e, Point p, Point n, uint8_t c, uint8_t& bonus) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const uint8_t o = Opponent(c);
  if (Cell(e, p.x, p.y) == o || Cell(e, n.x, n.y) == o) return false;
  const int dx = std::abs(n.x - p.x);
  const int dy = std::abs(n.y - p.y);
  if (dx + dy == 1) {
    bonus = static_cast<uint8_t>(bonus + 7);
    return true;
  }
  if (dx != 1 || dy != 1) return false;
  if (Cell(e, p.x, n.y) == Empty && Cell(e, n.x, p.y) == Empty) {
    bonus = static_cast<uint8_t>(bonus + 2);
    return true;
  }
  const Point crossings[2] = {Point{p.x, n.y}, Point{n.x, p.y}};
  for (Point x : crossings) {
    if (CutCanBeCaptured(e, p, n, x, c)) {
      bonus = static_cast<uint8_t>(bonus + 1);
      return true;
    }
  }
  return false;
}

void VirtualGroupMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const int size = e.settings.BoardSize;
  const Groups& groups = e.groups;
  // CountGroupStones of every group number at once: only the analysis
  // changes GroupMap, so the counts hold for the whole stage.
  std::array<int, kChainSlots> groupStones{};
  for (int x = 1; x <= size; ++x) {
    for (int y = 1; y <= size; ++y) {
      const ChainId g = GroupAt(e, x, y);
      if (g < kChainSlots) ++groupStones[g];
    }
  }
  GroupPair pairs[kMaxPairs];
  for (int px = 1; px <= size; ++px) {
    for (int py = 1; py <= size; ++py) {
      if (Cell(e, px, py) != Empty) continue;
      const Point p{static_cast<uint8_t>(px), static_cast<uint8_t>(py)};
      int pairCount = 0;
      for (int d1 = 1; d1 <= 8; ++d1) {
        const Point n1{static_cast<uint8_t>(px + DirX[d1]), static_cast<uint8_t>(py + DirY[d1])};
        const uint8_t c = Cell(e, n1.x, n1.y);
        if (c != Black && c != White) continue;
        if (ReadCapture(e, 0, n1.x, n1.y, true, false) != kSafe) continue;
        const ChainId g1 = GroupAt(e, n1.x, n1.y);
        const int s1 = g1 < kChainSlots ? groupStones[g1] : CountGroupStones(e, g1);
        const int t = WeakThreshold(s1);
        uint8_t bonus = 0;
        if (groups.GroupStrength[g1] >= t) continue;

        for (int d2 = 1; d2 <= 8; ++d2) {
          const Point n2{static_cast<uint8_t>(px + DirX[d2]), static_cast<uint8_t>(py + DirY[d2])};
          if (Cell(e, n2.x, n2.y) != c) continue;
          const ChainId g2 = GroupAt(e, n2.x, n2.y);
          if (g2 == g1 || groups.GroupStrength[g2] <= 3) continue;
          // Both links are tested, so the bonus grows with every partner tried.
          if (!PointLinksToStone(e, p, n1, c, bonus)) continue;
          if (!PointLinksToStone(e, p, n2, c, bonus)) continue;
          if (PairKnown(pairs, pairCount, g1, g2)) continue;
          if (pairCount < kMaxPairs) pairs[pairCount++] = GroupPair{g1, g2};
          if (MoveLegality(e, p.x, p.y) != kLegal) continue;
          ValueLink(e, p, g1, g2, s1, t, bonus);
        }
      }
    }
  }
}

}  // namespace pebblix
