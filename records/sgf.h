// Game records in SGF (FF[4], GM[1]): a reader of the main line of the first
// game tree and a writer, with the conversions to and from the program's own
// game record. Standard library only, so that pebblix-gtp can use it too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace pebblix {

// One move node of the main line.
struct SgfMove {
  uint8_t colour = Black;  // Black or White
  Point point{};           // kPass for a pass
  std::string comment;     // the node's C[], UTF-8, lines separated by '\n'
};

// A node of the main line after the first that holds no move: its setup
// stones (AB, AW, AE) and its comment. It stands before moves[beforeMove]
// (after the last move when beforeMove is moves.size()). A node with both
// setup stones and a move is read as such a node followed by the move.
struct SgfSetupNode {
  size_t beforeMove = 0;
  std::vector<Point> black;  // AB
  std::vector<Point> white;  // AW
  std::vector<Point> empty;  // AE
  std::string comment;       // C[], UTF-8
};

// What the reader takes from a file and the writer puts into one.
struct SgfGame {
  int boardSize = 19;       // SZ
  std::string blackPlayer;  // PB, UTF-8; empty when absent
  std::string whitePlayer;  // PW
  bool hasKomi = false;     // KM was given (and is a number)
  double komi = 0.0;
  std::string date;                      // DT
  int handicap = 0;                      // HA; 0 when absent
  uint8_t playerToMove = 0;              // PL: Black, White, or 0 when absent
  std::vector<Point> setupBlack;         // AB of the first node, in the order written
  std::vector<Point> setupWhite;         // AW of the first node
  std::vector<Point> setupEmpty;         // AE of the first node
  std::vector<SgfMove> moves;            // the B and W nodes of the main line, in order
  std::string gameName;                  // GN
  std::string result;                    // RE ("B+3.5", "W+R", "0", "Void")
  std::string rootComment;               // C[] of the first node when it holds no move
  std::vector<SgfSetupNode> laterSetup;  // the other nodes without a move, in order
};

// A file whose main line holds more moves than this is refused.
inline constexpr int kMaxSgfMoves = kMaxMoves;

// Reads the main line of the first game tree of `text` (variations and
// further trees are checked for balance and skipped; nothing recurses, so
// deep nesting costs no stack). Properties may come in any order with
// whitespace anywhere; lower-case letters in property names are ignored;
// B[] and B[tt] are passes. False, with the reason in `error`, for a text
// without a game tree, unbalanced brackets, a game other than Go, a board
// size other than 9, 13 or 19, a malformed point, two moves in one node, or
// more than kMaxSgfMoves moves. Legality is not checked here.
bool ParseSgf(std::string_view text, SgfGame& game, std::string& error);

// The SGF text of the game: the first node with FF[4], GM[1], CA[UTF-8],
// AP[Pebblix:3.0], SZ, KM (an SGF Real) when the game has a komi, then HA, AB,
// AW, AE and PL when there are setup stones, PB, PW, DT, RE, GN and C; then
// one node per move with its comment as C[], and the later setup nodes where
// they stand. Text values are escaped (']' and '\').
std::string WriteSgf(const SgfGame& game);

// The game of a program record: the handicap stones (moves 1, 3, ... for a
// handicap of 2 or more) as AB with PL[W], white's empty turns left out, the
// moves up to the first empty entry, black on odd and white on even numbers,
// each with comments[move number] when there is one.
SgfGame SgfFromRecord(const GameSettings& record, const std::vector<std::string>& comments,
                      double komi, const std::string& date);

// The program record of a game read by ParseSgf, as the desktop program
// replays it. AB alone on exactly the handicap points of 2 to 9 stones (or,
// without AB, HA[h] followed by h black moves on those points) gives a
// handicap game. Any other setup position becomes moves: the first node's
// stones (AB, AW, less the points AE clears) alternately black and white,
// with passes where one colour has no stone left, then a pass when needed so
// that the side to move (the first move's colour, else PL) is on turn; the
// stones of a later node likewise before the move that follows it, which is
// then given the turn. AE after the first node is refused. Every move must be
// by the side the record has on turn; the whole record must be playable and
// at most kMaxMoves long. On success `record` holds the size, handicap,
// moves and 25-blank reserved lines, and the players given in the file (the
// players already in `record` stay where the file names none, and names are
// cut to 30 characters); `comments` holds the moves' comments by move number
// (kMaxMoves + 1 entries); `setupMoves`, when given, the number of record
// entries that hold the first node's setup stones and their passes (0 for
// none). On failure all are unchanged and the reason (the board size, the
// file's move number, the property) is in `error`.
bool RecordFromSgf(const SgfGame& game, GameSettings& record, std::vector<std::string>& comments,
                   std::string& error, int* setupMoves = nullptr);

// The text of a komi as an SGF Real: fixed decimals, no exponent, no
// trailing zeros ("0", "6.5", "-3").
std::string SgfReal(double value);

// The SGF text of a point ("aa" is the upper left corner; a pass is empty).
std::string SgfPoint(Point p);

}  // namespace pebblix
