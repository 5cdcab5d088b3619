#include "gtp/time_control.h"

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
