// One position, or the move that led to it, judged on a worker thread of
// its own while the caller's thread goes on (the desktop's hints and its
// teaching game). The worker judges copies that report to nobody, exactly as
// the review judges a game's positions; the caller polls Done() and takes
// the answer. Standard library and threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "review/review.h"

namespace pebblix::review {

struct JudgeRequest {
  // The position, as a copy that reports to nobody (search::QuietCopy).
  std::unique_ptr<Engine> position;
  // Judge the last move played, which led to `position`: the position before
  // it (taken back on the copy) and the position after it.
  bool lastMove = false;
  float komi = 0;
  uint64_t playouts = ReviewOptions{}.playouts;
  uint64_t seed = 1;
};

struct JudgeAnswer {
  // False when the last move could not be taken back (none was played).
  bool ok = false;
  // The position judged; with lastMove the position before the move, with
  // the move judged beside the candidates.
  Judgement position;
  // With lastMove: the position after the move, and the move's verdict as
  // the review's first pass gives it (loss, class, kind, better point).
  Judgement after;
  MoveReview move;
};

// Judges what `request` asks for, on the calling thread.
JudgeAnswer JudgeNow(const JudgeRequest& request);

class JudgeWorker {
 public:
  JudgeWorker() = default;
  // Waits for every judging still running, taken or dropped.
  ~JudgeWorker();
  JudgeWorker(const JudgeWorker&) = delete;
  JudgeWorker& operator=(const JudgeWorker&) = delete;

  // Starts judging on a new thread; a judging still running is dropped first.
  void Start(JudgeRequest request);
  // Whether a judging was started and is neither taken nor dropped.
  bool Running() const { return current_ != nullptr; }
  // Whether the running judging has its answer ready.
  bool Done() const;
  // The answer of the running judging once Done(); it is Running() no more.
  JudgeAnswer Take();
  // Forgets the running judging without waiting: its thread ends on its own
  // and its answer is thrown away.
  void Drop();

 private:
  struct Job {
    JudgeRequest request;
    JudgeAnswer answer;
    std::atomic<bool> done{false};
    std::thread thread;
  };
  // Joins the dropped judgings that have ended.
  void Reap();

  std::unique_ptr<Job> current_;
  std::vector<std::unique_ptr<Job>> dropped_;
};

}  // namespace pebblix::review
