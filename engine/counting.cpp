#include "engine/counting.h"

namespace pebblix {

CountResult CountTerritory(Engine& e) {
  const int n = e.settings.BoardSize;
  auto& t = e.counting.TerritoryGrid;
  t.fill(0);
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const int v = InfluenceAt(e, x, y);
      t[Idx19(x, y)] = static_cast<int8_t>(v > 0 ? 1 : v < 0 ? -1 : 0);
    }
  }
  // A neutral point makes every empty point of its region neutral.
  for (bool changed = true; changed;) {
    changed = false;
    for (int x = 1; x <= n; ++x) {
      for (int y = 1; y <= n; ++y) {
        if (t[Idx19(x, y)] != 0) continue;
        for (int d = 1; d <= 4; ++d) {
          const int nx = x + DirX[d];
          const int ny = y + DirY[d];
          if (nx < 1 || ny < 1 || nx > n || ny > n) continue;
          if (e.board.BoardGrid[Idx21(nx, ny)] == Empty && t[Idx19(nx, ny)] != 0) {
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
      if (v > 0) (stone == Black ? r.blackStones : r.blackPoints) += 1;
      if (v < 0) (stone == White ? r.whiteStones : r.whitePoints) += 1;
    }
  }
  return r;
}

}  // namespace pebblix
