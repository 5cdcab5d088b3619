// The clock as a controller sets it (time_settings, kgs-time_settings) and
// reports it (time_left). The knowledge levels do not budget their thinking
// by it; the search of level 6 takes its time per move from it.
#pragma once

#include <array>
#include <string>

namespace pebblix {

struct TimeControl {
  enum class System { kNone, kAbsolute, kByoyomi, kCanadian };
  System system = System::kNone;
  int mainTime = 0;    // seconds
  int periodTime = 0;  // seconds of one byo-yomi period or Canadian block
  int periods = 0;     // byo-yomi periods
  int stones = 0;      // stones to play in one Canadian block
  // What time_left last said for black (0) and white (1), or what the
  // engine's own clock counted since (SpendTime).
  struct Left {
    bool known = false;
    double seconds = 0;
    int stones = 0;  // 0 in main time; stones (Canadian) or periods (byo-yomi) left
  };
  std::array<Left, 2> left{};
};

// The settings of GTP's time_settings: byo_time 0 is absolute time, a
// byo_time with 0 stones no limit at all, otherwise Canadian byo-yomi.
TimeControl GtpTimeSettings(int mainTime, int byoTime, int byoStones);

// The moves `side` is still expected to play on a board of the size with
// this many points whose owner is not settled yet: a share of them, and
// never fewer than a size's last few moves.
double ExpectedMovesLeft(int boardSize, int openPoints);

// The seconds the next move of `side` (0 black, 1 white) may take under the
// clock, or 0 when the clock sets no limit. In main time: the main time
// left (less a reserve for the controller's lag) over the expected moves
// left, plus, when byo-yomi follows, what a move may take of it; in
// byo-yomi the period (Japanese) or the block's time over its stones
// (Canadian), nearly to the end. A small margin comes off everything.
double MoveSeconds(const TimeControl& t, int side, int boardSize, int openPoints);

// Counts `seconds` spent by a move of `side` on the engine's own clock
// (the main time, then the periods or blocks of byo-yomi), as the
// controller does; time_left corrects it whenever it is sent.
void SpendTime(TimeControl& t, int side, double seconds);

// A short text of the settings and the time left, e.g.
// "canadian 600 300 25\nblack 512 0\nwhite unknown".
std::string DescribeTime(const TimeControl& t);

}  // namespace pebblix
