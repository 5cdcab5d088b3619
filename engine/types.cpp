/*
 * Turns coordinates into the names players read, skipping one column letter and counting rows from
 * the bottom.
 */
#include "engine/types.h"

namespace pebblix {

char ColumnLetter(int x) {
  return static_cast<char>(x <= 9 ? 'A' + x - 1 : 'A' + x);
}

char ColumnLetter(int x, PointNaming naming) {
  if (naming == PointNaming::kProgram) return ColumnLetter(x);
  // From x = 9 the offset grows by one: 'A' + 9 is 'J'.
  return static_cast<char>(x <= 8 ? 'A' + x - 1 : 'A' + x);
}

std::string PointName(Point p, int boardSize, Language lang) {
  if (p.IsPass()) return lang == Language::Dutch ? "PAS" : "PASS";
  return std::string(1, ColumnLetter(p.x)) + std::to_string(boardSize + 1 - p.y);
}

}  // namespace pebblix
