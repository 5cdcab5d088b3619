// GNU Go's GTP extensions, answered as GNU Go 3.8 answers them, the scoring
// commands, and the time commands.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "gtp/final_status.h"
#include "gtp/gtp_engine.h"
#include "gtp/gtp_text.h"
#include "gtp/vertex.h"

namespace pebblix {

using namespace gtp_text;

namespace {

// The engine's levels 1 ... 5 for GNU Go's 0 ... 10 (Kigo's strength 1 ... 10).
int EngineLevel(int gnuGoLevel) {
  return std::clamp((gnuGoLevel + 1) / 2, 1, 5);
}

// A score of White minus Black as GNU Go prints it: one decimal, never "-0.0".
std::string OneDecimal(double value) {
  return Printf("%3.1f", value + 0.0);
}

}  // namespace

GtpEngine::Reply GtpEngine::QueryBoardSize(const Args&) {
  return {true, std::to_string(engine_->settings.BoardSize)};
}

// GNU Go keeps the komi as a float and prints it "%4.1f".
GtpEngine::Reply GtpEngine::GetKomi(const Args&) {
  return {true, Printf("%4.1f", static_cast<double>(static_cast<float>(komi_)))};
}

GtpEngine::Reply GtpEngine::GetHandicap(const Args&) {
  return {true, std::to_string(handicap_)};
}

// Newest first, one "colour VERTEX" a line; setup and handicap stones are no moves.
GtpEngine::Reply GtpEngine::MoveHistory(const Args&) {
  const Engine& e = *engine_;
  const int n = e.settings.BoardSize;
  std::vector<std::string> lines;
  const int32_t first = std::max(recordStart_, e.board.TakeBackFloor);
  for (int32_t m = std::min(e.board.MoveNumber - 1, kMaxMoves); m >= first && m >= 1; --m) {
    const Point p{e.settings.MoveX[m], e.settings.MoveY[m]};
    if (colourOf_[m] == 0 || p.IsNone()) continue;
    lines.push_back(std::string(GtpColourName(colourOf_[m])) + " " + GtpVertex(p, n));
  }
  return {true, Join(lines, '\n')};
}

// The stones the colour has taken.
GtpEngine::Reply GtpEngine::Captures(const Args& args) {
  const uint8_t colour = args.empty() ? Empty : ParseGtpColour(args[0]);
  if (colour == Empty) return {false, kBadColour};
  const Board& b = engine_->board;
  return {true, std::to_string(colour == Black ? b.WhiteCaptured : b.BlackCaptured)};
}

GtpEngine::Reply GtpEngine::Colour(const Args& args) {
  const Engine& e = *engine_;
  Point p;
  if (BoardPointArgument(args, e.settings.BoardSize, p) != nullptr) return {false, kBadCoordinate};
  const uint8_t stone = e.board.BoardGrid[Idx21(p.x, p.y)];
  return {true, stone == Black ? "black" : stone == White ? "white" : "empty"};
}

// GNU Go's level 0 ... 10, which Kigo's strength slider sends before every
// genmove: levels 1 ... 5 for the knowledge engine, or, in an engine started
// at the searching level, the share 1/10 ... 10/10 of the search's budget.
GtpEngine::Reply GtpEngine::GnuGoLevel(const Args& args) {
  int level = 0;
  if (args.empty() || !LeadingInt(args[0], level)) return {false, "level not an integer"};
  if (options_.level == search::kSearchLevel && level_ == search::kSearchLevel) {
    budgetTenths_ = std::clamp(level, 1, 10);
    return {true, ""};
  }
  SetLevel(EngineLevel(level));
  return {true, ""};
}

std::string GtpEngine::BestMoves(Point first) const {
  const Engine& e = *engine_;
  const int n = e.settings.BoardSize;
  std::vector<std::tuple<int32_t, int, int>> moves;  // value, row from the top, column
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const int32_t v = e.values.MoveValueGrid[Idx19(x, y)];
      // The move just played keeps its value; other stones have none.
      if (v > 0) moves.emplace_back(v, y, x);
    }
  }
  auto isFirst = [&](const auto& m) { return At(std::get<2>(m), std::get<1>(m)) == first; };
  std::stable_sort(moves.begin(), moves.end(), [&](const auto& a, const auto& b) {
    if (isFirst(a) != isFirst(b)) return isFirst(a);
    return std::get<0>(a) > std::get<0>(b);
  });
  std::string text;
  for (size_t i = 0; i < moves.size() && i < 10; ++i) {
    const auto [v, y, x] = moves[i];
    text += GtpVertex(At(x, y), n) + " " + Printf("%.2f", v) + " ";
  }
  return text;
}

GtpEngine::Reply GtpEngine::TopMoves(const Args&) {
  return {true, topMoves_};
}

GtpEngine::Reply GtpEngine::TopMovesBlack(const Args&) {
  const Point move = Think(Black, false);
  return {true, move.IsPass() ? std::string() : BestMoves(move)};
}

GtpEngine::Reply GtpEngine::TopMovesWhite(const Args&) {
  const Point move = Think(White, false);
  return {true, move.IsPass() ? std::string() : BestMoves(move)};
}

GtpEngine::Reply GtpEngine::GgUndo(const Args& args) {
  int count = 1;
  if (!args.empty() && !LeadingInt(args[0], count)) count = 1;
  if (count < 0) return {false, "can't undo a negative number of moves"};
  if (!TakeBack(count)) return {false, kCannotUndo};
  return {true, ""};
}

// ---------------------------------------------------------------------------
// The score and the status of stones and points.

GtpEngine::Reply GtpEngine::FinalScore(const Args&) {
  const FinalPicture picture = ScoringPicture();
  const double score = picture.blackArea - picture.whiteArea - komi_;
  if (score == 0.0) return {true, "0"};
  return {true, (score > 0 ? "B+" : "W+") + OneDecimal(std::fabs(score))};
}

// GNU Go's estimate: the headline and both bounds, the bounds counted for White.
GtpEngine::Reply GtpEngine::EstimateScore(const Args&) {
  const FinalPicture picture = ScoringPicture();
  const double white = komi_ + picture.whiteArea - picture.blackArea;
  const std::string headline = white >= 0 ? "W+" + OneDecimal(white) : "B+" + OneDecimal(-white);
  return {true,
          headline + " (upper bound: " + OneDecimal(white) + ", lower: " + OneDecimal(white) + ")"};
}

GtpEngine::Reply GtpEngine::FinalStatus(const Args& args) {
  Engine& e = *engine_;
  Point p;
  if (BoardPointArgument(args, e.settings.BoardSize, p) != nullptr) return {false, kBadCoordinate};
  return {true, StatusName(ScoringPicture().status[Idx19(p.x, p.y)])};
}

// Stones one chain a line, points all on one line, each in board order from
// the top row (GNU Go's layout, which Kigo splits on single blanks).
GtpEngine::Reply GtpEngine::FinalStatusList(const Args& args) {
  if (args.empty()) return {false, "missing status"};
  const PointStatus all[] = {PointStatus::kAlive,          PointStatus::kDead,
                             PointStatus::kSeki,           PointStatus::kBlackTerritory,
                             PointStatus::kWhiteTerritory, PointStatus::kDame};
  const PointStatus* wanted = std::find_if(std::begin(all), std::end(all),
                                           [&](PointStatus s) { return args[0] == StatusName(s); });
  if (wanted == std::end(all)) return {false, "invalid status"};
  Engine& e = *engine_;
  const FinalPicture picture = ScoringPicture();
  const int n = e.settings.BoardSize;
  auto matches = [&](int x, int y) { return picture.status[Idx19(x, y)] == *wanted; };
  const bool stones = *wanted == PointStatus::kAlive || *wanted == PointStatus::kDead ||
                      *wanted == PointStatus::kSeki;
  std::vector<std::string> lines;
  if (!stones) {
    for (int y = 1; y <= n; ++y) {
      for (int x = 1; x <= n; ++x) {
        if (matches(x, y)) lines.push_back(GtpVertex(At(x, y), n));
      }
    }
    return {true, Join(lines, ' ')};
  }
  std::vector<bool> listed(kChainSlots, false);
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const ChainId chain = e.board.ChainMap[Idx21(x, y)];
      if (!matches(x, y) || listed[chain]) continue;
      listed[chain] = true;
      std::vector<std::string> chainStones;
      for (int yy = 1; yy <= n; ++yy) {
        for (int xx = 1; xx <= n; ++xx) {
          if (e.board.ChainMap[Idx21(xx, yy)] == chain && matches(xx, yy)) {
            chainStones.push_back(GtpVertex(At(xx, yy), n));
          }
        }
      }
      lines.push_back(Join(chainStones, ' '));
    }
  }
  return {true, Join(lines, '\n')};
}

// ---------------------------------------------------------------------------
// Cleaning up before the end: no pass while dead enemy stones remain.

Point GtpEngine::CleanupMove(uint8_t colour) {
  Engine& e = *engine_;
  const FinalPicture picture = ScoringPicture();
  const int n = e.settings.BoardSize;
  const bool switched = GiveTurnTo(colour);
  Point found = kPass;
  for (int y = 1; y <= n && found.IsPass(); ++y) {
    for (int x = 1; x <= n && found.IsPass(); ++x) {
      if (e.board.BoardGrid[Idx21(x, y)] != Opponent(colour) ||
          picture.status[Idx19(x, y)] != PointStatus::kDead) {
        continue;
      }
      for (int d = 1; d <= 4; ++d) {
        const int lx = x + DirX[d], ly = y + DirY[d];
        if (e.board.BoardGrid[Idx21(lx, ly)] != Empty) continue;
        if (MoveLegality(e, static_cast<uint8_t>(lx), static_cast<uint8_t>(ly)) == kLegal) {
          found = At(lx, ly);
          break;
        }
      }
    }
  }
  if (switched) SwitchTurn(e);
  return found;
}

// The cleanup phase after a disputed end (KGS): while the judgement finds
// dead enemy stones, the move closes in on them; then the engine's own move.
GtpEngine::Reply GtpEngine::GenMoveCleanup(const Args& args) {
  Engine& e = *engine_;
  const uint8_t colour = args.empty() ? Empty : ParseGtpColour(args[0]);
  if (colour == Empty) return {false, kBadColour};
  if (RecordFull(e)) return {false, kRecordFull};
  Point move = CleanupMove(colour);
  if (move.IsPass()) {
    move = Think(colour, true);
    if (resigned_) return {true, "resign"};
    topMoves_ = move.IsPass() ? std::string() : BestMoves(move);
  } else {
    ThinkFor(colour);
    PlayColour(colour, move);
    ClaimSide(colour);
    topMoves_.clear();
  }
  return {true, GtpVertex(move, e.settings.BoardSize)};
}

// ---------------------------------------------------------------------------
// Time control: kept and shown; level 6 takes its time per move from it.

GtpEngine::Reply GtpEngine::TimeSettings(const Args& args) {
  int main = 0, byoTime = 0, byoStones = 0;
  if (args.size() < 3 || !ParseSignedInt(args[0], main) || !ParseSignedInt(args[1], byoTime) ||
      !ParseSignedInt(args[2], byoStones)) {
    return {false, "not three integers"};
  }
  time_ = GtpTimeSettings(main, byoTime, byoStones);
  return {true, ""};
}

// none | absolute MAIN | byoyomi MAIN PERIOD PERIODS | canadian MAIN PERIOD STONES
GtpEngine::Reply GtpEngine::KgsTimeSettings(const Args& args) {
  if (args.empty()) return {false, kSyntaxError};
  std::vector<int> numbers;
  for (size_t i = 1; i < args.size(); ++i) {
    int v = 0;
    if (!ParseInt(args[i], v)) return {false, kSyntaxError};
    numbers.push_back(v);
  }
  TimeControl t;
  const std::string_view system = args[0];
  if (system == "none" && numbers.empty()) {
    t.system = TimeControl::System::kNone;
  } else if (system == "absolute" && numbers.size() == 1) {
    t.system = TimeControl::System::kAbsolute;
  } else if ((system == "byoyomi" || system == "canadian") && numbers.size() == 3) {
    t.system = system == "byoyomi" ? TimeControl::System::kByoyomi : TimeControl::System::kCanadian;
    t.periodTime = numbers[1];
    (system == "byoyomi" ? t.periods : t.stones) = numbers[2];
  } else {
    return {false, kSyntaxError};
  }
  if (!numbers.empty()) t.mainTime = numbers[0];
  time_ = t;
  return {true, ""};
}

GtpEngine::Reply GtpEngine::TimeLeft(const Args& args) {
  const uint8_t colour = args.empty() ? Empty : ParseGtpColour(args[0]);
  if (colour == Empty) return {false, kBadColour};
  int seconds = 0, stones = 0;
  if (args.size() < 3 || !ParseSignedInt(args[1], seconds) || !ParseSignedInt(args[2], stones)) {
    return {false, "time and stones not two integers"};
  }
  time_.left[colour == Black ? 0 : 1] = TimeControl::Left{true, double(seconds), stones};
  return {true, ""};
}

GtpEngine::Reply GtpEngine::ShowTime(const Args&) {
  return {true, DescribeTime(time_)};
}

}  // namespace pebblix
