// Level 6 in the game flow: the tree search runs on a worker thread on a
// copy of the position while the event loop goes on; a timer on the main
// thread reports its progress and plays its move through the game flow.
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

#include "engine/entry_points.h"
#include "game/game_flow.h"

namespace pebblix {

namespace {

// How often the main thread looks at the running search (milliseconds).
constexpr int kSearchPollMs = 100;
// The share of playouts above which the ownership marks a chain dead.
constexpr float kDeadShare = 0.7f;
constexpr uint64_t kCountPlayouts = 1000;
constexpr uint64_t kCountSeed = 20250;

}  // namespace

void SetLevelReadingBudget(Engine& e) {
  if (e.PlayingLevel != kSearchLevel) {
    SetReadingBudget(e);
    return;
  }
  e.PlayingLevel = 5;
  SetReadingBudget(e);
  e.PlayingLevel = kSearchLevel;
}

bool GameFlow::Searching() const {
  return searchThread_ && searchThread_->joinable();
}

void GameFlow::StartSearchMove() {
  ++busyDepth_;
  prompter_->SetBusy(true);
  if (!search_) search_ = std::make_unique<search::Search>();
  search::SearchConfig c;
  c.threads = SearchThreads > 0
                  ? SearchThreads
                  : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  c.seed = SearchSeed != 0 ? SearchSeed : std::random_device{}();
  c.playouts = SearchPlayouts;
  c.seconds = SearchPlayouts > 0 ? 0 : std::max(1, SearchSeconds);
  search_->SetConfig(c);
  // The knowledge thinks about the root at level 5 here, on a copy.
  engine_.PlayingLevel = 5;
  search_->SetPosition(engine_, 0.0f);
  engine_.PlayingLevel = kSearchLevel;
  searchDone_ = std::make_shared<std::atomic<bool>>(false);
  searchThread_ = std::make_unique<std::thread>(
      [s = search_.get(), done = searchDone_, result = &searchResult_] {
        *result = s->Run();
        done->store(true);
      });
  if (!searchTimer_) {
    searchTimer_ = std::make_unique<QTimer>();
    QObject::connect(searchTimer_.get(), &QTimer::timeout, [this] { PollSearch(); });
  }
  searchTimer_->start(kSearchPollMs);
}

void GameFlow::PollSearch() {
  if (!Searching()) return;
  if (!searchDone_->load()) {
    if (searchProgress) {
      const search::SearchResult r = search_->Current();
      searchProgress(r.playouts, r.winrate);
    }
    return;
  }
  searchTimer_->stop();
  searchThread_->join();
  searchThread_.reset();
  const search::SearchResult r = searchResult_;
  if (searchProgress) searchProgress(r.playouts, r.winrate);
  FinishSearchMove(r);
}

void GameFlow::FinishSearchMove(const search::SearchResult& r) {
  SearchNote note = search::NoteOf(r);
  engine_.PlayingLevel = 5;
  const ComputerMove m = PlayComputerMoveAt(engine_, r.best);
  engine_.PlayingLevel = kSearchLevel;
  --busyDepth_;
  {
    BusyScope busy(*this);
    if (m.status == MoveStatus::kRecordFull) {
      prompter_->SetBusy(false);
      ShowRecordFull();
      return;
    }
    if (m.move.IsPass()) {
      ComputerPassCommand();
    } else {
      pendingNote_ = note;
      ShowComputerMove(m.move.x, m.move.y);
      pendingNote_.reset();
    }
    prompter_->SetBusy(false);
  }
}

void GameFlow::StopSearch() {
  if (!Searching()) return;
  search_->Stop();
  searchThread_->join();
  searchThread_.reset();
  searchTimer_->stop();
  --busyDepth_;
  prompter_->SetBusy(false);
}

const SearchNote* GameFlow::NoteOf(int32_t moveNumber) const {
  if (moveNumber < 0 || moveNumber > kMaxMoves) return nullptr;
  const SearchNote& n = notes_[static_cast<size_t>(moveNumber)];
  return n.playouts > 0 ? &n : nullptr;
}

const SearchNote* GameFlow::NoteAt(int x, int y) const {
  for (int32_t m = std::min(engine_.board.MoveNumber - 1, kMaxMoves); m >= 1; --m) {
    if (engine_.settings.MoveX[m] == x && engine_.settings.MoveY[m] == y) return NoteOf(m);
  }
  return nullptr;
}

void GameFlow::MarkOwnershipDead() {
  const search::Position p = search::JudgingPosition(search::PositionOf(engine_, 0.0f));
  for (const Point d : search::JudgeOwnership(p, kCountSeed, kCountPlayouts, kDeadShare).dead) {
    dead_[Idx19(d.x, d.y)] = 1;
  }
}

}  // namespace pebblix
