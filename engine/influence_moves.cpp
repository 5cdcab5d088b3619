#include "engine/influence_moves.h"

#include <algorithm>
#include <cstdlib>

#include "engine/board.h"
#include "engine/move_values.h"
#include "engine/queries.h"
#include "engine/reading.h"
#include "engine/trial.h"
#include "engine/trial_guard.h"
#include "engine/virtual_groups.h"

namespace pebblix {

namespace {

// num / den (den > 0) rounded to the nearest integer, a half to the even one.
int RoundHalfEven(int num, int den) {
  int q = num / den;
  const int twice = 2 * std::abs(num % den);
  if (twice > den || (twice == den && q % 2 != 0)) q += num < 0 ? -1 : 1;
  return q;
}

// Whether coordinate c lies on line k (counted from either edge).
bool OnLine(int c, int k, int n) {
  return c == k || c == n + 1 - k;
}

bool OnLineXY(int x, int y, int k, int n) {
  return OnLine(x, k, n) || OnLine(y, k, n);
}

// Whether influence v belongs to colour c (positive black, negative white).
bool InfluenceOf(int v, uint8_t c) {
  return c == Black ? v > 0 : v < 0;
}

uint8_t Live(const Engine& e, int x, int y) {
  return e.influence.LiveStoneGrid[Idx21(x, y)];
}

uint8_t Stone(const Engine& e, int x, int y) {
  return e.board.BoardGrid[Idx21(x, y)];
}

int ChainLibertiesAt(const Engine& e, int x, int y) {
  return e.board.ChainLiberties[e.board.ChainMap[Idx21(x, y)]];
}

// Plays (x, y) as a trial move and tells whether the stone is safe there: its
// chain has more than 3 liberties, or the reading finds it safe (and, with
// acceptUndecided, also when the reading cannot decide). The trial move is
// left on the board unless the reading ran, which restores the snapshot.
bool PlayTrialAndTestSafe(Engine& e, uint8_t x, uint8_t y, bool acceptUndecided) {
  if (!MakeTrialMove(e, x, y)) return false;
  if (ChainLibertiesAt(e, x, y) > 3) return true;
  const int32_t answer = ReadCapture(e, 0, x, y, true, false);
  return answer == kSafe || (acceptUndecided && answer == kUndecided);
}

// Legal, and safe after a trial move whose reading must say exactly "safe".
// The snapshot's position is restored.
bool SafeQuietMove(Engine& e, uint8_t x, uint8_t y) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  if (MoveLegality(e, x, y) != kLegal) return false;
  const bool safe = PlayTrialAndTestSafe(e, x, y, false);
  RestoreSnapshot(e);
  return safe;
}

// What the eight neighbours of a neutral point show.
struct Surroundings {
  bool sawBlack = false;
  bool sawWhite = false;
  int score = 0;    // 3 per orthogonal, 2 per diagonal empty point with influence
  int areaMax = 0;  // largest own area among those points
  int ownAll = 0;
  int ownOrth = 0;
  int oppAll = 0;
  int oppOrth = 0;
  Point ownOrthStones[4];
};

Surroundings LookAround(const Engine& e, int x, int y, uint8_t own) {
  Surroundings s;
  for (int d = 1; d <= 8; ++d) {
    const int nx = x + DirX[d];
    const int ny = y + DirY[d];
    const bool orth = d <= 4;
    const int v = InfluenceAt(e, nx, ny);
    if (v > 0) s.sawBlack = true;
    if (v < 0) s.sawWhite = true;
    const uint8_t live = Live(e, nx, ny);
    if (live == Empty && v != 0) {
      s.score += orth ? 3 : 2;
      if (InfluenceOf(v, own)) {
        const uint16_t area = e.areas.AreaMap[Idx21(nx, ny)];
        const int size = area == 0 ? 0 : e.areas.AreaSize[area];
        s.areaMax = std::max(s.areaMax, size);
      }
    }
    if (live == own) {
      if (orth) {
        s.ownOrthStones[s.ownOrth] = Point{static_cast<uint8_t>(nx), static_cast<uint8_t>(ny)};
        ++s.ownOrth;
      }
      ++s.ownAll;
    } else if (live == Opponent(own)) {
      ++s.oppAll;
      if (orth) ++s.oppOrth;
    }
  }
  return s;
}

// Whether a point touched by stones of both colours may be valued as a
// border point: no crowding by own or opponent stones, no black and white
// pair on one axis, legal, and no own neighbour chain loses liberties.
bool ContactPointPlayable(const Engine& e, uint8_t x, uint8_t y, uint8_t own,
                          const Surroundings& s) {
  const uint8_t left = Stone(e, x - 1, y);
  const uint8_t right = Stone(e, x + 1, y);
  const uint8_t above = Stone(e, x, y - 1);
  const uint8_t below = Stone(e, x, y + 1);
  const bool ownAxis = (left == own && right == own) || (above == own && below == own);
  if (!(s.ownOrth < 2 || (s.ownOrth == 2 && ownAxis))) return false;
  if (s.oppOrth >= 3) return false;
  const auto mixed = [](uint8_t a, uint8_t b) {
    return (a == Black && b == White) || (a == White && b == Black);
  };
  if (mixed(left, right) || mixed(above, below)) return false;
  if (MoveLegality(e, x, y) != kLegal) return false;
  for (int i = 0; i < s.ownOrth; ++i) {
    const Point p = s.ownOrthStones[i];
    if (LibertiesAfterMove(e, x, y, own) < ChainLibertiesAt(e, p.x, p.y)) return false;
  }
  return true;
}

// The border point touched by stones of both colours: "I" 12, scaled up near
// the edge and down beside weak own groups. Restores the snapshot.
void ValueContactPoint(Engine& e, uint8_t x, uint8_t y, uint8_t own, const Surroundings& s) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const int n = e.settings.BoardSize;
  if (!PlayTrialAndTestSafe(e, x, y, true)) {
    RestoreSnapshot(e);
    return;
  }
  int v = 5 - s.oppOrth + s.score;
  if (OnLineXY(x, y, 2, n) || OnLineXY(x, y, 3, n)) v = RoundHalfEven(v * 18, 10);
  if (OnLineXY(x, y, 4, n)) v = RoundHalfEven(v * 14, 10);

  // The strongest own group in contact, counted up to 3. A diagonal stone
  // only counts when nothing stands between it and the point. The walk sees
  // the board as the safety test left it: with the trial stone (and its
  // captures) when it had liberties enough, the real position when the
  // reading ran, since the reading restores the snapshot.
  int m = 0;
  for (int d = 1; d <= 8 && m < 3; ++d) {
    const int nx = x + DirX[d];
    const int ny = y + DirY[d];
    if (Stone(e, nx, ny) != own) continue;
    if (d > 4 && (Stone(e, nx, y) != Empty || Stone(e, x, ny) != Empty)) continue;
    const ChainId g = GroupAt(e, nx, ny);
    int strength = e.groups.GroupStrength[g];
    if (strength < 40) strength = RoundHalfEven(strength, std::max(1, CountGroupStones(e, g)));
    m = std::min(std::max(m, strength), 3);
  }
  if (m < 3) v /= 3 - m;
  AddMoveValue(e, x, y, v, 0, Reason::kI12);
  RestoreSnapshot(e);
}

}  // namespace

void InfluenceMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  if (e.board.MoveNumber > 4) BorderMoves(e);
  ThirdFourthLineMoves(e);
  InvasionMoves(e);
  LastNeutralPoints(e);
}

void BorderMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const int n = e.settings.BoardSize;
  const uint8_t own = SideToMove(e);
  for (int x = 2; x <= n - 1; ++x) {
    for (int y = 2; y <= n - 1; ++y) {
      if (Stone(e, x, y) != Empty || InfluenceAt(e, x, y) != 0) continue;
      const uint8_t px = static_cast<uint8_t>(x);
      const uint8_t py = static_cast<uint8_t>(y);
      const Surroundings s = LookAround(e, x, y, own);
      const bool sawOwn = own == Black ? s.sawBlack : s.sawWhite;
      const bool sawOpp = own == Black ? s.sawWhite : s.sawBlack;
      if (s.sawBlack && s.sawWhite) {
        if (s.ownAll == 0 && s.oppAll == 0) {
          AddMoveValue(e, px, py, s.score + 5, 0, Reason::kI11);
        } else if (s.ownAll > 0 && s.oppAll > 0) {
          if (ContactPointPlayable(e, px, py, own, s)) ValueContactPoint(e, px, py, own, s);
        } else if (s.ownAll > 0 && s.oppAll == 0 && s.areaMax > 5) {
          AddMoveValue(e, px, py, 12, 0, Reason::kI15);
        } else if (s.ownAll == 0 && s.oppAll > 0 && s.oppOrth == 0 && s.areaMax > 5) {
          AddMoveValue(e, px, py, 12, 0, Reason::kI16);
        }
      } else if (sawOwn && !sawOpp && s.ownAll == 0) {
        AddMoveValue(e, px, py, s.score + 3, 0, Reason::kI13);
      } else if (sawOpp && !sawOwn && s.ownAll == 0 && s.oppAll == 0) {
        AddMoveValue(e, px, py, s.score + 4, 0, Reason::kI14);
      }
    }
  }
}

void ThirdFourthLineMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const int n = e.settings.BoardSize;
  const uint8_t opp = OtherSide(e);
  for (int x = 3; x <= n - 2; ++x) {
    for (int y = 3; y <= n - 2; ++y) {
      // The point itself is not tested for a stone: BestMove refuses it.
      if (InfluenceAt(e, x, y) != 0) continue;
      const bool line3 = OnLineXY(x, y, 3, n);
      if (!line3 && !OnLineXY(x, y, 4, n)) continue;
      bool quiet = true;
      for (int d = 1; d <= 8 && quiet; ++d) {
        const int nx = x + DirX[d];
        const int ny = y + DirY[d];
        const uint8_t live = Live(e, nx, ny);
        if (live == Black || live == White || InfluenceOf(InfluenceAt(e, nx, ny), opp)) {
          quiet = false;
        }
      }
      if (!quiet || MoveValue(e, x, y) >= 40) continue;
      AddMoveValue(e, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, line3 ? 42 : 40,
                   Reason::kI2);
    }
  }
}

void InvasionMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const int n = e.settings.BoardSize;
  const uint8_t opp = OtherSide(e);
  for (int x = 2; x <= n - 1; ++x) {
    for (int y = 2; y <= n - 1; ++y) {
      if (Stone(e, x, y) != Empty || !InfluenceOf(InfluenceAt(e, x, y), opp)) continue;
      bool oppStone = false;
      bool neutral = false;
      for (int d = 1; d <= 4; ++d) {
        const int nx = x + DirX[d];
        const int ny = y + DirY[d];
        if (Stone(e, nx, ny) == opp) oppStone = true;
        if (InfluenceAt(e, nx, ny) == 0) neutral = true;
      }
      if (oppStone || !neutral) continue;
      const uint8_t px = static_cast<uint8_t>(x);
      const uint8_t py = static_cast<uint8_t>(y);
      if (SafeQuietMove(e, px, py)) AddMoveValue(e, px, py, 10, 0, Reason::kI3);
    }
  }
}

void LastNeutralPoints(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const int n = e.settings.BoardSize;
  const int32_t move = e.board.MoveNumber;
  const bool late = (n == 19 && move > 200) || (n == 13 && move > 65) || (n == 9 && move > 25);
  if (!late) return;
  const uint8_t own = SideToMove(e);
  const uint8_t opp = OtherSide(e);
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (InfluenceAt(e, x, y) != 0 || MoveValue(e, x, y) > 0) continue;
      const uint8_t px = static_cast<uint8_t>(x);
      const uint8_t py = static_cast<uint8_t>(y);
      if (!SafeQuietMove(e, px, py)) continue;
      if (NextToOpponentArea(e, px, py, own)) {
        AddMoveValue(e, px, py, 0, 4, Reason::kI41);
      } else if (TouchesTwoChains(e, px, py, own) || TouchesTwoChains(e, px, py, opp)) {
        AddMoveValue(e, px, py, 0, 3, Reason::kI42);
      } else if (CountEmptyNeighbours(e, px, py) > 0) {
        AddMoveValue(e, px, py, 0, 3, Reason::kI43);
      } else {
        AddMoveValue(e, px, py, 0, 2, Reason::kI44);
      }
    }
  }
}

bool NextToOpponentArea(const Engine& e, uint8_t x, uint8_t y, uint8_t c) {
  for (int d = 1; d <= 4; ++d) {
    const int nx = x + DirX[d];
    const int ny = y + DirY[d];
    if (Stone(e, nx, ny) == Empty && InfluenceOf(InfluenceAt(e, nx, ny), Opponent(c))) {
      return true;
    }
  }
  return false;
}

bool TouchesTwoChains(const Engine& e, uint8_t x, uint8_t y, uint8_t c) {
  ChainId first = 0;
  for (int d = 1; d <= 4; ++d) {
    const int i = Idx21(x + DirX[d], y + DirY[d]);
    if (e.board.BoardGrid[i] != c) continue;
    const ChainId chain = e.board.ChainMap[i];
    if (first == 0) {
      first = chain;
    } else if (chain != first) {
      return true;
    }
  }
  return false;
}

}  // namespace pebblix
