#include "engine/shapes.h"

#include <array>
#include <bit>

#include "engine/board.h"
#include "engine/move_values.h"
#include "engine/reading.h"
#include "engine/reference.h"
#include "engine/stages.h"
#include "engine/trial.h"
#include "engine/trial_guard.h"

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

constexpr bool IsAnchor(char ch) {
  return ch == 'N' || ch == 'O' || ch == 'P' || ch == 'W' || ch == 'X' || ch == 'Y';
}

// IsAnchor as a table, for the matching's inner loops.
constexpr std::array<bool, 256> kAnchorCharacter = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = IsAnchor(static_cast<char>(c));
  return table;
}();

// A drawing with more than one "H" proposes its first one.
Landmarks FindLandmarks(const ShapeCells& cells) {
  Landmarks l;
  for (int i = 0; i < 25; ++i) {
    if (kAnchorCharacter[static_cast<unsigned char>(cells[i])]) {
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

// The matching below tries every shape at every origin, so the tests of Fits
// are worked out once per shape: for each cell that can fail, its Idx21
// offset in the window, the BoardGrid values it allows (bit v for the value
// v) and, for W, Y, N and P, whether the chain's liberties must be at most
// (-1) or at least (+1) the shape's limit. Cells that name stones come first,
// as they fail most often; "." cells fit anything and are left out.
struct CellTest {
  int16_t offset;
  uint8_t cell;
  uint8_t allowed;
  int8_t liberties;
};
struct CellTests {
  std::array<CellTest, 25> tests;  // the first `count` are filled in
  int count = 0;
};

// Idx21 offset of each window cell from the window's origin.
constexpr std::array<int, 25> kCellOffset = [] {
  std::array<int, 25> offsets{};
  for (int i = 0; i < 25; ++i) offsets[i] = Idx21(i / 5, i % 5);
  return offsets;
}();

CellTests CompileCells(const ShapeCells& cells, uint8_t own) {
  const uint8_t opponent = Opponent(own);
  auto only = [](uint8_t v) { return static_cast<uint8_t>(1u << v); };
  constexpr uint8_t kAny = 0x0F;  // empty, black, white and border
  // Stones and characters that fit nothing first (group 0), then empty
  // points (1), then the "not" cells (2).
  CellTest groups[3][25];
  int sizes[3] = {0, 0, 0};
  for (int i = 0; i < 25; ++i) {
    const char ch = cells[i];
    CellTest c{static_cast<int16_t>(kCellOffset[i]), static_cast<uint8_t>(i), 0, 0};
    int group = 0;
    switch (ch) {
      case '.':
        continue;  // fits anything
      case 'H':
      case '-':
        c.allowed = only(Empty);
        group = 1;
        break;
      case 'X':
        c.allowed = only(own);
        break;
      case 'O':
        c.allowed = only(opponent);
        break;
      case 'x':
        c.allowed = kAny & ~only(own);
        group = 2;
        break;
      case 'o':
        c.allowed = kAny & ~only(opponent);
        group = 2;
        break;
      case 'W':
      case 'Y':
        c.allowed = only(own);
        c.liberties = ch == 'W' ? -1 : 1;
        break;
      case 'N':
      case 'P':
        c.allowed = only(opponent);
        c.liberties = ch == 'N' ? -1 : 1;
        break;
      default:
        break;  // fits nothing: nothing allowed
    }
    groups[group][sizes[group]++] = c;
  }
  CellTests t;
  for (int g = 0; g < 3; ++g) {
    for (int k = 0; k < sizes[g]; ++k) t.tests[t.count++] = groups[g][k];
  }
  return t;
}

// Matches with the compiled tests: the same answer, as the cells are
// independent tests of a board that does not change meanwhile.
bool MatchesCompiled(const Engine& e, const Shape& s, const CellTests& t, int x0, int y0,
                     uint8_t own) {
  const Board& b = e.board;
  const int origin = Idx21(x0, y0);
  for (int k = 0; k < t.count; ++k) {
    const CellTest& c = t.tests[k];
    const int at = origin + c.offset;
    const uint8_t v = b.BoardGrid[at];
    if (v > Border) {
      // No board value; Fits knows what to make of it.
      if (!Fits(e, s.cells[c.cell], x0 + c.cell / 5, y0 + c.cell % 5, own, s.libertyLimit)) {
        return false;
      }
      continue;
    }
    if (((c.allowed >> v) & 1) == 0) return false;
    if (c.liberties != 0) {
      const int liberties = b.ChainLiberties[b.ChainMap[at]];
      if (c.liberties < 0 ? liberties > s.libertyLimit : liberties < s.libertyLimit) return false;
    }
  }
  return true;
}

// The colour an anchor cell names: own for W, X, Y, else the opponent.
uint8_t AnchorColour(char ch, uint8_t own) {
  return (ch == 'W' || ch == 'X' || ch == 'Y') ? own : Opponent(own);
}

// A matched shape's move M: its value stays, with the reason, only when M
// can be played and the stone there has the liberties the shape asks for and
// cannot be captured. Middle and edge shapes leave joseki areas and moves
// next to endangered chains alone.
void ValueMatch(Engine& e, const Shape& s, int move, int x0, int y0, char kind) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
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

// Tries one orientation of a middle (kind 'M') or edge ('R') shape at every
// origin from `from` in steps of `step` (Idx21 offsets), `count` of them, in
// that order, as TryAnchored would one after the other: the anchor
// pre-tests, the full test, the valuing. Origins are given as the Idx21 index
// of (x0, y0).
template <typename Origins>
void TryEveryOrigin(Engine& e, const Shape& s, const Landmarks& l, char kind, Origins origins) {
  const Board& b = e.board;
  uint8_t own = 0;
  CellTests tests;
  bool compiled = false;  // the tests are worked out when an origin first needs them
  uint8_t firstColour = 0;
  uint8_t lastColour = 0;
  auto prepare = [&] {
    own = SideToMove(e);
    compiled = false;
    firstColour = AnchorColour(s.cells[l.firstAnchor], own);
    lastColour = AnchorColour(s.cells[l.lastAnchor], own);
  };
  prepare();
  const int firstOffset = kCellOffset[l.firstAnchor];
  const int lastOffset = kCellOffset[l.lastAnchor];
  origins([&](int x0, int y0) {
    const int origin = Idx21(x0, y0);
    if (b.BoardGrid[origin + firstOffset] != firstColour) return;
    if (kind == 'M' && b.BoardGrid[origin + lastOffset] != lastColour) return;
    if (!compiled) {
      tests = CompileCells(s.cells, own);
      compiled = true;
    }
    if (!MatchesCompiled(e, s, tests, x0, y0, own)) return;
    ValueMatch(e, s, l.move, x0, y0, kind);
    // The valuing restores the snapshot; should that bring another side to
    // move, the next origins are tested for it, as TryAnchored would.
    if (SideToMove(e) != own) prepare();
  });
}

// Which points of each column hold each board value (bit y of column x for
// the point (x, y)): empty, black, white. With them a cell test of a shape is
// made for a whole column of window origins at once. Kept with the board they
// were read from.
struct ValueColumns {
  std::array<std::array<uint32_t, kStride>, 3> of{};  // indexed by Empty, Black, White
  std::array<uint8_t, kGridCells> board{};

  explicit ValueColumns(const Board& b) { Read(b); }
  // Reads the columns again if the board is no longer the one they show.
  void Refresh(const Board& b) {
    if (b.BoardGrid != board) Read(b);
  }

 private:
  void Read(const Board& b) {
    board = b.BoardGrid;
    for (int x = 0; x < kStride; ++x) {
      uint32_t empty = 0;
      uint32_t black = 0;
      uint32_t white = 0;
      for (int y = 0; y < kStride; ++y) {
        const uint8_t v = b.BoardGrid[Idx21(x, y)];
        empty |= static_cast<uint32_t>(v == Empty) << y;
        black |= static_cast<uint32_t>(v == Black) << y;
        white |= static_cast<uint32_t>(v == White) << y;
      }
      of[Empty][x] = empty;
      of[Black][x] = black;
      of[White][x] = white;
    }
  }
};

// One cell of a shape as Fits tests it, for the side `own`: the point must
// hold `value` (or, with `negate`, must not), and for W, Y, N and P its
// chain's liberties must be at most (-1) or at least (+1) the shape's limit.
struct ColumnTest {
  uint8_t dx = 0;
  uint8_t dy = 0;
  uint8_t value = 0;
  bool negate = false;
  int8_t liberties = 0;
};

// The tests of every cell that can fail; false when a cell fits nothing.
bool ColumnTestsOf(const ShapeCells& cells, uint8_t own, std::array<ColumnTest, 25>& tests,
                   int& count) {
  const uint8_t opponent = Opponent(own);
  count = 0;
  for (int i = 0; i < 25; ++i) {
    ColumnTest t;
    t.dx = static_cast<uint8_t>(i / 5);
    t.dy = static_cast<uint8_t>(i % 5);
    switch (cells[i]) {
      case '.':
        continue;
      case 'H':
      case '-':
        t.value = Empty;
        break;
      case 'X':
        t.value = own;
        break;
      case 'O':
        t.value = opponent;
        break;
      case 'x':
        t.value = own;
        t.negate = true;
        break;
      case 'o':
        t.value = opponent;
        t.negate = true;
        break;
      case 'W':
      case 'Y':
        t.value = own;
        t.liberties = cells[i] == 'W' ? -1 : 1;
        break;
      case 'N':
      case 'P':
        t.value = opponent;
        t.liberties = cells[i] == 'N' ? -1 : 1;
        break;
      default:
        return false;
    }
    tests[count++] = t;
  }
  return true;
}

// Tries one middle shape at every origin, columns outer and rows inner, as
// TryAnchored would one origin after the other, valuing each match. The cell
// tests are made on `columns` for all the origins of a column together: an
// origin passes the anchor tests and the full test exactly when every cell
// test holds for it (the anchors are cells too), and only the liberty bounds
// are then looked up point by point. After each valuing the columns and the
// side to move are read again, as the next origins are tested on the board
// the valuing left.
void TryMiddleShape(Engine& e, const Shape& s, const Landmarks& l, ValueColumns& columns) {
  const int last = e.settings.BoardSize - 3;  // origins 0 ... last both ways
  if (last < 0) return;
  const uint32_t allOrigins = (uint32_t{1} << (last + 1)) - 1;
  const Board& b = e.board;
  uint8_t own = SideToMove(e);
  std::array<ColumnTest, 25> tests;
  int count = 0;
  if (!ColumnTestsOf(s.cells, own, tests, count)) return;
  // Bit y0 set: every cell test holds for the origin (x0, y0), liberties aside.
  auto passing = [&](int x0) {
    uint32_t origins = allOrigins;
    for (int k = 0; k < count && origins != 0; ++k) {
      const ColumnTest& t = tests[k];
      const uint32_t holds = columns.of[t.value][x0 + t.dx] >> t.dy;
      origins &= t.negate ? ~holds : holds;
    }
    return origins;
  };
  auto libertiesHold = [&](int x0, int y0) {
    for (int k = 0; k < count; ++k) {
      const ColumnTest& t = tests[k];
      if (t.liberties == 0) continue;
      const int at = Idx21(x0 + t.dx, y0 + t.dy);
      const int liberties = b.ChainLiberties[b.ChainMap[at]];
      if (t.liberties < 0 ? liberties > s.libertyLimit : liberties < s.libertyLimit) return false;
    }
    return true;
  };
  for (int x0 = 0; x0 <= last; ++x0) {
    uint32_t origins = passing(x0);
    while (origins != 0) {
      const int y0 = std::countr_zero(origins);
      origins &= origins - 1;
      if (!libertiesHold(x0, y0)) continue;
      ValueMatch(e, s, l.move, x0, y0, 'M');
      columns.Refresh(e.board);
      if (SideToMove(e) != own) {
        own = SideToMove(e);
        ColumnTestsOf(s.cells, own, tests, count);
      }
      origins = passing(x0) & ~((uint32_t{2} << y0) - 1);  // the origins after y0
    }
  }
}

// The window origin of position a along edge k (1 top, 2 right, 3 bottom,
// 4 left).
void EdgeOrigin(const Engine& e, int k, int a, int& x0, int& y0) {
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
void CornerOrigin(const Engine& e, int k, int& x0, int& y0) {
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
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  ShowThinkStage(e, kStageMiddleShapes);
  MiddleShapeMoves(e);
  ShowThinkStage(e, kStageEdgeShapes);
  EdgeShapeMoves(e);
  ShowThinkStage(e, kStageCornerShapes);
  CornerShapeMoves(e);
}

void MiddleShapeMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  ValueColumns columns(e.board);
  for (const MiddleShapeRecord& r : e.patterns.MiddleShapeList) {
    const Landmarks l = FindLandmarks(r.Cells);
    if (l.firstAnchor < 0 || l.move < 0) continue;
    const Shape s{r.Cells, r.Value, r.MinLiberties, r.LibertyLimit, r.ShapeNumber};
    TryMiddleShape(e, s, l, columns);
  }
}

void EdgeShapeMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const int last = e.settings.BoardSize - 3;
  for (int k = 1; k <= 4; ++k) {
    for (const EdgeShapeRecord& r : e.patterns.EdgeShapeList) {
      const ShapeCells& cells = r.Cells[k - 1];
      const Landmarks l = FindLandmarks(cells);
      if (l.firstAnchor < 0 || l.move < 0) continue;
      const Shape s{cells, r.Value, r.MinLiberties, r.LibertyLimit, r.ShapeNumber};
      TryEveryOrigin(e, s, l, 'R', [&e, k, last](auto tryAt) {
        for (int a = 0; a <= last; ++a) {
          int x0 = 0;
          int y0 = 0;
          EdgeOrigin(e, k, a, x0, y0);
          tryAt(x0, y0);
        }
      });
    }
  }
}

void CornerShapeMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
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

// The straightforward matching, every origin tested cell by cell.
namespace reference {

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

}  // namespace reference

bool NeighbourChainInDanger(Engine& e, uint8_t x, uint8_t y) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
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
