// The review of a game in the desktop program: the Game menu's review
// commands, the progress window while it runs, and afterwards the replay
// with the win chance window, the summary, the game record's colours, the
// block of the current move in the move information window and the marks
// on the board (the flagged stone, the better point, on request the
// expected line as numbers).
//
// Keys: N the next mistake, Shift+N the previous one, E the expected line
// on and off; Left and Right in the win chance window a move back or ahead.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <string>

#include "game/review_session.h"
#include "ui/window_context.h"

class QAction;
class QProgressDialog;

namespace pebblix {

class TNaspelenForm;
class TPebblixMain;
class TSamenvattingForm;
class TWinkansForm;

class ReviewCommands : public QObject {
 public:
  // Adds the review's items to the main window's Game and Windows menus
  // and gives the game record window its colours (UiContext::moveColour).
  ReviewCommands(UiContext& ctx, TPebblixMain& main);
  // Stops a running review; takes the colours back.
  ~ReviewCommands() override;

  // Opens the win chance window when it was open at the last end.
  void FirstShow();
  // A replay window was opened: the review follows its moves.
  void ReplayOpened(TNaspelenForm& replay);

  ReviewSession& Session() { return session_; }
  TWinkansForm* WinChanceWindow() const;
  TSamenvattingForm* SummaryDialog() const;
  // The progress window while a review runs.
  QProgressDialog* ProgressDialog() const;
  // Whether the expected line is drawn.
  bool ExpectedLineShown() const;

  // The commands of the menu items.
  void ReviewGame();
  void ShowSummary();
  void NextMistake();
  void PreviousMistake();
  void ToggleExpectedLine();
  void ToggleWinChance();
  // Takes the replay (opened when none is) to the position of the graph /
  // to the position after the record move.
  void GoToPosition(int position);
  void GoToRecordMove(int recordMove);

  QAction* MenuReviewgame = nullptr;
  QAction* MenuReviewSummary = nullptr;
  QAction* MenuNextMistake = nullptr;
  QAction* MenuPreviousMistake = nullptr;
  QAction* MenuExpectedLine = nullptr;
  QAction* MenuWinWinChance = nullptr;

 private:
  struct MenuEntry;
  static const MenuEntry kMenuEntries[];

  // The review shown changed: every window follows.
  void Refresh();
  // The current move of the replay: its block, the board's marks, the graph.
  void ShowCurrentMove();
  void ClearShown();
  void ReplayEnded();
  void ReviewFinished(ReviewSession::Outcome outcome, const std::string& reason);
  void UpdateCommands();
  void OpenWinChance();
  void OpenMoveInformation();
  void Mistake(bool forward);
  void EnsureReplay();
  QColor ColourOfMove(int recordMove) const;
  // The teaching text of reviewed move j.
  QString MoveText(const ShownReview& review, size_t j) const;

  UiContext& ctx_;
  TPebblixMain& main_;
  ReviewSession session_;
  QPointer<TWinkansForm> winChance_;
  QPointer<TSamenvattingForm> summary_;
  QPointer<QProgressDialog> progress_;
  // Set while the block and marks of a move stand in the windows.
  bool shown_ = false;
};

}  // namespace pebblix
