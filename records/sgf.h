// Game records in SGF (FF[4], GM[1]): a reader of the main line of the first
// game tree (with the properties it does not interpret and the variations
// that branch off the main line) and a writer, with the conversions to and
// from the program's own game record. Standard library only, so that
// pebblix-gtp can use it too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace pebblix {

// A property of a node that the reader does not interpret (SBKV, BM, TE, MA,
// LB, ...), kept so that a file written back holds it again. `name` is the
// identifier's capitals; `values` are the texts between the brackets with
// the escapes removed, line breaks as '\n', in UTF-8.
struct SgfProperty {
  std::string name;
  std::vector<std::string> values;

  bool operator==(const SgfProperty&) const = default;
};

// One move node of the main line, or of a variation.
struct SgfMove {
  uint8_t colour = Black;  // Black or White
  Point point{};           // kPass for a pass
  std::string comment;     // the node's C[], UTF-8, lines separated by '\n'
  // The node's other properties, in the order read and written.
  std::vector<SgfProperty> properties{};
  // Lines of play that start from the position before this move, in its
  // place (the siblings of its node in the file), each a line of moves that
  // follows first children. The writer leaves out variations of the moves
  // of a variation.
  std::vector<std::vector<SgfMove>> variations{};

  bool operator==(const SgfMove&) const = default;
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
  // The node's other properties (those of a node with a move stay with the move).
  std::vector<SgfProperty> properties{};

  bool operator==(const SgfSetupNode&) const = default;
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
  // The first node's other properties (ST, RU, OT, ...; FF, CA and AP are
  // the writer's own), in order; those of a move in the first node too.
  std::vector<SgfProperty> rootProperties{};

  bool operator==(const SgfGame&) const = default;
};

// A file whose main line holds more moves than this is refused.
inline constexpr int kMaxSgfMoves = kMaxMoves;

// Once the variations read hold this many moves, the reader keeps no more,
// so that a large file of variations costs a bounded amount of memory.
inline constexpr size_t kMaxSgfVariationMoves = 64 * static_cast<size_t>(kMaxSgfMoves);

// Reads the main line of the first game tree of `text`: the first child at
// every branching. Properties may come in any order with whitespace
// anywhere; lower-case letters in property names are ignored; B[] and B[tt]
// are passes. The properties the reader does not interpret go to the node's
// `properties` (`rootProperties` for the first node); a node after the first
// with no move, no setup stones and no comment is dropped with them. The
// other children of a main-line node whose own node holds a move and no
// setup stones become that move's variations: each the moves along its first
// children, up to the first node without exactly one well-formed move or
// with setup stones, at most kMaxSgfMoves; the branchings within a variation
// and the variations of any other node are dropped. Further trees are
// checked for balance and skipped. Nothing recurses, so deep nesting costs
// no stack. False, with the reason in `error`, for a text without a game
// tree, unbalanced brackets, a game other than Go, a board size other than
// 9, 13 or 19, a malformed point, two moves in one node, or more than
// kMaxSgfMoves moves on the main line. Nothing in a variation is refused
// but unbalanced brackets. Legality is not checked here.
bool ParseSgf(std::string_view text, SgfGame& game, std::string& error);

// The SGF text of the game: the first node with FF[4], GM[1], CA[UTF-8],
// AP[Pebblix:3.0], SZ, KM (an SGF Real) when the game has a komi, then HA, AB,
// AW, AE and PL when there are setup stones, PB, PW, DT, RE, GN, the root
// properties and C; then one node per move (B or W, its properties, C), and
// the later setup nodes (AB, AW, AE, properties, C) where they stand. A move
// with variations opens a game tree that holds the rest of the main line,
// from that move on, as the first child, with one further tree per
// variation after it, so readers that follow first children see the main
// line: ";B[dd](;W[pp];B[pd])(;W[dp];B[pp])". Properties the writer writes
// itself in that node, and names that are not capital letters, are left
// out. Values are escaped (']' and '\').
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
