// The replay window: six step buttons that go to the first move, replay back
// fast or slow, ahead slow or fast, or go to the last move, and the button
// that leaves the replay. While it is open the board ignores clicks, the
// computer does not move and the main window's game commands are greyed.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "engine/types.h"
#include "game/replay.h"
#include "ui/window_context.h"

class QFrame;

namespace pebblix {

class TBord;

// Enables or disables the main window's game commands, found by objectName
// under mainWindow: the buttons of pass, take back, new game, load, save,
// replay, board size, handicap, both players and count, and the menu items
// of the same commands. Preferences, windows, help and quit stay as they are.
void EnableGameCommands(QWidget* mainWindow, bool enabled);

class TNaspelenForm : public QWidget {
 public:
  // Builds the buttons (hints shown when Tooltips is on, Dutch texts in
  // Dutch) and sets the open flag. mainWindow holds the game commands to
  // grey, board the timer to stop; either may be null.
  TNaspelenForm(UiContext& ctx, QWidget* mainWindow, TBord* board, QWidget* parent = nullptr);

  // Greys the game commands, sets the board up from move 1 and stops the board timer.
  void StartReplay();
  // One move ahead.
  void SpeelNaspeelzetVooruit();
  // Steps to the target move number; at the end of the record the window
  // closes with the no-moves question.
  void GoToMove(int target);
  // One tick of the held step button: one more step in its direction.
  void NaspeelTimerTimer();
  // Closes the window, which asks LeaveReplayQuestion first.
  void CloseReplay();
  // Shows the buttons' hints when Tooltips is on, and none when it is off.
  void ApplyHints();

  Replay& ReplayState() { return replay_; }

  QFrame* Panel1;
  QToolButton* btn_GaNaarBegin;
  QToolButton* btn_SnelTerug;
  QToolButton* btn_LangzaamTerug;
  QToolButton* btn_LangzaamVooruit;
  QToolButton* btn_SnelVooruit;
  QToolButton* btn_LaatsteZet;
  QPushButton* BitBtn1;
  QTimer* NaspeelTimer;

 protected:
  // Moves and sizes the window to its saved rectangle.
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Asks the leave question; on Yes ends the replay, keeps the rectangle,
  // clears the open flag, enables the game commands and the board timer.
  void closeEvent(QCloseEvent* event) override;

 private:
  // A step button: its name, hint, picture, and what pressing it does.
  struct ButtonEntry;
  static const ButtonEntry kButtons[];

  void StepButtonDown(bool forward, int interval);
  void StepButtonUp(bool forward);
  void btn_GaNaarBeginClick();
  void btn_LaatsteZetClick();
  void LayOut();
  // The frame the saved rectangle describes (the subwindow, or this).
  QWidget* Frame();

  UiContext& ctx_;
  QPointer<QWidget> mainWindow_;
  QPointer<TBord> board_;
  Replay replay_;
  // Set once the replay was left: a later close of the window asks nothing.
  bool ended_ = false;
};

}  // namespace pebblix
