#include "engine/virtual_groups.h"

#include "engine/board.h"
#include "engine/reading.h"
#include "engine/stages.h"
#include "engine/trial.h"
#include "engine/trial_guard.h"

namespace pebblix {
namespace {

// Internal error numbers of the connection tests (unreachable guards).
constexpr uint8_t kErrorDiagonalNumber = 9;
constexpr uint8_t kErrorKnightOrientation = 10;

struct Cell {
  int x = 0;
  int y = 0;
};

uint8_t ColourAt(const Engine& e, Cell p) {
  return e.board.BoardGrid[Idx21(p.x, p.y)];
}

// The liberties of the chain on p in the position as it stands; 0 on an empty point.
int LibertiesAt(const Engine& e, Cell p) {
  const ChainId c = e.board.ChainMap[Idx21(p.x, p.y)];
  return c == 0 ? 0 : e.board.ChainLiberties[c];
}

ChainId GroupOf(const Engine& e, Cell p) {
  return GroupAt(e, p.x, p.y);
}

// Whether p and q hold stones of one colour in different groups.
bool SameColourApart(const Engine& e, Cell p, Cell q) {
  const uint8_t c = ColourAt(e, p);
  return IsStone(c) && ColourAt(e, q) == c && GroupOf(e, p) != GroupOf(e, q);
}

void Join(Engine& e, Cell p, Cell q) {
  MergeGroups(e, GroupOf(e, p), GroupOf(e, q));
}

// The stored-answer reading of the chain on p, as the shape tests use it.
int32_t ReadStored(Engine& e, Cell p) {
  return ReadCapture(e, 0, static_cast<uint8_t>(p.x), static_cast<uint8_t>(p.y), true, false);
}

// Whether the chain on p has at most `maxLiberties` liberties and can be captured.
bool CapturableWithin(Engine& e, Cell p, int maxLiberties) {
  return LibertiesAt(e, p) <= maxLiberties && ReadStored(e, p) > 0;
}

void GiveTurnToOpponentOf(Engine& e, uint8_t colour) {
  e.board.BlackToMove = Opponent(colour) == Black;
}

bool PlayTrial(Engine& e, Cell p) {
  return MakeTrialMove(e, static_cast<uint8_t>(p.x), static_cast<uint8_t>(p.y));
}

uint8_t Legality(const Engine& e, Cell p) {
  return MoveLegality(e, static_cast<uint8_t>(p.x), static_cast<uint8_t>(p.y));
}

// The two stones S1, S2 of a diagonal and its crossing points K1, K2.
struct Diagonal {
  Cell s1, s2, k1, k2;
};

void ConnectDiagonal(Engine& e, const Diagonal& d) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  if (!SameColourApart(e, d.s1, d.s2)) return;
  const uint8_t c = ColourAt(e, d.s1);
  const bool k1Empty = ColourAt(e, d.k1) == Empty;
  const bool k2Empty = ColourAt(e, d.k2) == Empty;

  if (k1Empty && k2Empty) {
    Join(e, d.s1, d.s2);
    return;
  }

  if (k1Empty != k2Empty) {
    // One crossing point holds a cutting stone: the diagonal holds when that
    // stone can be taken while neither diagonal stone can, or when the cut at
    // the other crossing point fails.
    const Cell k = k1Empty ? d.k2 : d.k1;
    const Cell empty = k1Empty ? d.k1 : d.k2;
    const bool cutterFalls = LibertiesAt(e, k) < 4 && ReadStored(e, k) > 0 &&
                             (LibertiesAt(e, d.s1) > 3 || ReadStored(e, d.s1) == kSafe) &&
                             (LibertiesAt(e, d.s2) > 3 || ReadStored(e, d.s2) == kSafe);
    if (cutterFalls) {
      Join(e, d.s1, d.s2);
      return;
    }
    GiveTurnToOpponentOf(e, c);
    bool joined = false;
    if (Legality(e, empty) == kLegal && PlayTrial(e, empty)) {
      joined = LibertiesAt(e, empty) < 4 && ReadStored(e, empty) > 0;
    }
    RestoreSnapshot(e);
    if (joined) Join(e, d.s1, d.s2);
    return;
  }

  // Both crossing points hold cutting stones: joined when both can be taken,
  // or when either is in atari and cannot run.
  const bool joined =
      (CapturableWithin(e, d.k1, 3) && CapturableWithin(e, d.k2, 3)) ||
      (LibertiesAt(e, d.k1) == 1 &&
       !ChainCanEscape(e, static_cast<uint8_t>(d.k1.x), static_cast<uint8_t>(d.k1.y))) ||
      (LibertiesAt(e, d.k2) == 1 &&
       !ChainCanEscape(e, static_cast<uint8_t>(d.k2.x), static_cast<uint8_t>(d.k2.y)));
  if (joined) Join(e, d.s1, d.s2);
}

// Six points of a supported jump: P0 P1 P2 on one line, P3 P4 P5 beside them.
struct SupportedJump {
  Cell p[6];
};

SupportedJump SupportedJumpPlacement(int placement, int d, int c) {
  switch (placement) {
    case 1:
      return {{{d, c}, {d, c + 1}, {d, c + 2}, {d + 1, c}, {d + 1, c + 1}, {d + 1, c + 2}}};
    case 2:
      return {{{d + 1, c}, {d + 1, c + 1}, {d + 1, c + 2}, {d, c}, {d, c + 1}, {d, c + 2}}};
    case 3:
      return {{{d, c + 2}, {d, c + 1}, {d, c}, {d + 1, c + 2}, {d + 1, c + 1}, {d + 1, c}}};
    case 4:
      return {{{d + 1, c + 2}, {d + 1, c + 1}, {d + 1, c}, {d, c + 2}, {d, c + 1}, {d, c}}};
    case 5:
      return {{{c + 2, d + 1}, {c + 1, d + 1}, {c, d + 1}, {c + 2, d}, {c + 1, d}, {c, d}}};
    case 6:
      return {{{c + 2, d}, {c + 1, d}, {c, d}, {c + 2, d + 1}, {c + 1, d + 1}, {c, d + 1}}};
    case 7:
      return {{{c, d + 1}, {c + 1, d + 1}, {c + 2, d + 1}, {c, d}, {c + 1, d}, {c + 2, d}}};
    default:
      return {{{c, d}, {c + 1, d}, {c + 2, d}, {c, d + 1}, {c + 1, d + 1}, {c + 2, d + 1}}};
  }
}

void ConnectSupportedJump(Engine& e, const SupportedJump& s) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const Cell p0 = s.p[0], p1 = s.p[1], p2 = s.p[2], p3 = s.p[3], p4 = s.p[4], p5 = s.p[5];
  const uint8_t c = ColourAt(e, p0);
  if (!IsStone(c) || ColourAt(e, p2) != c || ColourAt(e, p5) != c) return;
  if (ColourAt(e, p1) != Empty || ColourAt(e, p3) != Empty || ColourAt(e, p4) != Empty) return;
  if (GroupOf(e, p0) == GroupOf(e, p2)) return;

  // The cut at P1, answered at P4; the cutter then tries to push out at P3.
  GiveTurnToOpponentOf(e, c);
  bool joined = false;
  if (PlayTrial(e, p1)) {
    SwitchTurn(e);
    if (PlayTrial(e, p4)) {
      SwitchTurn(e);
      bool played = true;
      if (Legality(e, p3) == kLegal) played = PlayTrial(e, p3);
      if (played) {
        joined = ColourAt(e, p3) == Empty || LibertiesAt(e, p1) == 1 ||
                 (LibertiesAt(e, p3) < 4 && ReadStored(e, p3) > 0);
      }
    }
  }
  RestoreSnapshot(e);
  if (joined) {
    Join(e, p0, p2);
    return;
  }

  // The cut at P1 on its own: joined when the cutting stone can be taken.
  GiveTurnToOpponentOf(e, c);
  if (PlayTrial(e, p1)) joined = LibertiesAt(e, p1) < 4 && ReadStored(e, p1) > 0;
  RestoreSnapshot(e);
  if (joined) Join(e, p0, p2);
}

// One orientation of a knight's move: the stones, the box they span, the two
// cutting points and the two follow-up points.
struct KnightShape {
  Cell p, q;
  Cell boxFrom, boxTo;
  Cell c1, c2, d1, d2;
};

// Whether the cut played at `first`, answered at `second`, and followed up at
// `follow` fails: the follow-up is illegal, or the cutting stone or the
// follow-up stone can be captured.
bool KnightCutRefuted(Engine& e, uint8_t colour, Cell first, Cell second, Cell follow) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const Cell tested[2] = {first, follow};
  for (const Cell t : tested) {
    GiveTurnToOpponentOf(e, colour);
    bool refuted = false;
    bool played = PlayTrial(e, first);
    if (played) {
      SwitchTurn(e);
      played = PlayTrial(e, second);
    }
    if (played) {
      SwitchTurn(e);
      if (Legality(e, follow) != kLegal) {
        refuted = true;
      } else if (PlayTrial(e, follow)) {
        // The tested stones were placed by legal moves of the cutter and
        // cannot have been taken since; an empty point would mean captured.
        refuted =
            ColourAt(e, t) == Empty || ReadCapture(e, 0, static_cast<uint8_t>(t.x),
                                                   static_cast<uint8_t>(t.y), false, false) > 0;
      }
    }
    RestoreSnapshot(e);
    if (refuted) return true;
  }
  return false;
}

void ConnectKnightMove(Engine& e, const KnightShape& k) {
  if (!SameColourApart(e, k.p, k.q)) return;
  int occupied = 0;
  for (int x = k.boxFrom.x; x <= k.boxTo.x; ++x) {
    for (int y = k.boxFrom.y; y <= k.boxTo.y; ++y) occupied += ColourAt(e, {x, y}) != Empty;
  }
  if (occupied != 2) return;
  const uint8_t c = ColourAt(e, k.p);
  if (KnightCutRefuted(e, c, k.c1, k.c2, k.d1) && KnightCutRefuted(e, c, k.c2, k.c1, k.d2)) {
    Join(e, k.p, k.q);
  }
}

// A one-point jump over the gap G, with the six points around it.
struct OnePointJump {
  bool found = false;
  Cell a, b, gap;
  Cell around[6];
};

void ConnectOnePointJump(Engine& e, const OnePointJump& j) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  if (!j.found) return;
  bool open = true;
  for (const Cell n : j.around) open = open && ColourAt(e, n) == Empty;
  if (open) {
    Join(e, j.a, j.b);
    return;
  }
  // The wedge at G: joined when it is illegal or the wedging stone can be taken.
  GiveTurnToOpponentOf(e, ColourAt(e, j.a));
  bool joined = false;
  if (Legality(e, j.gap) != kLegal) {
    joined = true;
  } else if (PlayTrial(e, j.gap)) {
    joined = CapturableWithin(e, j.gap, 3);
  }
  RestoreSnapshot(e);
  if (joined) Join(e, j.a, j.b);
}

}  // namespace

void AnalyseVirtualGroups(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  InitGroups(e);
  ConnectDiagonals(e);
  ConnectParallelPairs(e);
  ConnectSupportedJumps(e);
  ConnectKnightMoves(e);
  ConnectOnePointJumps(e);
  ConnectThirdLineExtensions(e);
}

void InitGroups(Engine& e) {
  const int n = e.settings.BoardSize;
  // Points off a smaller board must not keep numbers from an earlier game.
  e.groups.GroupMap.fill(0);
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) e.groups.GroupMap[Idx19(x, y)] = e.board.ChainMap[Idx21(x, y)];
  }
  for (int c = 1; c <= kMaxChains; ++c) e.groups.GroupColour[c] = e.board.ChainColour[c];
}

void MergeGroups(Engine& e, ChainId a, ChainId b) {
  if (a == b) return;
  const ChainId from = a > b ? a : b;
  const ChainId to = a > b ? b : a;
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      ChainId& g = e.groups.GroupMap[Idx19(x, y)];
      if (g == from) g = to;
    }
  }
}

int CountGroupStones(const Engine& e, ChainId g) {
  const int n = e.settings.BoardSize;
  int count = 0;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) count += GroupAt(e, x, y) == g;
  }
  return count;
}

void ConnectDiagonals(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n - 1; ++x) {
    for (int y = 1; y <= n - 1; ++y) {
      for (int diagonal = 1; diagonal <= 2; ++diagonal) {
        Diagonal d;
        switch (diagonal) {
          case 1:
            d = {{x, y}, {x + 1, y + 1}, {x + 1, y}, {x, y + 1}};
            break;
          case 2:
            d = {{x + 1, y}, {x, y + 1}, {x, y}, {x + 1, y + 1}};
            break;
          default:
            ReportInternalError(e, kErrorDiagonalNumber);
            continue;
        }
        ConnectDiagonal(e, d);
      }
    }
  }
}

void ConnectParallelPairs(Engine& e) {
  const int n = e.settings.BoardSize;
  // Both pairs may stand on the last two lines, so the pairs' own coordinate
  // runs to n - 1; the other one reaches the border, where no shape is found.
  for (int x = 1; x <= n - 1; ++x) {
    for (int y = 1; y <= n - 1; ++y) {
      // Across rows: (x, y)-(x + 1, y) facing (x, y + 2)-(x + 1, y + 2).
      const uint8_t c = ColourAt(e, {x, y});
      if (IsStone(c) && ColourAt(e, {x + 1, y}) == c && ColourAt(e, {x, y + 1}) == Empty &&
          ColourAt(e, {x + 1, y + 1}) == Empty && ColourAt(e, {x, y + 2}) == c &&
          ColourAt(e, {x + 1, y + 2}) == c && GroupOf(e, {x, y}) != GroupOf(e, {x, y + 2})) {
        Join(e, {x, y}, {x, y + 2});
      }
      // Across columns: (y, x)-(y, x + 1) facing (y + 2, x)-(y + 2, x + 1).
      const uint8_t k = ColourAt(e, {y, x});
      if (IsStone(k) && ColourAt(e, {y, x + 1}) == k && ColourAt(e, {y + 1, x}) == Empty &&
          ColourAt(e, {y + 1, x + 1}) == Empty && ColourAt(e, {y + 2, x}) == k &&
          ColourAt(e, {y + 2, x + 1}) == k && GroupOf(e, {y, x}) != GroupOf(e, {y + 2, x})) {
        Join(e, {y, x}, {y + 2, x});
      }
    }
  }
}

void ConnectSupportedJumps(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const int n = e.settings.BoardSize;
  // The two lines may be the last two of the board, hence d up to n - 1.
  for (int d = 1; d <= n - 1; ++d) {
    for (int c = 1; c <= n - 1; ++c) {
      for (int placement = 1; placement <= 8; ++placement) {
        ConnectSupportedJump(e, SupportedJumpPlacement(placement, d, c));
      }
    }
  }
}

void ConnectKnightMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n - 1; ++x) {
    for (int y = 1; y <= n - 1; ++y) {
      for (int j = 1; j <= 4; ++j) {
        KnightShape k;
        switch (j) {
          case 1:
            k = {{x, y},     {x + 1, y + 2}, {x, y},     {x + 1, y + 2},
                 {x, y + 1}, {x + 1, y + 1}, {x + 1, y}, {x, y + 2}};
            break;
          case 2:
            k = {{x + 1, y}, {x, y + 2},     {x, y},         {x + 1, y + 2},
                 {x, y + 1}, {x + 1, y + 1}, {x + 1, y + 2}, {x, y}};
            break;
          case 3:
            k = {{x + 2, y}, {x, y + 1},     {x, y},         {x + 2, y + 1},
                 {x + 1, y}, {x + 1, y + 1}, {x + 2, y + 1}, {x, y}};
            break;
          case 4:
            k = {{x, y},     {x + 2, y + 1}, {x, y},     {x + 2, y + 1},
                 {x + 1, y}, {x + 1, y + 1}, {x, y + 1}, {x + 2, y}};
            break;
          default:
            ReportInternalError(e, kErrorKnightOrientation);
            continue;
        }
        ConnectKnightMove(e, k);
      }
    }
  }
}

void ConnectOnePointJumps(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 2; y <= n - 1; ++y) {
      // Both shapes are recognised before either is handled.
      OnePointJump column;
      column.a = {x, y - 1};
      column.b = {x, y + 1};
      column.gap = {x, y};
      column.found = ColourAt(e, column.gap) == Empty && SameColourApart(e, column.a, column.b);
      OnePointJump row;
      row.a = {y - 1, x};
      row.b = {y + 1, x};
      row.gap = {y, x};
      row.found = ColourAt(e, row.gap) == Empty && SameColourApart(e, row.a, row.b);
      int i = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        column.around[i] = {x - 1, y + dy};
        column.around[i + 1] = {x + 1, y + dy};
        row.around[i] = {y + dy, x - 1};
        row.around[i + 1] = {y + dy, x + 1};
        i += 2;
      }
      ConnectOnePointJump(e, column);
      ConnectOnePointJump(e, row);
    }
  }
}

void ConnectThirdLineExtensions(Engine& e) {
  const int n = e.settings.BoardSize;
  for (int side = 1; side <= 4; ++side) {
    for (int l = 2; l <= n - 4; ++l) {
      // P and Q on the third line, and the box from the edge to the fourth line.
      Cell p, q, from, to;
      switch (side) {
        case 1:
          p = {l, 3};
          q = {l + 3, 3};
          from = {l, 1};
          to = {l + 3, 4};
          break;
        case 2:
          p = {l, n - 2};
          q = {l + 3, n - 2};
          from = {l, n - 3};
          to = {l + 3, n};
          break;
        case 3:
          p = {3, l};
          q = {3, l + 3};
          from = {1, l};
          to = {4, l + 3};
          break;
        default:
          p = {n - 2, l};
          q = {n - 2, l + 3};
          from = {n - 3, l};
          to = {n, l + 3};
          break;
      }
      if (!SameColourApart(e, p, q)) continue;
      const uint8_t other = Opponent(ColourAt(e, p));
      bool enemyInBox = false;
      for (int x = from.x; x <= to.x; ++x) {
        for (int y = from.y; y <= to.y; ++y)
          enemyInBox = enemyInBox || ColourAt(e, {x, y}) == other;
      }
      if (!enemyInBox) Join(e, p, q);
    }
  }
}

}  // namespace pebblix
