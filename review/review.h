// The review of a game: every position of its main line judged by both of
// the program's judges (the search says how much a move cost, the
// knowledge engine why), each move's loss, its class (blunder, mistake,
// inaccuracy) and kind (ignored atari, missed capture ...), and a summary
// per player. Standard library and threads; positions are judged side by
// side, each on one thread with a seed of its own, so the review is the same
// whatever the number of threads.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "records/sgf.h"

namespace pebblix::review {

// How bad a move was, from nothing to the worst.
enum class MoveClass : uint8_t { kNone, kInaccuracy, kMistake, kBlunder };
inline constexpr int kMoveClasses = 4;

// What kind of mistake a flagged move was; the first that applies counts.
enum class MistakeKind : uint8_t {
  kIgnoredAtari,
  kSelfAtari,
  kMissedCapture,
  kGroupDied,
  kMissedKill,
  kCutOrConnection,
  kUrgentBeforeBig,
  kSlowMove,
  kLeftJoseki,
  kOther,  // none of the above applies
};
inline constexpr int kMistakeKinds = 10;

struct ReviewOptions {
  // The search's playouts per position in the first pass; the second pass
  // re-judges each flagged move with deepFactor times as many.
  uint64_t playouts = 3000;
  int deepFactor = 10;
  bool deep = true;  // false: the first pass only
  // Threads judging positions side by side (0: the machine's cores).
  int threads = 0;
  uint64_t seed = 1;
  // Called after each position judged, from the review's threads (one call
  // at a time): positions done and how many there are in all (both passes).
  std::function<void(int done, int total)> progress;
  // Set from any thread to end the review early (ReviewGame then fails).
  const std::atomic<bool>* cancel = nullptr;
};

// A point as the judges see it for the side to move.
struct PointView {
  Point move = kNoPoint;
  float winrate = 0;                // the search's, 0 ... 1 (0 when it did not search the move)
  uint32_t visits = 0;              // the search's visits of the move
  std::vector<Point> line;          // the expected line, starting with the move
  int32_t value = 0;                // the knowledge engine's move value
  std::vector<MoveReason> reasons;  // the knowledge's reasons recorded for the point
  // The knowledge's explanation (lines joined by a blank), by Language;
  // empty when it knows no reason.
  std::array<std::string, 2> explanation;
};

// One position of the game judged, for the side to move.
struct Judgement {
  uint8_t toMove = Black;
  float winrate = 0.5f;  // the side to move's win chance (the mean of its moves', by visits)
  float meanScore = 0;   // the playouts' mean score, black minus white with komi
  uint64_t playouts = 0;
  uint32_t rootVisits = 0;
  std::vector<PointView> candidates;  // the search's best moves, most visited first
  PointView played;                   // the move the game played from here
  int32_t bestValue = 0;              // the knowledge's highest move value
  // Ownership: for each point ((y - 1) * size + (x - 1)) the share of
  // playouts giving it to black and to white.
  std::vector<float> black;
  std::vector<float> white;
  // The stones (Empty, Black, White) at each point, indexed as the ownership.
  std::vector<uint8_t> stones;
  // The side to move's largest chain in atari (stones, 0 for none).
  int atariStones = 0;
  // The move that led here: the liberties and stones of its chain and the
  // stones it captured (0 for a pass or the first position).
  int lastLiberties = 0;
  int lastStones = 0;
  int lastCaptures = 0;
  bool deep = false;  // judged in the second pass
};

// One move of the game judged.
struct MoveReview {
  int number = 0;  // the move's number in the main line, from 1
  uint8_t colour = Black;
  Point move = kNoPoint;
  // The mover's win chance and mean score (points, mover's view) before
  // and after the move.
  float winBefore = 0.5f;
  float winAfter = 0.5f;
  float scoreBefore = 0;
  float scoreAfter = 0;
  // Both win chances above 90 % or below 10 %: the loss is in points.
  bool decided = false;
  float loss = 0;  // win share (0 ... 1) or, when decided, points
  MoveClass moveClass = MoveClass::kNone;
  MistakeKind kind = MistakeKind::kOther;
  // The played move's place among the search's candidates (0 its first
  // choice), -1 when it is not among them.
  int rank = -1;
  PointView better;  // the search's first choice before the move
  PointView played;
  bool deep = false;     // its figures are the second pass's
  bool hotspot = false;  // one of its player's three biggest mistakes
};

struct PlayerSummary {
  int moves = 0;
  std::array<int, kMoveClasses> perClass{};
  std::array<int, kMistakeKinds> perKind{};
  int firstChoice = 0;       // moves equal to the search's first choice
  int topThree = 0;          // ... within its first three
  std::vector<int> biggest;  // indexes into GameReview::moves, biggest loss first (up to 3)
};

struct GameReview {
  int boardSize = 19;
  float komi = 0;
  // Before each move of the main line, and after the last.
  std::vector<Judgement> positions;
  std::vector<MoveReview> moves;
  std::array<PlayerSummary, 2> summary;  // [0] black, [1] white
  // Black's win chance in each position (positions' order).
  std::vector<float> blackWinrate;
};

// Reviews the main line of `game` with the pattern lists of `knowledge`
// (its level and state do not matter). False with the reason (an illegal
// move with its number, setup stones after the first node, cancelled) when
// the game cannot be reviewed.
bool ReviewGame(const SgfGame& game, const Engine& knowledge, const ReviewOptions& options,
                GameReview& review, std::string& error);

// Judges the engine's position for the side to move as the review does: the
// knowledge engine thinks at level 5 (on a copy; `e` is left as it is) and a
// fresh search of `playouts` runs on the calling thread with `seed`; the
// move `played`, when given, is judged beside the candidates.
Judgement JudgePosition(const Engine& e, float komi, uint64_t playouts, uint64_t seed,
                        Point played = kNoPoint);

// The class and kind names, in the language: "blunder" / "blunder",
// "ignored atari" / "atari genegeerd" ...
const char* ClassName(MoveClass c, Language lang);
const char* KindName(MistakeKind k, Language lang);

// The class of a loss: a win share (0.2 and more a blunder, 0.1 a mistake,
// 0.05 an inaccuracy) or, in a decided game, points (12, 6, 3).
MoveClass ClassOf(float loss, bool decided);

}  // namespace pebblix::review
