/*
 * Works out from the clock's settings and the last reported time how long one move may take.
 * GtpTimeSettings fills the settings and leaves both entries of left unknown; for an unknown side
 * MoveSeconds counts on the whole main time and DescribeTime prints "unknown".
 */
#include "gtp/time_control.h"

#include <algorithm>

namespace pebblix {

TimeControl GtpTimeSettings(int mainTime, int byoTime, int byoStones) {
  TimeControl t;
  t.mainTime = mainTime;
  if (byoTime > 0 && byoStones == 0) {
    t.system = TimeControl::System::kNone;
    t.mainTime = 0;
  } else if (byoTime <= 0) {
    t.system = TimeControl::System::kAbsolute;
  } else {
    t.system = TimeControl::System::kCanadian;
    t.periodTime = byoTime;
    t.stones = byoStones;
  }
  return t;
}

double MoveSeconds(const TimeControl& t, int side, int emptyPoints) {
  // 0 is the sign for no limit; the floor of 0.05 at the end keeps a real limit apart from it,
  // even with no time left.
  if (t.system == TimeControl::System::kNone) return 0;
  const TimeControl::Left& l = t.left[side];
  const int left = l.known ? l.seconds : t.mainTime;
  const int inPeriod = l.known ? l.stones : 0;
  double seconds = 0;
  if (inPeriod > 0) {
    // In byo-yomi each move has the period; in a Canadian block the stones share it.
    seconds = t.system == TimeControl::System::kByoyomi ? left : double(left) / inPeriod;
  } else {
    // With 40 or fewer empty points the divisor stays at 20.
    const double movesLeft = std::max(20.0, emptyPoints / 2.0);
    seconds = left / movesLeft;
    // A period still to come is a floor once the main time runs short.
    if (t.system == TimeControl::System::kByoyomi)
      seconds = std::max(seconds, double(t.periodTime));
    if (t.system == TimeControl::System::kCanadian && t.stones > 0) {
      // With 600 s of main time, 361 empty points and 300 s for 25 stones, 600 / 180.5 is about
      // 3.3 and the block gives 12 per stone; 12 counts, and the result is 12 * 0.9 - 0.3 = 10.5.
      seconds = std::max(seconds, double(t.periodTime) / t.stones);
    }
  }
  // The margin covers the answer's way to the controller and the clock's grain.
  return std::max(0.05, seconds * 0.9 - 0.3);
}

std::string DescribeTime(const TimeControl& t) {
  std::string text;
  const std::string main = std::to_string(t.mainTime);
  switch (t.system) {
    case TimeControl::System::kNone:
      text = "none";
      break;
    case TimeControl::System::kAbsolute:
      text = "absolute " + main;
      break;
    case TimeControl::System::kByoyomi:
      text =
          "byoyomi " + main + " " + std::to_string(t.periodTime) + " " + std::to_string(t.periods);
      break;
    case TimeControl::System::kCanadian:
      text =
          "canadian " + main + " " + std::to_string(t.periodTime) + " " + std::to_string(t.stones);
      break;
  }
  const char* names[2] = {"black", "white"};
  for (int side = 0; side < 2; ++side) {
    const TimeControl::Left& l = t.left[side];
    text += std::string("\n") + names[side] + " ";
    text += l.known ? std::to_string(l.seconds) + " " + std::to_string(l.stones) : "unknown";
  }
  return text;
}

}  // namespace pebblix
