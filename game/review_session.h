// The review of the game on the board in the desktop program: the game as
// the SGF save writes it is reviewed by review::ReviewGame on a worker
// thread, on copies, while the windows stay live; a timer on the main
// thread follows its progress and lands the result on the game it was made
// for. The session also keeps what a loaded reviewed SGF file says of its
// review, and writes the review back into the SGF the save writes.
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "game/game_files.h"
#include "game/game_flow.h"
#include "game/reviewed_game.h"
#include "review/review.h"

class QTimer;

namespace pebblix {

// The texts a review shows in a box: the warning when it cannot be made,
// the notice when the game changed while it ran.
QString NoMovesToReviewText(Language lang);
QString ReviewFailedText(const std::string& reason, Language lang);
QString ReviewDroppedText(Language lang);
QString ReviewCaption(Language lang);

class ReviewSession {
 public:
  // Takes the game files' load and save hooks (gameLoaded, amendSgf).
  ReviewSession(GameFlow& flow, GameFiles& files);
  // Cancels a running review and waits for its thread; lets go of the hooks.
  ~ReviewSession();
  ReviewSession(const ReviewSession&) = delete;
  ReviewSession& operator=(const ReviewSession&) = delete;

  enum class Start { kStarted, kRunning, kNoMoves };
  // Reviews the game on the board: stops a running search, takes the game
  // as the SGF save writes it (setup stones of a loaded position as setup)
  // and starts the worker thread; the game is held (GameFlow::Busy) until
  // the review ends. Nothing when a review runs or the game has no move.
  Start StartReview();
  // Asks a running review to stop; it ends at its next position.
  void Cancel();
  bool Running() const;
  // Positions judged so far and how many there are (both passes); after
  // the end, those of the last review.
  int Done() const;
  int Total() const;
  // Reviews started since the session was made.
  int ReviewsStarted() const { return started_; }

  enum class Outcome { kApplied, kCancelled, kFailed, kGameChanged };
  // Called on the main thread: the progress while the review runs, and its
  // end (with the reviewer's reason when it failed).
  std::function<void(int done, int total)> progress;
  std::function<void(Outcome, const std::string& reason)> finished;
  // Called whenever the review shown changed: one landed, a reviewed file
  // was loaded, or another game was loaded.
  std::function<void()> changed;

  // The review's budget: playouts per position in the first pass, the
  // second pass over the flagged moves, threads (0: the machine's cores, at
  // most 4) and the seed.
  uint64_t Playouts = review::ReviewOptions{}.playouts;
  bool Deep = true;
  int Threads = 0;
  uint64_t Seed = 1;

  // The review of this game, or nullptr when there is none: none was made
  // or loaded, another game was started or loaded, or no reviewed move is
  // still in the record.
  const ShownReview* Review() const;
  // The leading moves of Review() the record still holds as reviewed; a
  // move past them is not shown.
  size_t Matched() const;
  // The index in Review()->moves of the move with that record number when
  // it is shown; -1 otherwise.
  int IndexOfRecordMove(int recordMove) const;
  // Where the position after that record move stands in the graph: 0
  // before the first reviewed move, j + 1 after move j, -1 past the
  // moves shown or without a review.
  int PositionOfRecordMove(int recordMove) const;
  // The record move whose position is `position` of the graph (0: the one
  // before the first reviewed move).
  int RecordMoveOfPosition(int position) const;
  // The comments of the colour's moves that note a hint used ("Hint used"
  // / "Tip gebruikt").
  int HintsUsed(uint8_t colour) const;

 private:
  struct Job;
  void Poll();
  void Finish();
  // The review (or none) of a game just loaded: its file's part is taken
  // out of the move comments and kept here.
  void GameLoaded(const SgfGame* file);
  void AmendSgf(SgfGame& game) const;

  GameFlow& flow_;
  GameFiles& files_;
  std::shared_ptr<Job> job_;
  std::unique_ptr<std::thread> thread_;
  std::unique_ptr<QTimer> timer_;
  std::optional<GameFlow::BusyScope> hold_;
  int started_ = 0;
  int lastDone_ = 0;
  int lastTotal_ = 0;
  // The review shown, the record it was made of and the game it belongs to.
  std::optional<ShownReview> shown_;
  GameSettings reviewed_;
  int32_t games_ = 0;
};

}  // namespace pebblix
