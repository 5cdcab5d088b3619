#include "game/replay.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/influence.h"
#include "engine/joseki.h"
#include "engine/move_values.h"

namespace pebblix {

namespace {

constexpr Text kCaption{"Replay", "Naspelen"};
constexpr Text kReplayQuestion{"Do you want to replay this game?", "Wilt u deze partij naspelen?"};
constexpr Text kLeaveQuestion{"Are you sure you want to leave replay?",
                              "Weet u zeker dat u wilt stoppen met naspelen?"};
constexpr Text kNoMoreMoves{"No more moves. Leave replay?",
                            "Er zijn geen zetten meer. Stoppen met naspelen?"};
constexpr Text kPassName{"PASS", "PAS"};

}  // namespace

QString ReplayCaption(Language lang) {
  return Pick(kCaption, lang);
}

QString ReplayQuestionText(Language lang) {
  return Pick(kReplayQuestion, lang);
}

QString LeaveReplayQuestionText(Language lang) {
  return Pick(kLeaveQuestion, lang);
}

QString NoMoreMovesQuestionText(Language lang) {
  return Pick(kNoMoreMoves, lang);
}

bool ReplayWanted(GameFlow& flow, bool confirm) {
  if (!confirm) return true;
  const Language lang = flow.language();
  return flow.CurrentPrompter().AskYesNo(Pick(kReplayQuestion, lang), Pick(kCaption, lang));
}

bool NoFurtherMove(const Engine& e) {
  // After move 800 of a full record there is nothing more to read.
  const int32_t n = e.board.MoveNumber;
  return n < 1 || n > kMaxMoves || e.settings.MoveX[n] == 0;
}

Replay::Replay(GameFlow& flow) : flow_(flow) {}

void Replay::StartReplay() {
  SetUpReplay();
  Shown();
}

void Replay::SpeelNaspeelzetVooruit() {
  StepAhead();
  Shown();
}

void Replay::Shown() {
  if (!going_ && moveShown) moveShown();
}

void Replay::SetUpReplay() {
  GameFlow::BusyScope busy(flow_);
  Engine& e = flow_.engine();
  e.ReplayActive = true;
  // The position of a new game: counters, capture log, stones, chains, ko
  // and the last move cleared inside a border for BoardSize, black to move
  // at move 1. The record is not touched.
  ClearPosition(e);
  e.values.MoveValueGrid.fill(0);
  // Reasons found for the game's last position explain nothing here.
  ClearMoveReasons(e);
  ResetJosekiTracker(e);
  ClearInfluence(e);
  flow_.GameRecord().StartGameRecord();
  flow_.Board().HideMarker();
  flow_.Board().RepaintBoard();
  if (e.settings.Handicap < 2) {
    e.board.TakeBackFloor = 1;
  } else {
    flow_.PlaceHandicapStones(e.settings.Handicap);
  }
  // A loaded position starts the game: its setup stones stand from the
  // start, and it has no last move.
  for (int i = 0; i < flow_.SetupMoves && !NoFurtherMove(e); ++i) SpeelNaspeelzetVooruit();
  if (flow_.SetupMoves > 0) {
    e.board.TakeBackFloor = e.board.MoveNumber;
    e.board.LastMove = kNoPoint;
    e.board.KoPoint = kNoPoint;
    flow_.Board().HideMarker();
  }
  flow_.GameInfo().ShowGameInformation();
  flow_.MoveInfo().Update_PuntInfo(0, 0);
}

void Replay::StepAhead() {
  GameFlow::BusyScope busy(flow_);
  Engine& e = flow_.engine();
  if (NoFurtherMove(e)) return;
  Board& b = e.board;
  const int32_t n = b.MoveNumber;
  const uint8_t x = e.settings.MoveX[n];
  const uint8_t y = e.settings.MoveY[n];
  GameInfoView& info = flow_.GameInfo();
  if (x == 255) {
    RecordJosekiMove(e, -1, -1);
    SwitchTurn(e);
    info.ShowTurn();
    AdvanceMoveNumber(e);
    info.ShowMoveNumber();
    info.ShowLastMove(0, 0, Pick(kPassName, flow_.language()));
    flow_.GameRecord().AddMoveToRecord(255, 255, n);
    flow_.Board().HideMarker();
    b.LastMove = kNoPoint;
    // As a pass in the game: a ko may be taken back after it.
    b.KoPoint = kNoPoint;
    flow_.MoveInfo().Update_PuntInfo(0, 0);
    return;
  }
  const bool black = b.BlackToMove;
  b.ChosenMove = Point{x, y};
  PlaceStone(e, x, y);
  AddStoneToChains(e, x, y);
  RemoveCapturedChains(e);
  RecordJosekiMove(e, x, y);
  flow_.Board().DrawStone(x, y, false, true, black);
  flow_.GameRecord().AddMoveToRecord(x, y, n);
  flow_.EraseCapturedStones();
  SwitchTurn(e);
  info.ShowTurn();
  AdvanceMoveNumber(e);
  info.ShowMoveNumber();
  info.ShowLastMove(x, y);
  info.ShowPrisoners();
  b.LastMove = Point{x, y};
  // The stones placed by the step carry the overlay's texts as a game's moves do.
  flow_.Board().DrawOverlay();
  flow_.MoveInfo().Update_PuntInfo(0, 0);
}

void Replay::StepBack() {
  flow_.TakeBackCommand();
  Shown();
}

void Replay::Step(bool forward) {
  if (forward) {
    SpeelNaspeelzetVooruit();
  } else {
    StepBack();
  }
}

bool Replay::GoToMove(int target) {
  Engine& e = flow_.engine();
  Prompter& prompter = flow_.CurrentPrompter();
  prompter.SetBusy(true);
  going_ = true;
  while (!NoFurtherMove(e) && e.board.MoveNumber < target) SpeelNaspeelzetVooruit();
  while (target < e.board.MoveNumber) {
    const int32_t before = e.board.MoveNumber;
    StepBack();
    if (e.board.MoveNumber == before) break;  // the handicap stones or the first move
  }
  going_ = false;
  prompter.SetBusy(false);
  Shown();
  if (!NoFurtherMove(e)) return false;
  SetNoMoreMovesQuestion();
  return true;
}

void Replay::SetNoMoreMovesQuestion() {
  LeaveReplayQuestion = Pick(kNoMoreMoves, flow_.language());
}

bool Replay::EndReplay(bool confirm) {
  const Language lang = flow_.language();
  if (LeaveReplayQuestion.isEmpty()) LeaveReplayQuestion = Pick(kLeaveQuestion, lang);
  Prompter& prompter = flow_.CurrentPrompter();
  if (confirm && !prompter.AskYesNo(LeaveReplayQuestion, Pick(kCaption, lang))) {
    LeaveReplayQuestion.clear();
    return false;
  }
  LeaveReplayQuestion.clear();
  Engine& e = flow_.engine();
  const int32_t from = e.board.MoveNumber;
  std::vector<std::string> comments = flow_.MoveComments();
  for (int32_t i = from; i <= kMaxMoves; ++i) {
    e.settings.MoveX[i] = 0;
    e.settings.MoveY[i] = 0;
    if (i >= 1 && i < static_cast<int32_t>(comments.size())) comments[i].clear();
  }
  flow_.SetMoveComments(std::move(comments));
  {
    GameFlow::BusyScope busy(flow_);
    prompter.SetBusy(true);
    Analyse(e);
    prompter.SetBusy(false);
  }
  e.ReplayActive = false;
  // The analysis of the position left: the overlay and the move information follow it.
  flow_.Board().DrawOverlay();
  flow_.MoveInfo().Update_PuntInfo(0, 0);
  return true;
}

}  // namespace pebblix
