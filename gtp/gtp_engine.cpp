#include "gtp/gtp_engine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/board.h"
#include "engine/counting.h"
#include "engine/entry_points.h"
#include "engine/explain.h"
#include "engine/handicap.h"
#include "engine/joseki.h"
#include "engine/move_values.h"
#include "engine/overlay_labels.h"
#include "engine/pattern_file.h"
#include "engine/random.h"
#include "engine/thinking.h"
#include "gtp/vertex.h"
#include "records/game_record.h"
#include "records/sgf.h"

#ifndef PEBBLIX_VERSION
#define PEBBLIX_VERSION "0"
#endif

namespace pebblix {

namespace {

constexpr const char* kSyntaxError = "syntax error";
constexpr const char* kIllegalMove = "illegal move";
constexpr const char* kBadCoordinate = "invalid coordinate";
constexpr const char* kRecordFull = "game record full";
constexpr const char* kBoardNotEmpty = "board not empty";
constexpr const char* kBadStoneCount = "invalid number of stones";
constexpr const char* kCannotLoad = "cannot load file";
// A game record is a few kilobytes; a file larger than this is not read.
constexpr std::streamsize kMaxSgfBytes = 16 * 1024 * 1024;
constexpr int kMaxPlayerName = 30;
// How an sboard response shows a point without a label.
constexpr const char* kNoLabel = "\"\"";

// The commands GoGui offers in its analyze menu, as type/label/command.
constexpr const char* kAnalyzeCommands =
    "dboard/Influence/pebblix-influence\n"
    "dboard/Move values/pebblix-move_values\n"
    "sboard/Capture verdicts/pebblix-capture_verdicts\n"
    "sboard/Group verdicts/pebblix-group_verdicts\n"
    "sboard/Liberties/pebblix-liberties\n"
    "string/Explain point/pebblix-explain %p";

// The star points in the order the engine places its handicap stones, by
// digit (1 2 3 the upper line from the left, 4 5 6 the middle, 7 8 9 the
// lower). Three stones leave the lower right corner free, as GTP places them.
const char* const kFixedDigits[10] = {
    "", "", "37", "371", "3791", "37915", "379164", "3791645", "37916482", "379164825",
};

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const size_t start = pos;
    while (pos < text.size() && text[pos] != ' ') ++pos;
    if (pos > start) words.push_back(text.substr(start, pos - start));
  }
  return words;
}

bool AllDigits(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole word as a decimal integer (no sign, no trailing characters).
bool ParseInt(std::string_view word, int& value) {
  if (!AllDigits(word)) return false;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// A whole word as a finite floating point number.
bool ParseReal(std::string_view word, double& value) {
  if (word.empty()) return false;
  const char* begin = word.data();
  if (*begin == '+') ++begin;
  const auto [end, ec] = std::from_chars(begin, word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

// The shortest decimal text of a number ("3.5", "4", "-0.25").
std::string FormatReal(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// A value of -1 ... 1 with at most three decimals and no trailing zeros.
std::string FormatFraction(double value) {
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  if (ec != std::errc()) return "0";
  std::string text(buffer, end);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

// The response text as GTP carries it: no carriage returns, no empty lines,
// no newline at the end.
std::string ResponseBody(const std::string& text) {
  std::string body;
  body.reserve(text.size());
  for (const char c : text) {
    if (c == '\r') continue;
    if (c == '\n' && !body.empty() && body.back() == '\n') continue;
    body += c;
  }
  while (!body.empty() && body.back() == '\n') body.pop_back();
  return body;
}

std::string Join(const std::vector<std::string>& parts, char separator) {
  std::string text;
  for (const auto& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

Point At(int x, int y) {
  return Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
}

// A board of cells as the analysis commands answer it: one line per row, the
// top row first, the cells separated by blanks.
template <typename Cell>
std::string Grid(const Engine& e, Cell cell) {
  const int n = e.settings.BoardSize;
  std::string text;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (x > 1) text += ' ';
      text += cell(x, y);
    }
    text += '\n';
  }
  return text;
}

// The point on the board that the first argument names, in p; nullptr, or
// the error for a missing, malformed, pass or off-board vertex.
const char* BoardPointArgument(const std::vector<std::string_view>& args, int size, Point& p) {
  if (args.empty()) return kSyntaxError;
  const ParsedVertex v = ParseGtpVertex(args[0], size);
  if (v.kind == VertexKind::kMalformed || v.kind == VertexKind::kPass) return kSyntaxError;
  if (v.kind == VertexKind::kOffBoard) return kBadCoordinate;
  p = v.point;
  return nullptr;
}

}  // namespace

std::vector<Point> FixedHandicapPoints(int boardSize, int h) {
  int low = 0, mid = 0, high = 0;
  switch (boardSize) {
    case 9:
      low = 3, mid = 5, high = 7;
      break;
    case 13:
      low = 4, mid = 7, high = 10;
      break;
    case 19:
      low = 4, mid = 10, high = 16;
      break;
    default:
      return {};
  }
  std::vector<Point> points;
  if (h < 2 || h > 9) return points;
  const int lines[3] = {low, mid, high};
  for (const char* d = kFixedDigits[h]; *d != '\0'; ++d) {
    const int digit = *d - '0';
    points.push_back(At(lines[(digit - 1) % 3], lines[(digit - 1) / 3]));
  }
  return points;
}

std::string CleanGtpLine(std::string_view raw) {
  std::string line;
  line.reserve(raw.size());
  for (const char c : raw) {
    if (c == '#') break;
    const auto u = static_cast<unsigned char>(c);
    if (c == '\t') {
      line += ' ';
    } else if (u >= 32 && u != 127) {
      line += c;
    }
  }
  return line;
}

GtpEngine::GtpEngine(const GtpOptions& options)
    : engine_(std::make_unique<Engine>()), options_(options) {
  handlers_ = {
      {"protocol_version", &GtpEngine::ProtocolVersion},
      {"name", &GtpEngine::Name},
      {"version", &GtpEngine::Version},
      {"known_command", &GtpEngine::KnownCommand},
      {"list_commands", &GtpEngine::ListCommands},
      {"quit", &GtpEngine::Quit},
      {"boardsize", &GtpEngine::BoardSize},
      {"clear_board", &GtpEngine::ClearBoard},
      {"komi", &GtpEngine::Komi},
      {"play", &GtpEngine::Play},
      {"genmove", &GtpEngine::GenMove},
      {"reg_genmove", &GtpEngine::RegGenMove},
      {"undo", &GtpEngine::Undo},
      {"fixed_handicap", &GtpEngine::FixedHandicap},
      {"place_free_handicap", &GtpEngine::PlaceFreeHandicap},
      {"set_free_handicap", &GtpEngine::SetFreeHandicap},
      {"showboard", &GtpEngine::ShowBoard},
      {"final_score", &GtpEngine::FinalScore},
      {"final_status_list", &GtpEngine::FinalStatusList},
      {"is_legal", &GtpEngine::IsLegal},
      {"list_stones", &GtpEngine::ListStones},
      {"countlib", &GtpEngine::CountLib},
      {"loadsgf", &GtpEngine::LoadSgf},
      {"printsgf", &GtpEngine::PrintSgf},
      {"gogui-analyze_commands", &GtpEngine::AnalyzeCommands},
      {"pebblix-influence", &GtpEngine::Influence},
      {"pebblix-move_values", &GtpEngine::MoveValues},
      {"pebblix-capture_verdicts", &GtpEngine::CaptureVerdicts},
      {"pebblix-group_verdicts", &GtpEngine::GroupVerdicts},
      {"pebblix-liberties", &GtpEngine::Liberties},
      {"pebblix-explain", &GtpEngine::Explain},
      {"pebblix-raw_influence", &GtpEngine::RawInfluence},
      {"pebblix-raw_move_values", &GtpEngine::RawMoveValues},
      {"pebblix-raw_capture_results", &GtpEngine::RawCaptureResults},
      {"pebblix-level", &GtpEngine::Level},
      {"pebblix-internal_errors", &GtpEngine::InternalErrors},
  };
  Engine& e = *engine_;
  // Loading the pattern data initialises the engine first.
  const PatternLoadResult loaded = LoadPatterns(e, options_.dataDir);
  if (loaded != PatternLoadResult::kLoaded) {
    std::fprintf(stderr, "pebblix-gtp: %s\n", PatternLoadMessage(loaded, Language::English));
  }
  e.PlayingLevel = options_.level;
  if (options_.fixedSeed) SetFixedSeed(e, options_.seed);
  e.settings.BoardSize = 19;
  StartNewGame();
}

std::vector<std::string> GtpEngine::CommandNames() const {
  std::vector<std::string> names;
  for (const auto& [name, handler] : handlers_) names.push_back(name);
  return names;
}

std::string GtpEngine::HandleLine(std::string_view line) {
  const std::string clean = CleanGtpLine(line);
  std::vector<std::string_view> words = SplitWords(clean);
  if (words.empty()) return "";
  std::string id;
  if (AllDigits(words.front())) {
    id = words.front();
    words.erase(words.begin());
  }
  Reply reply{false, "unknown command"};
  if (!words.empty()) {
    const auto found = handlers_.find(words.front());
    if (found != handlers_.end()) {
      const Args args(words.begin() + 1, words.end());
      reply = (this->*(found->second))(args);
    }
  }
  std::string body = ResponseBody(reply.text);
  if (!reply.ok && body.empty()) body = "failed";
  return (reply.ok ? "=" : "?") + id + " " + body + "\n\n";
}

// ---------------------------------------------------------------------------
// Helpers of the game commands.

void GtpEngine::StartNewGame() {
  Engine& e = *engine_;
  e.settings.Handicap = 0;
  NewGame(e);
  ++e.GamesSinceStart;
  ResetJosekiTracker(e);
  Analyse(e);
  switchedBefore_.fill(false);
}

// GTP lets one colour move twice in a row: the turn passes to `colour` first,
// as between handicap stones. True when the turn had to be switched.
bool GtpEngine::GiveTurnTo(uint8_t colour) {
  if (SideToMove(*engine_) == colour) return false;
  SwitchTurn(*engine_);
  return true;
}

bool GtpEngine::BoardEmpty() const {
  const Engine& e = *engine_;
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (e.board.BoardGrid[Idx21(x, y)] != Empty) return false;
    }
  }
  return true;
}

// Starts a fresh game on the empty board and places the stones as black moves
// with white's empty turns between; white is to move.
GtpEngine::Reply GtpEngine::PlaceHandicap(const std::vector<Point>& points, int handicap) {
  Engine& e = *engine_;
  StartNewGame();
  PlaceHandicapStonesAt(e, points);
  e.settings.Handicap = static_cast<uint8_t>(std::min(handicap, 255));
  Analyse(e);
  std::vector<std::string> vertices;
  for (const Point p : points) vertices.push_back(GtpVertex(p, e.settings.BoardSize));
  return {true, Join(vertices, ' ')};
}

// ---------------------------------------------------------------------------
// The administrative commands.

GtpEngine::Reply GtpEngine::ProtocolVersion(const Args&) {
  return {true, "2"};
}

GtpEngine::Reply GtpEngine::Name(const Args&) {
  return {true, "Pebblix"};
}

GtpEngine::Reply GtpEngine::Version(const Args&) {
  return {true, PEBBLIX_VERSION};
}

GtpEngine::Reply GtpEngine::KnownCommand(const Args& args) {
  const bool known = !args.empty() && handlers_.find(args[0]) != handlers_.end();
  return {true, known ? "true" : "false"};
}

GtpEngine::Reply GtpEngine::ListCommands(const Args&) {
  return {true, Join(CommandNames(), '\n')};
}

GtpEngine::Reply GtpEngine::Quit(const Args&) {
  quit_ = true;
  return {true, ""};
}

// ---------------------------------------------------------------------------
// Setting up a game.

GtpEngine::Reply GtpEngine::BoardSize(const Args& args) {
  int size = 0;
  if (args.empty() || !ParseInt(args[0], size)) return {false, kSyntaxError};
  if (size != 9 && size != 13 && size != 19) return {false, "unacceptable size"};
  engine_->settings.BoardSize = static_cast<uint8_t>(size);
  StartNewGame();
  return {true, ""};
}

GtpEngine::Reply GtpEngine::ClearBoard(const Args&) {
  StartNewGame();
  return {true, ""};
}

GtpEngine::Reply GtpEngine::Komi(const Args& args) {
  double komi = 0.0;
  if (args.empty() || !ParseReal(args[0], komi)) return {false, kSyntaxError};
  komi_ = komi;
  return {true, ""};
}

GtpEngine::Reply GtpEngine::FixedHandicap(const Args& args) {
  int h = 0;
  if (args.empty() || !ParseInt(args[0], h)) return {false, kSyntaxError};
  if (h < 2 || h > 9) return {false, kBadStoneCount};
  if (!BoardEmpty()) return {false, kBoardNotEmpty};
  return PlaceHandicap(FixedHandicapPoints(engine_->settings.BoardSize, h), h);
}

GtpEngine::Reply GtpEngine::PlaceFreeHandicap(const Args& args) {
  Engine& e = *engine_;
  const int n = e.settings.BoardSize;
  int h = 0;
  if (args.empty() || !ParseInt(args[0], h)) return {false, kSyntaxError};
  if (h < 2 || h >= n * n) return {false, kBadStoneCount};
  if (!BoardEmpty()) return {false, kBoardNotEmpty};
  // The engine's own star points; more than nine stones it does not place.
  const int stones = std::min(h, 9);
  return PlaceHandicap(HandicapPoints(e, stones), stones);
}

GtpEngine::Reply GtpEngine::SetFreeHandicap(const Args& args) {
  const int n = engine_->settings.BoardSize;
  std::vector<Point> points;
  bool bad = false;
  for (const auto word : args) {
    const ParsedVertex v = ParseGtpVertex(word, n);
    if (v.kind == VertexKind::kMalformed) return {false, kSyntaxError};
    if (v.kind != VertexKind::kPoint ||
        std::find(points.begin(), points.end(), v.point) != points.end()) {
      bad = true;
    }
    points.push_back(v.point);
  }
  const int count = static_cast<int>(points.size());
  if (bad || count < 2 || count >= n * n) return {false, "bad vertex list"};
  if (!BoardEmpty()) return {false, kBoardNotEmpty};
  PlaceHandicap(points, count);
  return {true, ""};
}

// ---------------------------------------------------------------------------
// Moves.

GtpEngine::Reply GtpEngine::Play(const Args& args) {
  Engine& e = *engine_;
  if (args.size() < 2) return {false, kSyntaxError};
  const uint8_t colour = ParseGtpColour(args[0]);
  const ParsedVertex v = ParseGtpVertex(args[1], e.settings.BoardSize);
  if (colour == Empty || v.kind == VertexKind::kMalformed) return {false, kSyntaxError};
  if (v.kind == VertexKind::kOffBoard) return {false, kIllegalMove};
  if (RecordFull(e)) return {false, kRecordFull};
  const int32_t number = e.board.MoveNumber;
  const bool switched = GiveTurnTo(colour);
  if (v.kind == VertexKind::kPass) {
    HumanPass(e);
  } else {
    if (MoveLegality(e, v.point.x, v.point.y) != kLegal) {
      if (switched) SwitchTurn(e);
      return {false, kIllegalMove};
    }
    PlayHumanMove(e, v.point.x, v.point.y);
  }
  switchedBefore_[number] = switched;
  return {true, ""};
}

GtpEngine::Reply GtpEngine::GenMove(const Args& args) {
  Engine& e = *engine_;
  const uint8_t colour = args.empty() ? Empty : ParseGtpColour(args[0]);
  if (colour == Empty) return {false, kSyntaxError};
  if (RecordFull(e)) return {false, kRecordFull};
  const int32_t number = e.board.MoveNumber;
  const bool switched = GiveTurnTo(colour);
  const ComputerMove move = PlayComputerMove(e);
  if (move.move.IsPass()) ComputerPass(e);
  switchedBefore_[number] = switched;
  return {true, GtpVertex(move.move, e.settings.BoardSize)};
}

// Thinks as genmove does but plays nothing: the position, the turn, the
// chosen move and the opening tracker stay as they were; the move values of
// this thinking are kept for the analysis commands.
GtpEngine::Reply GtpEngine::RegGenMove(const Args& args) {
  Engine& e = *engine_;
  const uint8_t colour = args.empty() ? Empty : ParseGtpColour(args[0]);
  if (colour == Empty) return {false, kSyntaxError};
  const Point chosenBefore = e.board.ChosenMove;
  const JosekiTracker josekiBefore = e.joseki;
  const bool switched = GiveTurnTo(colour);
  ChooseComputerMove(e);
  const Point move = e.board.ChosenMove;
  if (switched) SwitchTurn(e);
  e.board.ChosenMove = chosenBefore;
  e.joseki = josekiBefore;
  return {true, GtpVertex(move, e.settings.BoardSize)};
}

GtpEngine::Reply GtpEngine::Undo(const Args&) {
  Engine& e = *engine_;
  const Point chosenBefore = e.board.ChosenMove;
  if (!TakeBackMove(e).done) {
    e.board.ChosenMove = chosenBefore;
    return {false, "cannot undo"};
  }
  bool& switched = switchedBefore_[e.board.MoveNumber];
  if (switched) SwitchTurn(e);
  switched = false;
  ClearMoveReasons(e);
  InitMoveValues(e);
  Analyse(e);
  return {true, ""};
}

// ---------------------------------------------------------------------------
// The position and its score.

GtpEngine::Reply GtpEngine::ShowBoard(const Args&) {
  const Engine& e = *engine_;
  const int n = e.settings.BoardSize;
  std::string letters = "  ";
  for (int x = 1; x <= n; ++x) letters += ' ' + GtpVertex(At(x, n), n).substr(0, 1);
  std::string text = "\n" + letters + "\n";
  for (int y = 1; y <= n; ++y) {
    const std::string row = std::to_string(n + 1 - y);
    const std::string label = row.size() < 2 ? " " + row : row;
    text += label;
    for (int x = 1; x <= n; ++x) {
      const uint8_t stone = e.board.BoardGrid[Idx21(x, y)];
      text += stone == Black ? " X" : stone == White ? " O" : " .";
    }
    text += ' ' + row + '\n';
  }
  text += letters + '\n';
  text += "Black (X) has captured " + std::to_string(e.board.WhiteCaptured) + " stones\n";
  text += "White (O) has captured " + std::to_string(e.board.BlackCaptured) + " stones\n";
  text += std::string(e.board.BlackToMove ? "Black" : "White") + " to move, move " +
          std::to_string(e.board.MoveNumber);
  return {true, text};
}

GtpEngine::Reply GtpEngine::FinalScore(const Args&) {
  const double score = CountTerritory(*engine_).score - komi_;
  if (score == 0.0) return {true, "0"};
  return {true, (score > 0 ? "B+" : "W+") + FormatReal(std::fabs(score))};
}

// Dead are the stones that stand on the other colour's area of the count,
// alive all others; the count knows no seki. One chain per line.
GtpEngine::Reply GtpEngine::FinalStatusList(const Args& args) {
  if (args.empty()) return {false, kSyntaxError};
  const bool dead = args[0] == "dead";
  if (!dead && args[0] != "alive" && args[0] != "seki") return {false, kSyntaxError};
  if (args[0] == "seki") return {true, ""};
  Engine& e = *engine_;
  CountTerritory(e);
  const int n = e.settings.BoardSize;
  auto matches = [&](int x, int y) {
    const uint8_t stone = e.board.BoardGrid[Idx21(x, y)];
    if (stone != Black && stone != White) return false;
    const int area = e.counting.TerritoryGrid[Idx19(x, y)];
    const bool onOtherArea = stone == Black ? area < 0 : area > 0;
    return onOtherArea == dead;
  };
  std::vector<std::string> lines;
  std::vector<bool> listed(kChainSlots, false);
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const ChainId chain = e.board.ChainMap[Idx21(x, y)];
      if (!matches(x, y) || listed[chain]) continue;
      listed[chain] = true;
      std::vector<std::string> stones;
      for (int yy = 1; yy <= n; ++yy) {
        for (int xx = 1; xx <= n; ++xx) {
          if (e.board.ChainMap[Idx21(xx, yy)] == chain && matches(xx, yy)) {
            stones.push_back(GtpVertex(At(xx, yy), n));
          }
        }
      }
      lines.push_back(Join(stones, ' '));
    }
  }
  return {true, Join(lines, '\n')};
}

GtpEngine::Reply GtpEngine::IsLegal(const Args& args) {
  Engine& e = *engine_;
  if (args.size() < 2) return {false, kSyntaxError};
  const uint8_t colour = ParseGtpColour(args[0]);
  const ParsedVertex v = ParseGtpVertex(args[1], e.settings.BoardSize);
  if (colour == Empty || v.kind == VertexKind::kMalformed) return {false, kSyntaxError};
  if (v.kind == VertexKind::kOffBoard) return {false, kBadCoordinate};
  bool legal = !RecordFull(e);
  if (legal && v.kind == VertexKind::kPoint) {
    const bool switched = GiveTurnTo(colour);
    legal = MoveLegality(e, v.point.x, v.point.y) == kLegal;
    if (switched) SwitchTurn(e);
  }
  return {true, legal ? "1" : "0"};
}

GtpEngine::Reply GtpEngine::ListStones(const Args& args) {
  const Engine& e = *engine_;
  const uint8_t colour = args.empty() ? Empty : ParseGtpColour(args[0]);
  if (colour == Empty) return {false, kSyntaxError};
  const int n = e.settings.BoardSize;
  std::vector<std::string> stones;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (e.board.BoardGrid[Idx21(x, y)] == colour) stones.push_back(GtpVertex(At(x, y), n));
    }
  }
  return {true, Join(stones, ' ')};
}

GtpEngine::Reply GtpEngine::CountLib(const Args& args) {
  const Engine& e = *engine_;
  Point p;
  if (const char* error = BoardPointArgument(args, e.settings.BoardSize, p)) return {false, error};
  const int cell = Idx21(p.x, p.y);
  if (e.board.BoardGrid[cell] == Empty) return {false, "vertex must not be empty"};
  return {true, std::to_string(e.board.ChainLiberties[e.board.ChainMap[cell]])};
}

// ---------------------------------------------------------------------------
// Game records in SGF.

// Loads the main line of the file's first game: black setup stones alone
// (two or more) are handicap stones; other setup stones are played as stones
// of their colour; then the moves before move number MOVE (all without MOVE),
// each by the colour the file gives it. A file that cannot be played through
// to its end leaves the game as it was.
GtpEngine::Reply GtpEngine::LoadSgf(const Args& args) {
  if (args.empty()) return {false, kSyntaxError};
  int upTo = 0;
  const bool limited = args.size() >= 2;
  if (limited && !ParseInt(args[1], upTo)) return {false, kSyntaxError};
  std::ifstream in{std::string(args[0]), std::ios::binary | std::ios::ate};
  if (!in) return {false, std::string(kCannotLoad) + ": cannot open the file"};
  const std::streamoff bytes = in.tellg();
  if (bytes < 0 || bytes > kMaxSgfBytes) {
    return {false, std::string(kCannotLoad) + ": not a game record"};
  }
  std::string text(static_cast<size_t>(bytes), '\0');
  in.seekg(0);
  if (!in.read(text.data(), bytes)) return {false, std::string(kCannotLoad) + ": read error"};

  SgfGame game;
  std::string error;
  if (!ParseSgf(text, game, error)) return {false, std::string(kCannotLoad) + ": " + error};
  const bool handicap = game.setupWhite.empty() && game.setupBlack.size() >= 2;
  std::vector<ColouredMove> setup;
  std::vector<ColouredMove> moves;
  for (const Point p : game.setupBlack) (handicap ? setup : moves).push_back({Black, p});
  for (const Point p : game.setupWhite) moves.push_back({White, p});
  const size_t setupMoves = moves.size();
  for (const SgfMove& m : game.moves) moves.push_back({m.colour, m.point});
  const size_t slots = (handicap ? 2 * setup.size() - 1 : 0) + moves.size();
  if (slots > static_cast<size_t>(kMaxMoves)) {
    return {false, std::string(kCannotLoad) + ": the game is too long"};
  }
  if (!MovesPlayable(game.boardSize, setup, moves)) {
    return {false, std::string(kCannotLoad) + ": an illegal move"};
  }

  Engine& e = *engine_;
  e.settings.BoardSize = static_cast<uint8_t>(game.boardSize);
  StartNewGame();
  if (handicap) {
    std::vector<Point> points;
    for (const ColouredMove& m : setup) points.push_back(m.point);
    PlaceHandicapStonesAt(e, points);
    e.settings.Handicap = static_cast<uint8_t>(std::min<size_t>(points.size(), 255));
    Analyse(e);
  }
  if (!game.blackPlayer.empty()) {
    e.settings.BlackPlayer = FirstCharacters(game.blackPlayer, kMaxPlayerName);
  }
  if (!game.whitePlayer.empty()) {
    e.settings.WhitePlayer = FirstCharacters(game.whitePlayer, kMaxPlayerName);
  }
  if (game.hasKomi) komi_ = game.komi;
  // MOVE counts the file's moves; setup stones played as moves come first.
  const int fileMoves = static_cast<int>(game.moves.size());
  const size_t count =
      limited ? setupMoves + static_cast<size_t>(std::clamp(upTo - 1, 0, fileMoves)) : moves.size();
  for (size_t i = 0; i < count; ++i) {
    const int32_t number = e.board.MoveNumber;
    const bool switched = GiveTurnTo(moves[i].colour);
    if (moves[i].point.IsPass()) {
      HumanPass(e);
    } else {
      PlayHumanMove(e, moves[i].point.x, moves[i].point.y);
    }
    switchedBefore_[number] = switched;
  }
  return {true, ""};
}

GtpEngine::Reply GtpEngine::PrintSgf(const Args& args) {
  const std::string text = WriteSgf(CurrentGame());
  if (args.empty()) return {true, text};
  std::ofstream out{std::string(args[0]), std::ios::binary | std::ios::trunc};
  out << text;
  out.close();
  if (!out) return {false, "cannot write file"};
  return {true, ""};
}

SgfGame GtpEngine::CurrentGame() const {
  const Engine& e = *engine_;
  const GameSettings& s = e.settings;
  SgfGame game;
  game.boardSize = s.BoardSize;
  game.blackPlayer = s.BlackPlayer;
  game.whitePlayer = s.WhitePlayer;
  game.hasKomi = true;
  game.komi = komi_;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char date[16] = "";
  if (localtime_r(&now, &local) != nullptr) std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  game.date = date;
  const int h = s.Handicap >= 2 ? s.Handicap : 0;
  if (h > 0) {
    game.handicap = h;
    game.playerToMove = White;
  }
  // The colour of each numbered turn: alternating, switched where a colour
  // moved twice in a row; white's empty turns between handicap stones are no moves.
  uint8_t colour = Black;
  for (int32_t n = 1; n < e.board.MoveNumber && n <= kMaxMoves; ++n) {
    if (switchedBefore_[n]) colour = Opponent(colour);
    const Point p{s.MoveX[n], s.MoveY[n]};
    if (h > 0 && n < 2 * h) {
      if (n % 2 == 1) game.setupBlack.push_back(p);
    } else if (!p.IsNone()) {
      game.moves.push_back(SgfMove{colour, p.IsPass() ? kPass : p, std::string()});
    }
    colour = Opponent(colour);
  }
  return game;
}

// ---------------------------------------------------------------------------
// The analysis commands.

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
  return {true, Join(ExplainPoint(e, p.x, p.y, Language::English), '\n')};
}

// Without an argument the level in force; with one, the new level 1 ... 5
// and the reading budget that goes with it.
GtpEngine::Reply GtpEngine::Level(const Args& args) {
  Engine& e = *engine_;
  if (args.empty()) return {true, std::to_string(e.PlayingLevel)};
  int level = 0;
  if (!ParseInt(args[0], level)) return {false, kSyntaxError};
  if (level < 1 || level > 5) return {false, "invalid level"};
  e.PlayingLevel = level;
  SetReadingBudget(e);
  return {true, ""};
}

GtpEngine::Reply GtpEngine::InternalErrors(const Args&) {
  std::vector<std::string> numbers;
  for (const uint8_t number : engine_->internalErrors) numbers.push_back(std::to_string(number));
  engine_->internalErrors.clear();
  return {true, Join(numbers, ' ')};
}

}  // namespace pebblix
