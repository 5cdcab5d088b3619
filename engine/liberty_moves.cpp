#include "engine/liberty_moves.h"

#include <algorithm>
#include <cstdlib>

#include "engine/board.h"
#include "engine/move_values.h"
#include "engine/queries.h"
#include "engine/reading.h"
#include "engine/stages.h"
#include "engine/trial.h"
#include "engine/trial_guard.h"

namespace pebblix {

namespace {

// Whether the joseki tracker keeps p for its own play.
bool Marked(const Engine& e, Point p) {
  return e.joseki.JosekiAreaMask[Idx19(p.x, p.y)] != 0;
}

// The point of a reading answer y * 100 + x.
Point PointOfAnswer(int32_t answer) {
  return Point{static_cast<uint8_t>(answer % 100), static_cast<uint8_t>(answer / 100)};
}

bool OnSecondLine(Point p, int n) {
  return p.x == 2 || p.y == 2 || p.x == n - 1 || p.y == n - 1;
}

ChainId ChainOn(const Engine& e, Point p) {
  return e.board.ChainMap[Idx21(p.x, p.y)];
}

int LibertiesOn(const Engine& e, Point p) {
  return e.board.ChainLiberties[ChainOn(e, p)];
}

bool Legal(const Engine& e, Point p) {
  return MoveLegality(e, p.x, p.y) == kLegal;
}

bool Play(Engine& e, Point p) {
  return MakeTrialMove(e, p.x, p.y);
}

void MakeSideToMove(Engine& e, uint8_t colour) {
  e.board.BlackToMove = colour == Black;
}

// Adds v to p with the reason, unless p lies in the joseki area.
void AddUnlessMarked(Engine& e, Point p, int32_t v, Reason reason) {
  if (!Marked(e, p)) AddMoveValue(e, p.x, p.y, v, 0, reason);
}

// The neighbour of p in direction d, which must be 1 ... 4; any other
// direction means the walk is broken: internal error `error`, and p itself.
Point Orthogonal(const Engine& e, Point p, int d, uint8_t error) {
  if (d < 1 || d > 4) {
    ReportInternalError(e, error);
    return p;
  }
  return Point{static_cast<uint8_t>(p.x + DirX[d]), static_cast<uint8_t>(p.y + DirY[d])};
}

// Liberty k (1 or 2) of a pair; any other index is internal error `error`.
Point PairLiberty(const Engine& e, const TwoPoints& libs, int k, uint8_t error) {
  if (k == 1) return libs.first;
  if (k == 2) return libs.second;
  ReportInternalError(e, error);
  return kNoPoint;
}

// Whether an orthogonal neighbour of p is a stone of chain c.
bool TouchesChain(const Engine& e, Point p, ChainId c) {
  for (int d = 1; d <= 4; ++d) {
    const int i = Idx21(p.x + DirX[d], p.y + DirY[d]);
    if (IsStone(e.board.BoardGrid[i]) && e.board.ChainMap[i] == c) return true;
  }
  return false;
}

// num / den for num >= 0 and den > 0, rounded, a half to the even neighbour.
int32_t RoundHalfEven(int32_t num, int32_t den) {
  int32_t q = num / den;
  const int32_t twice = 2 * (num % den);
  if (twice > den || (twice == den && q % 2 != 0)) ++q;
  return q;
}

// Where the sacrifice test is made: it differs in how the opponent's capture
// is played and in the one rescue of a failed test.
enum class SacrificeStep { kAtariNeighbour, kSelfAtari };

// After the opponent has captured the sacrifice on lp and its chain on s has
// exactly 2 liberties: whether the capturer has no own chain in atari next to
// it and our stone on o then stands with more than 1 liberty. Turns the move
// back to us.
bool CaptureCanBeAnswered(Engine& e, Point lp, Point o) {
  if (AdjacentAtariChain(e, ChainOn(e, lp)).found) return false;
  SwitchTurn(e);
  return Legal(e, o) && Play(e, o) && LibertiesOn(e, o) > 1;
}

// Our stone on lk is a trial move on the board with us to move, and `a` is the
// own chain in atari (1 to 3 stones) that the opponent may take: a throw-in.
// The test holds when the opponent's extension on o leaves T (first stone s)
// at most as many liberties as `a` has stones, next to all of them, and its
// capture of `a` leaves T as short with the capturer next to every point of
// `a` (or can be answered on o). Ends with RestoreSnapshot.
bool SacrificeHolds(Engine& e, Point lk, Point o, ChainId a, Point s, SacrificeStep step) {
  PEBBLIX_GUARD_TRIALS(e, kEndsAtSnapshot);
  const ThreePoints stones = FirstThreeStones(e, a);
  const int n = e.board.ChainStones[a];

  // The opponent extends on o instead of capturing.
  SwitchTurn(e);
  if (Legal(e, o) && Play(e, o)) {
    const ChainId extended = ChainOn(e, o);
    bool fails = e.board.ChainLiberties[extended] > n;
    for (int i = 0; i < n; ++i) fails = fails || !TouchesChain(e, stones[i], extended);
    if (fails) {
      RestoreSnapshot(e);
      return false;
    }
  }
  RestoreSnapshot(e);

  // The opponent captures the sacrificed stones.
  if (!Play(e, lk)) {
    RestoreSnapshot(e);
    return false;
  }
  const Point lp = ChainLibertyPoint(e, ChainOn(e, stones[0]));
  SwitchTurn(e);
  // Only a ko can forbid the capture. Beside an own chain in atari the test
  // then fails; after a self-atari the stones stay and only T's liberties count.
  const bool canCapture = !lp.IsNone() && Legal(e, lp);
  if (!canCapture && step == SacrificeStep::kAtariNeighbour) {
    RestoreSnapshot(e);
    return false;
  }
  if (canCapture && !Play(e, lp)) {
    RestoreSnapshot(e);
    return false;
  }
  const int freed = LibertiesOn(e, s);
  bool holds = true;
  if (freed > n) {
    holds = step == SacrificeStep::kAtariNeighbour && n == 1 && freed == 2 &&
            CaptureCanBeAnswered(e, lp, o);
  } else if (canCapture) {
    const ChainId capturer = ChainOn(e, lp);
    for (int i = 0; i < n; ++i) holds = holds && TouchesChain(e, stones[i], capturer);
  }
  RestoreSnapshot(e);
  return holds;
}

// The value and reason of taking a liberty of T when the opponent then
// extends and its chain has `libs` liberties (not `found`: nothing to add).
struct Valued {
  bool found = false;
  int32_t value = 0;
  Reason reason{};
};
Valued AfterExtensionNextToAtari(int g, int libs) {
  if (libs == 1) return {true, 10 * g + 9, Reason::kV22};
  if (libs == 2) return {true, 10 * g + 7, Reason::kV23};
  if (libs >= 3 && libs <= 9) return {true, 10 * g + 11 - 2 * libs, Reason::kV24};
  if (libs > 10) return {true, 10 * g - 10, Reason::kV25};
  return {};
}
Valued AfterExtension(int g, int libs) {
  if (libs == 1) return {true, 10 * g + 9, Reason::kV29};
  if (libs == 2) return {true, 10 * g + 7, Reason::kV210};
  if (libs >= 3 && libs <= 9) return {true, 10 * g + 11 - 2 * libs, Reason::kV211};
  if (libs > 10) return {true, std::max(3, 10 * g - 15), Reason::kV212};
  return {};
}

// Opponent chain T (first stone s, g stones, liberties libs) that the reading
// cannot take, with an own chain in atari next to it: take a liberty so that
// our chain is out of atari, or sacrifice.
void TakeLibertyNextToAtari(Engine& e, ChainId t, const TwoPoints& libs, Point s, int g) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  for (int k = 1; k <= 2; ++k) {
    const Point lk = PairLiberty(e, libs, k, 21);
    const Point o = PairLiberty(e, libs, 3 - k, 21);
    if (lk.IsNone() || !Legal(e, lk)) continue;
    if (!Play(e, lk)) {
      RestoreSnapshot(e);
      continue;
    }
    const AtariNeighbour after = AdjacentAtariChain(e, t);
    if (!after.found) {
      SwitchTurn(e);
      if (!Legal(e, o)) {
        AddUnlessMarked(e, lk, 10 * g + 9, Reason::kV26);
      } else if (Play(e, o)) {
        const Valued v = AfterExtensionNextToAtari(g, LibertiesOn(e, s));
        if (v.found) AddUnlessMarked(e, lk, v.value, v.reason);
      }
    } else if (!after.two) {
      const int n = e.board.ChainStones[after.chain];
      if (n >= 1 && n <= 3 &&
          SacrificeHolds(e, lk, o, after.chain, s, SacrificeStep::kAtariNeighbour) &&
          !Marked(e, lk)) {
        AddMoveValue(e, lk.x, lk.y, g + 5, 0, Reason::kV21);
      }
    }
    RestoreSnapshot(e);
  }
}

// Opponent chain T that the reading cannot take, with no own chain in atari
// next to it: take a liberty and see how T fares when it extends.
void TakeLiberty(Engine& e, const TwoPoints& libs, Point s, int g) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  for (int k = 1; k <= 2; ++k) {
    const Point lk = PairLiberty(e, libs, k, 22);
    const Point o = PairLiberty(e, libs, 3 - k, 22);
    if (lk.IsNone() || !Legal(e, lk)) continue;
    if (!Play(e, lk)) {
      RestoreSnapshot(e);
      continue;
    }
    const ChainId c = ChainOn(e, lk);
    const int cLibs = e.board.ChainLiberties[c];
    const int n = e.board.ChainStones[c];
    if (cLibs == 1) {
      if (n >= 1 && n <= 3 && SacrificeHolds(e, lk, o, c, s, SacrificeStep::kSelfAtari) &&
          !Marked(e, lk)) {
        AddMoveValue(e, lk.x, lk.y, 10 * g + 9, 0, Reason::kV27);
      }
    } else if (cLibs == 2) {
      if (ReadCapture(e, c, 0, 0, true, false) < 0) {
        // The reading has put the position of the snapshot back: the
        // opponent extends there.
        SwitchTurn(e);
        if (Legal(e, o) && Play(e, o)) {
          const int libsE = LibertiesOn(e, s);
          AddUnlessMarked(e, lk, std::max(2, 10 * g + 12 - 2 * std::min(libsE, 4)), Reason::kV28);
        }
      }
    } else {
      SwitchTurn(e);
      if (!Legal(e, o)) {
        AddUnlessMarked(e, lk, 10 * g + 9, Reason::kV213);
      } else if (Play(e, o)) {
        const Valued v = AfterExtension(g, LibertiesOn(e, s));
        if (v.found) AddUnlessMarked(e, lk, v.value, v.reason);
      }
    }
    RestoreSnapshot(e);
  }
}

// The value of extending an own chain, cut down for a weak neighbourhood
// (s below 20) and for an undecided reading.
int32_t AdjustExtension(int32_t v, int s, int32_t m) {
  if (s < 4) {
    v = 3;
  } else if (s < 20) {
    v = v / (5 - s / 4);
  }
  if (m == kUndecided) v = v / 3;
  return v;
}

// Own chain T (first stone s, g stones) with two liberties that can be
// captured or is undecided (m): capture a neighbour or extend.
void RescueTwoLibertyChain(Engine& e, uint8_t own, ChainId t, const TwoPoints& libs, Point s, int g,
                           int32_t m) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const uint8_t opponent = Opponent(own);
  Board& b = e.board;

  for (int u = 1; u <= kMaxChains; ++u) {
    if (b.ChainColour[u] != opponent || b.ChainLiberties[u] >= 4) continue;
    if (!ChainsTouch(e, t, static_cast<ChainId>(u))) continue;
    const int32_t r = ReadCapture(e, static_cast<ChainId>(u), 0, 0, true, true);
    if (r <= 0) continue;
    int32_t v = 10 * g + 2 * b.ChainStones[u] + 10;
    if (m == kUndecided) v = v / 3;
    AddUnlessMarked(e, PointOfAnswer(r), v, Reason::kV221);
  }

  const int n = e.settings.BoardSize;
  const ChainId ownGroup = GroupAt(e, s.x, s.y);
  for (int k = 1; k <= 2; ++k) {
    const Point lk = PairLiberty(e, libs, k, 24);
    if (lk.IsNone() || !Play(e, lk)) {
      RestoreSnapshot(e);
      continue;
    }
    const int libsNow = LibertiesOn(e, lk);
    if (libsNow == 1 || (libsNow < 4 && ReadCapture(e, 0, lk.x, lk.y, true, false) > 0)) {
      RestoreSnapshot(e);
      continue;
    }
    // How strong the own groups are that the extension joins.
    int s4 = -std::abs(InfluenceAt(e, lk.x, lk.y));
    ChainId last = 0;
    for (int d = 1; d <= 4; ++d) {
      const int nx = lk.x + DirX[d];
      const int ny = lk.y + DirY[d];
      if (b.BoardGrid[Idx21(nx, ny)] != own) continue;
      const ChainId group = GroupAt(e, nx, ny);
      if (group != ownGroup && group != last) s4 += e.groups.GroupStrength[group];
      last = group;
    }
    if (OnSecondLine(s, n) && g == 1 && !Marked(e, lk)) {
      AddMoveValue(e, lk.x, lk.y, AdjustExtension(libsNow + 20, s4, m), 0, Reason::kV220);
    } else {
      AddUnlessMarked(e, lk, AdjustExtension(10 * g + libsNow + 3, s4, m), Reason::kV214);
    }
    RestoreSnapshot(e);
  }
}

// Own chain T that cannot be captured: where the opponent's stone on a
// liberty would stand well and press an own chain short of liberties, take
// that point first when it gives T more than two liberties.
void ForestallPressure(Engine& e, uint8_t own, ChainId t, const TwoPoints& libs) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const uint8_t opponent = Opponent(own);
  const Board& b = e.board;
  for (int k = 1; k <= 2; ++k) {
    const Point lk = PairLiberty(e, libs, k, 23);
    MakeSideToMove(e, opponent);
    if (!lk.IsNone() && Legal(e, lk) && Play(e, lk) && LibertiesOn(e, lk) > 1) {
      bool presses = false;
      for (int d = 1; d <= 4; ++d) {
        const int i = Idx21(lk.x + DirX[d], lk.y + DirY[d]);
        if (b.BoardGrid[i] == own && b.ChainMap[i] != t && b.ChainLiberties[b.ChainMap[i]] < 3) {
          presses = true;
        }
      }
      if (presses) {
        RestoreSnapshot(e);
        if (Play(e, lk) && LibertiesOn(e, lk) > 2 && !Marked(e, lk)) {
          AddMoveValue(e, lk.x, lk.y, 5, 0, Reason::kV219);
        }
      }
    }
    RestoreSnapshot(e);
  }
}

// Whether an orthogonal neighbour of p holds a stone of colour k whose chain
// has more than 3 liberties.
bool NextToFreeChain(const Engine& e, Point p, uint8_t k) {
  for (int d = 1; d <= 4; ++d) {
    const Point q = Orthogonal(e, p, d, 20);
    const int i = Idx21(q.x, q.y);
    if (e.board.BoardGrid[i] == k && e.board.ChainLiberties[e.board.ChainMap[i]] > 3) return true;
  }
  return false;
}

}  // namespace

ThreePoints FindThreeLiberties(const Engine& e, ChainId c) {
  ThreePoints found{};
  int count = 0;
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n && count < 3; ++x) {
    for (int y = 1; y <= n && count < 3; ++y) {
      const int i = Idx21(x, y);
      if (e.board.ChainMap[i] != c || !IsStone(e.board.BoardGrid[i])) continue;
      const Point stone{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
      for (int d = 1; d <= 4 && count < 3; ++d) {
        const Point p = Orthogonal(e, stone, d, 4);
        if (e.board.BoardGrid[Idx21(p.x, p.y)] != Empty) continue;
        if (std::find(found.begin(), found.begin() + count, p) != found.begin() + count) continue;
        found[count++] = p;
      }
    }
  }
  return found;
}

AtariNeighbour AdjacentAtariChain(const Engine& e, ChainId c) {
  const Board& b = e.board;
  AtariNeighbour result{};
  // (x1, y1) a stone of c, (x2, y2) a stone of another chain in atari.
  auto visit = [&](int x1, int y1, int x2, int y2) {
    const int i1 = Idx21(x1, y1);
    const int i2 = Idx21(x2, y2);
    if (!IsStone(b.BoardGrid[i1]) || b.ChainMap[i1] != c) return;
    if (!IsStone(b.BoardGrid[i2]) || b.ChainMap[i2] == c) return;
    const ChainId hit = b.ChainMap[i2];
    if (b.ChainLiberties[hit] != 1) return;
    if (result.found && result.chain != hit) result.two = true;
    result.found = true;
    result.chain = hit;
  };
  const int n = e.settings.BoardSize;
  for (int p = 1; p <= n; ++p) {
    for (int q = 1; q < n; ++q) {
      visit(p, q, p, q + 1);
      visit(p, q + 1, p, q);
      visit(q, p, q + 1, p);
      visit(q + 1, p, q, p);
    }
  }
  return result;
}

ThreePoints FirstThreeStones(const Engine& e, ChainId c) {
  ThreePoints found{};
  int count = 0;
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n && count < 3; ++x) {
    for (int y = 1; y <= n && count < 3; ++y) {
      const int i = Idx21(x, y);
      if (e.board.ChainMap[i] == c && IsStone(e.board.BoardGrid[i])) {
        found[count++] = Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
      }
    }
  }
  return found;
}

Point ChainLibertyPoint(const Engine& e, ChainId c) {
  Point found{};
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const int i = Idx21(x, y);
      if (e.board.ChainMap[i] != c || !IsStone(e.board.BoardGrid[i])) continue;
      for (int d = 1; d <= 4; ++d) {
        const int nx = x + DirX[d];
        const int ny = y + DirY[d];
        if (e.board.BoardGrid[Idx21(nx, ny)] == Empty) {
          found = Point{static_cast<uint8_t>(nx), static_cast<uint8_t>(ny)};
        }
      }
    }
  }
  return found;
}

void OpponentTwoLibertyMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const uint8_t opponent = OtherSide(e);
  const int n = e.settings.BoardSize;
  for (int c = 1; c <= kMaxChains; ++c) {
    const ChainId t = static_cast<ChainId>(c);
    if (e.board.ChainColour[t] != opponent || e.board.ChainLiberties[t] != 2) continue;
    const TwoPoints libs = FindTwoLiberties(e, t);
    const int g = e.board.ChainStones[t];
    const Point s = FindChainStone(e, t);
    const int32_t a = ReadCapture(e, t, 0, 0, true, false);
    if (a > 0) {
      const Point p = PointOfAnswer(a);
      if (ChainCanEscapeTwoLiberties(e, s.x, s.y) && !Marked(e, p)) {
        if (OnSecondLine(s, n)) {
          AddMoveValue(e, p.x, p.y, 10 * g + 7, 0, Reason::kV215);
        } else {
          AddMoveValue(e, p.x, p.y, 10 * g, 0, Reason::kV216);
        }
      } else if (MoveValue(e, p.x, p.y) < 1) {
        // It cannot get out anyway (or the joseki holds the point): only
        // make sure the point is worth playing.
        AddMoveValue(e, p.x, p.y, 0, 1, Reason::kV218);
      }
    } else if (AdjacentAtariChain(e, t).found) {
      TakeLibertyNextToAtari(e, t, libs, s, g);
    } else {
      TakeLiberty(e, libs, s, g);
    }
  }
}

void OwnTwoLibertyMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const uint8_t own = SideToMove(e);
  for (int c = 1; c <= kMaxChains; ++c) {
    const ChainId t = static_cast<ChainId>(c);
    if (e.board.ChainColour[t] != own || e.board.ChainLiberties[t] != 2) continue;
    const TwoPoints libs = FindTwoLiberties(e, t);
    const int g = e.board.ChainStones[t];
    const Point s = FindChainStone(e, t);
    SwitchTurn(e);
    const int32_t m = ReadCapture(e, t, 0, 0, true, false);
    if (m == kSafe) {
      ForestallPressure(e, own, t, libs);
    } else {
      RescueTwoLibertyChain(e, own, t, libs, s, g, m);
    }
    e.board.BlackToMove = e.trial.snapshot.BlackToMove;
  }
}

void OpponentThreeLibertyMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const uint8_t own = SideToMove(e);
  const uint8_t opponent = Opponent(own);
  for (int c = 1; c <= kMaxChains; ++c) {
    const ChainId t = static_cast<ChainId>(c);
    if (e.board.ChainColour[t] != opponent || e.board.ChainLiberties[t] != 3) continue;
    const int g = e.board.ChainStones[t];
    const int32_t a = ReadCapture(e, t, 0, 0, true, false);
    if (a > 0) {
      AddUnlessMarked(e, PointOfAnswer(a), 10 * g + 10, Reason::kV31);
      continue;
    }
    const int32_t v = g == 1 ? 2 : g == 2 ? 4 : g + 3;
    const ThreePoints libs = FindThreeLiberties(e, t);
    int nextToFree = 0;
    for (const Point p : libs) {
      if (!p.IsNone() && NextToFreeChain(e, p, own)) ++nextToFree;
    }
    if (nextToFree > 1) continue;
    // The liberty that gives our stone the most liberties while it stays safe.
    Point best{};
    int bestLibs = 0;
    for (const Point lk : libs) {
      if (lk.IsNone()) continue;
      const int influence = InfluenceAt(e, lk.x, lk.y);
      if (influence < -3 || influence > 3 || !Legal(e, lk)) continue;
      const int after = LibertiesAfterMove(e, lk.x, lk.y, own);
      if (after <= bestLibs) continue;
      if (Play(e, lk)) {
        const ChainId mine = ChainOn(e, lk);
        if (e.board.ChainStones[mine] < 3 || e.board.ChainLiberties[mine] > 3 ||
            ReadCapture(e, 0, lk.x, lk.y, true, false) == kSafe) {
          best = lk;
          bestLibs = after;
        }
      }
      RestoreSnapshot(e);
    }
    if (!best.IsNone() && bestLibs > 2 && !Marked(e, best)) {
      AddMoveValue(e, best.x, best.y, v, 0, Reason::kV32);
    }
  }
}

void OwnThreeLibertyMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const uint8_t own = SideToMove(e);
  const int n = e.settings.BoardSize;
  for (int c = 1; c <= kMaxChains; ++c) {
    const ChainId t = static_cast<ChainId>(c);
    if (e.board.ChainColour[t] != own || e.board.ChainLiberties[t] != 3) continue;
    const int32_t m = ReadCapture(e, t, 0, 0, true, false);
    if (m == kSafe) continue;
    const int g = e.board.ChainStones[t];
    const Point s = FindChainStone(e, t);
    const ChainId group = GroupAt(e, s.x, s.y);
    const int32_t strength = e.groups.GroupStrength[group];
    for (int x = 1; x <= n; ++x) {
      for (int y = 1; y <= n; ++y) {
        const Point p{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
        if (e.board.BoardGrid[Idx21(x, y)] != Empty || Marked(e, p)) continue;
        bool nextToGroup = false;
        for (int d = 1; d <= 4; ++d) {
          const int nx = x + DirX[d];
          const int ny = y + DirY[d];
          if (e.board.BoardGrid[Idx21(nx, ny)] == own && GroupAt(e, nx, ny) == group) {
            nextToGroup = true;
          }
        }
        if (!nextToGroup || !Legal(e, p)) continue;
        if (!Play(e, p)) {
          RestoreSnapshot(e);
          continue;
        }
        const int l = LibertiesOn(e, s);
        if (l > 3 || ReadCapture(e, 0, s.x, s.y, false, false) == kSafe) {
          int32_t v = 6 * g;
          if (m == kUndecided) v = v / 4;
          v += l == 2 || l == 3 ? 0 : l == 4 ? 1 : l == 5 ? 2 : l == 6 ? 3 : 4;
          if (strength < 10) v = RoundHalfEven(v, 10 - strength);
          if (v > 0) AddMoveValue(e, p.x, p.y, v, 0, Reason::kV33);
        }
        RestoreSnapshot(e);
      }
    }
  }
}

}  // namespace pebblix
