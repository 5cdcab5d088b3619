/*
 * Turns GTP command lines into calls on one Engine and one tree search, and the results into GTP
 * responses. HandleLine stops any running analysis, cleans the line, splits off the id and looks
 * the command up in a table of member handlers; each handler returns a Reply that is framed with =
 * or ?. Commands that start a game go through StartNewGame. Moves go through PlayColour or Think,
 * which note per move number who played and whether the turn was switched first, and TakeBack
 * reads those notes to reverse them. A turn switched only to test or think about a move must be
 * switched back before the handler returns.
 */
#include "gtp/gtp_engine.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/handicap.h"
#include "engine/joseki.h"
#include "engine/move_values.h"
#include "engine/pattern_file.h"
#include "engine/random.h"
#include "engine/thinking.h"
#include "gtp/gtp_text.h"
#include "gtp/vertex.h"
#include "search/level.h"

#ifndef PEBBLIX_VERSION
// Used when the build defines no version; `version` answers it unless options_.lizzieVersion is
// set.
#define PEBBLIX_VERSION "0"
#endif

namespace pebblix {

using namespace gtp_text;

namespace {

constexpr const char* kBoardNotEmpty = "board not empty";
constexpr const char* kBadStoneCount = "invalid number of stones";
// The name PB and PW give the sides the engine played.
constexpr const char* kOwnName = "Pebblix";

// The response text as GTP carries it: no carriage returns, no empty lines,
// no newline at the end.
std::string ResponseBody(const std::string& text) {
  std::string body;
  body.reserve(text.size());
  for (const char c : text) {
    if (c == '\r') continue;
    // An empty line ends a GTP response, so a newline directly after another is dropped:
    // "a\n\n\nb\n" becomes "a\nb". A single newline at the very start passes, which lets ShowBoard
    // begin its diagram on a line of its own.
    if (c == '\n' && !body.empty() && body.back() == '\n') continue;
    body += c;
  }
  while (!body.empty() && body.back() == '\n') body.pop_back();
  return body;
}

// The star points in the order the engine places its handicap stones, by
// digit (1 2 3 the upper line from the left, 4 5 6 the middle, 7 8 9 the
// lower). Three stones leave the lower right corner free, as GTP places them.
const char* const kFixedDigits[10] = {
    "", "", "37", "371", "3791", "37915", "379164", "3791645", "37916482", "379164825",
};

}  // namespace

std::vector<Point> FixedHandicapPoints(int boardSize, int h) {
  int low = 0, mid = 0, high = 0;
  // The three line numbers serve both axes, since the points are symmetric. A size without an
  // entry here gives an empty list.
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
  // Each string holds h digits, so h points come out in placing order.
  for (const char* d = kFixedDigits[h]; *d != '\0'; ++d) {
    const int digit = *d - '0';
    // Column is (digit - 1) % 3 and row is (digit - 1) / 3, with y counted from the top. On 19 x
    // 19, digit 3 gives column index 2 and row index 0, so x = 16, y = 4, the upper right; digit 7
    // gives x = 4, y = 16, the lower left.
    points.push_back(At(lines[(digit - 1) % 3], lines[(digit - 1) / 3]));
  }
  return points;
}

std::string CleanGtpLine(std::string_view raw) {
  std::string line;
  line.reserve(raw.size());
  for (const char c : raw) {
    if (c == '#') break;
    // Where char is signed, bytes above 127 are negative and would fail the test against 32; as
    // unsigned they pass, so UTF-8 text such as a file name survives.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\t') {
      line += ' ';
    } else if (u >= 32 && u != 127) {
      line += c;
    }
  }
  return line;
}

// A number standing alone may have been cut off in the middle, so a second word must follow before
// it counts as the id: "12 play" answers "?12 syntax error", while "12" alone answers "? syntax
// error".
std::string LongLineResponse(std::string_view firstBytes) {
  const std::string clean = CleanGtpLine(firstBytes);
  const std::vector<std::string_view> words = SplitWords(clean);
  // The id only when it ends inside the bytes kept.
  const std::string id =
      words.size() >= 2 && AllDigits(words.front()) ? std::string(words.front()) : "";
  return "?" + id + " " + kSyntaxError + "\n\n";
}

GtpEngine::GtpEngine(const GtpOptions& options)
    : engine_(std::make_unique<Engine>()), options_(options) {
  // The keys are matched exactly, including case. A new command needs its entry here, and
  // known_command and list_commands then report it too, because they read the same table.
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
      {"final_status", &GtpEngine::FinalStatus},
      {"final_status_list", &GtpEngine::FinalStatusList},
      {"is_legal", &GtpEngine::IsLegal},
      {"list_stones", &GtpEngine::ListStones},
      {"countlib", &GtpEngine::CountLib},
      {"query_boardsize", &GtpEngine::QueryBoardSize},
      {"get_komi", &GtpEngine::GetKomi},
      {"get_handicap", &GtpEngine::GetHandicap},
      {"move_history", &GtpEngine::MoveHistory},
      {"captures", &GtpEngine::Captures},
      {"color", &GtpEngine::Colour},
      {"level", &GtpEngine::GnuGoLevel},
      {"top_moves", &GtpEngine::TopMoves},
      {"top_moves_black", &GtpEngine::TopMovesBlack},
      {"top_moves_white", &GtpEngine::TopMovesWhite},
      {"estimate_score", &GtpEngine::EstimateScore},
      {"gg-undo", &GtpEngine::GgUndo},
      {"kgs-genmove_cleanup", &GtpEngine::GenMoveCleanup},
      {"time_settings", &GtpEngine::TimeSettings},
      {"kgs-time_settings", &GtpEngine::KgsTimeSettings},
      {"time_left", &GtpEngine::TimeLeft},
      {"pebblix-time", &GtpEngine::ShowTime},
      {"loadsgf", &GtpEngine::LoadSgf},
      {"printsgf", &GtpEngine::PrintSgf},
      {"pebblix-hint", &GtpEngine::Hint},
      {"pebblix-review", &GtpEngine::Review},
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
      {"pebblix-seed", &GtpEngine::Seed},
      {"pebblix-internal_errors", &GtpEngine::InternalErrors},
      {"lz-analyze", &GtpEngine::LzAnalyze},
      {"kata-analyze", &GtpEngine::KataAnalyze},
      {"pebblix-ownership", &GtpEngine::OwnershipMap},
      {"pebblix-search_winrates", &GtpEngine::SearchWinrates},
      {"pebblix-search_tree", &GtpEngine::SearchTree},
  };
  Engine& e = *engine_;
  // Loading the pattern data initialises the engine first.
  const PatternLoadResult loaded = LoadPatterns(e, options_.dataDir);
  // A failed load is not fatal: the reason goes to stderr, apart from the protocol's responses,
  // and construction carries on.
  if (loaded != PatternLoadResult::kLoaded) {
    std::fprintf(stderr, "pebblix-gtp: %s\n", PatternLoadMessage(loaded, options_.language));
  }
  SetLevel(options_.level);
  if (options_.fixedSeed) SetFixedSeed(e, options_.seed);
  search::SearchConfig c;
  // Without a fixed seed, each start draws a new one for the search.
  c.seed = options_.fixedSeed ? options_.seed : std::random_device{}();
  // Zero or a negative thread count becomes one thread.
  c.threads = std::max(1, options_.threads);
  c.maxNodes = search::NodesForMemory(options_.memoryMb);
  c.knowledgeDepth = options_.knowledgeDepth;
  c.knowledgeWeight = options_.knowledgeWeight;
  search_ = std::make_unique<search::Search>(c);
  // Must come before StartNewGame, which builds the board and the SGF start from this size.
  e.settings.BoardSize = 19;
  StartNewGame();
}

GtpEngine::~GtpEngine() {
  // Destroying a std::thread that is still joinable terminates the program, so the worker has to
  // be ended before the members go.
  StopAnalysis();
}

std::vector<std::string> GtpEngine::CommandNames() const {
  std::vector<std::string> names;
  // The map keeps its keys sorted, so the names come out in byte order rather than in the order of
  // the table above.
  for (const auto& [name, handler] : handlers_) names.push_back(name);
  return names;
}

std::string GtpEngine::HandleLine(std::string_view line) {
  // Any input ends a running analysis stream, an empty line too.
  StopAnalysis();
  const std::string clean = CleanGtpLine(line);
  // The words are views into `clean`, and so are the arguments passed to the handler. They end
  // with this call, so a handler that keeps one has to copy it.
  std::vector<std::string_view> words = SplitWords(clean);
  if (words.empty()) return "";
  std::string id;
  // Only a first word made of digits is an id. A line holding nothing else, such as "7", leaves no
  // command and is answered "?7 unknown command".
  if (AllDigits(words.front())) {
    id = words.front();
    words.erase(words.begin());
  }
  // Set before the handler runs, because an analysis stream writes its own header and needs the id
  // by then.
  analysisId_ = id;
  Reply reply{false, "unknown command"};
  if (!words.empty()) {
    const auto found = handlers_.find(words.front());
    if (found != handlers_.end()) {
      const Args args(words.begin() + 1, words.end());
      reply = (this->*(found->second))(args);
    }
  }
  // A stream wrote its header itself and goes on until the next input.
  if (Analysing()) return "";
  std::string body = ResponseBody(reply.text);
  // An error without a text still gets a word after the question mark.
  if (!reply.ok && body.empty()) body = "failed";
  return (reply.ok ? "=" : "?") + id + " " + body + "\n\n";
}

// ---------------------------------------------------------------------------
// Helpers of the game commands.

void GtpEngine::ResetBoard() {
  Engine& e = *engine_;
  e.settings.Handicap = 0;
  NewGame(e);
  ++e.GamesSinceStart;
  ResetJosekiTracker(e);
  Analyse(e);
  // These three are indexed by move number, so entries of the old game would otherwise be read as
  // belonging to moves of the new one.
  switchedBefore_.fill(false);
  colourOf_.fill(0);
  for (std::string& comment : comments_) comment.clear();
}

// Resets the record around the board as well as the board itself. The board size is read from the
// settings, so a caller changing it does that first; komi_ and level_ are not touched.
void GtpEngine::StartNewGame() {
  Engine& e = *engine_;
  ResetBoard();
  openPoints_ = -1;
  start_ = SgfGame{};
  start_.boardSize = e.settings.BoardSize;
  recordStart_ = 1;
  handicap_ = 0;
  blackName_.clear();
  whiteName_.clear();
  topMoves_.clear();
}

void GtpEngine::PlayColour(uint8_t colour, Point p) {
  Engine& e = *engine_;
  // Read before the move is made, since playing advances MoveNumber. TakeBack finds the same entry
  // again, because the board shows this number once the move is gone.
  const int32_t number = e.board.MoveNumber;
  const bool switched = GiveTurnTo(colour);
  if (p.IsPass()) {
    HumanPass(e);
  } else {
    PlayHumanMove(e, p.x, p.y);
  }
  switchedBefore_[number] = switched;
  colourOf_[number] = colour;
  comments_[number].clear();
  // A result read from a file no longer holds once the game goes on.
  start_.result.clear();
}

void GtpEngine::ClaimSide(uint8_t colour) {
  std::string& name = colour == Black ? blackName_ : whiteName_;
  // A name already there, for instance from a loaded file, is kept.
  if (name.empty()) name = kOwnName;
}

void GtpEngine::ThinkFor(uint8_t colour) {
  Engine& e = *engine_;
  e.settings.BlackPlayer = colour == Black ? "Computer" : "Human";
  e.settings.WhitePlayer = colour == White ? "Computer" : "Human";
}

bool GtpEngine::TakeBack(int count) {
  Engine& e = *engine_;
  const int32_t floor = std::max(1, e.board.TakeBackFloor);
  // Refuses before anything changes. With MoveNumber 6 and a floor of 4, two moves can go and a
  // count of 3 is turned down. The floor protects a start position such as setup stones.
  if (count > e.board.MoveNumber - floor) return false;
  for (int i = 0; i < count; ++i) {
    const Point chosenBefore = e.board.ChosenMove;
    if (!TakeBackMove(e).done) {
      // A refused step must not leave a different chosen move behind.
      e.board.ChosenMove = chosenBefore;
      return false;
    }
    bool& switched = switchedBefore_[e.board.MoveNumber];
    // Undoes the steps of PlayColour in reverse: first the move, then the switch that came before
    // it. Without this, taking back the second of two black moves in a row would leave Black to
    // move instead of White.
    if (switched) SwitchTurn(e);
    switched = false;
    colourOf_[e.board.MoveNumber] = 0;
    comments_[e.board.MoveNumber].clear();
  }
  if (count > 0) {
    start_.result.clear();
    // The reasons and move values belong to the position just left, so they are cleared and the
    // analysis is run again, once for the whole count. A count of 0 skips this and succeeds.
    ClearMoveReasons(e);
    InitMoveValues(e);
    Analyse(e);
  }
  return true;
}

// GTP lets one colour move twice in a row: the turn passes to `colour` first,
// as between handicap stones. True when the turn had to be switched.
bool GtpEngine::GiveTurnTo(uint8_t colour) {
  if (SideToMove(*engine_) == colour) return false;
  SwitchTurn(*engine_);
  return true;
}

// Looks at stones only, so a game made up of passes still counts as empty. PlaceHandicap starts a
// new game, and those passes are then dropped from the record.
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
  // Set after StartNewGame, which zeroes it. The setting is one byte wide, so 300 stones are
  // stored as 255 here while handicap_ keeps 300.
  e.settings.Handicap = static_cast<uint8_t>(std::min(handicap, 255));
  Analyse(e);
  handicap_ = handicap;
  // Odd numbers are the stones and even ones the empty turns: three stones give Black 1, 3 and 5,
  // with 0 at 2 and 4.
  for (int32_t n = 1; n < e.board.MoveNumber; ++n) colourOf_[n] = n % 2 == 1 ? Black : 0;
  start_.handicap = handicap;
  start_.setupBlack = points;
  start_.playerToMove = White;
  // The stones are already in the SGF start as setup, so the recorded moves begin after them;
  // otherwise they would appear twice.
  recordStart_ = e.board.MoveNumber;
  // The answer lists the stones in board order, from the top row, as GNU Go does.
  std::vector<Point> sorted = points;
  // Only the copy is sorted; start_.setupBlack keeps the order in which the stones were placed.
  std::sort(sorted.begin(), sorted.end(),
            [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  std::vector<std::string> vertices;
  for (const Point p : sorted) vertices.push_back(GtpVertex(p, e.settings.BoardSize));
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
  return {true, options_.lizzieVersion ? kLizzieVersion : PEBBLIX_VERSION};
}

// A missing argument is answered "false", not with an error.
GtpEngine::Reply GtpEngine::KnownCommand(const Args& args) {
  const bool known = !args.empty() && handlers_.find(args[0]) != handlers_.end();
  return {true, known ? "true" : "false"};
}

GtpEngine::Reply GtpEngine::ListCommands(const Args&) {
  return {true, Join(CommandNames(), '\n')};
}

GtpEngine::Reply GtpEngine::Quit(const Args&) {
  // Only sets the flag. The response is still built and returned, and the caller checks
  // QuitRequested afterwards.
  quit_ = true;
  return {true, ""};
}

// ---------------------------------------------------------------------------
// Setting up a game.

GtpEngine::Reply GtpEngine::BoardSize(const Args& args) {
  int size = 0;
  if (args.empty() || !ParseInt(args[0], size)) return {false, kSyntaxError};
  // A refused size leaves the current game as it was.
  if (size != 9 && size != 13 && size != 19) return {false, "unacceptable size"};
  engine_->settings.BoardSize = static_cast<uint8_t>(size);
  StartNewGame();
  return {true, ""};
}

GtpEngine::Reply GtpEngine::ClearBoard(const Args&) {
  StartNewGame();
  return {true, ""};
}

// Any finite komi: SGF writes it as a Real in fixed notation.
GtpEngine::Reply GtpEngine::Komi(const Args& args) {
  double komi = 0.0;
  if (args.empty() || !ParseReal(args[0], komi)) return {false, kSyntaxError};
  komi_ = komi;
  return {true, ""};
}

GtpEngine::Reply GtpEngine::FixedHandicap(const Args& args) {
  int h = 0;
  if (args.empty() || !ParseInt(args[0], h)) return {false, kSyntaxError};
  // This range and the accepted board sizes are those FixedHandicapPoints has points for.
  if (h < 2 || h > 9) return {false, kBadStoneCount};
  if (!BoardEmpty()) return {false, kBoardNotEmpty};
  return PlaceHandicap(FixedHandicapPoints(engine_->settings.BoardSize, h), h);
}

GtpEngine::Reply GtpEngine::PlaceFreeHandicap(const Args& args) {
  Engine& e = *engine_;
  const int n = e.settings.BoardSize;
  int h = 0;
  if (args.empty() || !ParseInt(args[0], h)) return {false, kSyntaxError};
  // At least one point must stay free: on 9 x 9, 80 is accepted and 81 refused.
  if (h < 2 || h >= n * n) return {false, kBadStoneCount};
  if (!BoardEmpty()) return {false, kBoardNotEmpty};
  // The engine's own star points; more than nine stones it does not place.
  const int stones = std::min(h, 9);
  // Passes on the number actually placed, so a request for 20 stones is recorded as a handicap of
  // 9.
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
      // Passes, points off the board and duplicates are only noted, so that a malformed word later
      // in the list is still answered as a syntax error. Nothing is placed once `bad` is set, so
      // the entry pushed below does no harm.
      bad = true;
    }
    points.push_back(v.point);
  }
  const int count = static_cast<int>(points.size());
  if (bad || count < 2 || count >= n * n) return {false, "bad vertex list"};
  if (!BoardEmpty()) return {false, kBoardNotEmpty};
  // The vertex list PlaceHandicap returns is dropped, as the caller named the stones itself.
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
  // PlayColour indexes its per-move arrays without a check of its own, so room in the record is
  // settled here.
  if (RecordFull(e)) return {false, kRecordFull};
  if (v.kind == VertexKind::kPoint) {
    const bool switched = GiveTurnTo(colour);
    const uint8_t legality = MoveLegality(e, v.point.x, v.point.y);
    // The turn goes back even when the move is legal. PlayColour switches it again and stores that
    // it did; if the turn were left switched, it would store false and undo would not restore the
    // right side.
    if (switched) SwitchTurn(e);
    if (legality != kLegal) return {false, kIllegalMove};
  }
  PlayColour(colour, v.point);
  return {true, ""};
}

// Without `play` it thinks as genmove does but plays nothing: the position,
// the turn, the chosen move and the opening tracker stay as they were; the
// move values of this thinking are kept for the analysis commands.
Point GtpEngine::Think(uint8_t colour, bool play) {
  Engine& e = *engine_;
  ThinkFor(colour);
  if (!play) {
    const Point chosenBefore = e.board.ChosenMove;
    const JosekiTracker josekiBefore = e.joseki;
    const bool switched = GiveTurnTo(colour);
    // Runs at the searching level too: it fills the move values the analysis commands show, and
    // the search then replaces only the move.
    ChooseComputerMove(e);
    Point move = e.board.ChosenMove;
    if (level_ == search::kSearchLevel) {
      // A local flag, so that resigned_ goes on describing the last genmove.
      bool resign = false;
      move = SearchMove(colour, resign);
    }
    if (switched) SwitchTurn(e);
    e.board.ChosenMove = chosenBefore;
    e.joseki = josekiBefore;
    return move;
  }
  const int32_t number = e.board.MoveNumber;
  const bool switched = GiveTurnTo(colour);
  ComputerMove move;
  resigned_ = false;
  if (level_ == search::kSearchLevel) {
    const Point chosen = SearchMove(colour, resigned_);
    if (resigned_) {
      // Resigning plays nothing, so the turn is put back and no entry is written. The kPass
      // returned here is not a move: GenMove has to look at resigned_ first.
      if (switched) SwitchTurn(e);
      return kPass;
    }
    move = PlayComputerMoveAt(e, chosen);
  } else {
    move = PlayComputerMove(e);
  }
  if (move.move.IsPass()) ComputerPass(e);
  switchedBefore_[number] = switched;
  colourOf_[number] = colour;
  // Below the searching level the entry is emptied, so no line from an earlier search is attached
  // to this move.
  comments_[number] = level_ == search::kSearchLevel ? lastSearchLine_ : std::string();
  start_.result.clear();
  ClaimSide(colour);
  return move.move;
}

GtpEngine::Reply GtpEngine::GenMove(const Args& args) {
  Engine& e = *engine_;
  const uint8_t colour = args.empty() ? Empty : ParseGtpColour(args[0]);
  if (colour == Empty) return {false, kSyntaxError};
  if (RecordFull(e)) return {false, kRecordFull};
  const Point move = Think(colour, true);
  // Returns before topMoves_ is touched, so after a resignation the list is still that of the
  // genmove before. A pass empties it.
  if (resigned_) return {true, "resign"};
  topMoves_ = move.IsPass() ? std::string() : BestMoves(move);
  return {true, GtpVertex(move, e.settings.BoardSize)};
}

// Thinks as genmove does but plays nothing: the position, the turn, the
// chosen move and the opening tracker stay as they were; the move values of
// this thinking are kept for the analysis commands.
GtpEngine::Reply GtpEngine::RegGenMove(const Args& args) {
  // Leaves topMoves_ alone, and a wish to resign is discarded inside Think, so the answer is a
  // vertex.
  const uint8_t colour = args.empty() ? Empty : ParseGtpColour(args[0]);
  if (colour == Empty) return {false, kSyntaxError};
  return {true, GtpVertex(Think(colour, false), engine_->settings.BoardSize)};
}

GtpEngine::Reply GtpEngine::Undo(const Args&) {
  if (!TakeBack(1)) return {false, kCannotUndo};
  return {true, ""};
}

// ---------------------------------------------------------------------------
// The position and its score.

GtpEngine::Reply GtpEngine::ShowBoard(const Args&) {
  const Engine& e = *engine_;
  const int n = e.settings.BoardSize;
  std::string letters = "  ";
  // Takes the letter from a vertex of the bottom row, so the column headings agree with the
  // vertices in other answers.
  for (int x = 1; x <= n; ++x) letters += ' ' + GtpVertex(At(x, n), n).substr(0, 1);
  std::string text = "\n" + letters + "\n";
  for (int y = 1; y <= n; ++y) {
    // y counts down from the top while GTP rows count up from the bottom: on 19 x 19, y = 1 is row
    // 19 and y = 19 is row 1.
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
  // WhiteCaptured counts white stones taken off the board, which are Black's captures; the next
  // line is the reverse.
  text += "Black (X) has captured " + std::to_string(e.board.WhiteCaptured) + " stones\n";
  text += "White (O) has captured " + std::to_string(e.board.BlackCaptured) + " stones\n";
  text += std::string(e.board.BlackToMove ? "Black" : "White") + " to move, move " +
          std::to_string(e.board.MoveNumber);
  return {true, text};
}

GtpEngine::Reply GtpEngine::IsLegal(const Args& args) {
  Engine& e = *engine_;
  if (args.size() < 2) return {false, kSyntaxError};
  const uint8_t colour = ParseGtpColour(args[0]);
  const ParsedVertex v = ParseGtpVertex(args[1], e.settings.BoardSize);
  if (colour == Empty || v.kind == VertexKind::kMalformed) return {false, kSyntaxError};
  if (v.kind == VertexKind::kOffBoard) return {false, kBadCoordinate};
  // With a full record even a pass is answered 0. Otherwise a pass is legal without asking the
  // board.
  bool legal = !RecordFull(e);
  if (legal && v.kind == VertexKind::kPoint) {
    // Legality is judged for the side to move, so the turn is lent to `colour` for the test and
    // then returned.
    const bool switched = GiveTurnTo(colour);
    legal = MoveLegality(e, v.point.x, v.point.y) == kLegal;
    if (switched) SwitchTurn(e);
  }
  return {true, legal ? "1" : "0"};
}

GtpEngine::Reply GtpEngine::ListStones(const Args& args) {
  const Engine& e = *engine_;
  const uint8_t colour = args.empty() ? Empty : ParseGtpColour(args[0]);
  // Empty is also what an unreadable colour parses to. Let through, it would match every vacant
  // point in the loop below.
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
  // A null result means success, with the point stored in `p`; otherwise the result is the error
  // text.
  if (const char* error = BoardPointArgument(args, e.settings.BoardSize, p)) return {false, error};
  const int cell = Idx21(p.x, p.y);
  if (e.board.BoardGrid[cell] == Empty) return {false, "vertex must not be empty"};
  // Goes from the cell to its chain and from there to the chain's liberties, so each stone of a
  // chain gives the same count. The vacant case is ruled out above because there is no stone whose
  // chain could be looked up.
  return {true, std::to_string(e.board.ChainLiberties[e.board.ChainMap[cell]])};
}

}  // namespace pebblix
