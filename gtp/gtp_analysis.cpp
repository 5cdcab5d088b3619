// The analysis commands: the engine's pictures of the position for GoGui's
// analyze menu, the raw numbers behind them, the explanations and the level.
#include <algorithm>
#include <cstdlib>

#include "engine/entry_points.h"
#include "engine/explain.h"
#include "engine/move_values.h"
#include "engine/overlay_labels.h"
#include "gtp/gtp_engine.h"
#include "gtp/gtp_text.h"
#include "gtp/vertex.h"

namespace pebblix {

using namespace gtp_text;

namespace {

// How an sboard response shows a point without a label.
constexpr const char* kNoLabel = "\"\"";

// The commands GoGui offers in its analyze menu, as type/label/command.
constexpr const char* kAnalyzeCommands =
    "dboard/Influence/pebblix-influence\n"
    "dboard/Move values/pebblix-move_values\n"
    "sboard/Capture verdicts/pebblix-capture_verdicts\n"
    "sboard/Group verdicts/pebblix-group_verdicts\n"
    "sboard/Liberties/pebblix-liberties\n"
    "string/Explain point/pebblix-explain %p\n"
    "string/Time/pebblix-time\n"
    "dboard/Search ownership/pebblix-ownership\n"
    "sboard/Search win chances/pebblix-search_winrates\n"
    "string/Search tree/pebblix-search_tree";

}  // namespace

GtpEngine::Reply GtpEngine::AnalyzeCommands(const Args&) {
  return {true, kAnalyzeCommands};
}

GtpEngine::Reply GtpEngine::Influence(const Args&) {
  const Engine& e = *engine_;
  return {true, Grid(e, [&](int x, int y) { return FormatFraction(InfluenceAt(e, x, y) / 9.0); })};
}

// Move values over the largest magnitude on the board; stones, whose value
// only says "occupied", show 0 and do not count for the scale.
GtpEngine::Reply GtpEngine::MoveValues(const Args&) {
  const Engine& e = *engine_;
  const int n = e.settings.BoardSize;
  int32_t largest = 0;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const int32_t v = e.values.MoveValueGrid[Idx19(x, y)];
      if (v != kOccupiedValue) largest = std::max(largest, std::abs(v));
    }
  }
  return {true, Grid(e, [&](int x, int y) -> std::string {
            const int32_t v = e.values.MoveValueGrid[Idx19(x, y)];
            if (largest == 0 || v == kOccupiedValue) return "0";
            return FormatFraction(static_cast<double>(v) / largest);
          })};
}

// The engine's labels, with the attacking point named as a GTP vertex so that
// it matches the board GoGui draws (whose columns skip I rather than J).
GtpEngine::Reply GtpEngine::CaptureVerdicts(const Args&) {
  const Engine& e = *engine_;
  const int n = e.settings.BoardSize;
  return {true, Grid(e, [&](int x, int y) -> std::string {
            const std::string label = CaptureVerdictLabel(e, x, y);
            if (label.empty()) return kNoLabel;
            const int32_t c = CaptureResult(e, e.board.BoardGrid[Idx21(x, y)], x, y);
            const int ax = c % 100;
            const int ay = c / 100;
            if (c > 0 && ax >= 1 && ax <= n && ay >= 1 && ay <= n) {
              return GtpVertex(At(ax, ay), n);
            }
            return label;
          })};
}

GtpEngine::Reply GtpEngine::GroupVerdicts(const Args&) {
  const Engine& e = *engine_;
  return {true, Grid(e, [&](int x, int y) -> std::string {
            const std::string label = GroupVerdictLabel(e, x, y);
            return label.empty() ? kNoLabel : label;
          })};
}

GtpEngine::Reply GtpEngine::Liberties(const Args&) {
  const Engine& e = *engine_;
  return {true, Grid(e, [&](int x, int y) -> std::string {
            const int cell = Idx21(x, y);
            if (e.board.BoardGrid[cell] == Empty) return kNoLabel;
            return std::to_string(e.board.ChainLiberties[e.board.ChainMap[cell]]);
          })};
}

GtpEngine::Reply GtpEngine::RawInfluence(const Args&) {
  const Engine& e = *engine_;
  return {true, Grid(e, [&](int x, int y) { return std::to_string(InfluenceAt(e, x, y)); })};
}

GtpEngine::Reply GtpEngine::RawMoveValues(const Args&) {
  const Engine& e = *engine_;
  return {true, Grid(e, [&](int x, int y) {
            return std::to_string(e.values.MoveValueGrid[Idx19(x, y)]);
          })};
}

// Each stone the stored answer of its colour's layer; empty points 0.
GtpEngine::Reply GtpEngine::RawCaptureResults(const Args&) {
  const Engine& e = *engine_;
  return {true, Grid(e, [&](int x, int y) {
            const uint8_t stone = e.board.BoardGrid[Idx21(x, y)];
            if (stone != Black && stone != White) return std::string("0");
            return std::to_string(CaptureResult(e, stone, x, y));
          })};
}

GtpEngine::Reply GtpEngine::Explain(const Args& args) {
  const Engine& e = *engine_;
  Point p;
  if (const char* error = BoardPointArgument(args, e.settings.BoardSize, p)) return {false, error};
  return {true, Join(ExplainPoint(e, p.x, p.y, Language::English, PointNaming::kGtp), '\n')};
}

// Without an argument the level in force; with one, the new level 1 ... 6
// and the reading budget that goes with it (level 6 searches).
GtpEngine::Reply GtpEngine::Level(const Args& args) {
  if (args.empty()) return {true, std::to_string(level_)};
  int level = 0;
  if (!ParseInt(args[0], level)) return {false, kSyntaxError};
  if (level < 1 || level > search::kSearchLevel) return {false, "invalid level"};
  SetLevel(level);
  return {true, ""};
}

GtpEngine::Reply GtpEngine::InternalErrors(const Args&) {
  std::vector<std::string> numbers;
  for (const uint8_t number : engine_->internalErrors) numbers.push_back(std::to_string(number));
  engine_->internalErrors.clear();
  return {true, Join(numbers, ' ')};
}

}  // namespace pebblix
