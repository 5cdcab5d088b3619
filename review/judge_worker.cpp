/*
 * Judges a single position, or the last move played by judging the positions on both sides of it,
 * and can run that on a background thread. Start moves the request into a heap-held job, whose
 * thread stores the answer and then raises an atomic flag; the caller polls Done and collects with
 * Take. An unwanted job moves to a list and is joined after its flag is up, so replacing a request
 * does not wait for the old search.
 */
#include "review/judge_worker.h"

#include <algorithm>
#include <utility>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/move_values.h"
#include "records/sgf.h"
#include "review/verdict.h"
#include "search/knowledge.h"

namespace pebblix::review {

JudgeAnswer JudgeNow(const JudgeRequest& request) {
  JudgeAnswer answer;
  const Engine& at = *request.position;
  if (!request.lastMove) {
    answer.position = JudgePosition(at, request.komi, request.playouts, request.seed);
    answer.ok = true;
    return answer;
  }
  // The position before the move, taken back on a copy as the game's take
  // back does it.
  const std::unique_ptr<Engine> before = search::QuietCopy(at);
  const TakeBack t = TakeBackMove(*before);
  // With no move to take back, the answer leaves with ok still false and nothing judged.
  if (!t.done) return answer;
  ClearMoveReasons(*before);
  InitMoveValues(*before);
  Analyse(*before);
  const uint8_t colour = SideToMove(*before);

  // The last move's chain and captures, which the verdict's kinds look at
  // (a self-atari), as the review's replay records them.
  Judgement after = JudgePosition(at, request.komi, request.playouts, request.seed + 1);
  if (!t.taken.IsPass()) {
    const ChainId c = at.board.ChainMap[Idx21(t.taken.x, t.taken.y)];
    after.lastLiberties = at.board.ChainLiberties[c];
    after.lastStones = at.board.ChainStones[c];
    // Growth of both totals over the move: 3 + 2 before and 3 + 4 after gives 2.
    after.lastCaptures = at.board.BlackCaptured + at.board.WhiteCaptured -
                         before->board.BlackCaptured - before->board.WhiteCaptured;
  }

  // The verdict of a game of this one move, as the review's first pass gives it.
  GameReview review;
  review.boardSize = at.settings.BoardSize;
  review.komi = request.komi;
  // Indexed as in ReviewGame: entry 0 precedes move 1, entry 1 follows it.
  review.positions.push_back(
      JudgePosition(*before, request.komi, request.playouts, request.seed, t.taken));
  review.positions.push_back(std::move(after));
  SgfGame game;
  game.boardSize = review.boardSize;
  SgfMove move;
  move.colour = colour;
  move.point = t.taken;
  game.moves.push_back(std::move(move));
  JudgeMoves(game, review);
  answer.position = std::move(review.positions[0]);
  answer.after = std::move(review.positions[1]);
  answer.move = std::move(review.moves.front());
  answer.ok = true;
  return answer;
}

JudgeWorker::~JudgeWorker() {
  Drop();
  // Drop has put any current job in this list too; destroying a joinable std::thread would
  // terminate the program.
  for (const std::unique_ptr<Job>& job : dropped_) job->thread.join();
}

void JudgeWorker::Start(JudgeRequest request) {
  Drop();
  Reap();
  current_ = std::make_unique<Job>();
  current_->request = std::move(request);
  // This pointer stays valid when Drop moves the unique_ptr, since the Job itself does not move.
  Job* job = current_.get();
  job->thread = std::thread([job] {
    job->answer = JudgeNow(job->request);
    // Must come last: once true, the caller may read the answer.
    job->done.store(true);
  });
}

bool JudgeWorker::Done() const {
  return current_ != nullptr && current_->done.load();
}

JudgeAnswer JudgeWorker::Take() {
  // Needs a started job; called before Done(), this blocks until the judging ends.
  current_->thread.join();
  JudgeAnswer answer = std::move(current_->answer);
  current_.reset();
  Reap();
  return answer;
}

void JudgeWorker::Drop() {
  if (current_ != nullptr) dropped_.push_back(std::move(current_));
  Reap();
}

void JudgeWorker::Reap() {
  // Running jobs go to the front and stay; the ended tail is joined, then erased.
  auto ended = std::stable_partition(dropped_.begin(), dropped_.end(),
                                     [](const std::unique_ptr<Job>& j) { return !j->done.load(); });
  for (auto i = ended; i != dropped_.end(); ++i) (*i)->thread.join();
  dropped_.erase(ended, dropped_.end());
}

}  // namespace pebblix::review
