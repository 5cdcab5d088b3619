// Placing the handicap stones, shared by the desktop game flow and the GTP engine.
#pragma once

#include <functional>
#include <vector>

#include "engine/engine.h"

namespace pebblix {

// The handicap points for h stones (2 ... 9) on the board size, in the order
// they are placed. A size other than 9, 13, 19 reports internal error 31 and
// uses the 9 x 9 lines.
std::vector<Point> HandicapPoints(const Engine& e, int h);

// Called around each handicap stone so that a window can follow: before the
// stone is played (with its move number), after it was played, and for
// white's empty turn after every stone but the last (with that turn's move number).
struct HandicapListener {
  std::function<void(Point, int32_t)> beforeStone;
  std::function<void(Point)> afterStone;
  std::function<void(int32_t)> emptyTurn;
};

// Plays h handicap stones as black moves with white's empty turns between;
// afterwards white is to move at move 2h and TakeBackFloor is 2h.
void PlaceHandicapStones(Engine& e, int h, const HandicapListener& listener = {});

// Plays black stones on the given points (two or more, in order) exactly as
// PlaceHandicapStones places its own: white's empty turns between, then white
// to move at move 2h and TakeBackFloor 2h, h being the number of points.
void PlaceHandicapStonesAt(Engine& e, const std::vector<Point>& points,
                           const HandicapListener& listener = {});

}  // namespace pebblix
