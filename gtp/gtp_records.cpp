// Game records in SGF: loadsgf, printsgf and pebblix-review (the game so far
// reviewed into a file), and the reading and writing of the files themselves.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <optional>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/handicap.h"
#include "gtp/gtp_engine.h"
#include "gtp/gtp_text.h"
#include "gtp/vertex.h"
#include "records/file_writing.h"
#include "records/game_record.h"
#include "review/review.h"
#include "review/review_sgf.h"
#include "review/review_text.h"

namespace pebblix {

using namespace gtp_text;

namespace {

constexpr const char* kCannotLoad = "cannot load file";
constexpr const char* kCannotWrite = "cannot write file";
// A game record is a few kilobytes; a file larger than this is not read.
constexpr size_t kMaxSgfBytes = 16 * 1024 * 1024;
constexpr int kMaxPlayerName = 30;

// Paths that name the program's own open files: a pipe behind one of them is
// read as a stream, as a shell's `<(...)` or a controller's pipe gives it.
bool NamesOpenFile(const std::string& path) {
  return path == "/dev/stdin" || path.rfind("/dev/fd/", 0) == 0 ||
         path.rfind("/proc/self/fd/", 0) == 0;
}

// The whole text of a game file, read without ever waiting on a FIFO or a
// device: regular files, and pipes named as open files, are read up to the
// size limit; anything else is refused at once.
bool ReadGameFile(const std::string& path, std::string& text, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open the file";
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) error = "cannot open the file";
  const bool regular = ok && S_ISREG(st.st_mode);
  const bool stream = ok && S_ISFIFO(st.st_mode) && NamesOpenFile(path);
  if (ok && !regular && !stream) {
    error = "not a regular file";
    ok = false;
  }
  if (ok && regular && static_cast<unsigned long long>(st.st_size) > kMaxSgfBytes) {
    error = "the file is larger than 16 MB";
    ok = false;
  }
  if (ok && stream) {
    // A pipe is waited on like any stream: back to blocking reads.
    const int flags = ::fcntl(fd, F_GETFL);
    ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    if (!ok) error = "read error";
  }
  text.clear();
  char buffer[65536];
  while (ok) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = "read error";
      ok = false;
    } else if (got == 0) {
      break;
    } else if (text.size() + static_cast<size_t>(got) > kMaxSgfBytes) {
      error = "the file is larger than 16 MB";
      ok = false;
    } else {
      text.append(buffer, static_cast<size_t>(got));
    }
  }
  ::close(fd);
  return ok;
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char date[16] = "";
  if (localtime_r(&now, &local) != nullptr) std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return date;
}

const char* IllegalWhy(uint8_t legality) {
  switch (legality) {
    case kOccupied:
      return "is on an occupied point";
    case kSuicide:
      return "is a suicide";
    case kKoRetake:
      return "is an illegal ko retake";
    default:
      return "is illegal";
  }
}

// Where a loaded game stops: before move index `before` (all moves when none).
struct StopPoint {
  bool ok = true;
  std::optional<size_t> before;
};

// The second argument of loadsgf as GNU Go reads it: a word starting with a
// digit 1 ... 9 is a move number N (the game up to move N - 1); a vertex
// stops before the first move there, "pass" before the first pass; "0"
// loads the whole game, as Kigo expects when it opens a file.
StopPoint ReadStop(std::string_view word, const SgfGame& game) {
  StopPoint stop;
  const size_t count = game.moves.size();
  if (!word.empty() && word[0] >= '1' && word[0] <= '9') {
    int n = 0;
    if (!LeadingInt(word, n)) n = 1;
    if (static_cast<size_t>(n) <= count) stop.before = static_cast<size_t>(n - 1);
    return stop;
  }
  if (word == "0") return stop;
  const ParsedVertex v = ParseGtpVertex(word, game.boardSize);
  if (v.kind == VertexKind::kMalformed) {
    stop.ok = false;
    return stop;
  }
  for (size_t i = 0; i < count; ++i) {
    const Point p = game.moves[i].point;
    if (v.kind == VertexKind::kPoint ? p == v.point : p.IsPass()) {
      stop.before = i;
      break;
    }
  }
  return stop;
}

}  // namespace

// Loads the main line of the file's first game up to the stop point: black
// setup stones alone in the first node (two or more) are the handicap;
// other setup stones are placed as they come; AE may clear only empty
// points. The game before the last setup placed cannot be taken back, and
// printsgf writes it as the file had it. A file that cannot be played
// through leaves the game as it was; the answer is the colour to move.
GtpEngine::Reply GtpEngine::LoadSgf(const Args& args) {
  if (args.empty()) return {false, "missing filename"};
  std::string text, error;
  const std::string path(args[0]);
  if (options_.readStandardInput &&
      (path == "/dev/stdin" || path == "/dev/fd/0" || path == "/proc/self/fd/0")) {
    // The game follows the command on the command stream, to its end.
    if (!options_.readStandardInput(text, kMaxSgfBytes)) {
      return {false, std::string(kCannotLoad) + ": the file is larger than 16 MB"};
    }
  } else if (!ReadGameFile(path, text, error)) {
    return {false, std::string(kCannotLoad) + ": " + error};
  }
  SgfGame game;
  if (!ParseSgf(text, game, error)) return {false, std::string(kCannotLoad) + ": " + error};
  StopPoint stop;
  if (args.size() >= 2) stop = ReadStop(args[1], game);
  if (!stop.ok) return {false, kSyntaxError};
  const size_t end = stop.before.value_or(game.moves.size());

  // Everything the load changes, to put back when the file is refused.
  const auto engineBefore = std::make_unique<Engine>(*engine_);
  const auto switchedBefore = switchedBefore_;
  const auto colourBefore = colourOf_;
  const auto commentsBefore = comments_;
  const SgfGame startBefore = start_;
  const int32_t recordStartBefore = recordStart_;
  const int handicapBefore = handicap_;
  const std::string blackBefore = blackName_, whiteBefore = whiteName_, topBefore = topMoves_;
  auto refuse = [&](const std::string& why) -> Reply {
    *engine_ = *engineBefore;
    switchedBefore_ = switchedBefore;
    colourOf_ = colourBefore;
    comments_ = commentsBefore;
    start_ = startBefore;
    recordStart_ = recordStartBefore;
    handicap_ = handicapBefore;
    blackName_ = blackBefore;
    whiteName_ = whiteBefore;
    topMoves_ = topBefore;
    return {false, std::string(kCannotLoad) + ": " + why};
  };

  Engine& e = *engine_;
  const int n = game.boardSize;
  e.settings.BoardSize = static_cast<uint8_t>(n);
  StartNewGame();
  start_ = game;
  auto name = [&](Point p) { return GtpVertex(p, n); };

  std::string why;
  auto distinct = [](std::vector<Point> points) {
    std::sort(points.begin(), points.end(),
              [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return std::adjacent_find(points.begin(), points.end()) == points.end();
  };
  const bool handicap = game.setupWhite.empty() && game.setupBlack.size() >= 2 &&
                        game.setupBlack.size() <= 9 && distinct(game.setupBlack);
  if (handicap) {
    PlaceHandicapStonesAt(e, game.setupBlack);
    e.settings.Handicap = static_cast<uint8_t>(game.setupBlack.size());
    for (int32_t m = 1; m < e.board.MoveNumber; ++m) colourOf_[m] = m % 2 == 1 ? Black : 0;
    Analyse(e);
  } else if (!game.setupBlack.empty() || !game.setupWhite.empty() || !game.setupEmpty.empty()) {
    if (!ApplySetup(game.setupBlack, game.setupWhite, game.setupEmpty, why)) return refuse(why);
  }
  handicap_ = game.handicap >= 2 ? game.handicap
              : handicap         ? static_cast<int>(game.setupBlack.size())
                                 : 0;

  // The first node, then the nodes up to the last setup placed, as written.
  start_.moves.clear();
  start_.laterSetup.clear();
  recordStart_ = e.board.MoveNumber;
  size_t nextSetup = 0;
  std::vector<std::pair<int32_t, size_t>> moveNumbers;  // engine number, file index
  for (size_t i = 0; i <= end; ++i) {
    for (; nextSetup < game.laterSetup.size() && game.laterSetup[nextSetup].beforeMove <= i &&
           (i < end || !stop.before);
         ++nextSetup) {
      const SgfSetupNode& node = game.laterSetup[nextSetup];
      if (node.black.empty() && node.white.empty() && node.empty.empty()) {
        // A node with only a comment: the comment joins the node before it.
        std::string& before = !moveNumbers.empty()         ? comments_[moveNumbers.back().first]
                              : !start_.moves.empty()      ? start_.moves.back().comment
                              : !start_.laterSetup.empty() ? start_.laterSetup.back().comment
                                                           : start_.rootComment;
        before += (before.empty() ? "" : "\n") + node.comment;
        continue;
      }
      if (!ApplySetup(node.black, node.white, node.empty, why)) return refuse(why);
      // The moves so far and this node can no longer change.
      for (const auto& [number, index] : moveNumbers) {
        start_.moves.push_back(game.moves[index]);
        comments_[number].clear();
      }
      moveNumbers.clear();
      SgfSetupNode kept = node;
      kept.beforeMove = start_.moves.size();
      start_.laterSetup.push_back(std::move(kept));
      recordStart_ = e.board.MoveNumber;
    }
    if (i == end) break;
    const SgfMove& m = game.moves[i];
    const std::string label = "move " + std::to_string(i + 1) + " (" +
                              (m.colour == Black ? "B " : "W ") + name(m.point) + ")";
    if (RecordFull(e)) return refuse("the game is too long");
    if (!m.point.IsPass()) {
      const bool switched = GiveTurnTo(m.colour);
      const uint8_t legality = MoveLegality(e, m.point.x, m.point.y);
      if (switched) SwitchTurn(e);
      if (legality != kLegal) return refuse(label + " " + IllegalWhy(legality));
    }
    const int32_t number = e.board.MoveNumber;
    PlayColour(m.colour, m.point);
    comments_[number] = m.comment;
    moveNumbers.emplace_back(number, i);
  }

  if (!game.blackPlayer.empty()) blackName_ = FirstCharacters(game.blackPlayer, kMaxPlayerName);
  if (!game.whitePlayer.empty()) whiteName_ = FirstCharacters(game.whitePlayer, kMaxPlayerName);
  if (game.hasKomi) komi_ = game.komi;
  // The colour to move: that of the next move of the file, else the other
  // colour than the last move's, else PL, else white after a handicap.
  uint8_t toMove = SideToMove(e);
  if (stop.before) {
    toMove = game.moves[*stop.before].colour;
  } else if (!game.moves.empty() &&
             (game.laterSetup.empty() || game.laterSetup.back().beforeMove < game.moves.size())) {
    toMove = Opponent(game.moves.back().colour);
  } else if (game.playerToMove != 0) {
    toMove = game.playerToMove;
  } else if (handicap_ >= 2) {
    toMove = White;
  }
  GiveTurnTo(toMove);
  Analyse(e);
  start_.result = game.result;
  return {true, GtpColourName(toMove)};
}

bool GtpEngine::ApplySetup(const std::vector<Point>& black, const std::vector<Point>& white,
                           const std::vector<Point>& empty, std::string& why) {
  Engine& e = *engine_;
  const int n = e.settings.BoardSize;
  std::array<uint8_t, kGridCells> grid = e.board.BoardGrid;
  for (const Point p : empty) grid[Idx21(p.x, p.y)] = Empty;
  for (const Point p : black) grid[Idx21(p.x, p.y)] = Black;
  for (const Point p : white) grid[Idx21(p.x, p.y)] = White;
  // Every chain keeps a liberty, so the stones go on one by one without a
  // capture or a suicide in any order.
  std::array<bool, kGridCells> seen{};
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const uint8_t c = grid[Idx21(x, y)];
      if ((c != Black && c != White) || seen[Idx21(x, y)]) continue;
      bool liberty = false;
      std::vector<int> stack{Idx21(x, y)};
      seen[Idx21(x, y)] = true;
      while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        for (const int step : {-1, 1, -kStride, kStride}) {
          const int next = cell + step;
          if (grid[next] == Empty) liberty = true;
          if (grid[next] == c && !seen[next]) {
            seen[next] = true;
            stack.push_back(next);
          }
        }
      }
      if (!liberty) {
        why = "the setup leaves the stone on " + GtpVertex(At(x, y), n) + " without a liberty";
        return false;
      }
    }
  }
  const int32_t blackCaptured = e.board.BlackCaptured;
  const int32_t whiteCaptured = e.board.WhiteCaptured;
  ResetBoard();
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const uint8_t c = grid[Idx21(x, y)];
      if (c == Black || c == White) PlayColour(c, At(x, y));
    }
  }
  e.board.BlackCaptured = blackCaptured;
  e.board.WhiteCaptured = whiteCaptured;
  e.board.TakeBackFloor = e.board.MoveNumber;
  return true;
}

GtpEngine::Reply GtpEngine::PrintSgf(const Args& args) {
  const std::string text = WriteSgf(CurrentGame());
  if (args.empty()) return {true, text};
  if (!WriteFileReplacing(std::string(args[0]), text)) return {false, kCannotWrite};
  return {true, ""};
}

// [playouts] FILE: the game so far, as printsgf writes it, reviewed with
// `playouts` per position (the review's own number unless given) and
// written to FILE with the review's figures, marks and comments; nothing
// is written when the game cannot be reviewed. The answer is both players'
// summaries.
GtpEngine::Reply GtpEngine::Review(const Args& args) {
  if (args.empty()) return {false, "missing filename"};
  if (args.size() > 2) return {false, kSyntaxError};
  review::ReviewOptions options;
  if (args.size() == 2) {
    int playouts = 0;
    if (!ParseInt(args[0], playouts) || playouts < 1) return {false, kSyntaxError};
    options.playouts = static_cast<uint64_t>(playouts);
  }
  const std::string path(args.back());
  if (!CanWriteAt(path)) return {false, kCannotWrite};
  options.threads = std::max(1, options_.threads);
  options.seed = ReviewSeed();
  const SgfGame game = CurrentGame();
  review::GameReview reviewed;
  std::string error;
  if (!review::ReviewGame(game, *engine_, options, reviewed, error)) {
    return {false, "cannot review the game: " + error};
  }
  const Language lang = options_.language;
  if (!WriteFileReplacing(path, review::ReviewedSgf(game, reviewed, lang))) {
    return {false, kCannotWrite};
  }
  return {true, review::SummaryText(reviewed, Black, lang, game.blackPlayer) + "\n" +
                    review::SummaryText(reviewed, White, lang, game.whitePlayer)};
}

SgfGame GtpEngine::CurrentGame() const {
  const Engine& e = *engine_;
  SgfGame game = start_;
  game.boardSize = e.settings.BoardSize;
  game.blackPlayer = blackName_;
  game.whitePlayer = whiteName_;
  game.hasKomi = true;
  game.komi = komi_;
  if (game.date.empty()) game.date = Today();
  for (int32_t n = recordStart_; n < e.board.MoveNumber && n <= kMaxMoves; ++n) {
    const Point p{e.settings.MoveX[n], e.settings.MoveY[n]};
    if (colourOf_[n] == 0 || p.IsNone()) continue;
    game.moves.push_back(SgfMove{colourOf_[n], p.IsPass() ? kPass : p, comments_[n]});
  }
  return game;
}

}  // namespace pebblix
