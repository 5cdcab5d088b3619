/*
 * Translates between GTP text and board coordinates. Columns count from 1 at the left and skip the
 * letter I; rows are flipped, because y counts from the top while GTP counts from the bottom. On
 * boards up to 25, GtpVertex and ParseGtpVertex undo each other for points and passes.
 */
#include "gtp/vertex.h"

#include <cctype>

namespace pebblix {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (std::tolower(ca) != std::tolower(cb)) return false;
  }
  return true;
}

// The largest board a GTP vertex can name: 25 columns (A ... Z without I).
constexpr int kLargestGtpBoard = 25;

}  // namespace

std::string GtpVertex(uint8_t x, uint8_t y, int boardSize) {
  if (x == 255) return "PASS";
  // x 8 gives 'H' and x 9 gives 'J': without the -1 the second formula steps over I.
  const char column = static_cast<char>(x <= 8 ? 'A' + x - 1 : 'A' + x);
  return std::string(1, column) + std::to_string(boardSize + 1 - y);
}

ParsedVertex ParseGtpVertex(std::string_view text, int boardSize) {
  ParsedVertex result;
  if (EqualsIgnoringCase(text, "pass")) {
    result.kind = VertexKind::kPass;
    result.point = kPass;
    return result;
  }
  if (text.size() < 2 || text.size() > 3) return result;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter < 'A' || letter > 'Z' || letter == 'I') return result;
  int row = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return result;
    row = row * 10 + (text[i] - '0');
  }
  // A leading zero ("A01") or a row past 25 is malformed on every board, while "T19" on a 9 board
  // is well formed and ends as kOffBoard below.
  if (text[1] == '0' || row < 1 || row > kLargestGtpBoard) return result;
  const int column = letter < 'I' ? letter - 'A' + 1 : letter - 'A';
  if (column > boardSize || row > boardSize) {
    result.kind = VertexKind::kOffBoard;
    return result;
  }
  result.kind = VertexKind::kPoint;
  result.point = Point{static_cast<uint8_t>(column), static_cast<uint8_t>(boardSize + 1 - row)};
  return result;
}

uint8_t ParseGtpColour(std::string_view text) {
  if (EqualsIgnoringCase(text, "b") || EqualsIgnoringCase(text, "black")) return Black;
  if (EqualsIgnoringCase(text, "w") || EqualsIgnoringCase(text, "white")) return White;
  return Empty;
}

// Every value but Black gives "white", Empty included.
const char* GtpColourName(uint8_t colour) {
  return colour == Black ? "black" : "white";
}

}  // namespace pebblix
