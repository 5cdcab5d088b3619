/*
 * Runs the game review from the main window's menus and shows its outcome. The constructor adds
 * the menu items and hooks the session's changed, progress and finished callbacks; ReviewGame
 * starts the session, and ReviewFinished takes the progress box away and opens the replay and the
 * summary. From then on the engine's replay position decides what is shown: each shown move passes
 * through ShowCurrentMove, which looks up the reviewed move and sets the teaching text and the
 * board marks. The summary, the win chance graph and the mistake commands all jump through
 * GoToRecordMove, which opens a replay first when there is none.
 */
#include "ui/review_commands.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressDialog>
#include <algorithm>
#include <cmath>
#include <vector>

#include "review/review_text.h"
#include "ui/game_record_window.h"
#include "ui/main_window.h"
#include "ui/replay_window.h"
#include "ui/review_colours.h"
#include "ui/review_summary_dialog.h"
#include "ui/win_chance_window.h"

namespace pebblix {

namespace {

constexpr Text kProgress{"Reviewing the game: %1 of %2 positions judged",
                         "De partij wordt geanalyseerd: %1 van %2 posities beoordeeld"};
constexpr Text kCancel{"Cancel", "Annuleren"};
constexpr Text kColour[2] = {{"Black", "Zwart"}, {"White", "Wit"}};
constexpr Text kGoodMove{"Move %1, %2 %3: no mistake (Black's win chance %4).",
                         "Zet %1, %2 %3: geen fout (winkans van Zwart %4)."};
constexpr Text kGoodMoveNoFigure{"Move %1, %2 %3: no mistake.", "Zet %1, %2 %3: geen fout."};

}  // namespace

// One item the review adds to a menu of the main window.
struct ReviewCommands::MenuEntry {
  // Becomes the action's objectName.
  const char* name;
  Text caption;
  // The shortcut in QKeySequence's text form; an empty string gives the item no shortcut.
  const char* key;
  // The member that receives the created action, so the other methods can enable it or read its
  // check mark.
  QAction* ReviewCommands::*item;
  void (ReviewCommands::*command)();
  bool checkable;
  bool windowsMenu;  // else the Game menu
};

// The order here is the order in the menus. The constructor connects each command to triggered,
// which for a checkable item fires after its check mark has flipped.
const ReviewCommands::MenuEntry ReviewCommands::kMenuEntries[] = {
    {"MenuReviewgame",
     {"Re&view game", "Partij &analyseren"},
     "",
     &ReviewCommands::MenuReviewgame,
     &ReviewCommands::ReviewGame,
     false,
     false},
    {"MenuReviewSummary",
     {"Review &summary", "&Samenvatting analyse"},
     "",
     &ReviewCommands::MenuReviewSummary,
     &ReviewCommands::ShowSummary,
     false,
     false},
    {"MenuNextMistake",
     {"&Next mistake", "&Volgende fout"},
     "N",
     &ReviewCommands::MenuNextMistake,
     &ReviewCommands::NextMistake,
     false,
     false},
    {"MenuPreviousMistake",
     {"Previous m&istake", "V&orige fout"},
     "Shift+N",
     &ReviewCommands::MenuPreviousMistake,
     &ReviewCommands::PreviousMistake,
     false,
     false},
    {"MenuExpectedLine",
     {"Show e&xpected line", "Toon verwachte &lijn"},
     "E",
     &ReviewCommands::MenuExpectedLine,
     &ReviewCommands::ToggleExpectedLine,
     true,
     false},
    {"MenuWinWinChance",
     {"Win c&hance: Open", "&Winkans"},
     "",
     &ReviewCommands::MenuWinWinChance,
     &ReviewCommands::ToggleWinChance,
     true,
     true},
};

ReviewCommands::ReviewCommands(UiContext& ctx, TPebblixMain& main)
    : ctx_(ctx), main_(main), session_(ctx.flow, main.Files()) {
  main_.MenuGame1->addSeparator();
  for (const MenuEntry& m : kMenuEntries) {
    QMenu* menu = m.windowsMenu ? main_.MenuWindows1 : main_.MenuGame1;
    QAction* item = menu->addAction(Pick(m.caption, ctx_.lang));
    item->setObjectName(m.name);
    item->setShortcut(QKeySequence(QString::fromLatin1(m.key)));
    item->setCheckable(m.checkable);
    connect(item, &QAction::triggered, this, m.command);
    this->*m.item = item;
  }
  // Brings the enabled states up to date each time the Game menu opens.
  connect(main_.MenuGame1, &QMenu::aboutToShow, this, &ReviewCommands::UpdateCommands);
  session_.changed = [this] { Refresh(); };
  // Progress reported while there is no box is dropped. The maximum is kept at 1 or more because a
  // range of 0 to 0 turns the bar into a busy indicator: a total of 0 gives maximum 1, value 0.
  session_.progress = [this](int done, int total) {
    if (progress_ == nullptr) return;
    progress_->setMaximum(std::max(total, 1));
    progress_->setValue(std::min(done, total));
    progress_->setLabelText(QString(Pick(kProgress, ctx_.lang)).arg(done).arg(total));
  };
  session_.finished = [this](ReviewSession::Outcome outcome, const std::string& reason) {
    ReviewFinished(outcome, reason);
  };
  ctx_.moveColour = [this](int moveNumber) { return ColourOfMove(moveNumber); };
  // Comes after the loop, since it uses the action members that the loop fills.
  UpdateCommands();
}

// The callbacks capture this. The one in ctx_ is cleared because ctx_ is only referenced here, and
// the session's are cleared before the member session_ is itself destroyed.
ReviewCommands::~ReviewCommands() {
  ctx_.moveColour = nullptr;
  session_.changed = nullptr;
  session_.progress = nullptr;
  session_.finished = nullptr;
}

TWinkansForm* ReviewCommands::WinChanceWindow() const {
  return winChance_;
}

TSamenvattingForm* ReviewCommands::SummaryDialog() const {
  return summary_;
}

QProgressDialog* ReviewCommands::ProgressDialog() const {
  return progress_;
}

bool ReviewCommands::ExpectedLineShown() const {
  return MenuExpectedLine->isChecked();
}

void ReviewCommands::FirstShow() {
  if (ctx_.settings.winChance.open) OpenWinChance();
}

// The current move is shown again at each moveShown call of this replay. ReplayEnded runs on the
// window's destroyed signal, and with this as the context object the connection goes when
// ReviewCommands goes first.
void ReviewCommands::ReplayOpened(TNaspelenForm& replay) {
  replay.ReplayState().moveShown = [this] { ShowCurrentMove(); };
  connect(&replay, &QObject::destroyed, this, [this] { ReplayEnded(); });
}

// A command that runs (one of its boxes open) keeps the review from
// starting; a search of level 6 is stopped by it.
void ReviewCommands::ReviewGame() {
  const Language lang = ctx_.lang;
  // A second request during a review only brings the existing box forward.
  if (session_.Running()) {
    if (progress_ != nullptr) progress_->raise();
    return;
  }
  if (ctx_.flow.Busy() && !ctx_.flow.Searching()) return;
  if (session_.StartReview() == ReviewSession::Start::kNoMoves) {
    GameFlow::ModalScope modal(ctx_.flow);
    main_.CurrentPrompter().Inform(NoMovesToReviewText(lang), ReviewCaption(lang));
    return;
  }
  // Not modal: the windows stay live while the review runs.
  auto* dialog = new QProgressDialog(&main_);
  dialog->setObjectName("ReviewProgress");
  dialog->setWindowTitle(ReviewCaption(lang));
  dialog->setCancelButtonText(Pick(kCancel, lang));
  dialog->setWindowModality(Qt::NonModal);
  // With auto close and auto reset off, reaching the last position does not hide or reset the box;
  // it stays until ReviewFinished removes it.
  dialog->setAutoClose(false);
  dialog->setAutoReset(false);
  // Shows the box at once instead of after Qt's default delay.
  dialog->setMinimumDuration(0);
  dialog->setRange(0, std::max(session_.Total(), 1));
  dialog->setValue(0);
  dialog->setLabelText(QString(Pick(kProgress, lang)).arg(0).arg(session_.Total()));
  connect(dialog, &QProgressDialog::canceled, this, [this] { session_.Cancel(); });
  progress_ = dialog;
  dialog->show();
  UpdateCommands();
}

void ReviewCommands::ReviewFinished(ReviewSession::Outcome outcome, const std::string& reason) {
  if (progress_ != nullptr) {
    // Disconnected first, so that no canceled signal from the box reaches a session that has
    // ended. deleteLater keeps the box alive until the event loop runs, in case the end is
    // reported from within its own signal.
    progress_->disconnect(this);
    progress_->hide();
    progress_->deleteLater();
    progress_ = nullptr;
  }
  UpdateCommands();
  const Language lang = ctx_.lang;
  switch (outcome) {
    case ReviewSession::Outcome::kApplied:
      // As after a load: the replay of the game, or the one already open.
      main_.ReplayCommand(false);
      ShowCurrentMove();
      ShowSummary();
      break;
    case ReviewSession::Outcome::kCancelled:
      break;
    case ReviewSession::Outcome::kFailed: {
      GameFlow::ModalScope modal(ctx_.flow);
      main_.CurrentPrompter().Warn(ReviewFailedText(reason, lang), ReviewCaption(lang));
      break;
    }
    case ReviewSession::Outcome::kGameChanged: {
      GameFlow::ModalScope modal(ctx_.flow);
      main_.CurrentPrompter().Inform(ReviewDroppedText(lang), ReviewCaption(lang));
      break;
    }
  }
}

// With a review present this also opens the win chance and move information windows; without one
// it only updates what is open and closes a visible summary.
void ReviewCommands::Refresh() {
  UpdateCommands();
  if (session_.Review() != nullptr) {
    OpenWinChance();
    OpenMoveInformation();
  }
  if (TPartijnotatie* record = main_.GameRecordWindow()) record->RefreshMoveColours();
  if (summary_ != nullptr && summary_->isVisible()) {
    if (session_.Review() != nullptr) {
      ShowSummary();
    } else {
      summary_->close();
    }
  }
  ShowCurrentMove();
}

void ReviewCommands::UpdateCommands() {
  const bool reviewed = session_.Review() != nullptr;
  MenuReviewgame->setEnabled(!session_.Running());
  for (QAction* item :
       {MenuReviewSummary, MenuNextMistake, MenuPreviousMistake, MenuExpectedLine}) {
    item->setEnabled(reviewed);
  }
}

// A flagged move uses the text block stored with it; another move gets one sentence, with or
// without a win chance.
QString ReviewCommands::MoveText(const ShownReview& r, size_t j) const {
  const ShownMove& m = r.moves[j];
  const Language lang = ctx_.lang;
  const QString header = review::ReviewHeader(lang);
  if (m.moveClass != review::MoveClass::kNone) {
    return header + "\n" + QString::fromStdString(m.block);
  }
  const QString name = QString::fromStdString(
      review::ReviewPointName(m.move, r.boardSize, lang, PointNaming::kProgram));
  const QString colour = Pick(kColour[m.colour == Black ? 0 : 1], lang);
  // A negative blackWin means there is no figure.
  if (m.blackWin < 0) {
    return header + "\n" + QString(Pick(kGoodMoveNoFigure, lang)).arg(m.number).arg(colour, name);
  }
  // Rounded to a whole percentage: 0.537 becomes 53.7 and is shown as 54 %.
  const QString percent = QString::number(static_cast<int>(std::lround(m.blackWin * 100))) + " %";
  return header + "\n" + QString(Pick(kGoodMove, lang)).arg(m.number).arg(colour, name, percent);
}

void ReviewCommands::ShowCurrentMove() {
  if (winChance_ != nullptr) winChance_->Refresh();
  const ShownReview* r = session_.Review();
  const Engine& e = ctx_.engine;
  // The board's MoveNumber is one past the move just shown: at MoveNumber 13 the record move
  // looked up is 12. Outside a replay nothing is looked up.
  const int j =
      r != nullptr && e.ReplayActive ? session_.IndexOfRecordMove(e.board.MoveNumber - 1) : -1;
  if (j < 0) {
    ClearShown();
    return;
  }
  const ShownMove& m = r->moves[static_cast<size_t>(j)];
  std::vector<TeachingMark> marks;
  // An unflagged move leaves the list empty, which takes the previous move's marks off the board.
  if (m.moveClass != review::MoveClass::kNone) {
    if (!m.move.IsPass() && !m.move.IsNone()) {
      marks.push_back({TeachingMark::Kind::kFlagged, m.move.x, m.move.y, QString()});
    }
    // The numbered line takes the place of the single cross at the better point.
    if (ExpectedLineShown() && !m.line.empty()) {
      // The better point is the line's 1; a point played twice keeps its first number.
      std::vector<Point> numbered;
      for (size_t k = 0; k < m.line.size(); ++k) {
        const Point p = m.line[k];
        if (p.IsPass() || p.IsNone()) continue;
        if (std::find(numbered.begin(), numbered.end(), p) != numbered.end()) continue;
        numbered.push_back(p);
        // The number is the place in the line, so passes and repeats leave gaps: for A, pass, B, A
        // the marks are 1 on A and 3 on B.
        marks.push_back({TeachingMark::Kind::kNumber, p.x, p.y, QString::number(k + 1)});
      }
    } else if (!m.better.IsNone()) {
      marks.push_back({TeachingMark::Kind::kCross, m.better.x, m.better.y, QString()});
    }
  }
  ctx_.flow.MoveInfo().ShowTeachingText(MoveText(*r, static_cast<size_t>(j)));
  ctx_.flow.Board().ShowTeachingMarks(marks);
  shown_ = true;
}

// Does nothing unless ShowCurrentMove has put something up, so text and marks set elsewhere are
// not wiped.
void ReviewCommands::ClearShown() {
  if (!shown_) return;
  shown_ = false;
  ctx_.flow.MoveInfo().ShowTeachingText(QString());
  ctx_.flow.Board().ShowTeachingMarks({});
}

void ReviewCommands::ReplayEnded() {
  ClearShown();
  if (TPartijnotatie* record = main_.GameRecordWindow()) record->RefreshMoveColours();
  if (winChance_ != nullptr) winChance_->Refresh();
  UpdateCommands();
}

// Gives an invalid colour both for a move without a review entry and, through ClassColour, for an
// unflagged one.
QColor ReviewCommands::ColourOfMove(int recordMove) const {
  const int j = session_.IndexOfRecordMove(recordMove);
  if (j < 0) return QColor();
  return ClassColour(session_.Review()->moves[static_cast<size_t>(j)].moveClass);
}

void ReviewCommands::ShowSummary() {
  const ShownReview* r = session_.Review();
  if (r == nullptr) return;
  if (summary_ == nullptr) {
    summary_ = new TSamenvattingForm(ctx_.lang, &main_);
    summary_->jump = [this](size_t j) {
      // The review is fetched again at the jump, because it may have been replaced or dropped
      // since the list was filled.
      const ShownReview* shown = session_.Review();
      if (shown != nullptr && j < session_.Matched()) GoToRecordMove(shown->moves[j].recordMove);
    };
  }
  summary_->ShowReview(*r, {ctx_.flow.PlayerName(Black), ctx_.flow.PlayerName(White)},
                       {session_.HintsUsed(Black), session_.HintsUsed(White)});
  summary_->show();
  summary_->raise();
}

// A window whose open flag is already clear counts as closed, so the replay command runs for it
// too.
void ReviewCommands::EnsureReplay() {
  if (main_.ReplayWindow() == nullptr || !ctx_.settings.replay.open) main_.ReplayCommand(false);
}

void ReviewCommands::GoToRecordMove(int recordMove) {
  if (session_.Review() == nullptr) return;
  EnsureReplay();
  TNaspelenForm* replay = main_.ReplayWindow();
  if (replay == nullptr) return;
  Replay& r = replay->ReplayState();
  // The counterpart of the minus one in ShowCurrentMove: record move 12 is on the board at move
  // number 13.
  r.GoToMove(recordMove + 1);
  // Standing on the last move is no reason to offer the end of the replay.
  r.LeaveReplayQuestion.clear();
}

void ReviewCommands::GoToPosition(int position) {
  if (session_.Review() == nullptr) return;
  GoToRecordMove(session_.RecordMoveOfPosition(position));
}

// Finds the nearest flagged move on one side of the current one, relying on the moves being in
// ascending record order. With mistakes at 3, 7 and 9 and the replay at 7, forward goes to 9 and
// back to 3; from 9 forward finds nothing and the position stays.
void ReviewCommands::Mistake(bool forward) {
  const ShownReview* r = session_.Review();
  if (r == nullptr) return;
  // Done before the move number is read, since opening a replay can change the board's position.
  EnsureReplay();
  const int current = ctx_.engine.board.MoveNumber - 1;
  const size_t matched = session_.Matched();
  int target = -1;
  for (size_t k = 0; k < matched; ++k) {
    // Backward reads from the end of the matched part: with 5 matched moves, k = 0 is index 4.
    const ShownMove& m = r->moves[forward ? k : matched - 1 - k];
    if (m.moveClass == review::MoveClass::kNone) continue;
    if (forward ? m.recordMove > current : m.recordMove < current) {
      target = m.recordMove;
      break;
    }
  }
  if (target >= 0) GoToRecordMove(target);
}

void ReviewCommands::NextMistake() {
  Mistake(true);
}

void ReviewCommands::PreviousMistake() {
  Mistake(false);
}

// The action has already flipped its own check mark, which ExpectedLineShown reads, so redrawing
// is enough.
void ReviewCommands::ToggleExpectedLine() {
  ShowCurrentMove();
}

void ReviewCommands::ToggleWinChance() {
  // The click has flipped the check mark already; the window sets it itself.
  MenuWinWinChance->setChecked(ctx_.settings.winChance.open && winChance_ != nullptr);
  if (winChance_ == nullptr) {
    OpenWinChance();
    return;
  }
  // The surrounding subwindow is closed, not just the form, because it carries the delete-on-close
  // attribute.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(winChance_->parentWidget())) {
    sub->close();
  } else {
    winChance_->close();
  }
}

void ReviewCommands::OpenWinChance() {
  if (winChance_ != nullptr) return;
  winChance_ = new TWinkansForm(ctx_, MenuWinWinChance, session_,
                                [this](int position) { GoToPosition(position); });
  QMdiSubWindow* sub = main_.MdiArea->addSubWindow(winChance_);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->show();
}

void ReviewCommands::OpenMoveInformation() {
  // Triggered only when the window is absent, so an open one is left alone.
  if (main_.MoveInformationWindow() == nullptr) main_.MenuWinPuntInfo->trigger();
}

}  // namespace pebblix
