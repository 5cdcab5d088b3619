// The conversions between an SGF game and the program's own game record:
// what the desktop program saves and how it replays what it loads.
#include <algorithm>
#include <memory>

#include "engine/handicap.h"
#include "records/game_record.h"
#include "records/sgf.h"

namespace pebblix {

namespace {

constexpr int kMaxPlayerName = 30;
constexpr int kReservedLineLength = 25;

}  // namespace

SgfGame SgfFromRecord(const GameSettings& record, const std::vector<std::string>& comments,
                      double komi, const std::string& date) {
  SgfGame g;
  g.boardSize = record.BoardSize;
  g.blackPlayer = record.BlackPlayer;
  g.whitePlayer = record.WhitePlayer;
  g.hasKomi = true;
  g.komi = komi;
  g.date = date;
  int first = 1;
  if (record.Handicap >= 2) {
    g.handicap = record.Handicap;
    g.playerToMove = White;
    for (int i = 0; i < record.Handicap; ++i) {
      const int n = 2 * i + 1;
      if (n > kMaxMoves || record.MoveX[n] == 0 || record.MoveX[n] == 255) continue;
      g.setupBlack.push_back(Point{record.MoveX[n], record.MoveY[n]});
    }
    first = 2 * record.Handicap;
  }
  for (int n = first; n <= kMaxMoves && record.MoveX[n] != 0; ++n) {
    SgfMove m;
    m.colour = n % 2 == 1 ? Black : White;
    m.point = Point{record.MoveX[n], record.MoveY[n]};
    if (m.point.x == 255) m.point = kPass;
    if (n < static_cast<int>(comments.size())) m.comment = comments[n];
    g.moves.push_back(std::move(m));
  }
  return g;
}

namespace {

bool SamePoints(std::vector<Point> a, std::vector<Point> b) {
  auto less = [](Point p, Point q) { return p.x != q.x ? p.x < q.x : p.y < q.y; };
  std::sort(a.begin(), a.end(), less);
  std::sort(b.begin(), b.end(), less);
  return a == b;
}

// The program record being built: entries by move number, black on odd
// numbers, and for each the file's move it came from (0 for a setup stone
// or a pass put in to keep the turns).
struct RecordBuilder {
  GameSettings& r;
  std::vector<std::string>& notes;
  std::vector<int> fileMove = std::vector<int>(kMaxMoves + 2, 0);
  int n = 1;
  bool tooLong = false;

  uint8_t OnTurn() const { return n % 2 == 1 ? Black : White; }
  void Add(Point p, int fromFile, const std::string& comment) {
    if (n > kMaxMoves) {
      tooLong = true;
      return;
    }
    r.MoveX[n] = p.x;
    r.MoveY[n] = p.y;
    fileMove[n] = fromFile;
    notes[n] = comment;
    ++n;
  }
  void PassUnless(uint8_t colour) {
    if (OnTurn() != colour) Add(kPass, 0, std::string());
  }
  // Setup stones as moves of their colour, alternating while both colours
  // have stones left, with a pass for the other side where one has run out.
  void AddSetup(std::vector<Point> black, std::vector<Point> white) {
    size_t b = 0;
    size_t w = 0;
    while (b < black.size() || w < white.size()) {
      std::vector<Point>& list = OnTurn() == Black ? black : white;
      size_t& next = OnTurn() == Black ? b : w;
      Add(next < list.size() ? list[next++] : kPass, 0, std::string());
    }
  }
};

// The points of `stones` that `cleared` does not name.
std::vector<Point> Without(const std::vector<Point>& stones, const std::vector<Point>& cleared) {
  std::vector<Point> kept;
  for (const Point p : stones) {
    if (std::find(cleared.begin(), cleared.end(), p) == cleared.end()) kept.push_back(p);
  }
  return kept;
}

}  // namespace

bool RecordFromSgf(const SgfGame& game, GameSettings& record, std::vector<std::string>& comments,
                   std::string& error, int* setupMoves) {
  if (!SupportedBoardSize(game.boardSize)) {
    error = "board size " + std::to_string(game.boardSize) + " is not 9, 13 or 19";
    return false;
  }
  for (const SgfSetupNode& node : game.laterSetup) {
    if (!node.empty.empty()) {
      error = "property AE after the first node (stones taken off the board)";
      return false;
    }
  }
  auto sizeOnly = std::make_unique<Engine>();
  sizeOnly->settings.BoardSize = static_cast<uint8_t>(game.boardSize);
  // AE in the first node only clears points of the empty board, or setup
  // stones of the same node.
  const std::vector<Point> rootBlack = Without(game.setupBlack, game.setupEmpty);
  const std::vector<Point> rootWhite = Without(game.setupWhite, game.setupEmpty);
  bool laterStones = false;
  for (const SgfSetupNode& node : game.laterSetup) {
    laterStones = laterStones || !node.black.empty() || !node.white.empty();
  }
  int handicap = 0;
  size_t firstMove = 0;
  const int stones = static_cast<int>(rootBlack.size());
  if (rootWhite.empty() && !laterStones && stones >= 2 && stones <= 9 &&
      (game.handicap < 2 || game.handicap == stones) &&
      SamePoints(rootBlack, HandicapPoints(*sizeOnly, stones))) {
    handicap = stones;
  } else if (rootBlack.empty() && rootWhite.empty() && game.handicap >= 2 && game.handicap <= 9 &&
             game.moves.size() >= static_cast<size_t>(game.handicap)) {
    // Older files play the handicap stones as black moves.
    std::vector<Point> first;
    bool allBlack = true;
    for (int i = 0; i < game.handicap; ++i) {
      allBlack = allBlack && game.moves[i].colour == Black;
      first.push_back(game.moves[i].point);
    }
    if (allBlack && SamePoints(first, HandicapPoints(*sizeOnly, game.handicap))) {
      handicap = game.handicap;
      firstMove = static_cast<size_t>(handicap);
    }
  }
  GameSettings r = record;
  r.BoardSize = static_cast<uint8_t>(game.boardSize);
  r.Handicap = static_cast<uint8_t>(handicap);
  r.MoveX.fill(0);
  r.MoveY.fill(0);
  for (int i = 1; i <= 9; ++i) r.ReservedLines[i] = std::string(kReservedLineLength, ' ');
  if (!game.blackPlayer.empty()) r.BlackPlayer = FirstCharacters(game.blackPlayer, kMaxPlayerName);
  if (!game.whitePlayer.empty()) r.WhitePlayer = FirstCharacters(game.whitePlayer, kMaxPlayerName);
  std::vector<std::string> notes(kMaxMoves + 1);
  RecordBuilder b{r, notes};
  if (handicap >= 2) {
    const std::vector<Point> points = HandicapPoints(*sizeOnly, handicap);
    for (int i = 0; i < handicap; ++i) {
      r.MoveX[2 * i + 1] = points[i].x;
      r.MoveY[2 * i + 1] = points[i].y;
    }
    b.n = 2 * handicap;
  } else if (!rootBlack.empty() || !rootWhite.empty()) {
    // A position set up with stones of both colours (or black stones off
    // the handicap points): its stones become the first moves, with passes
    // between where one colour has more stones, then the side to move (the
    // first move's colour, else PL, else black) is given the turn.
    b.AddSetup(rootBlack, rootWhite);
    const uint8_t next = firstMove < game.moves.size() ? game.moves[firstMove].colour
                         : game.playerToMove != 0      ? game.playerToMove
                                                       : Black;
    b.PassUnless(next);
  }
  const int setupEnd = b.n;
  size_t setupNode = 0;
  for (size_t i = firstMove; i <= game.moves.size() && !b.tooLong; ++i) {
    // Setup nodes before this move: their stones as moves too, and the turn
    // then goes to the move's colour.
    bool setupHere = false;
    while (setupNode < game.laterSetup.size() && game.laterSetup[setupNode].beforeMove <= i) {
      const SgfSetupNode& node = game.laterSetup[setupNode++];
      if (node.beforeMove < firstMove) continue;
      if (!node.black.empty() || !node.white.empty()) {
        b.AddSetup(node.black, node.white);
        setupHere = true;
      }
    }
    if (i == game.moves.size()) break;
    const SgfMove& m = game.moves[i];
    if (setupHere) b.PassUnless(m.colour);
    if (m.colour != b.OnTurn()) {
      error = "move " + std::to_string(i + 1) + " is played by the side not on turn";
      return false;
    }
    b.Add(m.point, static_cast<int>(i + 1), m.comment);
  }
  if (b.tooLong) {
    error = "the game is longer than " + std::to_string(kMaxMoves) + " moves";
    return false;
  }
  if (const int bad = FirstUnplayableMove(r); bad != 0) {
    const int fromFile = bad > 0 ? b.fileMove[static_cast<size_t>(bad)] : 0;
    if (fromFile > 0) {
      error = "move " + std::to_string(fromFile) + " is illegal";
    } else {
      error = "a setup stone cannot be placed";
    }
    return false;
  }
  if (setupMoves != nullptr) *setupMoves = setupEnd - 1;
  record = std::move(r);
  comments = std::move(notes);
  return true;
}

}  // namespace pebblix
