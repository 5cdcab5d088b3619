#include "search/shape_patterns.h"

#include <array>
#include <vector>

namespace pebblix::search {

namespace {

// The shapes below follow the 3 x 3 pattern list published with michi
// (Petr Baudis's minimalistic Go engine, MIT licence; see COPYRIGHT).
// Each diagram shows the 3 x 3 window around the move (the centre, always
// '.') with the player to move as X:
//   X own stone, O opponent stone, . empty, # edge (off the board),
//   x not own (opponent or empty), o not opponent (own or empty), ? anything.
// Every diagram also stands for its rotations and reflections.
struct Shape {
  const char* name;
  const char* rows[3];
};

constexpr Shape kShapes[] = {
    // Hane: bend round the head of an opponent stone that leans on ours.
    {"hane enclosing the head", {"XOX", "...", "???"}},
    {"hane leaving no cut", {"XO.", "...", "?.?"}},
    {"hane turning the corner", {"XO?", "X..", "x.?"}},
    {"diagonal attachment", {".O.", "X..", "..."}},
    // Cuts: separate opponent stones that touch only diagonally.
    {"cut that cannot be blocked", {"XO?", "O.o", "?o?"}},
    {"cut after a peep", {"XO?", "O.X", "???"}},
    {"push between two stones", {"?X?", "O.O", "ooo"}},
    {"cut of a knight's move", {"OX?", "o.O", "???"}},
    // On the edge.
    {"chase along the edge", {"X.?", "O.?", "###"}},
    {"block the cut on the edge", {"OX?", "X.O", "###"}},
    {"block the link on the edge", {"?X?", "x.O", "###"}},
    {"descend to the edge", {"?XO", "x.x", "###"}},
    {"cut on the edge", {"?OX", "X.O", "###"}},
};

// The window cells in code order: (column, row) offsets of the eight neighbours.
constexpr int kCellX[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int kCellY[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

// Which cell values (Empty, own, opponent, Border as bits 0 ... 3) a
// diagram character allows.
unsigned Allowed(char c) {
  switch (c) {
    case '.':
      return 1u;
    case 'X':
      return 2u;
    case 'O':
      return 4u;
    case '#':
      return 8u;
    case 'x':
      return 1u | 4u;
    case 'o':
      return 1u | 2u;
    default:
      return 15u;
  }
}

struct ShapeCodes {
  // Bit 0: a shape for Black to move, bit 1: for White.
  std::array<uint8_t, 1 << 16> match{};
};

// Marks every code the cell sets allow; own/opponent are mapped to the
// colours of the player `colour`.
void Mark(ShapeCodes& t, const std::array<unsigned, 8>& allowed, uint8_t colour) {
  std::vector<uint16_t> codes{0};
  for (int i = 0; i < 8; ++i) {
    std::vector<uint16_t> next;
    for (int value = 0; value < 4; ++value) {
      // value: 0 empty, 1 own, 2 opponent, 3 edge.
      if ((allowed[i] & (1u << value)) == 0) continue;
      int cell = value;
      if (value == 1) cell = colour;
      if (value == 2) cell = Opponent(colour);
      for (uint16_t c : codes) next.push_back(static_cast<uint16_t>(c | (cell << (2 * i))));
    }
    codes.swap(next);
  }
  for (uint16_t c : codes) t.match[c] |= static_cast<uint8_t>(colour);
}

ShapeCodes BuildTable() {
  ShapeCodes t;
  for (const Shape& s : kShapes) {
    for (int sym = 0; sym < 8; ++sym) {
      std::array<unsigned, 8> allowed{};
      for (int i = 0; i < 8; ++i) {
        // Map the code cell back into the diagram under symmetry `sym`.
        int dx = kCellX[i];
        int dy = kCellY[i];
        if (sym & 1) dx = -dx;
        if (sym & 2) dy = -dy;
        if (sym & 4) {
          const int swap = dx;
          dx = dy;
          dy = swap;
        }
        allowed[i] = Allowed(s.rows[dy + 1][dx + 1]);
      }
      Mark(t, allowed, Black);
      Mark(t, allowed, White);
    }
  }
  return t;
}

const ShapeCodes& Table() {
  static const ShapeCodes table = BuildTable();
  return table;
}

}  // namespace

const uint8_t* const kShapeTable = Table().match.data();

}  // namespace pebblix::search
