/*
 * Turns the capture result or the linked areas of the stone on a point into a short string.
 */
#include "engine/overlay_labels.h"

namespace pebblix {

std::string CaptureVerdictLabel(const Engine& e, int x, int y) {
  const uint8_t stone = e.board.BoardGrid[Idx21(x, y)];
  if (stone != Black && stone != White) return "";
  const int32_t c = CaptureResult(e, stone, x, y);
  if (c > 0) {
    // The result packs the attacking move as row * 100 + column: 1603 is column 3, row 16.
    const Point attack{static_cast<uint8_t>(c % 100), static_cast<uint8_t>(c / 100)};
    return PointName(attack, e.settings.BoardSize, Language::English);
  }
  return c == -2 ? "?" : "+";
}

std::string GroupVerdictLabel(const Engine& e, int x, int y) {
  const uint8_t stone = e.board.BoardGrid[Idx21(x, y)];
  if (stone != Black && stone != White) return "";
  const ChainId g = GroupAt(e, x, y);
  const uint16_t first = e.areas.GroupFirstArea[g];
  if (first == 0) return "--";
  // A second area decides the label before any size is looked at.
  if (e.areas.GroupSecondArea[g] != 0) return "++";
  const int size = e.areas.AreaSize[first];
  return size >= 9 ? "++" : std::to_string(size);
}

}  // namespace pebblix
