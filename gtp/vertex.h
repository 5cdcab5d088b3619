// GTP's names for board points and colours: vertices "A1" ... "T19" with the
// letter I skipped and rows counted from the bottom, "PASS", and the colours
// "b", "w", "black", "white" — all read without regard to case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/types.h"

namespace pebblix {

// A board point as a GTP vertex: column letters A ... T without I, rows
// counted from the bottom; (255, 255) is "PASS", as GNU Go writes it.
std::string GtpVertex(uint8_t x, uint8_t y, int boardSize);

// The same for a Point.
inline std::string GtpVertex(Point p, int boardSize) {
  return GtpVertex(p.x, p.y, boardSize);
}

// What ParseGtpVertex found: a point on the board, a pass, text that is no
// vertex at all, or a well-formed vertex outside the board.
enum class VertexKind { kPoint, kPass, kMalformed, kOffBoard };

struct ParsedVertex {
  VertexKind kind = VertexKind::kMalformed;
  Point point{};  // the point for kPoint, kPass for a pass, (0, 0) otherwise
};

// Reads a GTP vertex ("D4", "d4", "pass", "PASS") on a board of boardSize;
// letters A ... Z without I and rows 1 ... 25 are well formed.
ParsedVertex ParseGtpVertex(std::string_view text, int boardSize);

// Reads a GTP colour: Black or White, or Empty when the text names no colour.
uint8_t ParseGtpColour(std::string_view text);

// "black" or "white" for a stone colour.
const char* GtpColourName(uint8_t colour);

}  // namespace pebblix
