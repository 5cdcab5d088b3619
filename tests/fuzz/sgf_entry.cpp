// The SGF fuzz target: the reader, the conversion to a game record that the
// desktop loader uses, and the check of the GTP loader, each against the
// bare rules.
#include <memory>
#include <string>
#include <vector>

#include "records/game_record.h"
#include "records/sgf.h"
#include "tests/fuzz/fuzz_entries.h"

namespace pebblix::fuzz {

namespace {

// A pass counts as valid whatever its coordinates; callers that allow no pass must test for it
// themselves.
bool OnBoardOrPass(Point p, int n) {
  return p.IsPass() || (p.x >= 1 && p.x <= n && p.y >= 1 && p.y <= n);
}

// Checks what ParseSgf promises about an accepted game, before the other checks use its points and
// board size.
std::string CheckGame(const SgfGame& g) {
  const int n = g.boardSize;
  if (!SupportedBoardSize(n)) return "a game on a board of " + std::to_string(n);
  if (static_cast<int>(g.moves.size()) > kMaxSgfMoves) return "too many moves accepted";
  for (const SgfMove& m : g.moves) {
    if ((m.colour != Black && m.colour != White) || !OnBoardOrPass(m.point, n)) {
      return "a move off the board accepted";
    }
  }
  std::vector<const std::vector<Point>*> lists = {&g.setupBlack, &g.setupWhite, &g.setupEmpty};
  for (const SgfSetupNode& node : g.laterSetup) {
    // A setup node may follow the last move: with 3 moves, beforeMove 3 is accepted and 4 is a
    // fault.
    if (node.beforeMove > g.moves.size()) return "a setup node after the end of the game";
    lists.insert(lists.end(), {&node.black, &node.white, &node.empty});
  }
  for (const auto* list : lists) {
    for (const Point p : *list) {
      // IsPass is tested separately because OnBoardOrPass lets a pass through, and a setup stone
      // needs a real point.
      if (p.IsPass() || !OnBoardOrPass(p, n)) return "a setup point off the board accepted";
    }
  }
  return "";
}

// The split of the GTP loader: black setup stones alone (two or more) are
// handicap stones; other setup stones become moves of their colour.
std::string CheckGtpLoad(const SgfGame& g) {
  // Two black stones alone go to `setup`. Add one white stone and all three go to `moves`, black
  // ones first, followed by the game's own moves.
  const bool handicap = g.setupWhite.empty() && g.setupBlack.size() >= 2;
  std::vector<ColouredMove> setup, moves;
  for (const Point p : g.setupBlack) (handicap ? setup : moves).push_back({Black, p});
  for (const Point p : g.setupWhite) moves.push_back({White, p});
  for (const SgfMove& m : g.moves) moves.push_back({m.colour, m.point});
  // A refusal is no fault here. The check runs one way: whatever MovesPlayable accepts must also
  // be legal when PlayByRules plays it stone by stone.
  if (!MovesPlayable(g.boardSize, setup, moves)) return "";
  auto e = std::make_unique<Engine>();
  const std::string fault = PlayByRules(*e, g.boardSize, setup, moves);
  return fault.empty() ? "" : "moves the GTP loader accepts are not legal: " + fault;
}

// Only the fields named here are compared; a new field of a record must be added, or a change in
// it goes unnoticed.
bool SameRecord(const GameSettings& a, const GameSettings& b) {
  return a.BlackPlayer == b.BlackPlayer && a.WhitePlayer == b.WhitePlayer &&
         a.BoardSize == b.BoardSize && a.Handicap == b.Handicap && a.MoveX == b.MoveX &&
         a.MoveY == b.MoveY && a.ReservedLines == b.ReservedLines;
}

// Converts the game and checks either outcome: a refusal must give a reason and leave its outputs
// alone, while a converted record must replay legally and survive being written and read again.
std::string CheckRecord(const SgfGame& g) {
  const GameSettings start;
  GameSettings record = start;
  // One marker entry shows what the conversion did to the list: the size must still be 1 after a
  // refusal and kMaxMoves + 1 after a success, where entry n belongs to move n.
  std::vector<std::string> comments{"kept"};
  std::string error;
  if (!RecordFromSgf(g, record, comments, error)) {
    if (error.empty()) return "a refused game without a reason";
    if (!SameRecord(record, start) || comments.size() != 1)
      return "a refused game changed the record";
    return "";
  }
  if (comments.size() != static_cast<size_t>(kMaxMoves) + 1) return "comments not by move number";
  if (!RecordPlayable(record)) return "a converted record cannot be replayed";
  std::vector<ColouredMove> setup, moves;
  RecordMoves(record, setup, moves);
  auto e = std::make_unique<Engine>();
  // Replays the record with MoveLegality on every stone, so RecordPlayable's answer is not taken
  // on its own word.
  std::string fault = PlayByRules(*e, record.BoardSize, setup, moves);
  if (!fault.empty()) return "a converted record is not legal: " + fault;

  // Saved as SGF and loaded again, the record and its comments come back.
  const std::string text = WriteSgf(SgfFromRecord(record, comments, g.komi, g.date));
  SgfGame again;
  if (!ParseSgf(text, again, error)) return "a written game is not read back: " + error;
  // Begins from the same settings as `record`, so a field the conversion leaves alone cannot make
  // the two differ.
  GameSettings reread = start;
  std::vector<std::string> rereadComments;
  if (!RecordFromSgf(again, reread, rereadComments, error)) {
    return "a written game does not convert back: " + error;
  }
  if (!SameRecord(reread, record)) return "a written game reads back as another record";
  if (rereadComments != comments) return "a written game reads back with other comments";
  return "";
}

}  // namespace

std::string SgfInput(std::string_view data) {
  SgfGame game;
  std::string error;
  if (!ParseSgf(data, game, error)) {
    return error.empty() ? "a refused text without a reason" : "";
  }
  // The first fault ends the checks. CheckGame has to come first, since the two after it build
  // moves from the points and board size it has verified.
  std::string fault = CheckGame(game);
  if (fault.empty()) fault = CheckGtpLoad(game);
  if (fault.empty()) fault = CheckRecord(game);
  return fault;
}

}  // namespace pebblix::fuzz
