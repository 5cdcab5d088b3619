#include "engine/shapes.h"

#include "engine/board.h"
#include "engine/move_values.h"
#include "engine/reading.h"
#include "engine/stages.h"
#include "engine/trial.h"

namespace pebblix {

namespace {

// What one shape record brings to the matching: its cells in the orientation
// being tried and the numbers that go with them.
struct Shape {
  const ShapeCells& cells;
  uint8_t value;
  uint8_t minLiberties;
  uint8_t libertyLimit;
  int32_t number;
};

// The cells that name a stone (the anchors), first and last in index order,
// and the proposed move. -1 where there is none.
struct Landmarks {
  int firstAnchor = -1;
  int lastAnchor = -1;
  int move = -1;
};

bool IsAnchor(char ch) {
  return ch == 'N' || ch == 'O' || ch == 'P' || ch == 'W' || ch == 'X' || ch == 'Y';
}

// A drawing with more than one "H" proposes its first one.
Landmarks FindLandmarks(const ShapeCells& cells) {
  Landmarks l;
  for (int i = 0; i < 25; ++i) {
    if (IsAnchor(cells[i])) {
      if (l.firstAnchor < 0) l.firstAnchor = i;
      l.lastAnchor = i;
    }
    if (cells[i] == 'H' && l.move < 0) l.move = i;
  }
  return l;
}

int LibertiesAt(const Engine& e, int x, int y) {
  return e.board.ChainLiberties[e.board.ChainMap[Idx21(x, y)]];
}

// Whether the board point (x, y) fits the pattern character ch. A character
// outside the pattern table fits nothing.
bool Fits(const Engine& e, char ch, int x, int y, uint8_t own, uint8_t limit) {
  const uint8_t v = e.board.BoardGrid[Idx21(x, y)];
  const uint8_t opponent = Opponent(own);
  switch (ch) {
    case 'H':
    case '-':
      return v == Empty;
    case '.':
      return true;
    case 'X':
      return v == own;
    case 'O':
      return v == opponent;
    case 'x':
      return v != own;
    case 'o':
      return v != opponent;
    case 'W':
      return v == own && LibertiesAt(e, x, y) <= limit;
    case 'Y':
      return v == own && LibertiesAt(e, x, y) >= limit;
    case 'N':
      return v == opponent && LibertiesAt(e, x, y) <= limit;
    case 'P':
      return v == opponent && LibertiesAt(e, x, y) >= limit;
    default:
      return false;
  }
}

// The stone an anchor cell names is there (own for W, X, Y, else opponent).
bool AnchorHolds(const Engine& e, const ShapeCells& cells, int cell, int x0, int y0, uint8_t own) {
  const char ch = cells[cell];
  const uint8_t wanted = (ch == 'W' || ch == 'X' || ch == 'Y') ? own : Opponent(own);
  return e.board.BoardGrid[Idx21(x0 + cell / 5, y0 + cell % 5)] == wanted;
}

// The full test of a window, cells in index order (columns outer).
bool Matches(const Engine& e, const Shape& s, int x0, int y0, uint8_t own) {
  for (int i = 0; i < 25; ++i) {
    if (!Fits(e, s.cells[i], x0 + i / 5, y0 + i % 5, own, s.libertyLimit)) return false;
  }
  return true;
}

// A matched shape's move M: its value stays, with the reason, only when M
// can be played and the stone there has the liberties the shape asks for and
// cannot be captured. Middle and edge shapes leave joseki areas and moves
// next to endangered chains alone.
void ValueMatch(Engine& e, const Shape& s, int move, int x0, int y0, char kind) {
  const uint8_t mx = static_cast<uint8_t>(x0 + move / 5);
  const uint8_t my = static_cast<uint8_t>(y0 + move % 5);
  if (kind != 'H' &&
      (e.joseki.JosekiAreaMask[Idx19(mx, my)] != 0 || NeighbourChainInDanger(e, mx, my))) {
    return;
  }
  AddMoveValue(e, mx, my, s.value, 0, ' ', 0);
  bool legal = MoveLegality(e, mx, my) == kLegal;
  if (legal) legal = MakeTrialMove(e, mx, my);
  bool keep = legal && MoveValue(e, mx, my) >= -100;
  if (keep) {
    const int liberties = LibertiesAt(e, mx, my);
    keep = liberties >= s.minLiberties &&
           !(liberties < 4 && ReadCapture(e, 0, mx, my, true, false) > 0);
  }
  if (keep) {
    AddMoveValue(e, mx, my, 0, 0, kind, s.number);
  } else {
    AddMoveValue(e, mx, my, -s.value, 0, ' ', 0);
  }
  if (legal) RestoreSnapshot(e);
}

// Tries one orientation of a middle or edge shape at one origin: the anchor
// pre-test (both ends for middle shapes), the full test, the valuing.
void TryAnchored(Engine& e, const Shape& s, const Landmarks& l, int x0, int y0, char kind) {
  const uint8_t own = SideToMove(e);
  if (!AnchorHolds(e, s.cells, l.firstAnchor, x0, y0, own)) return;
  if (kind == 'M' && !AnchorHolds(e, s.cells, l.lastAnchor, x0, y0, own)) return;
  if (Matches(e, s, x0, y0, own)) ValueMatch(e, s, l.move, x0, y0, kind);
}

// The window origin of position a along edge k (1 top, 2 right, 3 bottom,
// 4 left).
void EdgeOrigin(Engine& e, int k, int a, int& x0, int& y0) {
  const int far = e.settings.BoardSize - 4;
  switch (k) {
    case 1:
      x0 = a, y0 = 1;
      return;
    case 2:
      x0 = far, y0 = a;
      return;
    case 3:
      x0 = a, y0 = far;
      return;
    case 4:
      x0 = 1, y0 = a;
      return;
    default:
      ReportInternalError(e, 26);
      x0 = 1, y0 = a;
      return;
  }
}

// The window origin of corner k (1 top-left, 2 top-right, 3 bottom-right,
// 4 bottom-left).
void CornerOrigin(Engine& e, int k, int& x0, int& y0) {
  const int far = e.settings.BoardSize - 4;
  switch (k) {
    case 1:
      x0 = 1, y0 = 1;
      return;
    case 2:
      x0 = far, y0 = 1;
      return;
    case 3:
      x0 = far, y0 = far;
      return;
    case 4:
      x0 = 1, y0 = far;
      return;
    default:
      ReportInternalError(e, 27);
      x0 = 1, y0 = far;
      return;
  }
}

}  // namespace

void ShapeMoves(Engine& e) {
  ShowThinkStage(e, kStageMiddleShapes);
  MiddleShapeMoves(e);
  ShowThinkStage(e, kStageEdgeShapes);
  EdgeShapeMoves(e);
  ShowThinkStage(e, kStageCornerShapes);
  CornerShapeMoves(e);
}

void MiddleShapeMoves(Engine& e) {
  const int last = e.settings.BoardSize - 3;
  for (const MiddleShapeRecord& r : e.patterns.MiddleShapeList) {
    const Landmarks l = FindLandmarks(r.Cells);
    if (l.firstAnchor < 0 || l.move < 0) continue;
    const Shape s{r.Cells, r.Value, r.MinLiberties, r.LibertyLimit, r.ShapeNumber};
    for (int x0 = 0; x0 <= last; ++x0) {
      for (int y0 = 0; y0 <= last; ++y0) TryAnchored(e, s, l, x0, y0, 'M');
    }
  }
}

void EdgeShapeMoves(Engine& e) {
  const int last = e.settings.BoardSize - 3;
  for (int k = 1; k <= 4; ++k) {
    for (const EdgeShapeRecord& r : e.patterns.EdgeShapeList) {
      const ShapeCells& cells = r.Cells[k - 1];
      const Landmarks l = FindLandmarks(cells);
      if (l.firstAnchor < 0 || l.move < 0) continue;
      const Shape s{cells, r.Value, r.MinLiberties, r.LibertyLimit, r.ShapeNumber};
      for (int a = 0; a <= last; ++a) {
        int x0 = 0;
        int y0 = 0;
        EdgeOrigin(e, k, a, x0, y0);
        TryAnchored(e, s, l, x0, y0, 'R');
      }
    }
  }
}

void CornerShapeMoves(Engine& e) {
  const uint8_t own = SideToMove(e);
  for (int k = 1; k <= 4; ++k) {
    for (const CornerShapeRecord& r : e.patterns.CornerShapeList) {
      const ShapeCells& cells = r.Cells[k - 1];
      const Landmarks l = FindLandmarks(cells);
      if (l.move < 0) continue;
      const Shape s{cells, r.Value, r.MinLiberties, r.LibertyLimit, r.ShapeNumber};
      int x0 = 0;
      int y0 = 0;
      CornerOrigin(e, k, x0, y0);
      if (Matches(e, s, x0, y0, own)) ValueMatch(e, s, l.move, x0, y0, 'H');
    }
  }
}

bool NeighbourChainInDanger(Engine& e, uint8_t x, uint8_t y) {
  for (int d = 1; d <= 4; ++d) {
    const uint8_t nx = static_cast<uint8_t>(x + DirX[d]);
    const uint8_t ny = static_cast<uint8_t>(y + DirY[d]);
    const uint8_t v = e.board.BoardGrid[Idx21(nx, ny)];
    if (v != Black && v != White) continue;
    if (LibertiesAt(e, nx, ny) < 4 && ReadCapture(e, 0, nx, ny, true, false) > 0) return true;
  }
  return false;
}

}  // namespace pebblix
