// The small vocabulary every part of the engine shares: points, colours,
// board indexing, directions, chain numbers and the two display languages.
#pragma once

#include <cstdint>
#include <string>

namespace pebblix {

// Board-shaped arrays are 21 x 21 so that the border of a 19 x 19 board fits.
inline constexpr int kStride = 21;
inline constexpr int kGridCells = kStride * kStride;
inline constexpr int kMaxBoardSize = 19;
// Value-shaped arrays cover the 19 x 19 inner points only.
inline constexpr int kValueCells = kMaxBoardSize * kMaxBoardSize;

// Colours as they stand in BoardGrid.
inline constexpr uint8_t Empty = 0;
inline constexpr uint8_t Black = 1;
inline constexpr uint8_t White = 2;
inline constexpr uint8_t Border = 3;

// Whether a BoardGrid value is a stone (black or white).
constexpr bool IsStone(uint8_t v) {
  return v == Black || v == White;
}

// The other colour of a stone colour (1 <-> 2).
constexpr uint8_t Opponent(uint8_t colour) {
  return static_cast<uint8_t>(3 - colour);
}

// A point on the board: column x from the left, row y from the top, both 1-based.
// (255, 255) is a pass, (0, 0) no point.
struct Point {
  uint8_t x = 0;
  uint8_t y = 0;
  constexpr bool IsPass() const { return x == 255; }
  constexpr bool IsNone() const { return x == 0; }
  friend constexpr bool operator==(Point, Point) = default;
};

inline constexpr Point kPass{255, 255};
inline constexpr Point kNoPoint{0, 0};

// Index of (x, y) in a 21 x 21 board-shaped array.
constexpr int Idx21(int x, int y) {
  return x * kStride + y;
}
// Index of (x, y) in a 19 x 19 value-shaped array.
constexpr int Idx19(int x, int y) {
  return (x - 1) * kMaxBoardSize + (y - 1);
}

// Steps of the eight directions, indexed 1 to 8: left, above, right, below,
// then upper left, upper right, lower right, lower left. Index 0 is unused.
inline constexpr int8_t DirX[9] = {0, -1, 0, 1, 0, -1, 1, 1, -1};
inline constexpr int8_t DirY[9] = {0, 0, -1, 0, 1, -1, -1, 1, 1};

// Chain numbers run from 1; 0 is "no chain". A board holds at most 361 stones,
// so 361 numbers are always enough.
using ChainId = uint16_t;
inline constexpr int kMaxChains = kValueCells;
inline constexpr int kChainSlots = kMaxChains + 1;

// Whether chain number c is among the first `count` of `list`.
inline bool ContainsChain(const ChainId* list, int count, ChainId c) {
  for (int i = 0; i < count; ++i) {
    if (list[i] == c) return true;
  }
  return false;
}

// The game record holds this many moves (stones and passes, handicap included).
inline constexpr int kMaxMoves = 800;

enum class Language : uint8_t { English, Dutch };

// A user-visible text in both languages.
struct Text {
  const char* en;
  const char* nl;
};

// The text of t in the given language.
constexpr const char* Pick(const Text& t, Language lang) {
  return lang == Language::Dutch ? t.nl : t.en;
}

// Column letter of x (1 -> "A", 9 -> "I", 10 -> "K": J is skipped).
char ColumnLetter(int x);

// How a text names points: with the program's columns (A ... H, I, K ...),
// as its windows show them, or with GTP's (A ... H, J, K ...), as other Go
// programs read them in game records and GTP answers.
enum class PointNaming { kProgram, kGtp };

// Column letter of x in the naming (GTP: 9 -> "J", I is skipped).
char ColumnLetter(int x, PointNaming naming);

// The name of a point as the user sees it: column letter and the row counted
// from the bottom ("A19" is (1, 1) on 19 x 19); a pass is "PASS" or "PAS".
std::string PointName(Point p, int boardSize, Language lang);

}  // namespace pebblix
