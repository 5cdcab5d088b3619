/*
 * Turns clicks, timer ticks and menu commands into engine calls, and passes each result on to the
 * board, information and record views. The engine holds the position and the settings; the flow
 * adds what belongs to the game on show, such as comments, shown names and dead-stone marks.
 * TimerTick and LeftClick decide whose turn it is and hand over to the move commands, which may
 * call one another, so BusyScope counts the depth. Order matters in the commands: the move number
 * and the side to move change as soon as the engine plays, so view updates before and after that
 * point read them differently.
 */
#include "game/game_flow.h"

#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "engine/board.h"
#include "engine/counting.h"
#include "engine/entry_points.h"
#include "engine/explain.h"
#include "engine/handicap.h"
#include "engine/joseki.h"
#include "engine/move_values.h"

namespace pebblix {

namespace {

constexpr Text kNewGameQuestion{"Would you like to start a new game?",
                                "Wilt u met een nieuwe partij beginnen?"};
constexpr Text kNewGameCaption{"New game?", "Nieuwe partij?"};
constexpr Text kComputerPasses{"The computer passes!", "De computer past!"};
constexpr Text kPassCaption{"Pass", "Pas"};
constexpr Text kTwoPasses{
    "Two or more consecutive passes have been made. Your game is probably finished.",
    "Er is twee of meer keren achter elkaar gepast. Waarschijnlijk is de partij afgelopen."};
constexpr Text kTwoPassesCaption{"Game finished?", "Partij afgelopen?"};
constexpr Text kPassName{"PASS", "PAS"};
constexpr Text kRecordFull{
    "The game record is full: a game can hold 800 moves, so no more moves can be played.",
    "De partijnotatie is vol: een partij kan 800 zetten bevatten, er kunnen geen zetten meer "
    "gespeeld worden."};
constexpr Text kRecordFullCaption{"Game record full", "Partijnotatie vol"};
// ScoreText joins these pieces around the number, so the blanks at their ends are part of the
// sentence.
constexpr Text kBlackLeads{"Black leads by ", "Zwart staat voor met "};
constexpr Text kWhiteLeads{"White leads by ", "Wit staat voor met "};
constexpr Text kPoint{" point.", " punt."};
constexpr Text kPoints{" points.", " punten."};
constexpr Text kJigo{"The game is equal (jigo).", "Het staat gelijk (jigo)."};
constexpr Text kCaptionVs{" (B) vs ", " (Z) - "};
constexpr Text kNoMoveReasons{"No move reasons present!", "Geen zetredenen aanwezig!"};
constexpr Text kMoveValue{"Move value: ", "Zetwaarde: "};
constexpr Text kValuePoint{" point.", " punt."};
constexpr Text kValuePoints{" points.", " punten."};

// This name in the settings is what gives a side to the computer. IsComputer compares it exactly,
// so it is the same in both languages and must not be translated.
constexpr const char* kComputer = "Computer";

}  // namespace

// The score is counted from Black's side: 7 gives "Black leads by 7 points.", -1 gives "White
// leads by 1 point." and 0 gives the jigo text.
QString ScoreText(int s, Language lang) {
  if (s == 0) return Pick(kJigo, lang);
  const Text& who = s > 0 ? kBlackLeads : kWhiteLeads;
  const Text& unit = std::abs(s) == 1 ? kPoint : kPoints;
  return QString(Pick(who, lang)) + QString::number(std::abs(s)) + Pick(unit, lang);
}

// The list is never empty, as a point without reasons gets a line saying so. A value above zero
// adds a blank line and the value; zero or less adds nothing. Without reasons and with value 12
// the result is three lines: the notice, an empty line and "Move value: 12 points."
std::vector<std::string> MoveReasonLines(const Engine& e, uint8_t x, uint8_t y, Language lang,
                                         PointNaming naming) {
  std::vector<std::string> lines = ExplainPoint(e, x, y, lang, naming);
  if (lines.empty()) lines.push_back(Pick(kNoMoveReasons, lang));
  const int32_t value = e.values.MoveValueGrid[Idx19(x, y)];
  if (value > 0) {
    lines.push_back("");
    lines.push_back(Pick(kMoveValue, lang) + std::to_string(value) +
                    Pick(value == 1 ? kValuePoint : kValuePoints, lang));
  }
  return lines;
}

GameFlow::GameFlow(Engine& engine, Language lang)
    : engine_(engine), lang_(lang), level_(engine.PlayingLevel) {}

// A running search must end before the members go: the timer is stopped first, then the search is
// told to stop, and the join waits until its thread has finished.
GameFlow::~GameFlow() {
  if (Searching()) {
    searchTimer_->stop();
    search_->Stop();
    searchThread_->join();
  }
}

GameFlow::BusyScope::BusyScope(GameFlow& flow) : flow_(flow) {
  ++flow_.busyDepth_;
}

// Only the outermost scope reports. commandDone runs while the depth is still 1, so the flow still
// counts as inside a command; commandEnded runs after it has dropped to 0. A computer pass that
// starts a new game in the demo therefore reports once, not once for each nested command.
GameFlow::BusyScope::~BusyScope() {
  if (flow_.busyDepth_ == 1 && flow_.commandDone) flow_.commandDone();
  --flow_.busyDepth_;
  if (flow_.busyDepth_ == 0 && flow_.commandEnded) flow_.commandEnded();
}

// Comments are indexed by move number, so the list needs kMaxMoves + 1 entries with entry 0 left
// over. A shorter list is padded with empty texts and a longer one is cut, which lets the other
// methods index it after checking the move number alone.
void GameFlow::SetMoveComments(std::vector<std::string> comments) {
  comments.resize(kMaxMoves + 1);
  comments_ = std::move(comments);
}

// Appends on a new line and, unlike SetComment, keeps the search note of the move.
void GameFlow::AddMoveComment(int32_t moveNumber, const std::string& line) {
  if (moveNumber < 1 || moveNumber > kMaxMoves) return;
  std::string& comment = comments_[static_cast<size_t>(moveNumber)];
  comment += (comment.empty() ? "" : "\n") + line;
}

// A new comment also drops the search note stored for that move, since the note belonged to the
// old one. Numbers outside 1 ... kMaxMoves are ignored.
void GameFlow::SetComment(int32_t moveNumber, std::string text) {
  if (moveNumber >= 1 && moveNumber <= kMaxMoves) {
    comments_[moveNumber] = std::move(text);
    notes_[static_cast<size_t>(moveNumber)] = SearchNote{};
  }
}

QString GameFlow::PassText() const {
  return Pick(kPassName, lang_);
}

// Looks at the settings, not at the shown names, so a loaded SGF file with a player called
// "Computer" does not hand that side to the computer.
bool GameFlow::IsComputer(uint8_t colour) const {
  const std::string& player =
      colour == Black ? engine_.settings.BlackPlayer : engine_.settings.WhitePlayer;
  return player == kComputer;
}

bool GameFlow::ComputerToMove() const {
  return IsComputer(SideToMove(engine_));
}

QString GameFlow::BoardCaption() const {
  return PlayerName(Black) + Pick(kCaptionVs, lang_) + PlayerName(White) + " (W)";
}

QString GameFlow::PlayerName(uint8_t colour) const {
  const std::string& player =
      colour == Black ? engine_.settings.BlackPlayer : engine_.settings.WhitePlayer;
  const int c = colour == Black ? Black : White;
  // A shown name holds only while the settings still have the player it was set for. Once that
  // player is changed, the new name appears without any need to clear the old one.
  const bool shown = !shownName_[c].empty() && shownFor_[c] == player;
  return QString::fromStdString(shown ? shownName_[c] : player);
}

// Remembers the players of this moment as the ones the names stand for, so the settings must be in
// place before the call, as LoadGameFile does it. An empty name means that the player's own name
// is shown.
void GameFlow::SetShownNames(const std::string& black, const std::string& white) {
  shownName_[Black] = black;
  shownFor_[Black] = engine_.settings.BlackPlayer;
  shownName_[White] = white;
  shownFor_[White] = engine_.settings.WhitePlayer;
}

void GameFlow::ShowRecordFull() {
  prompter_->Inform(Pick(kRecordFull, lang_), Pick(kRecordFullCaption, lang_));
}

void GameFlow::NewGameCommand(bool confirm) {
  // Comes before the question, so a search is stopped even when the answer is no.
  StopSearch();
  BusyScope busy(*this);
  if (confirm &&
      !prompter_->AskYesNo(Pick(kNewGameQuestion, lang_), Pick(kNewGameCaption, lang_))) {
    return;
  }
  // A replay keeps the record, and with it the comments, the shown names
  // and the setup moves.
  if (!engine_.ReplayActive) {
    std::fill(comments_.begin(), comments_.end(), std::string());
    SetShownNames(std::string(), std::string());
    SetupMoves = 0;
  }
  NewGame(engine_);
  SetReadingBudget(engine_);
  ++engine_.GamesSinceStart;
  if (ShowGameCount) board_->SetCaption("Board. apsps:" + QString::number(engine_.GamesSinceStart));
  ResetJosekiTracker(engine_);
  board_->HideMarker();
  board_->RepaintBoard();
  info_->ShowGameInformation();
  record_->StartGameRecord();
  // A handicap of 1 places no stones. This has to follow StartGameRecord, because each stone is
  // added to the record as a move.
  if (engine_.settings.Handicap > 1) PlaceHandicapStones(engine_.settings.Handicap);
  Analyse(engine_);
}

void GameFlow::HumanMoveCommand(int x, int y) {
  BusyScope busy(*this);
  if (x == -1) return;
  const auto px = static_cast<uint8_t>(x);
  const auto py = static_cast<uint8_t>(y);
  const uint8_t code = MoveLegality(engine_, px, py);
  if (code != kLegal) {
    prompter_->ShowIllegalMove(code);
    return;
  }
  if (RecordFull(engine_)) {
    ShowRecordFull();
    return;
  }
  prompter_->SetBusy(true);
  // Until PlayHumanMove runs, MoveNumber and BlackToMove still describe the move about to be made,
  // so the comment, the stone and the record entry use them unchanged.
  SetComment(engine_.board.MoveNumber, std::string());
  board_->DrawStone(x, y, false, true, engine_.board.BlackToMove);
  record_->AddMoveToRecord(x, y, engine_.board.MoveNumber);
  PlayHumanMove(engine_, px, py);
  EraseCapturedStones();
  info_->ShowTurn();
  info_->ShowMoveNumber();
  info_->ShowLastMove(x, y);
  info_->ShowPrisoners();
  board_->DrawOverlay();
  moveInfo_->Update_PuntInfo(0, 0);
  prompter_->SetBusy(false);
}

void GameFlow::ShowComputerMove(int x, int y) {
  // Kept for the saved game: why the computer played this move.
  const std::vector<std::string> lines = MoveReasonLines(
      engine_, static_cast<uint8_t>(x), static_cast<uint8_t>(y), lang_, PointNaming::kGtp);
  std::string comment;
  for (size_t i = 0; i < lines.size(); ++i) comment += (i > 0 ? "\n" : "") + lines[i];
  // The engine has already played the move, so its number is one back: with MoveNumber at 31 this
  // was move 30. For the same reason the stone's colour below is the opposite of the side now to
  // move.
  const int32_t number = engine_.board.MoveNumber - 1;
  if (pendingNote_) {
    comment += (comment.empty() ? "" : "\n") +
               SearchLineText(*pendingNote_, engine_.settings.BoardSize, lang_, PointNaming::kGtp);
  }
  SetComment(number, std::move(comment));
  // Has to follow SetComment, which clears the note of this move.
  if (pendingNote_ && number >= 0 && number <= kMaxMoves) {
    notes_[static_cast<size_t>(number)] = *pendingNote_;
  }
  board_->DrawStone(x, y, false, true, !engine_.board.BlackToMove);
  EraseCapturedStones();
  record_->AddMoveToRecord(x, y, engine_.board.MoveNumber - 1);
  info_->ShowLastMove(x, y);
  info_->ShowTurn();
  info_->ShowMoveNumber();
  info_->ShowPrisoners();
  board_->DrawOverlay();
  moveInfo_->Update_PuntInfo(x, y);
}

void GameFlow::ShowPass() {
  SetComment(engine_.board.MoveNumber - 1, std::string());
  info_->ShowTurn();
  info_->ShowMoveNumber();
  info_->ShowLastMove(0, 0, PassText());
  // 255, 255 stands for a pass in the record view; the empty turns of a handicap use 254, 254.
  record_->AddMoveToRecord(255, 255, engine_.board.MoveNumber - 1);
}

void GameFlow::ComputerPassCommand() {
  BusyScope busy(*this);
  if (ComputerPass(engine_) == MoveStatus::kRecordFull) {
    ShowRecordFull();
    return;
  }
  ShowPass();
  board_->HideMarker();
  moveInfo_->Update_PuntInfo(0, 0);
  if (!DemoMode) prompter_->Inform(Pick(kComputerPasses, lang_), Pick(kPassCaption, lang_));
  if (TwoPassesMade(engine_)) {
    if (DemoMode) {
      // The demo goes on by itself, so it starts the next game without a question or a message
      // box.
      NewGameCommand(false);
    } else {
      prompter_->Inform(Pick(kTwoPasses, lang_), Pick(kTwoPassesCaption, lang_));
    }
  }
}

void GameFlow::HumanPassCommand() {
  BusyScope busy(*this);
  if (HumanPass(engine_) == MoveStatus::kRecordFull) {
    ShowRecordFull();
    return;
  }
  ShowPass();
  moveInfo_->Update_PuntInfo(0, 0);
  board_->HideMarker();
}

void GameFlow::TakeBackCommand() {
  StopSearch();
  BusyScope busy(*this);
  prompter_->SetBusy(true);
  const bool lastByComputer = IsComputer(OtherSide(engine_));
  // After a computer's reply two moves go back, so that the human is on turn again: if the
  // computer made move 10, moves 10 and 9 are taken back. With one step the computer would simply
  // play again. A replay goes back a single move.
  const int steps = engine_.ReplayActive || !lastByComputer ? 1 : 2;
  const int n = engine_.settings.BoardSize;
  for (int step = 0; step < steps; ++step) {
    const TakeBack t = TakeBackMove(engine_);
    if (!t.done) continue;
    // In a replay the move stays in the record, and so does its comment.
    if (!engine_.ReplayActive) SetComment(engine_.board.MoveNumber, std::string());
    // The reasons and values belong to the position just left. Outside a replay, Analyse builds
    // them anew once all steps are done.
    ClearMoveReasons(engine_);
    InitMoveValues(engine_);
    if (t.taken.IsPass()) {
      info_->ShowLastMove(0, 0, PassText());
    } else {
      board_->DrawEmptyPoint(t.taken.x, t.taken.y);
      const bool lastOnBoard = t.last.x >= 1 && t.last.x <= n;
      if (lastOnBoard) {
        board_->DrawStone(t.last.x, t.last.y, true, true, false);
        info_->ShowLastMove(t.last.x, t.last.y);
      } else {
        // No stone to mark: the marker would be left on the emptied point.
        board_->HideMarker();
        info_->ShowLastMove(0, 0, t.last.IsPass() ? PassText() : QString("---"));
      }
      for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
          // After a take-back the grid holds the colours of the captured stones that return, so
          // each is drawn in its colour and its mark cleared for the next move.
          uint8_t& mark = engine_.board.ChangedPointGrid[Idx19(x, y)];
          if (mark == 0) continue;
          info_->ShowPrisoners();
          board_->DrawStone(x, y, false, false, mark == Black);
          mark = 0;
        }
      }
    }
    info_->ShowTurn();
    info_->ShowMoveNumber();
    record_->RemoveMoveFromRecord(engine_.board.MoveNumber);
  }
  if (!engine_.ReplayActive) Analyse(engine_);
  board_->DrawOverlay();
  moveInfo_->Update_PuntInfo(0, 0);
  prompter_->SetBusy(false);
}

void GameFlow::PlaceHandicapStones(int h) {
  BusyScope busy(*this);
  HandicapListener listener;
  // The listener keeps the views in step with the engine stone by stone; the busy state set here
  // is ended in afterStone.
  listener.beforeStone = [this](Point p, int32_t moveNumber) {
    prompter_->SetBusy(true);
    board_->DrawStone(p.x, p.y, false, true, true);
    record_->AddMoveToRecord(p.x, p.y, moveNumber);
  };
  listener.afterStone = [this](Point p) {
    EraseCapturedStones();
    info_->ShowTurn();
    info_->ShowMoveNumber();
    info_->ShowLastMove(p.x, p.y);
    info_->ShowPrisoners();
    board_->DrawOverlay();
    moveInfo_->Update_PuntInfo(0, 0);
    prompter_->SetBusy(false);
  };
  listener.emptyTurn = [this](int32_t moveNumber) {
    record_->AddMoveToRecord(254, 254, moveNumber);
  };
  // The qualifier is needed: without it the name would find this method instead of the engine's
  // function.
  pebblix::PlaceHandicapStones(engine_, h, listener);
}

// After a move any mark in the grid is a captured stone, whatever its colour. Marks are cleared as
// they are read, or a later move would erase those points again.
void GameFlow::EraseCapturedStones() {
  const int n = engine_.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      uint8_t& mark = engine_.board.ChangedPointGrid[Idx19(x, y)];
      if (mark == 0) continue;
      mark = 0;
      board_->DrawEmptyPoint(x, y);
    }
  }
}

void GameFlow::CountCommand() {
  BusyScope busy(*this);
  dead_.fill(0);
  // Level 6 starts with the dead stones its ownership finds marked.
  if (level_ == kSearchLevel) MarkOwnershipDead();
  lastCount_ = CountTerritory(engine_, dead_);
  lastScoreText_ = ScoreText(lastCount_.score, lang_);
  // The flag is up only while the score is shown. ToggleDeadGroup reads it to decide on a repaint,
  // and the board is painted once with it up and once after it is down.
  CountingShown = true;
  board_->RepaintBoard();
  prompter_->ShowScore(lastCount_, lastScoreText_);
  CountingShown = false;
  board_->RepaintBoard();
}

bool GameFlow::ToggleDeadGroup(int x, int y) {
  const std::vector<Point> group = DeadGroupAt(engine_, x, y);
  if (group.empty()) return false;
  // The clicked point decides for the whole group, so a group with mixed marks becomes uniform:
  // all dead if that point was unmarked, all alive otherwise.
  const uint8_t mark = dead_[Idx19(x, y)] != 0 ? 0 : 1;
  for (const Point p : group) dead_[Idx19(p.x, p.y)] = mark;
  lastCount_ = CountTerritory(engine_, dead_);
  lastScoreText_ = ScoreText(lastCount_.score, lang_);
  if (CountingShown) board_->RepaintBoard();
  return true;
}

void GameFlow::ComputerMoveCommand() {
  if (Searching()) return;
  if (level_ == kSearchLevel) {
    // Checked before the search starts; at the other levels PlayComputerMove reports a full record
    // itself.
    if (RecordFull(engine_)) {
      ShowRecordFull();
      return;
    }
    StartSearchMove();
    return;
  }
  BusyScope busy(*this);
  prompter_->SetBusy(true);
  const ComputerMove m = PlayComputerMove(engine_);
  if (m.status == MoveStatus::kRecordFull) {
    prompter_->SetBusy(false);
    ShowRecordFull();
    return;
  }
  if (m.move.IsPass()) {
    // The pass is made on the engine by ComputerPassCommand, which also handles a second pass in a
    // row.
    ComputerPassCommand();
  } else {
    ShowComputerMove(m.move.x, m.move.y);
  }
  prompter_->SetBusy(false);
}

void GameFlow::TimerTick() {
  if (Busy() || ModalOpen() || engine_.ReplayActive || !ComputerToMove()) return;
  // With the computer on both sides and WaitForKey set, the timer plays nothing and each move
  // waits for a LeftClick.
  if (IsComputer(Black) && IsComputer(White) && WaitForKey) return;
  if (RecordFull(engine_)) return;  // the game record is full: nothing more to play
  // The backup is written before the computer's move, so it holds the game as it stood when the
  // computer came on turn.
  if (GameBackup && saveBackup) saveBackup();
  ComputerMoveCommand();
}

// On the computer's turn a click anywhere asks for its move and the point is ignored; otherwise
// the point is the human's move.
void GameFlow::LeftClick(int x, int y) {
  if (Busy() || engine_.ReplayActive) return;
  if (ComputerToMove()) {
    // While a dialog is open, or the teaching game judges the learner's
    // move, the computer waits as it does for the timer.
    if (!ModalOpen()) ComputerMoveCommand();
  } else {
    HumanMoveCommand(x, y);
  }
}

}  // namespace pebblix
