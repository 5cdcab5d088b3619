// Stepping through the game record from its first move: forwards by placing
// the recorded stones again, backwards by taking them back while the record
// stays, and leaving with the moves not yet replayed thrown away, so play
// goes on from the position reached. The replay window drives it; the board
// and the information windows follow through the game flow's views.
#pragma once

#include <QString>
#include <functional>

#include "engine/engine.h"
#include "game/game_flow.h"

namespace pebblix {

// The question and caption texts of the replay.
QString ReplayCaption(Language lang);
QString ReplayQuestionText(Language lang);
QString LeaveReplayQuestionText(Language lang);
QString NoMoreMovesQuestionText(Language lang);

// The GoToMove target that replays every move of the record, a full one too.
inline constexpr int kLastMoveTarget = kMaxMoves + 1;

// True when the replay may start: always when confirm is clear, otherwise
// when the user answers Yes to "Do you want to replay this game?".
bool ReplayWanted(GameFlow& flow, bool confirm);

// True when the record holds no move at MoveNumber: the end of the replay.
bool NoFurtherMove(const Engine& e);

class Replay {
 public:
  explicit Replay(GameFlow& flow);

  // Sets ReplayActive and sets the board up from move 1 as a new game does,
  // keeping the record: counters, stones, chains, ko, capture log, move
  // values and reasons, influence and the joseki tracker cleared; the record
  // window restarted, the marker hidden, the board repainted, the handicap
  // stones placed again and the game information shown.
  void StartReplay();

  // Plays the record's move at MoveNumber again (a stone or a pass), without
  // a legality test and without the analysis, and shows it; nothing at the
  // end. A pass hides the marker and clears the ko, as a pass in the game does.
  void SpeelNaspeelzetVooruit();

  // Takes back one move; the record keeps it.
  void StepBack();

  // One step forwards or backwards.
  void Step(bool forward);

  // Steps forwards until MoveNumber reaches target (or the record ends), then
  // backwards while target < MoveNumber until a take back changes nothing.
  // True when this ends at the end of the record: LeaveReplayQuestion is
  // then the no-moves question, and the window is to close.
  bool GoToMove(int target);

  // Sets LeaveReplayQuestion to the no-moves question.
  void SetNoMoreMovesQuestion();

  // Leaving the replay. An empty LeaveReplayQuestion becomes the standard
  // question; with confirm set it is asked. On No it is emptied, the replay
  // goes on, and false is returned. Otherwise the moves from MoveNumber on
  // are cut from the record (with their comments), the analysis runs,
  // ReplayActive is cleared and true is returned.
  bool EndReplay(bool confirm);

  // The question the next EndReplay asks; empty for the standard one.
  QString LeaveReplayQuestion;
  // The direction of the held step button: forwards when set.
  bool ReplayForward = true;
  // Called once the replay shows another position: after the start, a step
  // either way, and a GoToMove (once, at its end). The review's windows
  // follow the current move with it.
  std::function<void()> moveShown;

 private:
  void SetUpReplay();
  void StepAhead();
  // Calls moveShown, unless a GoToMove is under way.
  void Shown();

  GameFlow& flow_;
  bool going_ = false;
};

}  // namespace pebblix
