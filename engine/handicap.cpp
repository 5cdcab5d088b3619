#include "engine/handicap.h"

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/joseki.h"
#include "engine/stages.h"

namespace pebblix {

namespace {

// The order in which each number of stones takes the star points, by digit:
// 1 2 3 are the upper line (left to right), 4 5 6 the middle, 7 8 9 the lower.
const char* const kDigitStrings[10] = {
    "", "", "37", "379", "3791", "37915", "379164", "3791645", "37916482", "379164825",
};

}  // namespace

std::vector<Point> HandicapPoints(const Engine& e, int h) {
  int low = 3, mid = 5, high = 7;
  switch (e.settings.BoardSize) {
    case 9:
      break;
    case 13:
      low = 3, mid = 7, high = 11;
      break;
    case 19:
      low = 4, mid = 10, high = 16;
      break;
    default:
      ReportInternalError(e, 31);
      break;
  }
  std::vector<Point> points;
  if (h < 2 || h > 9) return points;
  const int lines[3] = {low, mid, high};
  for (const char* d = kDigitStrings[h]; *d != '\0'; ++d) {
    int digit = *d - '0';
    if (digit < 1 || digit > 9) {
      ReportInternalError(e, 30);
      digit = 9;
    }
    const int column = lines[(digit - 1) % 3];
    const int row = lines[(digit - 1) / 3];
    points.push_back(Point{static_cast<uint8_t>(column), static_cast<uint8_t>(row)});
  }
  return points;
}

namespace {

// Black stones on the points with white's empty turns between them.
void PlayHandicapSequence(Engine& e, const std::vector<Point>& points,
                          const HandicapListener& listener) {
  for (size_t i = 0; i < points.size(); ++i) {
    const Point p = points[i];
    if (!e.board.BlackToMove) SwitchTurn(e);
    if (MoveLegality(e, p.x, p.y) == kLegal) {
      if (listener.beforeStone) listener.beforeStone(p, e.board.MoveNumber);
      PlayHumanMove(e, p.x, p.y);
      if (listener.afterStone) listener.afterStone(p);
    }
    if (i + 1 < points.size()) {
      RecordJosekiMove(e, -1, -1);
      if (listener.emptyTurn) listener.emptyTurn(e.board.MoveNumber);
      AdvanceMoveNumber(e);
    }
  }
}

// White moves first after h stones: move 2h, and no take back below it.
void FinishHandicap(Engine& e, int h) {
  e.board.BlackToMove = h < 2;
  e.board.MoveNumber = h > 1 ? 2 * h : 1;
  e.board.TakeBackFloor = e.board.MoveNumber;
}

}  // namespace

void PlaceHandicapStones(Engine& e, int h, const HandicapListener& listener) {
  PlayHandicapSequence(e, HandicapPoints(e, h), listener);
  FinishHandicap(e, h);
}

void PlaceHandicapStonesAt(Engine& e, const std::vector<Point>& points,
                           const HandicapListener& listener) {
  PlayHandicapSequence(e, points, listener);
  FinishHandicap(e, static_cast<int>(points.size()));
}

}  // namespace pebblix
