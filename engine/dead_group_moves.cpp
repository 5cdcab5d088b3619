/*
 * Proposes moves for groups of more than three stones that have one or two small areas of their
 * own. DeadGroupMoves picks the groups and tries three steps in turn: capturing a neighbouring
 * chain, playing on the neutral rim of the area, and, for a single area, playing its vital point.
 * A later step runs only when the earlier ones found nothing. Areas, groups, influence and chain
 * liberties must be current on entry. Candidates are tested by trial moves that are taken back
 * with RestoreSnapshot, and the results go out through AddMoveValue.
 */
#include "engine/dead_group_moves.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "engine/board.h"
#include "engine/move_values.h"
#include "engine/queries.h"
#include "engine/reading.h"
#include "engine/stages.h"
#include "engine/trial.h"
#include "engine/trial_guard.h"
#include "engine/virtual_groups.h"

namespace pebblix {

namespace {

// A group whose one or two areas hold this many points in all is left alone.
constexpr int kLargeEyeSpace = 9;

void MakeSideToMove(Engine& e, uint8_t colour) {
  if (SideToMove(e) != colour) SwitchTurn(e);
}

uint8_t Cell(const Engine& e, int x, int y) {
  return e.board.BoardGrid[Idx21(x, y)];
}

uint16_t AreaAt(const Engine& e, int x, int y) {
  return e.areas.AreaMap[Idx21(x, y)];
}

ChainId ChainAt(const Engine& e, int x, int y) {
  return e.board.ChainMap[Idx21(x, y)];
}

// The mask has no border cells, unlike the board, so (x, y) must be a point of the board.
bool JosekiMarked(const Engine& e, int x, int y) {
  return e.joseki.JosekiAreaMask[Idx19(x, y)] != 0;
}

bool OnFirstLine(const Engine& e, int x, int y) {
  const int n = e.settings.BoardSize;
  return x == 1 || y == 1 || x == n || y == n;
}

// A group with two areas counts as less urgent: two thirds of the value and
// the reason's detail 20 higher ("L" 1 ... 6 become "L" 21 ... 26).
void ScaleForTwoAreas(int state, int32_t& value, Reason& reason) {
  if (state != 2) return;
  // The division drops the fraction: 500 becomes 333 and 31 becomes 20.
  value = 2 * value / 3;
  switch (reason) {
    case Reason::kL1:
      reason = Reason::kL21;
      break;
    case Reason::kL2:
      reason = Reason::kL22;
      break;
    case Reason::kL3:
      reason = Reason::kL23;
      break;
    case Reason::kL4:
      reason = Reason::kL24;
      break;
    case Reason::kL5:
      reason = Reason::kL25;
      break;
    case Reason::kL6:
      reason = Reason::kL26;
      break;
    default:
      break;
  }
}

bool IsComputer(const Engine& e, uint8_t colour) {
  const std::string& player = colour == Black ? e.settings.BlackPlayer : e.settings.WhitePlayer;
  return player == "Computer";
}

bool ValidArea(uint16_t a) {
  return a >= 1 && a <= kMaxAreas;
}

// Whether the stone s of a target chain in atari on the first line sits where
// capturing it gains nothing: more than six of the eight neighbours of its
// liberty are the border, s itself, or points of the opponent o's influence.
bool HopelessEdgeStone(const Engine& e, Point s, ChainId chain, uint8_t o) {
  // The chain must have exactly one liberty, which the caller has checked.
  const Point liberty = FindChainLiberty(e, chain);
  int closed = 0;
  for (int d = 1; d <= 8; ++d) {
    const int x = liberty.x + DirX[d];
    const int y = liberty.y + DirY[d];
    const int v = InfluenceAt(e, x, y);
    const bool oInfluence = o == White ? v < 0 : v > 0;
    if (Cell(e, x, y) == Border || (x == s.x && y == s.y) || oInfluence) ++closed;
  }
  // With the liberty on the first line away from a corner, three neighbours are border and one is
  // s, so three of the other four must be under o's influence to reach 7.
  return closed > 6;
}

}  // namespace

// The scan does not stop at the first match, so the result is the area's point with the highest x
// and, within that column, the highest y; kNoPoint when the area has no point.
Point FindAreaPoint(const Engine& e, uint16_t a) {
  const int n = e.settings.BoardSize;
  Point last = kNoPoint;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (AreaAt(e, x, y) == a) last = Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
    }
  }
  return last;
}

// Works stone by stone, not chain by chain: only liberties beside stones that themselves touch the
// group are raised. The result is true as soon as one target passes the tests, even if no point
// could be given a value.
bool CaptureNextToGroup(Engine& e, ChainId g, int state) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const uint8_t c = e.groups.GroupColour[g];
  if (c != Black && c != White) return false;
  const uint8_t o = Opponent(c);
  const int n = e.settings.BoardSize;
  const Reason baseReason = IsComputer(e, c) ? Reason::kL1 : Reason::kL2;
  // A point can lie beside several target stones; this mark keeps it from being raised once for
  // each of them.
  std::array<bool, kValueCells> valued{};
  bool found = false;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (Cell(e, x, y) != o) continue;
      bool touchesGroup = false;
      for (int d = 1; d <= 4; ++d) {
        const int nx = x + DirX[d];
        const int ny = y + DirY[d];
        if (Cell(e, nx, ny) != Border && GroupAt(e, nx, ny) == g) touchesGroup = true;
      }
      if (!touchesGroup) continue;
      const ChainId chain = ChainAt(e, x, y);
      // Chains with four or more liberties are passed over before the costly reading.
      if (e.board.ChainLiberties[chain] >= 4) continue;
      const uint8_t ux = static_cast<uint8_t>(x);
      const uint8_t uy = static_cast<uint8_t>(y);
      if (ReadCapture(e, 0, ux, uy, true, true) <= 0) continue;
      if (e.board.ChainLiberties[chain] == 1 && e.board.ChainStones[chain] == 1 &&
          OnFirstLine(e, x, y) && HopelessEdgeStone(e, Point{ux, uy}, chain, o)) {
        continue;
      }
      for (int d = 1; d <= 4; ++d) {
        // Set before the point is looked at, so a capturable chain whose liberties are all
        // unusable still stops the later steps for this group.
        found = true;
        const int px = x + DirX[d];
        const int py = y + DirY[d];
        // The test for an empty cell must come first, since JosekiMarked cannot take a border
        // cell.
        if (Cell(e, px, py) != Empty || JosekiMarked(e, px, py)) continue;
        const int32_t current = MoveValue(e, px, py);
        if (current <= 0 || valued[Idx19(px, py)]) continue;
        valued[Idx19(px, py)] = true;
        // Only points that already have a value are raised: 100 gives 400, and from 125 upwards
        // the cap of 500 holds. The cap comes before the cut for two areas.
        int32_t value = std::min<int32_t>(4 * current, 500);
        Reason reason = baseReason;
        ScaleForTwoAreas(state, value, reason);
        AddMoveValue(e, static_cast<uint8_t>(px), static_cast<uint8_t>(py), 0, value, reason);
      }
    }
  }
  return found;
}

bool AreaShapeMoves(Engine& e, uint16_t a, ChainId g, int state) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const Point last = ValidArea(a) ? FindAreaPoint(e, a) : kNoPoint;
  if (last.IsNone()) {
    // Without a point of the area no point can lie beside it.
    ReportInternalError(e, 25);
    return false;
  }
  // The sign of the influence at one point stands for the whole area's colour.
  const uint8_t k = InfluenceAt(e, last.x, last.y) > 0 ? Black : White;
  const uint8_t side = SideToMove(e);
  const uint8_t groupColour = e.groups.GroupColour[g];
  const bool ownGroup = groupColour == side;
  // Counted before any trial move, so that trial stones cannot enter the value.
  const int stones = CountGroupStones(e, g);
  const int n = e.settings.BoardSize;
  bool found = false;
  for (int px = 1; px <= n; ++px) {
    for (int py = 1; py <= n; ++py) {
      if (InfluenceAt(e, px, py) != 0) continue;
      int q = 0;
      for (int d = 1; d <= 8; ++d) {
        // A side contact weighs 2 and a diagonal one 1, so q runs from 0 to 12. The test below
        // drops points that touch the area at no more than one corner.
        if (AreaAt(e, px + DirX[d], py + DirY[d]) == a) q += d <= 4 ? 2 : 1;
      }
      const uint8_t ux = static_cast<uint8_t>(px);
      const uint8_t uy = static_cast<uint8_t>(py);
      if (q < 2 || MoveLegality(e, ux, uy) != kLegal) continue;
      if (!MakeTrialMove(e, ux, uy)) continue;
      const ChainId chain = ChainAt(e, px, py);
      const int liberties = e.board.ChainLiberties[chain];
      const int chainStones = e.board.ChainStones[chain];
      // More than three liberties spare the reading. A stone that is not safe still qualifies
      // against an enemy group: for Black at any chain size, for White only while its chain has at
      // most two stones.
      const bool qualifies = liberties > 3 || ReadCapture(e, 0, ux, uy, true, false) == kSafe ||
                             (side == Black && groupColour == White) ||
                             (side == White && groupColour == Black && chainStones <= 2);
      if (qualifies) {
        // Hanes beside a stone of the area's colour, tried one at a time. The
        // restore after each also lifts the stone on P, if it is still there.
        for (int dq = 1; dq <= 4 && k == side; ++dq) {
          const int qx = px + DirX[dq];
          const int qy = py + DirY[dq];
          if (Cell(e, qx, qy) != k) continue;
          for (int l = 1; l <= 8; ++l) {
            const int rx = px + DirX[l];
            const int ry = py + DirY[l];
            if (Cell(e, rx, ry) != Empty || InfluenceAt(e, rx, ry) != 0) continue;
            // The hane must touch the stone on Q, at least diagonally.
            if (std::abs(rx - qx) > 1 || std::abs(ry - qy) > 1) continue;
            // For a diagonal step, one of the two cells between P and R must be empty. For a
            // straight step one of them is R itself, so the test passes.
            if (Cell(e, px, ry) != Empty && Cell(e, rx, py) != Empty) continue;
            const uint8_t urx = static_cast<uint8_t>(rx);
            const uint8_t ury = static_cast<uint8_t>(ry);
            if (!MakeTrialMove(e, urx, ury)) continue;
            const bool safe = e.board.ChainLiberties[ChainAt(e, rx, ry)] > 3 ||
                              ReadCapture(e, 0, urx, ury, true, false) == kSafe;
            if (safe && !JosekiMarked(e, rx, ry)) {
              // The last term is 1 for straight steps (l up to 4) and 0 for diagonal ones. Five
              // stones with q = 4 and l = 2 give 15 + 8 + 10 + 1 = 34.
              int32_t value = 3 * stones + 2 * q + 10 + (8 - l) / 4;
              Reason reason = ownGroup ? Reason::kL3 : Reason::kL4;
              ScaleForTwoAreas(state, value, reason);
              AddMoveValue(e, urx, ury, value, 0, reason);
              found = true;
            }
            RestoreSnapshot(e);
          }
        }
        if (!JosekiMarked(e, px, py)) {
          // Five stones with q = 4 give 33, or 31 on the first line; with two areas the latter
          // drops to 20.
          int32_t value = 3 * stones + 2 * q + 10 - (OnFirstLine(e, px, py) ? 2 : 0);
          Reason reason = ownGroup ? Reason::kL5 : Reason::kL6;
          ScaleForTwoAreas(state, value, reason);
          AddMoveValue(e, ux, uy, value, 0, reason);
          found = true;
        }
      }
      RestoreSnapshot(e);
    }
  }
  return found;
}

// Tests the points for the group's own colour, whoever is to move. Among points where that stone
// would be safe, it takes the one with the most empty, influenced neighbours and, on a tie, the
// one farthest from the centre.
bool VitalPointMove(Engine& e, uint16_t a, ChainId g) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  if (!ValidArea(a) || e.areas.AreaSize[a] < 3) return false;
  const uint8_t c = e.groups.GroupColour[g];
  const int n = e.settings.BoardSize;
  const int m = (n + 1) / 2;

  // The colour of the stones standing in the area (the last one met).
  uint8_t b = Empty;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const uint8_t here = Cell(e, x, y);
      if (AreaAt(e, x, y) == a && (here == Black || here == White)) b = here;
    }
  }

  int minX = n + 1, maxX = 0, minY = n + 1, maxY = 0;
  bool haveBest = false;
  Point best{};
  int bestK = 0, bestH = 0;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (AreaAt(e, x, y) != a) continue;
      // The extent is taken over the whole area, so it must be updated before any point is
      // rejected as a candidate.
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
      int k = 0;
      bool besideB = false;
      for (int d = 1; d <= 4; ++d) {
        const int nx = x + DirX[d];
        const int ny = y + DirY[d];
        if (Cell(e, nx, ny) == Empty && InfluenceAt(e, nx, ny) != 0) ++k;
        if (Cell(e, nx, ny) == b) besideB = true;
      }
      // On a 19 line board m is 10, so (3, 3) has h = 14 and beats (4, 3) with 13 when k is equal.
      // On a full tie the first point met stays.
      const int h = std::abs(m - x) + std::abs(m - y);
      const bool better = !haveBest || k > bestK || (k == bestK && h > bestH);
      // Where stones stand in the area, only points beside the colour in b count. Both cheap tests
      // come before the trial and its reading.
      if (!better || (b != Empty && !besideB)) continue;
      const uint8_t ux = static_cast<uint8_t>(x);
      const uint8_t uy = static_cast<uint8_t>(y);
      // MoveLegality judges for the side to move, so the turn is set anew for each candidate.
      MakeSideToMove(e, c);
      if (MoveLegality(e, ux, uy) == kLegal && MakeTrialMove(e, ux, uy)) {
        if (e.board.ChainLiberties[ChainAt(e, x, y)] > 3 ||
            ReadCapture(e, 0, ux, uy, true, false) == kSafe) {
          // The best is replaced only once the stone proves safe, so an unsafe point with a higher
          // k cannot shut out later ones.
          haveBest = true;
          best = Point{ux, uy};
          bestK = k;
          bestH = h;
        }
      }
      RestoreSnapshot(e);
    }
  }

  // A difference of 4 means five columns or rows; areas that wide or tall get no vital point.
  if (maxX - minX >= 4 || maxY - minY >= 4 || !haveBest) return false;
  if (MoveLegality(e, best.x, best.y) != kLegal) return false;
  if (CountEmptyNeighbours(e, best.x, best.y) == 0 || JosekiMarked(e, best.x, best.y)) return false;
  // The caller passes groups of at least four stones, so the value is at least 30.
  AddMoveValue(e, best.x, best.y, 5 * CountGroupStones(e, g) + 10, 0, Reason::kL7);
  return true;
}

void DeadGroupMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  for (int g = 1; g <= kMaxChains; ++g) {
    const uint16_t first = e.areas.GroupFirstArea[g];
    const uint16_t second = e.areas.GroupSecondArea[g];
    if (first == 0 || second == kThirdArea) continue;  // no own area, or three
    const int state = second == 0 ? 1 : 2;
    if (!ValidArea(first) || (state == 2 && !ValidArea(second))) continue;
    const ChainId group = static_cast<ChainId>(g);
    if (e.groups.GroupColour[g] == 0 || CountGroupStones(e, group) <= 3) continue;
    const uint16_t areas[2] = {first, second};
    for (int i = 0; i < state; ++i) {
      const uint16_t a = areas[i];
      // With two areas both count in both rounds.
      int size = e.areas.AreaSize[a];
      // Areas of 5 and 4 points make 9 and are left alone, while 4 and 4 make 8 and are worked on.
      if (state == 2) size += e.areas.AreaSize[areas[1 - i]];
      if (size >= kLargeEyeSpace) continue;
      const Point p = FindAreaPoint(e, a);
      // Without influence at this point AreaShapeMoves could not tell the area's colour.
      if (p.IsNone() || InfluenceAt(e, p.x, p.y) == 0) continue;
      bool found = CaptureNextToGroup(e, group, state);
      if (!found) found = AreaShapeMoves(e, a, group, state);
      if (!found && state == 1) VitalPointMove(e, a, group);
    }
  }
}

}  // namespace pebblix
