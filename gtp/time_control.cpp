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

namespace {

// The moves still to come: a share of the points not settled, at least the
// last few moves of a game of the size.
constexpr double kOpenShare = 0.35;
int FewestMoves(int boardSize) {
  return boardSize <= 9 ? 6 : boardSize <= 13 ? 10 : 15;
}
// Kept back from the main time for the controller's lag.
constexpr double kMostReserve = 2.0;
constexpr double kReserveShare = 0.05;
// Off every move: a share and a little for the answer's way.
constexpr double kSpendShare = 0.95;
constexpr double kMostMargin = 0.2;
constexpr double kFloor = 0.01;

}  // namespace

double ExpectedMovesLeft(int boardSize, int openPoints) {
  return std::max<double>(FewestMoves(boardSize), kOpenShare * openPoints);
}

double MoveSeconds(const TimeControl& t, int side, int boardSize, int openPoints) {
  if (t.system == TimeControl::System::kNone) return 0;
  const TimeControl::Left& l = t.left[side];
  const double left = l.known ? l.seconds : t.mainTime;
  const int inPeriod = l.known ? l.stones : 0;
  const bool japanese = t.system == TimeControl::System::kByoyomi;
  const bool canadian = t.system == TimeControl::System::kCanadian && t.stones > 0;
  double seconds = 0;
  if (inPeriod > 0) {
    // In byo-yomi each move has the period; in a Canadian block the stones share it.
    seconds = japanese ? left : left / inPeriod;
  } else {
    const double reserve = std::min(kMostReserve, kReserveShare * t.mainTime);
    seconds = std::max(0.0, left - reserve) / ExpectedMovesLeft(boardSize, openPoints);
    // Once main time is gone the move goes on in byo-yomi, which it may use.
    if (japanese && t.periods > 0) seconds += t.periodTime;
    if (canadian) seconds += double(t.periodTime) / t.stones;
  }
  const double margin = std::min(kMostMargin, 0.1 * seconds);
  return std::max(kFloor, seconds * kSpendShare - margin);
}

void SpendTime(TimeControl& t, int side, double seconds) {
  if (t.system == TimeControl::System::kNone) return;
  TimeControl::Left& l = t.left[side];
  if (!l.known) l = TimeControl::Left{true, double(t.mainTime), 0};
  if (l.stones == 0) {
    // Main time first.
    l.seconds -= seconds;
    if (l.seconds >= 0) return;
    seconds = -l.seconds;
    l.seconds = 0;
    if (t.system == TimeControl::System::kByoyomi && t.periods > 0) {
      l.stones = t.periods;
      l.seconds = t.periodTime;
    } else if (t.system == TimeControl::System::kCanadian && t.stones > 0) {
      l.stones = t.stones;
      l.seconds = t.periodTime;
    } else {
      return;  // absolute time: out of time
    }
  }
  if (t.system == TimeControl::System::kByoyomi) {
    // A period used up is lost; one not used up starts again.
    while (seconds > t.periodTime && l.stones > 1) {
      seconds -= t.periodTime;
      --l.stones;
    }
    l.seconds = seconds > t.periodTime ? 0 : t.periodTime;
  } else {
    l.seconds -= seconds;
    if (--l.stones == 0 && l.seconds >= 0) {
      // A block done in time: the next one starts.
      l.stones = t.stones;
      l.seconds = t.periodTime;
    }
    l.seconds = std::max(0.0, l.seconds);
  }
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
    text += l.known ? std::to_string(static_cast<int>(l.seconds)) + " " + std::to_string(l.stones)
                    : "unknown";
  }
  return text;
}

}  // namespace pebblix
