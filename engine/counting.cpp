/*
 * Turns the signs of the influence picture into a grid of 1, 0 and -1, then adds that grid up into
 * a score. Regions around dead stones are overruled first and neutrality spreads afterwards,
 * because the spread has to leave regions already given whole alone. The influence must be up to
 * date before a count, and so must the groups and chains before DeadGroupAt is asked. The board is
 * only read, while TerritoryGrid is rewritten by each count.
 */
#include "engine/counting.h"

#include <vector>

namespace pebblix {

namespace {

constexpr DeadStoneGrid kNoDeadStones{};

bool OnBoard(int n, int x, int y) {
  return x >= 1 && y >= 1 && x <= n && y <= n;
}

// Gives every region of empty points and dead stones that touches a dead
// stone to the colour around it, or, with live stones of both colours
// around, each dead stone's point to the colour that killed it. Marks the
// regions given whole in `settled`.
void SettleDeadStones(Engine& e, const DeadStoneGrid& dead,
                      std::array<bool, kValueCells>& settled) {
  const int n = e.settings.BoardSize;
  auto& t = e.counting.TerritoryGrid;
  // A dead stone of either colour is as passable as an empty point, so one region can hold dead
  // stones of both colours.
  auto open = [&](int x, int y) {
    return e.board.BoardGrid[Idx21(x, y)] == Empty || dead[Idx19(x, y)] != 0;
  };
  std::array<bool, kValueCells> seen{};
  std::vector<Point> region;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (dead[Idx19(x, y)] == 0 || seen[Idx19(x, y)]) continue;
      region.clear();
      region.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
      seen[Idx19(x, y)] = true;
      bool blackAround = false;
      bool whiteAround = false;
      // The vector is also the queue: its size is read afresh each time, and cells are reached by
      // index because push_back may move the storage.
      for (size_t i = 0; i < region.size(); ++i) {
        for (int d = 1; d <= 4; ++d) {
          const int nx = region[i].x + DirX[d];
          const int ny = region[i].y + DirY[d];
          if (!OnBoard(n, nx, ny)) continue;
          if (!open(nx, ny)) {
            (e.board.BoardGrid[Idx21(nx, ny)] == Black ? blackAround : whiteAround) = true;
          } else if (!seen[Idx19(nx, ny)]) {
            seen[Idx19(nx, ny)] = true;
            region.push_back({static_cast<uint8_t>(nx), static_cast<uint8_t>(ny)});
          }
        }
      }
      if (blackAround != whiteAround) {
        const int8_t owner = blackAround ? 1 : -1;
        for (const Point p : region) {
          t[Idx19(p.x, p.y)] = owner;
          settled[Idx19(p.x, p.y)] = true;
        }
        continue;
      }
      // Live stones of both colours, or none at all, lie around. A dead black stone gives -1, a
      // dead white one 1; nothing is settled, so neutrality can still spread over the empty points
      // here.
      for (const Point p : region) {
        if (dead[Idx19(p.x, p.y)] == 0) continue;
        t[Idx19(p.x, p.y)] = e.board.BoardGrid[Idx21(p.x, p.y)] == Black ? -1 : 1;
      }
    }
  }
}

}  // namespace

CountResult CountTerritory(Engine& e) {
  return CountTerritory(e, kNoDeadStones);
}

CountResult CountTerritory(Engine& e, const DeadStoneGrid& dead) {
  const int n = e.settings.BoardSize;
  auto& t = e.counting.TerritoryGrid;
  t.fill(0);
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const int v = InfluenceAt(e, x, y);
      t[Idx19(x, y)] = static_cast<int8_t>(v > 0 ? 1 : v < 0 ? -1 : 0);
    }
  }
  std::array<bool, kValueCells> settled{};
  SettleDeadStones(e, dead, settled);
  // A neutral point makes every empty point of its region neutral.
  for (bool changed = true; changed;) {
    // Sweeps repeat because a zero may have to travel against the scan: 1, 1, 0 down a column
    // becomes 1, 0, 0, then 0, 0, 0, and a third sweep finds nothing. Values only ever change to
    // 0, so the loop ends.
    changed = false;
    for (int x = 1; x <= n; ++x) {
      for (int y = 1; y <= n; ++y) {
        if (t[Idx19(x, y)] != 0 || settled[Idx19(x, y)]) continue;
        for (int d = 1; d <= 4; ++d) {
          const int nx = x + DirX[d];
          const int ny = y + DirY[d];
          if (!OnBoard(n, nx, ny)) continue;
          if (e.board.BoardGrid[Idx21(nx, ny)] == Empty && t[Idx19(nx, ny)] != 0 &&
              !settled[Idx19(nx, ny)]) {
            t[Idx19(nx, ny)] = 0;
            changed = true;
          }
        }
      }
    }
  }
  CountResult r;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const int v = t[Idx19(x, y)];
      const uint8_t stone = e.board.BoardGrid[Idx21(x, y)];
      r.score += v;
      // A dead white stone on black area lands in blackPoints and scores one, like an empty point.
      // Three black stones, one dead white stone and two empty points give 3 + 3 = 6.
      if (v > 0) (stone == Black ? r.blackStones : r.blackPoints) += 1;
      if (v < 0) (stone == White ? r.whiteStones : r.whitePoints) += 1;
    }
  }
  return r;
}

std::vector<Point> DeadGroupAt(const Engine& e, int x, int y) {
  std::vector<Point> stones;
  const int n = e.settings.BoardSize;
  if (!OnBoard(n, x, y)) return stones;
  const uint8_t colour = e.board.BoardGrid[Idx21(x, y)];
  if (colour != Black && colour != White) return stones;
  // Group 0 means no group is known, and the chain number decides instead.
  const ChainId group = GroupAt(e, x, y);
  const ChainId chain = e.board.ChainMap[Idx21(x, y)];
  for (int cx = 1; cx <= n; ++cx) {
    for (int cy = 1; cy <= n; ++cy) {
      if (e.board.BoardGrid[Idx21(cx, cy)] != colour) continue;
      const bool member =
          group != 0 ? GroupAt(e, cx, cy) == group : e.board.ChainMap[Idx21(cx, cy)] == chain;
      if (member || (cx == x && cy == y)) {
        stones.push_back({static_cast<uint8_t>(cx), static_cast<uint8_t>(cy)});
      }
    }
  }
  return stones;
}

}  // namespace pebblix
