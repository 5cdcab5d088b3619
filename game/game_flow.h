// The commands of a game: new game, handicap, human and computer moves,
// passes, take back and counting. Each calls the engine's entry points and
// then brings the windows up to date through the views of game/views.h.
#pragma once

#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/counting.h"
#include "engine/engine.h"
#include "game/views.h"
#include "search/level.h"
#include "search/search.h"
#include "search/search_line.h"

class QTimer;

namespace pebblix {

// The playing level that searches ahead: the tree search steered by the
// knowledge engine, which thinks at level 5 for it.
using search::kSearchLevel;

using search::SearchLineText;
using search::SearchNote;

// The result line of the score dialog for the score s (black minus white).
QString ScoreText(int s, Language lang);

// The lines the move information window shows under the reasons of (x, y):
// the explanation of its reasons (or "No move reasons present!"), then, for a
// move value above 0, an empty line and the move value line. Points are
// named as `naming` does.
std::vector<std::string> MoveReasonLines(const Engine& e, uint8_t x, uint8_t y, Language lang,
                                         PointNaming naming = PointNaming::kProgram);

class GameFlow {
 public:
  GameFlow(Engine& engine, Language lang);
  // Stops a running search.
  ~GameFlow();

  Engine& engine() { return engine_; }
  Language language() const { return lang_; }

  // The windows; nullptr stands for a window that is not open.
  void SetBoard(BoardView* v) { board_ = v ? v : &noBoard_; }
  void SetGameInfo(GameInfoView* v) { info_ = v ? v : &noInfo_; }
  void SetGameRecord(GameRecordView* v) { record_ = v ? v : &noRecord_; }
  void SetMoveInfo(MoveInfoView* v) { moveInfo_ = v ? v : &noMoveInfo_; }
  void SetPrompter(Prompter* v) { prompter_ = v ? v : &noPrompter_; }
  // The windows now registered (do-nothing ones for windows not open), for
  // the commands kept outside this class (the replay).
  BoardView& Board() { return *board_; }
  GameInfoView& GameInfo() { return *info_; }
  GameRecordView& GameRecord() { return *record_; }
  MoveInfoView& MoveInfo() { return *moveInfo_; }
  Prompter& CurrentPrompter() { return *prompter_; }

  // Asks first when confirm is set; then a new game with its handicap stones.
  void NewGameCommand(bool confirm);
  // Plays the human's move on (x, y) after the legality test; x = -1 does nothing.
  void HumanMoveCommand(int x, int y);
  // Shows the stone the computer just played on (x, y).
  void ShowComputerMove(int x, int y);
  // Records the computer's pass and tells the user; notices two passes in a row.
  void ComputerPassCommand();
  void HumanPassCommand();
  // Takes back one move, or two against the computer so the human is to move again.
  void TakeBackCommand();
  // Places h handicap stones as black moves with white's empty turns between.
  void PlaceHandicapStones(int h);
  // Redraws the points of captured stones as empty intersections.
  void EraseCapturedStones();
  // Counts the position by area and shows the score dialog; the groups
  // marked dead start empty.
  void CountCommand();
  // While the score dialog is open: marks the group at (x, y) dead, or alive
  // again, counts again and redraws the board's marks; false on an empty point.
  bool ToggleDeadGroup(int x, int y);
  // The stones marked dead, the figures and the result line of the count on show.
  const DeadStoneGrid& DeadStones() const { return dead_; }
  const CountResult& LastCount() const { return lastCount_; }
  const QString& LastScoreText() const { return lastScoreText_; }

  // Lets the computer think and play its move (or pass) and shows it.
  void ComputerMoveCommand();
  // The board window's timer: the computer moves when it is to move, unless
  // both players are the computer and WaitForKey is set, or a command runs.
  void TimerTick();
  // A left click on the board at (column, row), -1 when off the board;
  // nothing while a command runs.
  void LeftClick(int x, int y);

  // Whether a command is running: its engine work and the boxes it shows.
  // The timer tick and the board's clicks do nothing then, so the engine is
  // never entered again from a nested event loop.
  // A level-6 search counts as a running command until its move is shown.
  bool Busy() const { return busyDepth_ > 0; }
  // Runs when the outermost command ends, while it still counts as running:
  // the windows show what the engine reported during the command.
  std::function<void()> commandDone;
  // Runs once the outermost command has ended and no longer counts as
  // running: the teaching features look at what it changed.
  std::function<void()> commandEnded;

  // Counts a command as running for its lifetime; nested ones count too.
  class BusyScope {
   public:
    explicit BusyScope(GameFlow& flow);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    GameFlow& flow_;
  };

  // The playing level 1 ... kSearchLevel. The engine plays and thinks at
  // search::KnowledgeLevel of it (with that level's reading budget); at
  // kSearchLevel the computer's moves come from the search.
  int Level() const { return level_; }
  void SetLevel(int level);

  // Level 6: whether the search is running, and stopping it without a move
  // (the take back, the new game and the load do this first); stopping also
  // shows the internal errors the search's engines raised.
  bool Searching() const;
  void StopSearch();

  // Counts a modal dialog as open for its lifetime (nested ones count too).
  // Meanwhile the timer starts no computer move and a finished search's
  // move waits; once the last dialog has closed, a search made for another
  // position, board size, players or level than there are now is dropped
  // (and a new one starts where the computer is still to move).
  class ModalScope {
   public:
    explicit ModalScope(GameFlow& flow);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

   private:
    GameFlow& flow_;
  };
  bool ModalOpen() const { return modalDepth_ > 0; }
  // The search's budget: seconds a move (1, 3 or 10), or playouts when not 0
  // (tests); threads (0: the machine's cores, at most 4); seed (0: random).
  int SearchSeconds = 3;
  uint64_t SearchPlayouts = 0;
  int SearchThreads = 0;
  uint64_t SearchSeed = 0;
  // Called on the main thread while the search runs: playouts so far and
  // the best move's win chance.
  std::function<void(uint64_t playouts, float winrate)> searchProgress;
  // The search's note of the move with that number / of the last move played
  // on (x, y); nullptr for moves the search did not choose.
  const SearchNote* NoteOf(int32_t moveNumber) const;
  const SearchNote* NoteAt(int x, int y) const;

  // Whether the side to move (or the given colour) is played by the computer.
  bool ComputerToMove() const;
  bool IsComputer(uint8_t colour) const;

  // The board window's caption from the players' names.
  QString BoardCaption() const;
  // The name shown for the colour: the loaded file's name for it while the
  // player is still the one at the load, else the player.
  QString PlayerName(uint8_t colour) const;
  // The names a loaded file gives the players, shown instead of theirs while
  // they stay as they are (an empty name shows the player's own); a new game
  // forgets them.
  void SetShownNames(const std::string& black, const std::string& white);

  // The record entries before a loaded position's first move: its setup
  // stones with the passes between them. The replay starts after them and no
  // take back goes below them; a new game sets it to 0.
  int SetupMoves = 0;

  // For each move number (0 ... kMaxMoves) the explanation of the move the
  // computer played there, as MoveReasonLines joined by '\n' with GTP's point
  // names, since other programs read them as SGF comments; empty for every
  // other move. A new game clears them, a take back drops the comment
  // of each move it removes from the record.
  const std::vector<std::string>& MoveComments() const { return comments_; }
  // Replaces every comment (a loaded game's); entries beyond the given ones are empty.
  void SetMoveComments(std::vector<std::string> comments);
  // Adds a line to the comment of the move with that number (a hint used,
  // a first try taken back).
  void AddMoveComment(int32_t moveNumber, const std::string& line);

  bool CountingShown = false;
  bool DemoMode = false;
  bool ShowGameCount = false;
  bool WaitForKey = true;
  bool GameBackup = false;
  // Saves the backup game before a timer-driven computer move (set by the windows).
  std::function<void()> saveBackup;

 private:
  void ShowRecordFull();
  QString PassText() const;
  // What every pass shows: the turn, the move number, the pass as the last
  // move and in the record, with no comment kept for it.
  void ShowPass();
  void SetComment(int32_t moveNumber, std::string text);
  // What a search was started for: the position, the board size, the
  // players, the level and the game. Its move is played only while all
  // of these are still as they were.
  struct SearchTicket {
    std::array<uint8_t, kGridCells> board{};
    int32_t moveNumber = 0;
    bool blackToMove = true;
    int size = 0;
    std::string black;
    std::string white;
    int level = 0;
    int32_t games = 0;
    bool replay = false;
    bool operator==(const SearchTicket&) const = default;
  };
  SearchTicket TicketNow() const;
  // Level 6: starts the search on a worker thread; the timer polls it.
  void StartSearchMove();
  void PollSearch();
  void FinishSearchMove(const search::SearchResult& r);

  // Marks the chains the ownership of a short search finds dead.
  void MarkOwnershipDead();

  Engine& engine_;
  Language lang_;
  BoardView noBoard_;
  GameInfoView noInfo_;
  GameRecordView noRecord_;
  MoveInfoView noMoveInfo_;
  Prompter noPrompter_;
  BoardView* board_ = &noBoard_;
  GameInfoView* info_ = &noInfo_;
  GameRecordView* record_ = &noRecord_;
  MoveInfoView* moveInfo_ = &noMoveInfo_;
  Prompter* prompter_ = &noPrompter_;
  std::vector<std::string> comments_ = std::vector<std::string>(kMaxMoves + 1);
  int busyDepth_ = 0;
  int modalDepth_ = 0;
  int level_ = 3;
  // For each colour (1 black, 2 white): the name shown and the player it stands for.
  std::string shownName_[3];
  std::string shownFor_[3];
  DeadStoneGrid dead_{};
  CountResult lastCount_;
  QString lastScoreText_;
  std::vector<SearchNote> notes_ = std::vector<SearchNote>(kMaxMoves + 1);
  std::optional<SearchNote> pendingNote_;
  std::unique_ptr<search::Search> search_;
  std::unique_ptr<std::thread> searchThread_;
  std::shared_ptr<std::atomic<bool>> searchDone_;
  search::SearchResult searchResult_;
  SearchTicket searchTicket_;
  std::unique_ptr<QTimer> searchTimer_;
};

}  // namespace pebblix
