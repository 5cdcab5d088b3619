// Level 6 in the game flow: the tree search runs on a worker thread on a
// copy of the position while the event loop goes on; a timer on the main
// thread reports its progress and plays its move through the game flow,
// once it is sure the move is still wanted for the position on the board.
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/stages.h"
#include "game/game_flow.h"

namespace pebblix {

namespace {

// How often the main thread looks at the running search (milliseconds).
constexpr int kSearchPollMs = 100;

}  // namespace

void GameFlow::SetLevel(int level) {
  level_ = std::clamp(level, 1, kSearchLevel);
  engine_.PlayingLevel = search::KnowledgeLevel(level_);
  SetReadingBudget(engine_);
}

GameFlow::ModalScope::ModalScope(GameFlow& flow) : flow_(flow) {
  ++flow_.modalDepth_;
}

GameFlow::ModalScope::~ModalScope() {
  --flow_.modalDepth_;
  // The search may have finished while the dialog was open.
  if (flow_.modalDepth_ == 0) flow_.PollSearch();
}

bool GameFlow::Searching() const {
  return searchThread_ && searchThread_->joinable();
}

GameFlow::SearchTicket GameFlow::TicketNow() const {
  SearchTicket t;
  t.board = engine_.board.BoardGrid;
  t.moveNumber = engine_.board.MoveNumber;
  t.blackToMove = engine_.board.BlackToMove;
  t.size = engine_.settings.BoardSize;
  t.black = engine_.settings.BlackPlayer;
  t.white = engine_.settings.WhitePlayer;
  t.level = level_;
  t.games = engine_.GamesSinceStart;
  t.replay = engine_.ReplayActive;
  return t;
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
  // The knowledge thinks about the root here, on a copy of the engine that
  // reports to nobody (it runs on the worker threads afterwards).
  search_->SetPosition(engine_, 0.0f);
  searchTicket_ = TicketNow();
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
  const bool done = searchDone_->load();
  if (!done && searchProgress) {
    const search::SearchResult r = search_->Current();
    searchProgress(r.playouts, r.winrate);
  }
  // While a dialog is open the move waits: what the user chooses there
  // decides whether it is still wanted.
  if (ModalOpen()) return;
  if (!(searchTicket_ == TicketNow())) {
    // The search was made for another game, position, player or level.
    StopSearch();
    if (!engine_.ReplayActive && level_ == kSearchLevel && ComputerToMove() &&
        !RecordFull(engine_) && !Busy()) {
      StartSearchMove();
    }
    return;
  }
  if (!done) return;
  const search::SearchResult r = searchResult_;
  const Point move = search::MoveAfterSearch(*search_, r);
  StopSearch();
  if (searchProgress) searchProgress(r.playouts, r.winrate);
  search::SearchResult played = r;
  played.best = move;
  FinishSearchMove(played);
}

void GameFlow::FinishSearchMove(const search::SearchResult& r) {
  SearchNote note = search::NoteOf(r);
  BusyScope busy(*this);
  const ComputerMove m = PlayComputerMoveAt(engine_, r.best);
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

void GameFlow::StopSearch() {
  if (!Searching()) return;
  search_->Stop();
  searchThread_->join();
  searchThread_.reset();
  searchTimer_->stop();
  --busyDepth_;
  prompter_->SetBusy(false);
  // What the search's own engines found wrong, shown here on the main
  // thread as the engine's own errors are: at the end of this command, so
  // that no move starts while their box is open.
  const std::vector<uint8_t> errors = search_->TakeInternalErrors();
  if (errors.empty()) return;
  BusyScope busy(*this);
  for (const uint8_t error : errors) ReportInternalError(engine_, error);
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
  for (const Point d : search::Judge(search::PositionOf(engine_, 0.0f)).dead) {
    dead_[Idx19(d.x, d.y)] = 1;
  }
}

}  // namespace pebblix
