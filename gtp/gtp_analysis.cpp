// The analysis commands: the engine's pictures of the position for GoGui's
// analyze menu, the raw numbers behind them, the explanations, the hints
// and the level.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/explain.h"
#include "engine/move_values.h"
#include "engine/overlay_labels.h"
#include "engine/random.h"
#include "gtp/gtp_engine.h"
#include "gtp/gtp_text.h"
#include "gtp/vertex.h"
#include "review/review.h"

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
    "string/Search tree/pebblix-search_tree\n"
    "hpstring/Hints/pebblix-hint %m\n"
    "hstring/Review game/pebblix-review %w";

// The hints given when no number is asked for, and the most that may be
// asked for (the judgement holds five candidates at most).
constexpr int kDefaultHints = 3;
constexpr int kMostHints = 10;

// The reasons the judgement recorded for a point, one a line, in the
// language: the knowledge's explanation of exactly those reasons, made on
// `scratch` (the board size and the reason codes setting of the position).
std::vector<std::string> ReasonLines(Engine& scratch, const review::PointView& v, Language lang) {
  MoveValues& values = scratch.values;
  values.MoveReasonCount = 0;
  for (const MoveReason& r : v.reasons) {
    if (values.MoveReasonCount >= kMaxMoveReasons) break;
    values.MoveReasonList[static_cast<size_t>(++values.MoveReasonCount)] = r;
  }
  std::vector<std::string> lines =
      ExplainPoint(scratch, v.move.x, v.move.y, lang, PointNaming::kGtp);
  // The judgement's own text when its reasons alone say nothing.
  const std::string& given = v.explanation[lang == Language::Dutch ? 1 : 0];
  if (lines.empty() && !given.empty()) lines.push_back(given);
  return lines;
}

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
  return {true, Join(ExplainPoint(e, p.x, p.y, options_.language, PointNaming::kGtp), '\n')};
}

uint64_t GtpEngine::ReviewSeed() const {
  return options_.fixedSeed ? options_.seed : 1;
}

// [colour] [n]: the best n points (3 unless given; no more than the
// judgement's candidates) for the side to move or the colour given, judged
// as the review judges a position, best first: for each "VERTEX win W" (W
// its win chance in per cent) and its reasons, one a line. Passes and moves
// the search never tried are left out.
GtpEngine::Reply GtpEngine::Hint(const Args& args) {
  Engine& e = *engine_;
  uint8_t colour = SideToMove(e);
  int count = kDefaultHints;
  size_t next = 0;
  if (next < args.size() && ParseGtpColour(args[next]) != Empty) {
    colour = ParseGtpColour(args[next++]);
  }
  if (next < args.size()) {
    // A first word that is neither a colour nor a number was meant as a colour.
    if (!ParseSignedInt(args[next], count)) return {false, next == 0 ? kBadColour : kSyntaxError};
    ++next;
  }
  if (next < args.size() || count < 1 || count > kMostHints) return {false, kSyntaxError};

  const bool switched = GiveTurnTo(colour);
  const review::Judgement j = review::JudgePosition(e, static_cast<float>(komi_),
                                                    review::ReviewOptions{}.playouts, ReviewSeed());
  if (switched) SwitchTurn(e);

  const int n = e.settings.BoardSize;
  auto scratch = std::make_unique<Engine>();
  scratch->settings.BoardSize = e.settings.BoardSize;
  scratch->ShowReasonCodes = e.ShowReasonCodes;
  std::vector<std::string> lines;
  int shown = 0;
  for (const review::PointView& c : j.candidates) {
    if (shown >= count) break;
    if (c.move.IsPass() || c.move.IsNone() || c.visits == 0) continue;
    lines.push_back(GtpVertex(c.move, n) + " win " + std::to_string(std::lround(c.winrate * 100)));
    for (std::string& line : ReasonLines(*scratch, c, options_.language)) {
      lines.push_back(std::move(line));
    }
    ++shown;
  }
  return {true, Join(lines, '\n')};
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

// pebblix-seed N: from now on the engine plays as started with --seed N
// (match drivers give every game its own).
GtpEngine::Reply GtpEngine::Seed(const Args& args) {
  uint32_t seed = 0;
  const std::string_view word = args.size() == 1 ? args[0] : std::string_view();
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), seed);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size()) {
    return {false, kSyntaxError};
  }
  options_.fixedSeed = true;
  options_.seed = static_cast<uint32_t>(seed);
  SetFixedSeed(*engine_, options_.seed);
  search::SearchConfig c = search_->Config();
  c.seed = options_.seed;
  search_->SetConfig(c);
  return {true, ""};
}

GtpEngine::Reply GtpEngine::InternalErrors(const Args&) {
  std::vector<std::string> numbers;
  for (const uint8_t number : engine_->internalErrors) numbers.push_back(std::to_string(number));
  engine_->internalErrors.clear();
  return {true, Join(numbers, ' ')};
}

}  // namespace pebblix
