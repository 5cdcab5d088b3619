/*
 * Runs the window in which a finished or loaded game is stepped through, leaving the moves
 * themselves to replay_. The constructor builds the buttons from one table, and StartReplay then
 * greys the game commands and stops the board's timer. Clicks jump to either end, while a held
 * button steps once and lets NaspeelTimer repeat the step. Every way out passes through
 * closeEvent, where EndReplay may refuse; only an accepted close saves the window's place and
 * undoes what StartReplay did.
 */
#include "ui/replay_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QStyle>

#include "ui/board/board_window.h"
#include "ui/dialog_placement.h"
#include "ui/replay_glyphs.h"

namespace pebblix {

namespace {

constexpr Text kCaption{"Replay game", "Naspelen"};
constexpr Text kLeaveButton{"&Leave replay", "Verlaat naspelen"};

// The main window's controls that a replay greys.
constexpr const char* kGameButtons[] = {
    "spdbtn_pas",          "spdbtn_zetterug",       "spdbtn_nieuwepartij",
    "spdbtn_FileOpen",     "spdbtn_SaveGame",       "spdbtn_naspelen",
    "spdbtn_bordgrootte",  "spdbtn_voorgiftstenen", "spdbtn_WieSpeeltZwart",
    "spdbtn_WieSpeeltWit", "spdbtn_count",
};
constexpr const char* kGameMenuItems[] = {
    "MenuNewgame",   "MenuLoadgame", "MenuSavegame",    "MenuSavegameAs",
    "MenuPass",      "MenuTakeback", "MenuCountgame",   "MenuReplaygame",
    "MenuBoardSize", "MenuHandicap", "MenuBlackplayer", "MenuWhiteplayer",
};

// The step buttons' size, the gap between them and the panel's margin.
constexpr int kButtonSize = 40;
constexpr int kButtonGap = 4;
constexpr int kPanelMargin = 5;
// 40 + 2 * 5 = 50 pixels, so the leave button starts at row 62.
constexpr int kPanelHeight = kButtonSize + 2 * kPanelMargin;
// The leave button, centred under the panel.
constexpr int kLeaveWidth = 130;
constexpr int kLeaveHeight = 27;
constexpr int kLeaveGap = 12;

// The pace of a held step button, in milliseconds.
constexpr int kSlowInterval = 300;
constexpr int kFastInterval = 30;

}  // namespace

// Finds the controls by object name and type, so a renamed control is skipped silently and keeps
// its state. StartReplay and closeEvent call this as a pair.
void EnableGameCommands(QWidget* mainWindow, bool enabled) {
  if (mainWindow == nullptr) return;
  for (const char* name : kGameButtons) {
    if (auto* button = mainWindow->findChild<QToolButton*>(name)) button->setEnabled(enabled);
  }
  for (const char* name : kGameMenuItems) {
    if (auto* item = mainWindow->findChild<QAction*>(name)) item->setEnabled(enabled);
  }
}

// interval 0 marks the two buttons that act on a click instead of while held.
struct TNaspelenForm::ButtonEntry {
  const char* name;
  Text hint;
  ReplayGlyph glyph;
  // The form's field that receives the created button; ApplyHints and LayOut reach the button
  // through the same row.
  QToolButton* TNaspelenForm::*button;
  // The step direction of a held button; for a click button it chooses between the last move and
  // the first.
  bool forward;
  int interval;
};

// The order of the rows is the order on the panel, left to right.
const TNaspelenForm::ButtonEntry TNaspelenForm::kButtons[] = {
    {"btn_GaNaarBegin",
     {"Go to first move", "Ga naar de eerste zet"},
     ReplayGlyph::FirstMove,
     &TNaspelenForm::btn_GaNaarBegin,
     false,
     0},
    {"btn_SnelTerug",
     {"Replay back fast", "Snel achteruit naspelen"},
     ReplayGlyph::FastBack,
     &TNaspelenForm::btn_SnelTerug,
     false,
     kFastInterval},
    {"btn_LangzaamTerug",
     {"Replay back slow", "Langzaam achteruit naspelen"},
     ReplayGlyph::SlowBack,
     &TNaspelenForm::btn_LangzaamTerug,
     false,
     kSlowInterval},
    {"btn_LangzaamVooruit",
     {"Play ahead slow", "Langzaam vooruit naspelen"},
     ReplayGlyph::SlowAhead,
     &TNaspelenForm::btn_LangzaamVooruit,
     true,
     kSlowInterval},
    {"btn_SnelVooruit",
     {"Play ahead fast", "Snel vooruit naspelen"},
     ReplayGlyph::FastAhead,
     &TNaspelenForm::btn_SnelVooruit,
     true,
     kFastInterval},
    {"btn_LaatsteZet",
     {"Go to last move", "Ga naar de laatste zet"},
     ReplayGlyph::LastMove,
     &TNaspelenForm::btn_LaatsteZet,
     true,
     0},
};

TNaspelenForm::TNaspelenForm(UiContext& ctx, QWidget* mainWindow, TBord* board, QWidget* parent)
    : QWidget(parent), ctx_(ctx), mainWindow_(mainWindow), board_(board), replay_(ctx.flow) {
  setObjectName("NaspelenForm");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Pick(kCaption, ctx_.lang));

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  for (const ButtonEntry& b : kButtons) {
    auto* button = new QToolButton(Panel1);
    button->setObjectName(b.name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(QPixmap::fromImage(PaintReplayGlyph(b.glyph))));
    button->setIconSize(QSize(kReplayGlyphSize, kReplayGlyphSize));
    button->resize(kButtonSize, kButtonSize);
    if (b.interval == 0) {
      connect(
          button, &QToolButton::clicked, this,
          b.forward ? &TNaspelenForm::btn_LaatsteZetClick : &TNaspelenForm::btn_GaNaarBeginClick);
    } else {
      const bool forward = b.forward;
      const int interval = b.interval;
      // Pressed and released are used instead of clicked, because the step must start at once and
      // the timer must stop when the button is let go.
      connect(button, &QToolButton::pressed, this,
              [this, forward, interval] { StepButtonDown(forward, interval); });
      connect(button, &QToolButton::released, this, [this, forward] { StepButtonUp(forward); });
    }
    this->*b.button = button;
  }

  BitBtn1 = new QPushButton(Pick(kLeaveButton, ctx_.lang), this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  connect(BitBtn1, &QPushButton::clicked, this, &TNaspelenForm::CloseReplay);

  NaspeelTimer = new QTimer(this);
  NaspeelTimer->setObjectName("NaspeelTimer");
  connect(NaspeelTimer, &QTimer::timeout, this, &TNaspelenForm::NaspeelTimerTimer);

  // This and LayOut dereference the button fields, so both have to come after the loop that fills
  // them.
  ApplyHints();
  replay_.LeaveReplayQuestion.clear();
  ctx_.settings.replay.open = true;
  LayOut();
}

// Setting an empty text removes a hint, so a repeated call follows the preference in both
// directions.
void TNaspelenForm::ApplyHints() {
  const bool show = ctx_.settings.prefs.Tooltips;
  for (const ButtonEntry& b : kButtons) {
    (this->*b.button)->setToolTip(show ? QString(Pick(b.hint, ctx_.lang)) : QString());
  }
}

void TNaspelenForm::StartReplay() {
  EnableGameCommands(mainWindow_, false);
  replay_.StartReplay();
  if (board_ != nullptr) board_->SetTimerEnabled(false);
}

void TNaspelenForm::SpeelNaspeelzetVooruit() {
  replay_.SpeelNaspeelzetVooruit();
}

void TNaspelenForm::GoToMove(int target) {
  // A true result means that the replay is to be left, and the close can still be refused in
  // closeEvent.
  if (replay_.GoToMove(target)) CloseReplay();
}

void TNaspelenForm::btn_GaNaarBeginClick() {
  GoToMove(0);
  // GoToMove may have closed the window, but Qt defers the deletion to the event loop, so ctx_ is
  // still usable here.
  ctx_.flow.Board().HideMarker();
}

void TNaspelenForm::btn_LaatsteZetClick() {
  GoToMove(kLastMoveTarget);
}

// The first step comes before the timer starts, so a short click moves exactly once. Holding a
// slow button for one second gives about four steps: one at the press, then one near 300, 600 and
// 900 ms.
void TNaspelenForm::StepButtonDown(bool forward, int interval) {
  replay_.Step(forward);
  replay_.ReplayForward = forward;
  NaspeelTimer->setInterval(interval);
  NaspeelTimer->start();
}

// The timer stops first, so no step can run while the window is closing. Only a forward button
// looks for the end of the game, and the question has to be set before CloseReplay leads to
// EndReplay. If the close is refused, the window stays open with the timer at rest.
void TNaspelenForm::StepButtonUp(bool forward) {
  NaspeelTimer->stop();
  if (forward && NoFurtherMove(ctx_.engine)) {
    replay_.SetNoMoreMovesQuestion();
    CloseReplay();
  }
}

void TNaspelenForm::NaspeelTimerTimer() {
  replay_.Step(replay_.ReplayForward);
}

// Inside an MDI area the frame has to be closed, not just its content. The frame then closes this
// widget in turn, so closeEvent decides in both cases and a refusal keeps the frame open too.
void TNaspelenForm::CloseReplay() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->close();
  } else {
    close();
  }
}

// The widget whose geometry is saved and restored: the MDI frame if there is one, otherwise the
// form itself.
QWidget* TNaspelenForm::Frame() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  return sub != nullptr ? static_cast<QWidget*>(sub) : this;
}

// Each button takes 44 pixels with its gap, so the six start at columns 5, 49, 93, 137, 181 and
// 225. At a width of 300 the leave button starts at (300 - 130) / 2 = 85.
void TNaspelenForm::LayOut() {
  Panel1->setGeometry(0, 0, width(), kPanelHeight);
  int left = kPanelMargin;
  for (const ButtonEntry& b : kButtons) {
    (this->*b.button)->move(left, kPanelMargin);
    left += kButtonSize + kButtonGap;
  }
  BitBtn1->setGeometry((width() - kLeaveWidth) / 2, kPanelHeight + kLeaveGap, kLeaveWidth,
                       kLeaveHeight);
}

void TNaspelenForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Inside the visible area, whatever rectangle the settings file held.
  const WindowPlace& place = ctx_.settings.replay;
  QWidget* frame = Frame();
  frame->setGeometry(
      VisibleRectangle(place, DefaultPlace(ctx_.settings, place), VisibleFrame(frame)));
  // A rectangle of unchanged size sends no resize event, so the layout is not left to resizeEvent.
  LayOut();
}

void TNaspelenForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void TNaspelenForm::closeEvent(QCloseEvent* event) {
  NaspeelTimer->stop();
  // Once a close was accepted, a further close event passes straight through, so the replay is not
  // ended twice.
  if (ended_) {
    QWidget::closeEvent(event);
    return;
  }
  if (!replay_.EndReplay(true)) {
    // A refusal leaves the saved place, the greyed commands and the board's timer as they were.
    event->ignore();
    return;
  }
  // The place is taken from the frame, matching showEvent, which applies it to the frame again.
  const QRect r = Frame()->geometry();
  WindowPlace& place = ctx_.settings.replay;
  place.left = r.left();
  place.top = r.top();
  place.width = r.width();
  place.height = r.height();
  place.open = false;
  ended_ = true;
  EnableGameCommands(mainWindow_, true);
  if (board_ != nullptr) board_->SetTimerEnabled(true);
  QWidget::closeEvent(event);
}

}  // namespace pebblix
