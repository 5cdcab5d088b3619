/*
 * Picks a random move by listing the legal points, noting which of them touch a stone, and drawing
 * from one of the two lists.
 */
#include "tests/support/random_play.h"

#include <vector>

#include "engine/board.h"

namespace pebblix::testing {

Point RandomMove(const Engine& e, std::mt19937& rng, int contactPercent, int passPercent) {
  if (static_cast<int>(rng() % 100) < passPercent) return kPass;
  const int n = e.settings.BoardSize;
  std::vector<Point> legal;
  std::vector<Point> contact;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const auto px = static_cast<uint8_t>(x);
      const auto py = static_cast<uint8_t>(y);
      if (MoveLegality(e, px, py) != 0) continue;
      legal.push_back({px, py});
      for (int d = 1; d <= 4; ++d) {
        const uint8_t v = e.board.BoardGrid[Idx21(x + DirX[d], y + DirY[d])];
        if (v == Black || v == White) {
          contact.push_back({px, py});
          // One touching stone is enough; going on could list the point twice and raise its odds.
          break;
        }
      }
    }
  }
  if (legal.empty()) return kPass;
  // Otherwise the pick is from all legal points, contact ones included, so the real share of
  // contact moves can exceed contactPercent.
  const bool touch = !contact.empty() && static_cast<int>(rng() % 100) < contactPercent;
  const std::vector<Point>& from = touch ? contact : legal;
  return from[rng() % from.size()];
}

}  // namespace pebblix::testing
