// A reviewed game as the desktop program shows it: for each move of the
// game record its win chance, class, better point, expected line and block,
// and a summary per player. It comes from a review just made or from a
// reviewed SGF file read back (SBKV, BM, DO, MA, HO, the comment blocks and
// the variations), and goes back into the SGF the save writes. Standard
// library only.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "records/sgf.h"
#include "review/review.h"

namespace pebblix {

// One reviewed move.
struct ShownMove {
  int recordMove = 0;  // its number in the program's game record
  int number = 0;      // its number in the reviewed main line, as the blocks count
  uint8_t colour = Black;
  Point move = kNoPoint;
  float blackWin = -1;  // Black's win chance after the move (0 ... 1); below 0 when unknown
  review::MoveClass moveClass = review::MoveClass::kNone;
  int kind = -1;            // the review::MistakeKind of a flagged move; -1 when unknown
  Point better = kNoPoint;  // the better point of a flagged move
  std::vector<Point> line;  // the expected line, from the better point (at most 6 moves)
  bool hotspot = false;     // one of its player's three biggest mistakes
  std::string block;        // a flagged move's block, with the program's point names
  // What the reviewed SGF holds for it: the review's properties (SBKV, BM,
  // DO, MA, HO), the review's part of the comment (from its header line on)
  // and the review's variations.
  std::vector<SgfProperty> properties;
  std::string commentPart;
  std::vector<std::vector<SgfMove>> variations;
};

// What the summary says of one player.
struct ShownSummary {
  int moves = 0;
  std::array<int, review::kMoveClasses> perClass{};
  std::array<int, review::kMistakeKinds> perKind{};
  int firstChoicePercent = -1;  // share of the search's first choices; -1 when unknown
  int topThreePercent = -1;     // ... of its first three
  std::vector<size_t> biggest;  // indexes into ShownReview::moves, biggest first (up to 3)
};

struct ShownReview {
  int boardSize = 19;
  float blackWinStart = -1;      // Black's win chance before the first reviewed move; -1 unknown
  std::vector<ShownMove> moves;  // in the record's order
  std::array<ShownSummary, 2> summary;  // [0] black, [1] white
  // The review's part of the root comment (from its header line on): the
  // marks explained and both summaries.
  std::string rootPart;
};

// The ShownReview of a review just made of `game`, whose move j is entry
// firstRecordMove + j of the game record; blocks and summary in `lang`.
ShownReview ShownFromReview(const SgfGame& game, const review::GameReview& review,
                            int firstRecordMove, Language lang);

// Reads the review back from a reviewed SGF file loaded into `record`: the
// file's moves are matched with the record's entries from the last one
// back (setup stones and handicap stones stand before them). False when no
// matched move carries anything of a review.
bool ShownFromFile(const SgfGame& file, const GameSettings& record, ShownReview& out);

// The number of leading moves of `shown` that the record still holds as
// they were reviewed (every entry up to each of them unchanged); `reviewed`
// is the record the review was made of.
size_t MatchedMoves(const ShownReview& shown, const GameSettings& reviewed,
                    const GameSettings& record);

// Writes the review into `game`, the SGF the save makes of the record (its
// move i is entry firstRecordMove + i): the first `matched` moves get their
// properties, comment part and variations back in place of any earlier
// review's; the root comment gets the review's part when every reviewed
// move is matched, and loses any review part otherwise.
void MergeShownReview(const ShownReview& shown, size_t matched, int firstRecordMove, SgfGame& game);

// The comment without the review's part: everything from a line that is
// the review's header (in either language) on, and the blank lines before
// it. The part, header line included, goes to `part` when given.
std::string WithoutReviewPart(const std::string& comment, std::string* part = nullptr);

// The text with GTP's point names turned into the program's: "J5" (column 9
// in GTP, which skips I) becomes "I5"; the other columns are named alike.
std::string ProgramPointNames(const std::string& text, int boardSize);

// The first record entry of the SGF the save writes: 2h after a handicap of
// h stones (their empty turns between them), else 1.
int FirstSavedMove(const GameSettings& record);

}  // namespace pebblix
