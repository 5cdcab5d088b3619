/*
 * Runs one game review at a time on a worker thread and keeps the review that belongs to the game
 * on the board. StartReview copies the game into a Job and starts the thread; a timer on the main
 * thread polls the job's atomics, and Finish joins the thread before it reads the result. The
 * result is dropped when the review was cancelled or failed, or when the board holds another
 * record by then. GameLoaded fills the same fields from a reviewed file. Queries measure the kept
 * review against the live record, and AmendSgf writes the part that still fits into a save.
 */
#include "game/review_session.h"

#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

namespace pebblix {

namespace {

// How often the main thread looks at the running review (milliseconds).
constexpr int kReviewPollMs = 50;
// Threads a review takes at most when the machine's cores decide.
constexpr unsigned kMostThreads = 4;

constexpr Text kCaption{"Review game", "Partij analyseren"};
constexpr Text kNoMoves{"There are no moves to review.", "Er zijn geen zetten om te analyseren."};
constexpr Text kFailed{"The game cannot be reviewed.", "De partij kan niet worden geanalyseerd."};
constexpr Text kDropped{
    "The game changed while it was being reviewed; the review is not shown.",
    "De partij is veranderd tijdens de analyse; de analyse wordt niet getoond."};
// What the hint notes in the comment of the move played after it.
constexpr Text kHintUsed{"Hint used", "Tip gebruikt"};

// A move added at the end counts as a difference here, unlike in MatchedMoves, which asks only
// about the reviewed moves.
bool SameRecord(const GameSettings& a, const GameSettings& b) {
  return a.BoardSize == b.BoardSize && a.Handicap == b.Handicap && a.MoveX == b.MoveX &&
         a.MoveY == b.MoveY;
}

}  // namespace

QString NoMovesToReviewText(Language lang) {
  return Pick(kNoMoves, lang);
}

// The reason goes on a second line; with an empty one the general sentence stands alone.
QString ReviewFailedText(const std::string& reason, Language lang) {
  QString text = Pick(kFailed, lang);
  if (!reason.empty()) text += "\n" + LoadReasonText(reason, lang);
  return text;
}

QString ReviewDroppedText(Language lang) {
  return Pick(kDropped, lang);
}

QString ReviewCaption(Language lang) {
  return Pick(kCaption, lang);
}

// One review on its worker thread. The thread reads and writes the fields
// below `options` only; the main thread reads them once `finished` is set.
struct ReviewSession::Job {
  // The game it was made for.
  GameSettings record;
  // GamesSinceStart at the start of the review; it tells a new game from the old one even when
  // both records are equal.
  int32_t games = 0;
  int setupMoves = 0;
  // The record entry that game.moves[0] stands for.
  int firstRecordMove = 1;

  SgfGame game;
  // An engine of the job's own, so the worker does not work on the one that plays.
  std::unique_ptr<Engine> knowledge;
  review::ReviewOptions options;
  std::atomic<int> done{0};
  std::atomic<int> total{0};
  std::atomic<bool> cancel{false};
  std::atomic<bool> finished{false};
  // Plain fields without a lock: the worker writes them before it sets finished, and Finish reads
  // them after the join.
  bool ok = false;
  review::GameReview review;
  std::string error;
};

// The hooks hold this pointer, and the destructor clears them through files_, so files must
// outlive the session.
ReviewSession::ReviewSession(GameFlow& flow, GameFiles& files) : flow_(flow), files_(files) {
  files_.gameLoaded = [this](const SgfGame* file) { GameLoaded(file); };
  files_.amendSgf = [this](SgfGame& game) { AmendSgf(game); };
}

ReviewSession::~ReviewSession() {
  files_.gameLoaded = nullptr;
  files_.amendSgf = nullptr;
  if (thread_) {
    // job_ needs no test: it is set before thread_ in StartReview, and Finish clears both.
    job_->cancel.store(true);
    // Destroying a thread that can still be joined ends the program, and the worker uses the job
    // through a raw pointer, so it must have ended before the members go.
    thread_->join();
  }
  timer_.reset();
  hold_.reset();
}

// The tests that can refuse come before StopSearch and the hold, so a refused start leaves a
// running search and the game alone.
ReviewSession::Start ReviewSession::StartReview() {
  if (Running()) return Start::kRunning;
  const Engine& e = flow_.engine();
  auto job = std::make_shared<Job>();
  job->record = e.settings;
  job->games = e.GamesSinceStart;
  job->setupMoves = flow_.SetupMoves;
  job->firstRecordMove = FirstSavedMove(e.settings);
  job->game = files_.GameAsSgf();
  // A loaded position's setup stones are where the game starts, not moves
  // to judge: the review gets them as setup, as the file had them.
  SgfGame& game = job->game;
  // With SetupMoves 5 and 20 moves, the first five become setup stones, 15 moves are left, and the
  // first of them is record move 6.
  if (job->setupMoves > 0 && job->firstRecordMove == 1) {
    const size_t k = std::min(static_cast<size_t>(job->setupMoves), game.moves.size());
    for (size_t i = 0; i < k; ++i) {
      const SgfMove& m = game.moves[i];
      // A pass puts down no stone, but it still counts in k, which keeps the record numbers right.
      if (m.point.IsPass()) continue;
      (m.colour == Black ? game.setupBlack : game.setupWhite).push_back(m.point);
    }
    game.moves.erase(game.moves.begin(), game.moves.begin() + static_cast<std::ptrdiff_t>(k));
    job->firstRecordMove += static_cast<int>(k);
  }
  if (game.moves.empty()) return Start::kNoMoves;
  // A computer thinking about the game is done with it: the game waits.
  flow_.StopSearch();
  job->knowledge = std::make_unique<Engine>();
  job->knowledge->patterns = e.patterns;
  review::ReviewOptions& o = job->options;
  o.playouts = Playouts;
  o.deep = Deep;
  // hardware_concurrency may return 0 when it cannot tell; the clamp turns that into 1 thread, and
  // 16 cores into 4.
  o.threads =
      Threads > 0
          ? Threads
          : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
  o.seed = Seed;
  // Called from the review's threads: atomics only.
  Job* raw = job.get();
  o.progress = [raw](int done, int total) {
    raw->total.store(total);
    raw->done.store(done);
  };
  o.cancel = &job->cancel;
  // A game of 120 moves has 121 positions, the empty start included; this total stands until the
  // review reports its own.
  job->total.store(static_cast<int>(game.moves.size()) + 1);
  hold_.emplace(flow_);
  job_ = job;
  // The raw pointer stays good because job_ keeps the job alive until the thread is joined.
  thread_ = std::make_unique<std::thread>([raw] {
    raw->ok = review::ReviewGame(raw->game, *raw->knowledge, raw->options, raw->review, raw->error);
    raw->finished.store(true);
  });
  ++started_;
  if (!timer_) {
    timer_ = std::make_unique<QTimer>();
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Poll(); });
  }
  timer_->start(kReviewPollMs);
  if (progress) progress(0, Total());
  return Start::kStarted;
}

// Sets the flag and returns at once; Running stays true until a later Poll sees the thread
// finished and Finish reports kCancelled.
void ReviewSession::Cancel() {
  if (job_) job_->cancel.store(true);
}

bool ReviewSession::Running() const {
  return thread_ != nullptr;
}

int ReviewSession::Done() const {
  return job_ ? job_->done.load() : lastDone_;
}

int ReviewSession::Total() const {
  return job_ ? job_->total.load() : lastTotal_;
}

void ReviewSession::Poll() {
  if (!job_) return;
  // Read before the progress call: when it is true, the counts reported next are the final ones.
  const bool finished = job_->finished.load();
  if (progress) progress(Done(), Total());
  if (finished) Finish();
}

// The thread, the job and the hold are let go before the callbacks, so these find Running false
// and may start the next review.
void ReviewSession::Finish() {
  thread_->join();
  thread_.reset();
  timer_->stop();
  lastDone_ = job_->done.load();
  lastTotal_ = job_->total.load();
  const std::shared_ptr<Job> job = std::move(job_);
  job_.reset();
  // The game may be played on again.
  hold_.reset();
  Outcome outcome = Outcome::kApplied;
  const Engine& e = flow_.engine();
  // A cancel wins even over a review that was completed just before it. In the outcomes other than
  // kApplied an earlier shown review stays.
  if (job->cancel.load()) {
    outcome = Outcome::kCancelled;
  } else if (!job->ok) {
    outcome = Outcome::kFailed;
  } else if (job->games != e.GamesSinceStart || job->setupMoves != flow_.SetupMoves ||
             !SameRecord(job->record, e.settings)) {
    // Made for a game that is no longer on the board.
    outcome = Outcome::kGameChanged;
  } else {
    shown_ = ShownFromReview(job->game, job->review, job->firstRecordMove, flow_.language());
    reviewed_ = job->record;
    games_ = job->games;
    if (changed) changed();
  }
  if (finished) finished(outcome, job->error);
}

// The pointer leads into shown_, so it must not be kept past the next landed review or loaded
// game.
const ShownReview* ReviewSession::Review() const {
  if (!shown_ || games_ != flow_.engine().GamesSinceStart) return nullptr;
  return Matched() > 0 ? &*shown_ : nullptr;
}

// Worked out afresh at each call, so the count follows the record as it changes.
size_t ReviewSession::Matched() const {
  if (!shown_ || games_ != flow_.engine().GamesSinceStart) return 0;
  return MatchedMoves(*shown_, reviewed_, flow_.engine().settings);
}

// The shown moves have consecutive record numbers: when they begin at 6, record move 8 is index 2.
int ReviewSession::IndexOfRecordMove(int recordMove) const {
  const size_t matched = Matched();
  if (matched == 0) return -1;
  const int j = recordMove - shown_->moves.front().recordMove;
  if (j < 0 || static_cast<size_t>(j) >= matched) return -1;
  return shown_->moves[static_cast<size_t>(j)].recordMove == recordMove ? j : -1;
}

int ReviewSession::PositionOfRecordMove(int recordMove) const {
  const size_t matched = Matched();
  if (matched == 0) return -1;
  if (recordMove < shown_->moves.front().recordMove) return 0;
  const int j = IndexOfRecordMove(recordMove);
  return j < 0 ? -1 : j + 1;
}

// The way back from PositionOfRecordMove, with the position held between 0 and Matched(). For
// moves beginning at 6, position 0 gives 5 and position 2 gives 7; without a review it is 0.
int ReviewSession::RecordMoveOfPosition(int position) const {
  const size_t matched = Matched();
  if (matched == 0) return 0;
  const size_t p = std::min(static_cast<size_t>(std::max(position, 0)), matched);
  return p == 0 ? shown_->moves.front().recordMove - 1 : shown_->moves[p - 1].recordMove;
}

int ReviewSession::HintsUsed(uint8_t colour) const {
  const GameSettings& record = flow_.engine().settings;
  const std::vector<std::string>& comments = flow_.MoveComments();
  int hints = 0;
  for (size_t n = 1; n < comments.size() && n <= kMaxMoves; ++n) {
    if (record.MoveX[n] == 0) {
      // White's empty turns between handicap stones; after them the end.
      if (static_cast<int>(n) >= FirstSavedMove(record)) break;
      continue;
    }
    if ((n % 2 == 1 ? Black : White) != colour) continue;
    for (const Language lang : {Language::English, Language::Dutch}) {
      if (comments[n].find(Pick(kHintUsed, lang)) != std::string::npos) {
        ++hints;
        // One hit is enough, so a comment with the note in both languages counts once.
        break;
      }
    }
  }
  return hints;
}

// The old review goes first, whatever was loaded; a null file or one without review marks leaves
// none.
void ReviewSession::GameLoaded(const SgfGame* file) {
  shown_.reset();
  const Engine& e = flow_.engine();
  ShownReview r;
  if (file != nullptr && ShownFromFile(*file, e.settings, r)) {
    // The blocks are shown from here and written back by the save; the
    // comments keep what the players wrote.
    std::vector<std::string> comments = flow_.MoveComments();
    for (const ShownMove& m : r.moves) {
      const size_t n = static_cast<size_t>(m.recordMove);
      if (!m.commentPart.empty() && n < comments.size())
        comments[n] = WithoutReviewPart(comments[n]);
    }
    flow_.SetMoveComments(std::move(comments));
    shown_ = std::move(r);
    reviewed_ = e.settings;
    games_ = e.GamesSinceStart;
  }
  if (changed) changed();
}

// Writes nothing for another game than the reviewed one; otherwise the matched moves get their
// part back.
void ReviewSession::AmendSgf(SgfGame& game) const {
  if (!shown_ || games_ != flow_.engine().GamesSinceStart) return;
  MergeShownReview(*shown_, Matched(), FirstSavedMove(flow_.engine().settings), game);
}

}  // namespace pebblix
