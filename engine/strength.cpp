#include "engine/strength.h"

#include <cstdlib>

#include "engine/stages.h"
#include "engine/trial_guard.h"

namespace pebblix {

namespace {

// The k-th neighbour (0 ... 2) of (x, y) on one side of the walk around it:
// 1 the column to the left, 2 the row above, 3 the column to the right, 4 the
// row below. Corner neighbours belong to two sides. False for another side.
bool SideNeighbour(int side, int k, int x, int y, int& nx, int& ny) {
  const int offset = k - 1;
  switch (side) {
    case 1:
      nx = x - 1, ny = y + offset;
      return true;
    case 2:
      nx = x + offset, ny = y - 1;
      return true;
    case 3:
      nx = x + 1, ny = y + offset;
      return true;
    case 4:
      nx = x + offset, ny = y + 1;
      return true;
    default:
      return false;
  }
}

}  // namespace

void AnalyseStrength(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAsOnEntry);
  const int n = e.settings.BoardSize;
  const auto& board = e.board.BoardGrid;
  auto& strength = e.groups.GroupStrength;
  strength.fill(-1);
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const uint8_t here = board[Idx21(x, y)];
      if (here == Black || here == White) {
        const ChainId g = GroupAt(e, x, y);
        if (strength[g] == -1) strength[g] = 0;
        continue;
      }
      if (here != Empty) continue;
      const int v = InfluenceAt(e, x, y);
      if (v == 0) continue;
      const uint8_t owner = v > 0 ? Black : White;
      // Each group is credited once from this point, however many of its
      // stones touch it.
      ChainId credited[8];
      int creditedCount = 0;
      for (int side = 1; side <= 4; ++side) {
        for (int k = 0; k < 3; ++k) {
          int nx = 0, ny = 0;
          if (!SideNeighbour(side, k, x, y, nx, ny)) {
            ReportInternalError(e, 11);
            break;
          }
          if (board[Idx21(nx, ny)] != owner) continue;
          const ChainId g = GroupAt(e, nx, ny);
          bool seen = false;
          for (int i = 0; i < creditedCount; ++i) seen = seen || credited[i] == g;
          if (seen) continue;
          credited[creditedCount++] = g;
          // A group met here before its own stones are visited starts from 0.
          if (strength[g] == -1) strength[g] = 0;
          strength[g] += std::abs(v);
        }
      }
    }
  }
}

}  // namespace pebblix
