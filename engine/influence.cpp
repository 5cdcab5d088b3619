/*
 * Estimates how strongly Black (positive) or White (negative) controls each point, on a scale from
 * -9 to 9. AnalyseInfluence runs the passes in a fixed order: decide which stones are live, give
 * the stones their values, spread these over two rings, then correct conflicts, edges, corners and
 * gaps. The passes share LiveStoneGrid, the stones that count, and InfluenceGrid, the values, and
 * build on what earlier passes left there. Several of them read values they have just written, so
 * the scan order also shapes the result.
 */
#include "engine/influence.h"

#include <cmath>
#include <cstdlib>

#include "engine/queries.h"
#include "engine/reading.h"
#include "engine/stages.h"
#include "engine/trial.h"
#include "engine/trial_guard.h"

namespace pebblix {

namespace {

constexpr int kMaxInfluence = 9;

// Cuts a value while it is still an int, before it is narrowed to int8_t.
int Clamp9(int v) {
  if (v > kMaxInfluence) return kMaxInfluence;
  if (v < -kMaxInfluence) return -kMaxInfluence;
  return v;
}

// Nearest integer, a half going to the even neighbour (2.5 -> 2, -3.5 -> -4).
// The arguments are small multiples of 0.25, so the double is exact.
int RoundHalfEven(double v) {
  // floor, not truncation, so frac is not negative: -2.5 gives low -3 and frac 0.5, and as -3 is
  // odd the result is -2.
  const double low = std::floor(v);
  const double frac = v - low;
  int r = static_cast<int>(low);
  if (frac > 0.5 || (frac == 0.5 && (r % 2 != 0))) ++r;
  return r;
}

// Coordinates one step off the board are allowed. The passes write board points only, so the
// border keeps the 0 from ClearInfluence and neighbour loops need no range test.
int8_t& Inf(Engine& e, int x, int y) {
  return e.influence.InfluenceGrid[Idx21(x, y)];
}

uint8_t Live(const Engine& e, int x, int y) {
  return e.influence.LiveStoneGrid[Idx21(x, y)];
}

// False for a lost stone, although it still stands on BoardGrid.
bool LiveStone(const Engine& e, int x, int y) {
  return IsStone(Live(e, x, y));
}

bool OppositeSigns(int a, int b) {
  return (a > 0 && b < 0) || (a < 0 && b > 0);
}

// Sets a point of a conflicting pair to 0 unless a live stone stands there.
void ClearConflictPoint(Engine& e, int x, int y) {
  if (!LiveStone(e, x, y)) Inf(e, x, y) = 0;
}

// One walk along an edge line: where it starts, its step, the step toward
// the centre, and how many points it visits.
struct EdgeWalk {
  // Stays false for a side outside 1 to 4; the callers then report an internal error and change
  // nothing.
  bool valid = false;
  int x = 0, y = 0;
  int sx = 0, sy = 0;
  int nx = 0, ny = 0;
  int length = 0;
};

// On a 19 x 19 board side 1 visits (3,2) to (17,2), 15 points. The points where two second lines
// cross, such as (2,2), are left to AdjustCornerPoints.
EdgeWalk SecondLineWalk(int n, int side) {
  // Each side runs from the third point to the third-last one of line 2.
  const int length = n - 4;
  switch (side) {
    case 1:
      return {true, 3, 2, 1, 0, 0, 1, length};
    case 2:
      return {true, n - 1, 3, 0, 1, -1, 0, length};
    case 3:
      return {true, 3, n - 1, 1, 0, 0, -1, length};
    case 4:
      return {true, 2, 3, 0, 1, 1, 0, length};
    default:
      return {};
  }
}

EdgeWalk FirstLineWalk(int n, int side) {
  // Each side runs over line 1 without its two corners.
  const int length = n - 2;
  switch (side) {
    case 1:
      return {true, 2, 1, 1, 0, 0, 1, length};
    case 2:
      return {true, n, 2, 0, 1, -1, 0, length};
    case 3:
      return {true, n - 1, n, -1, 0, 0, -1, length};
    case 4:
      return {true, 1, n - 1, 0, -1, 1, 0, length};
    default:
      return {};
  }
}

}  // namespace

void AnalyseInfluence(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAsOnEntry);
  // Must come first: SpreadSecondRing takes 0 to mean still undecided, so values of an earlier
  // position would block it.
  ClearInfluence(e);
  BuildLiveStoneGrid(e);
  SeedStoneInfluence(e);
  SpreadFirstRing(e);
  SpreadSecondRing(e);
  RemoveInfluenceConflicts(e);
  AdjustSecondLine(e);
  AdjustCornerPoints(e, 2);
  AdjustFirstLine(e);
  AdjustCornerPoints(e, 1);
  FillSurroundedPoints(e);
  // The steps since the first conflict pass can put opposite signs side by side again: a neutral
  // point with three positive neighbours and one negative has just become 1.
  RemoveInfluenceConflicts(e);
  // Compares sizes without looking at the neighbours' signs, so it has to follow the conflict
  // pass.
  RaiseWeakPoints(e);
}

void ClearInfluence(Engine& e) {
  e.influence.InfluenceGrid.fill(0);
}

// Copies the board, then takes out the chains that reading finds lost. Only chains with 1 or 2
// liberties are read; those with more count as live.
void BuildLiveStoneGrid(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAsOnEntry);
  const int n = e.settings.BoardSize;
  Board& b = e.board;
  auto& live = e.influence.LiveStoneGrid;
  // The escape tests end with RestoreSnapshot, so it must hold this position.
  TakeSnapshot(e);
  // Also sets the frame around the board, which the copy below does not touch.
  live.fill(Border);
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) live[Idx21(x, y)] = b.BoardGrid[Idx21(x, y)];
  }
  for (int c = 1; c <= kMaxChains; ++c) {
    const ChainId chain = static_cast<ChainId>(c);
    if (b.ChainColour[c] == 0) continue;
    const int liberties = b.ChainLiberties[c];
    if (liberties != 1 && liberties != 2) continue;
    const Point p = FindChainStone(e, chain);
    if (p.IsNone()) continue;
    if (!IsStone(b.BoardGrid[Idx21(p.x, p.y)]) || !LiveStone(e, p.x, p.y)) continue;
    // With one liberty the escape test alone decides. With two, the reading must first find a
    // capture, and only then is the escape test run; both must go against the chain.
    if (liberties == 1) {
      if (!ChainCanEscape(e, p.x, p.y)) RemoveChainFromLiveStones(e, chain);
    } else if (ReadCapture(e, chain, 0, 0, true, false) > 0 &&
               !ChainCanEscapeTwoLiberties(e, p.x, p.y)) {
      RemoveChainFromLiveStones(e, chain);
    }
  }
}

// BoardGrid stays as it is. A point that is Empty here but holds a stone there is how
// SeedStoneInfluence recognises a lost stone.
void RemoveChainFromLiveStones(Engine& e, ChainId chain) {
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (e.board.ChainMap[Idx21(x, y)] == chain) e.influence.LiveStoneGrid[Idx21(x, y)] = Empty;
    }
  }
}

void SeedStoneInfluence(Engine& e) {
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const uint8_t live = Live(e, x, y);
      const uint8_t stone = e.board.BoardGrid[Idx21(x, y)];
      if (live == Black) {
        Inf(e, x, y) = kMaxInfluence;
      } else if (live == White) {
        Inf(e, x, y) = -kMaxInfluence;
      } else if (live == Empty && stone == Black) {
        // A lost stone counts fully for the side that will capture it.
        Inf(e, x, y) = -kMaxInfluence;
      } else if (live == Empty && stone == White) {
        Inf(e, x, y) = kMaxInfluence;
      }
    }
  }
}

// Each live stone touching a point adds 4 when direct and 2.5 when diagonal, but a point reached
// by both colours is left alone. The stones are counted on LiveStoneGrid, so values written here
// do not affect later points of this pass.
void SpreadFirstRing(Engine& e) {
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (Live(e, x, y) != Empty) continue;
      int bo = 0, wo = 0, bd = 0, wd = 0;
      for (int d = 1; d <= 4; ++d) {
        const uint8_t v = Live(e, x + DirX[d], y + DirY[d]);
        if (v == Black) ++bo;
        if (v == White) ++wo;
      }
      for (int d = 5; d <= 8; ++d) {
        const int dx = DirX[d];
        const int dy = DirY[d];
        const uint8_t v = Live(e, x + dx, y + dy);
        const uint8_t side1 = Live(e, x + dx, y);
        const uint8_t side2 = Live(e, x, y + dy);
        // A diagonal stone cut off by two opponent stones does not reach the point.
        if (v == Black && !(side1 == White && side2 == White)) ++bd;
        if (v == White && !(side1 == Black && side2 == Black)) ++wd;
      }
      const int current = Inf(e, x, y);
      if (wo + wd > 0 && bo + bd == 0) {
        // The value can only fall, so only the lower limit is tested. The point of a lost white
        // stone starts at 9; one live white stone directly beside it leaves 9 - 4 = 5.
        const int v = RoundHalfEven(current - 4.0 * wo - 2.5 * wd);
        Inf(e, x, y) = static_cast<int8_t>(v < -kMaxInfluence ? -kMaxInfluence : v);
      } else if (bo + bd > 0 && wo + wd == 0) {
        // On an empty point one direct and one diagonal stone give 6.5, rounded to 6; two direct
        // and one diagonal give 10.5, rounded to 10 and cut to 9.
        const int v = RoundHalfEven(current + 4.0 * bo + 2.5 * bd);
        Inf(e, x, y) = static_cast<int8_t>(v > kMaxInfluence ? kMaxInfluence : v);
      }
    }
  }
}

// Reaches points still at 0 that have a live stone exactly two steps away in a straight line.
// Values are written in place, so points filled early add to the sums of later ones.
void SpreadSecondRing(Engine& e) {
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (Inf(e, x, y) != 0) continue;
      int sum = 0, count = 0;
      bool touching = false;
      for (int d = 1; d <= 8; ++d) {
        const int v = Inf(e, x + DirX[d], y + DirY[d]);
        if (v != 0) {
          sum += v;
          ++count;
        }
        if (LiveStone(e, x + DirX[d], y + DirY[d])) touching = true;
      }
      bool farBlack = false, farWhite = false;
      for (int d = 1; d <= 4; ++d) {
        const int fx = x + 2 * DirX[d];
        const int fy = y + 2 * DirY[d];
        // Two steps can lead past the one-point border, so the range is tested before the grid is
        // read.
        if (fx < 1 || fx > n || fy < 1 || fy > n) continue;
        if (Live(e, fx, fy) == Black) farBlack = true;
        if (Live(e, fx, fy) == White) farWhite = true;
      }
      // Far stones of both colours, or none, decide nothing. A sum other than 0 also means that
      // count is at least 1 in the division.
      if (sum == 0 || farBlack == farWhite) continue;
      // sum / (1.5 * count) truncated, in integers: 2 * sum div (3 * count).
      const int v = (2 * sum) / (3 * count);
      // Three neighbours adding up to 12 give 24 / 9 = 2. The value is kept only where its sign
      // agrees with the colour of the far stone.
      if ((farBlack && sum > 0) || (farWhite && sum < 0)) Inf(e, x, y) = Clamp9(v);
      // A point at 0 beside a live stone, for example between both colours, stays neutral: this
      // takes back the value just set.
      if (touching) Inf(e, x, y) = 0;
    }
  }
}

// Works in one scan and in place, so a cleared point no longer conflicts with the next one: 3, -2,
// 4 in a row without stones becomes 0, 0, 4.
void RemoveInfluenceConflicts(Engine& e) {
  const int n = e.settings.BoardSize;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n - 1; ++j) {
      if (OppositeSigns(Inf(e, i, j), Inf(e, i, j + 1))) {
        ClearConflictPoint(e, i, j);
        ClearConflictPoint(e, i, j + 1);
      }
      if (OppositeSigns(Inf(e, j, i), Inf(e, j + 1, i))) {
        ClearConflictPoint(e, j, i);
        ClearConflictPoint(e, j + 1, i);
      }
      // The diagonal tests read i + 1, which for the last i lies off the board.
      if (i >= n) continue;
      // A diagonal pair conflicts only where no stone stands between its points.
      if (OppositeSigns(Inf(e, i, j), Inf(e, i + 1, j + 1)) && !LiveStone(e, i + 1, j) &&
          !LiveStone(e, i, j + 1)) {
        ClearConflictPoint(e, i, j);
        ClearConflictPoint(e, i + 1, j + 1);
      }
      if (OppositeSigns(Inf(e, i + 1, j), Inf(e, i, j + 1)) && !LiveStone(e, i, j) &&
          !LiveStone(e, i + 1, j + 1)) {
        ClearConflictPoint(e, i + 1, j);
        ClearConflictPoint(e, i, j + 1);
      }
    }
  }
}

void AdjustSecondLineSide(Engine& e, int side) {
  const EdgeWalk w = SecondLineWalk(e.settings.BoardSize, side);
  if (!w.valid) {
    ReportInternalError(e, 15);
    return;
  }
  for (int k = 0; k < w.length; ++k) {
    const int px = w.x + k * w.sx;
    const int py = w.y + k * w.sy;
    const int qx = px + w.nx;
    const int qy = py + w.ny;
    const int ahead = Inf(e, px + w.sx, py + w.sy);
    // Already handled by the previous step, so a value filled in there can carry on along the
    // side.
    const int behind = Inf(e, px - w.sx, py - w.sy);
    const int q = Inf(e, qx, qy);
    if ((ahead == 0 && behind == 0) || q == 0) continue;
    const int p = Inf(e, px, py);
    if (p != 0) {
      // An existing value grows by a quarter: 4 becomes 5 and 6 becomes 7.5, rounded to 8, while 2
      // becomes 2.5 and rounds back to 2.
      Inf(e, px, py) = static_cast<int8_t>(Clamp9(RoundHalfEven(1.25 * p)));
      continue;
    }
    const int t = 2 * q;
    const int qAhead = Inf(e, qx + w.sx, qy + w.sy);
    const int qBehind = Inf(e, qx - w.sx, qy - w.sy);
    if (ahead == -t || behind == -t || qAhead == -t || qBehind == -t) continue;
    // (sum) / 3.6 truncated, in integers: 10 * sum div 36.
    const int v = (10 * (qAhead + t + qBehind)) / 36;
    // Three inner values of 4 give 160 / 36 = 4; three of 9 give 10, which is why the result is
    // clamped.
    Inf(e, px, py) = static_cast<int8_t>(Clamp9(v));
  }
}

// The order of the sides matters at their ends: side 4 starts at (2,3) and reads (3,2), which side
// 1 has already adjusted.
void AdjustSecondLine(Engine& e) {
  for (int side = 1; side <= 4; ++side) AdjustSecondLineSide(e, side);
}

void AdjustCornerPoint(Engine& e, int k, int corner) {
  const int n = e.settings.BoardSize;
  if (k != 1 && k != 2) {
    ReportInternalError(e, 17);
    return;
  }
  const int near = k;         // the line of the point, counted from the near edges
  const int far = n + 1 - k;  // ... and from the far edges
  int x = 0, y = 0;
  switch (corner) {
    case 1:
      x = near, y = near;
      break;
    case 2:
      x = far, y = near;
      break;
    case 3:
      x = far, y = far;
      break;
    case 4:
      x = near, y = far;
      break;
    default:
      ReportInternalError(e, 16);
      return;
  }
  const int dx = x <= 2 ? 1 : -1;
  const int dy = y <= 2 ? 1 : -1;
  const int o = Inf(e, x, y);
  const int h = Inf(e, x + dx, y);
  const int v = Inf(e, x, y + dy);
  const int d = Inf(e, x + dx, y + dy);
  if (o == 0 && h == 0 && v == 0) return;
  // The sign the others must agree with. If both edge neighbours are 0, the diagonal one alone is
  // not enough and the point keeps its value.
  const int s = v != 0 ? v : h;
  if (s == 0) return;
  if (OppositeSigns(h, s) || OppositeSigns(v, s) || OppositeSigns(d, s)) return;
  int sum = 0, count = 0;
  // Zeros are left out of the average: 6, 0 and 6 give 120 / 18 = 6. As s is not 0, count is at
  // least 1.
  for (int value : {h, v, d}) {
    if (value != 0) {
      sum += value;
      ++count;
    }
  }
  // sum / (0.9 * count) truncated, in integers: 10 * sum div (9 * count).
  int p = (10 * sum) / (9 * count);
  const double factor = k == 2 ? 1.5 : 2.0;
  const int scaled = RoundHalfEven(factor * o);
  if (std::abs(scaled) > std::abs(p)) p = scaled;
  Inf(e, x, y) = static_cast<int8_t>(Clamp9(p));
}

void AdjustCornerPoints(Engine& e, int k) {
  if (k != 1 && k != 2) {
    ReportInternalError(e, 17);
    return;
  }
  for (int corner = 1; corner <= 4; ++corner) AdjustCornerPoint(e, k, corner);
}

void AdjustFirstLineSide(Engine& e, int side) {
  const EdgeWalk w = FirstLineWalk(e.settings.BoardSize, side);
  if (!w.valid) {
    ReportInternalError(e, 18);
    return;
  }
  for (int k = 0; k < w.length; ++k) {
    const int px = w.x + k * w.sx;
    const int py = w.y + k * w.sy;
    const int qx = px + w.nx;
    const int qy = py + w.ny;
    const int o = Inf(e, px, py);
    const int q = Inf(e, qx, qy);
    int p = o;
    if (o != 0 || q != 0) {
      // The point straight inward counts double: 6 with 5 and 4 beside it gives 21 / 4 = 5.
      p = Clamp9((2 * q + Inf(e, qx + w.sx, qy + w.sy) + Inf(e, qx - w.sx, qy - w.sy)) / 4);
    }
    const int scaled = RoundHalfEven(1.75 * o);
    if (std::abs(scaled) > std::abs(p)) p = Clamp9(scaled);
    Inf(e, px, py) = static_cast<int8_t>(p);
  }
}

void AdjustFirstLine(Engine& e) {
  for (int side = 1; side <= 4; ++side) AdjustFirstLineSide(e, side);
}

// Three direct neighbours of one sign are enough for a faint 1 or -1. An edge point needs all
// three it has, and a corner point, with two, cannot qualify. Filled points count for later ones.
void FillSurroundedPoints(Engine& e) {
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (Inf(e, x, y) != 0) continue;
      int positive = 0, negative = 0;
      for (int d = 1; d <= 4; ++d) {
        const int v = Inf(e, x + DirX[d], y + DirY[d]);
        if (v > 0) ++positive;
        if (v < 0) ++negative;
      }
      if (positive > 2) {
        Inf(e, x, y) = 1;
      } else if (negative > 2) {
        Inf(e, x, y) = -1;
      }
    }
  }
}

void RaiseWeakPoints(Engine& e) {
  const int n = e.settings.BoardSize;
  const auto& board = e.board.BoardGrid;
  for (int x = 2; x <= n - 1; ++x) {
    for (int y = 2; y <= n - 1; ++y) {
      // Tested on BoardGrid, so the point under a lost stone is not raised either.
      if (board[Idx21(x, y)] != Empty) continue;
      const int i = Inf(e, x, y);
      if (i == 0 || std::abs(i) >= 5) continue;
      int smallest = kMaxInfluence + 1;
      bool open = true;
      for (int d = 1; d <= 4 && open; ++d) {
        const int nx = x + DirX[d];
        const int ny = y + DirY[d];
        const int v = Inf(e, nx, ny);
        // A stone or a neutral point beside it ends the search; smallest may then be incomplete,
        // and open keeps it from being used.
        if (board[Idx21(nx, ny)] != Empty || v == 0) open = false;
        if (std::abs(v) < smallest) smallest = std::abs(v);
      }
      if (open && std::abs(i) < smallest) {
        // A 2 among 3, 4, 5 and 6 becomes 3, and a -2 among their negatives becomes -3.
        Inf(e, x, y) = static_cast<int8_t>(i > 0 ? smallest : -smallest);
      }
    }
  }
}

}  // namespace pebblix
