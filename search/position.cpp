/*
 * Turns the engine's game into a Position, a Position into the search's board, and points into
 * cells and back. PositionOf reads the grid, turn, ko and recent moves from the engine;
 * LoadPosition then rebuilds the stones on a cleared board and sets the remaining state through
 * CellOf.
 */
#include "search/position.h"

namespace pebblix::search {

Position Position::EmptyBoard(int size, float komi) {
  Position p;
  p.size = size;
  p.komi = komi;
  p.stones.assign(static_cast<size_t>(size * size), pebblix::Empty);
  return p;
}

Position PositionOf(const Engine& e, float komi) {
  const int n = e.settings.BoardSize;
  Position p = Position::EmptyBoard(n, komi);
  const Board& b = e.board;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) p.Set(x, y, b.BoardGrid[Idx21(x, y)]);
  }
  p.toMove = SideToMove(e);
  // The engine keeps the stone that captured; the forbidden point is its
  // one liberty while it stands alone with that liberty.
  const Point k = b.KoPoint;
  if (k.x != 0 && IsStone(b.BoardGrid[Idx21(k.x, k.y)])) {
    const uint8_t colour = b.BoardGrid[Idx21(k.x, k.y)];
    int empties = 0;
    bool alone = true;
    Point free{};
    for (int d = 1; d <= 4; ++d) {
      const int x = k.x + DirX[d];
      const int y = k.y + DirY[d];
      const uint8_t v = b.BoardGrid[Idx21(x, y)];
      if (v == pebblix::Empty) {
        ++empties;
        free = Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
      }
      if (v == colour) alone = false;
    }
    // The capturing stone must belong to the side that just moved; otherwise the ko does not bind
    // the side to move and p.ko stays kNoPoint.
    if (alone && empties == 1 && colour != p.toMove) p.ko = free;
  }
  const int32_t m = b.MoveNumber - 1;
  if (m >= 1 && m <= kMaxMoves) {
    const Point last{e.settings.MoveX[m], e.settings.MoveY[m]};
    p.lastMove = last.x == 255 ? kPass : last;
    // An x of 255 records a pass, so moves ending in 4, 255, 255 give two passes.
    for (int i = m; i >= 1 && e.settings.MoveX[i] == 255; --i) ++p.passes;
  }
  return p;
}

void LoadPosition(PlayoutBoard& b, const Position& p) {
  b.Clear(p.size);
  for (int y = 1; y <= p.size; ++y) {
    for (int x = 1; x <= p.size; ++x) {
      const uint8_t c = p.At(x, y);
      if (IsStone(c) && b.Colour(b.At(x, y)) == pebblix::Empty) b.AddStone(b.At(x, y), c);
    }
  }
  // These follow the stones because AddStone leaves turn and ko alone, and SetKo looks for the
  // capturing stone on the finished board.
  b.SetToMove(p.toMove);
  b.SetHistory(CellOf(b, p.lastMove), p.passes);
  b.SetKo(p.ko.IsNone() || p.ko.IsPass() ? 0 : b.At(p.ko.x, p.ko.y));
}

int CellOf(const PlayoutBoard& b, Point p) {
  if (p.IsNone()) return kNoMove;
  if (p.IsPass()) return kPassMove;
  return b.At(p.x, p.y);
}

Point PointOf(const PlayoutBoard& b, int cell) {
  if (cell == kPassMove) return kPass;
  // Negative cells, kNoMove among them, have no coordinates.
  if (cell < 0) return kNoPoint;
  return Point{static_cast<uint8_t>(b.X(cell)), static_cast<uint8_t>(b.Y(cell))};
}

}  // namespace pebblix::search
