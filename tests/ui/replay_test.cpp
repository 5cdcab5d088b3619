// The replay window in the running program: started from the menu and after
// a load, stepping with held buttons and to either end, the questions, the
// greyed game commands, and play going on from the position left.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "ui/board/board_window.h"
#include "ui/game_information_window.h"
#include "ui/game_record_window.h"
#include "ui/main_window.h"
#include "ui/move_information_window.h"
#include "ui/replay_window.h"
#include "ui/start_up.h"

namespace pebblix {
namespace {

// Answers the questions in order (No once the answers run out) and keeps
// every question and notice.
class FakePrompter : public Prompter {
 public:
  bool AskYesNo(const QString& text, const QString& caption) override {
    questions.push_back(caption + ": " + text);
    // Calling front() on an empty deque is undefined, so this check must come first. It also means
    // that a test which sets no answers says No to everything.
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  // The caption is dropped, so the tests compare the text of a notice only.
  void Inform(const QString& text, const QString&) override { notices.push_back(text); }

  // Used up from the front, one for each question. Answers not used stay for later questions until
  // a test assigns a new list.
  std::deque<bool> answers;
  QStringList questions;
  QStringList notices;
};

// File dialogs that return a fixed name and keep the titles they were given.
class FakeDialogs : public FileDialogs {
 public:
  QString SaveFileName(const QString& title, const QString&) override {
    titles << title;
    return name;
  }
  QString OpenFileName(const QString& title, const QString&) override {
    titles << title;
    return name;
  }
  // Set this before the command that opens a dialog; saving and loading both receive the same
  // name.
  QString name;
  QStringList titles;
};

// A window closed with a deferred deletion is destroyed only when that event is delivered. The
// tests run no event loop of their own, so they deliver it here, for all receivers, before looking
// at ReplayWindow().
void FlushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Object names looked up with findChild, so each must equal the objectName of a button in the main
// window. These are the buttons that are off during a replay and on again after it.
const char* const kGreyedButtons[] = {
    "spdbtn_pas",          "spdbtn_zetterug",       "spdbtn_nieuwepartij",
    "spdbtn_FileOpen",     "spdbtn_SaveGame",       "spdbtn_naspelen",
    "spdbtn_bordgrootte",  "spdbtn_voorgiftstenen", "spdbtn_WieSpeeltZwart",
    "spdbtn_WieSpeeltWit", "spdbtn_count",
};
// The menu counterparts of the buttons above, found in the same way as QAction objects.
const char* const kGreyedItems[] = {
    "MenuNewgame",   "MenuLoadgame", "MenuSavegame",    "MenuSavegameAs",
    "MenuPass",      "MenuTakeback", "MenuCountgame",   "MenuReplaygame",
    "MenuBoardSize", "MenuHandicap", "MenuBlackplayer", "MenuWhiteplayer",
};

// The usual order in a test is Start, then Play to make a game, then ReplayFromMenu. Questions and
// file dialogs go to the fakes, so nothing waits for a user.
class ReplayWindowTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running without a directory to write in.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // Starts the program with two human players on 9 x 9 and the game record open.
  TPebblixMain& Start(int handicap = 1, bool dutch = false) {
    // The previous program is ended before the file is rewritten, so nothing it does on its way
    // out can reach the new settings.
    program_.reset();
    QFile file(dir_.filePath("PEBBLIX.INI"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString("[Settings]\nLanguage=%1\nBlackPlayer=Anna\nWhitePlayer=Bert\n"
                       "BoardSize=9\nHandicap=%2\n[GameRecordWindow]\nCreateOnStartUp=1\n")
                   .arg(dutch ? 2 : 1)
                   .arg(handicap)
                   .toUtf8());
    // Closing flushes the text to disk, which must happen before the program reads it.
    file.close();
    program_ = std::make_unique<PebblixProgram>(dir_.filePath("PEBBLIX.INI"),
                                                [] { return Language::English; });
    TPebblixMain& w = program_->MainWindow();
    // The fakes can be set only once the main window exists. What they recorded before the test
    // proper is cleared below, so the counts start at zero.
    w.SetPrompter(&prompter_);
    w.SetFileDialogs(&dialogs_);
    w.resize(900, 700);
    w.show();
    prompter_.questions.clear();
    prompter_.notices.clear();
    return w;
  }

  Engine& engine() { return program_->engine(); }
  TPebblixMain& main() { return program_->MainWindow(); }

  // Plays legal moves picked in a fixed random order; (0, 0) in passes is a pass.
  void Play(int moves, const std::vector<int>& passes = {}) {
    // The generator is made anew with the same seed on each call, and its sequence is fixed by the
    // C++ standard. Taking rng() modulo the size, rather than using a library distribution, keeps
    // the games the same on every platform.
    std::mt19937 rng(17);
    for (int i = 0; i < moves; ++i) {
      // MoveNumber is the number of the move about to be made, so {5} in passes turns the fifth
      // move of the game into a pass. A pass uses up one of the requested moves.
      const int n = engine().board.MoveNumber;
      if (std::find(passes.begin(), passes.end(), n) != passes.end()) {
        program_->flow().HumanPassCommand();
        continue;
      }
      std::vector<Point> legal;
      for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
          const Point p{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
          if (MoveLegality(engine(), p.x, p.y) == kLegal) legal.push_back(p);
        }
      }
      // This leaves Play only; the calling test goes on, which is why several tests check
      // MoveNumber afterwards.
      ASSERT_FALSE(legal.empty());
      const Point p = legal[rng() % legal.size()];
      program_->flow().HumanMoveCommand(p.x, p.y);
      // At MoveNumber 12 eleven moves have been made. The grid is kept so that a replay left at
      // that point can be compared with it.
      if (engine().board.MoveNumber == 12) atTwelve_ = engine().board.BoardGrid;
    }
  }

  // The replay command from the menu, answered Yes.
  TNaspelenForm* ReplayFromMenu() {
    // Assigning replaces any answers left over, and the single Yes is used by the question that
    // starts the replay. Callers must check the result for null.
    prompter_.answers = {true};
    main().MenuReplaygame->trigger();
    return main().ReplayWindow();
  }

  // Presses a step button, lets the timer tick, and releases it.
  static void Hold(TNaspelenForm* r, QToolButton* button, int ticks) {
    // The press itself makes one step, so ticks counts the extra ones: 0 gives a single step and 1
    // gives two. The timer handler is called directly, which saves waiting for real intervals. The
    // question at the end of the game can come on release.
    QTest::mousePress(button, Qt::LeftButton);
    for (int i = 0; i < ticks; ++i) r->NaspeelTimerTimer();
    QTest::mouseRelease(button, Qt::LeftButton);
  }

  QPoint PointPixel(int x, int y) {
    TBord* b = main().BoardWindow();
    // Points count from 1, so the first lies on GridLeft itself. With GridLeft 20 and a spacing of
    // 30, x = 5 gives 20 + 4 * 30 = 140.
    return {b->GridLeft + (x - 1) * b->PointSpacingX, b->GridTop + (y - 1) * b->PointSpacingY};
  }

  // Checks both lists for the same state. The null assertions name the missing object and leave
  // this helper, not the test that called it.
  void ExpectGameCommands(bool enabled) {
    for (const char* name : kGreyedButtons) {
      auto* button = main().findChild<QToolButton*>(name);
      ASSERT_NE(button, nullptr) << name;
      EXPECT_EQ(button->isEnabled(), enabled) << name;
    }
    for (const char* name : kGreyedItems) {
      auto* item = main().findChild<QAction*>(name);
      ASSERT_NE(item, nullptr) << name;
      EXPECT_EQ(item->isEnabled(), enabled) << name;
    }
    // What a replay leaves alone.
    EXPECT_TRUE(main().spdbtn_preferences->isEnabled());
    EXPECT_TRUE(main().MenuPreferences->isEnabled());
    EXPECT_TRUE(main().MenuQuit1->isEnabled());
    EXPECT_TRUE(main().MenuWinGameRecord->isEnabled());
    EXPECT_TRUE(main().MenuContents1->isEnabled());
  }

  QTemporaryDir dir_;
  // The program uses this and the dialogs through plain pointers, so both are declared before
  // program_. Members are destroyed in reverse order, so the program goes first.
  FakePrompter prompter_;
  FakeDialogs dialogs_;
  std::unique_ptr<PebblixProgram> program_;
  // Filled by Play; all zero if no game in the test reached that move with a stone.
  std::array<uint8_t, kGridCells> atTwelve_{};
};

// Leaving a replay partway cuts the game at the move shown. The test follows this through the
// record, the grid, the side to move and finally a saved file.
TEST_F(ReplayWindowTest, AGameLeftAtMoveTwelveIsCutThereAndPlaysOn) {
  TPebblixMain& w = Start();
  Play(30);
  // Thirty moves were made, so the next one is number 31.
  ASSERT_EQ(engine().board.MoveNumber, 31);
  const auto moveX = engine().settings.MoveX;
  TBord* board = w.BoardWindow();

  TNaspelenForm* r = ReplayFromMenu();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(prompter_.questions, QStringList{"Replay: Do you want to replay this game?"});
  EXPECT_TRUE(r->isVisible());
  EXPECT_EQ(r->windowTitle(), "Replay game");
  EXPECT_TRUE(engine().ReplayActive);
  EXPECT_EQ(engine().board.MoveNumber, 1);
  // The board's timer stands still during the replay and must run again afterwards. The replay's
  // own timer runs only while a step button is held.
  EXPECT_FALSE(board->BordTimer->isActive());
  EXPECT_FALSE(r->NaspeelTimer->isActive());
  ExpectGameCommands(false);
  EXPECT_EQ(w.GameRecordWindow()->LineCount(), 2);  // the headings alone

  // Clicks on the board do nothing.
  QTest::mouseClick(board, Qt::LeftButton, {}, PointPixel(5, 5));
  EXPECT_EQ(engine().board.MoveNumber, 1);
  EXPECT_EQ(engine().board.BoardGrid[Idx21(5, 5)], Empty);

  // Pressing steps at once, without waiting for the first tick, and starts the timer for the steps
  // that follow.
  QTest::mousePress(r->btn_LangzaamVooruit, Qt::LeftButton);
  EXPECT_EQ(engine().board.MoveNumber, 2);
  EXPECT_TRUE(r->NaspeelTimer->isActive());
  EXPECT_EQ(r->NaspeelTimer->interval(), 300);
  QTest::mouseRelease(r->btn_LangzaamVooruit, Qt::LeftButton);
  EXPECT_FALSE(r->NaspeelTimer->isActive());
  // One step has already gone from 1 to 2, so ten more reach 12.
  for (int i = 0; i < 10; ++i) Hold(r, r->btn_LangzaamVooruit, 0);
  ASSERT_EQ(engine().board.MoveNumber, 12);
  // Two heading lines, then two moves to a line: eleven moves take six lines, the last one half
  // filled.
  EXPECT_EQ(w.GameRecordWindow()->LineCount(), 2 + 6);
  EXPECT_TRUE(prompter_.questions.size() == 1);

  // The first move is on the board's picture.
  const Point first{moveX[1], engine().settings.MoveY[1]};
  EXPECT_EQ(board->Canvas().pixelColor(PointPixel(first.x, first.y)), QColor(Qt::black));

  prompter_.answers = {true};
  r->BitBtn1->click();
  FlushDeletes();
  EXPECT_EQ(prompter_.questions.last(), "Replay: Are you sure you want to leave replay?");
  EXPECT_EQ(w.ReplayWindow(), nullptr);
  EXPECT_FALSE(program_->context().settings.replay.open);
  EXPECT_FALSE(engine().ReplayActive);
  EXPECT_TRUE(board->BordTimer->isActive());
  ExpectGameCommands(true);
  for (int i = 1; i <= kMaxMoves; ++i) {
    // Left at 12, moves 1 to 11 stay and everything from 12 on is cleared, so an old later move
    // cannot return.
    EXPECT_EQ(engine().settings.MoveX[i], i < 12 ? moveX[i] : 0) << i;
  }
  // Black made the odd moves, so after eleven of them White is to move.
  EXPECT_FALSE(engine().board.BlackToMove);
  EXPECT_EQ(engine().board.BoardGrid, atTwelve_);

  // White plays move 12 on the board, and the game is saved with 12 moves.
  Point empty{};
  // Both loop conditions test empty.x, so the search ends at the first legal point instead of
  // leaving only the inner loop.
  for (int x = 1; x <= 9 && empty.x == 0; ++x) {
    for (int y = 1; y <= 9 && empty.x == 0; ++y) {
      if (MoveLegality(engine(), static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == kLegal) {
        empty = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
      }
    }
  }
  // The same kind of click did nothing during the replay; now it must play a stone.
  QTest::mouseClick(board, Qt::LeftButton, {}, PointPixel(empty.x, empty.y));
  EXPECT_EQ(engine().board.MoveNumber, 13);
  EXPECT_EQ(engine().board.BoardGrid[Idx21(empty.x, empty.y)], White);

  // The name has no extension, yet the file is looked for as left.GAM, because saving adds it.
  dialogs_.name = dir_.filePath("left");
  w.spdbtn_SaveGame->click();
  EXPECT_EQ(dialogs_.titles, QStringList{"Save Pebblix game"});
  EXPECT_EQ(prompter_.notices, QStringList{"Your game has been saved succesfully"});
  QFile saved(dir_.filePath("left.GAM"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = saved.readAll().split('\n');
  // The size is checked first because the fifth line is read next.
  ASSERT_GT(lines.size(), 5);
  const QByteArray moves = lines[4].trimmed();
  // Each move is written as two characters, so twelve moves make 24.
  EXPECT_EQ(moves.size(), 24) << moves.constData();
  // A coordinate is written as a letter starting at A: 1 gives 65, which is A, and 9 gives I. The
  // closing 0 ends the string for QByteArray.
  const char move12[] = {static_cast<char>(64 + empty.x), static_cast<char>(64 + empty.y), 0};
  EXPECT_EQ(moves.mid(22), QByteArray(move12));
}

// The move number each stone of the board shows: its latest move before MoveNumber.
void ExpectMoveNumbersOnEveryStone(const Engine& e, const TBord& board) {
  // Works out the expected overlay from the record alone, so it can be called at any position of a
  // game or a replay.
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      int latest = 0;
      // MoveNumber itself has not been played yet, hence the strict comparison. Running upwards
      // lets a later move on the same point, after a capture, replace the earlier one.
      for (int m = 1; m < e.board.MoveNumber; ++m) {
        if (e.settings.MoveX[m] == x && e.settings.MoveY[m] == y) latest = m;
      }
      const bool stone = e.board.BoardGrid[Idx21(x, y)] != Empty;
      // A point that was played but has since been captured still has a latest move, yet it must
      // show "XXX" because no stone stands there. The text cache and the grid use different index
      // functions.
      EXPECT_EQ(board.OverlayTextCache[Idx19(x, y)], stone ? QString::number(latest) : "XXX")
          << x << "," << y << " at move " << e.board.MoveNumber;
    }
  }
}

TEST_F(ReplayWindowTest, StepsAndTakeBacksShowTheOverlayAndTheMoveInformationOfTheBoard) {
  TPebblixMain& w = Start();
  Play(20);
  TBord* board = w.BoardWindow();
  // The overlay is set directly and not through a command, so the board has to be repainted by
  // hand.
  board->Overlay().OverlayKind = kOverlayMoveNumbers;
  board->RepaintBoard();
  const Point first{engine().settings.MoveX[1], engine().settings.MoveY[1]};
  // The vertical pixel comes before the horizontal one in this call; swapping them would ask about
  // another point.
  board->BepaalMuisklik(Qt::RightButton, PointPixel(first.x, first.y).y(),
                        PointPixel(first.x, first.y).x());
  Tfrm_puntinfo* info = w.MoveInformationWindow();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->lbl_puntkleur->text(), "Point is occupied by a black stone.");

  TNaspelenForm* r = ReplayFromMenu();
  ASSERT_NE(r, nullptr);
  // The replay starts from an empty board, and the open information window must follow without a
  // new click.
  EXPECT_EQ(info->lbl_puntkleur->text(), "This point is not occupied (empty).");
  // Nine single steps lead from 1 to 10, and the four steps back below lead to 6.
  for (int i = 0; i < 9; ++i) Hold(r, r->btn_LangzaamVooruit, 0);
  ASSERT_EQ(engine().board.MoveNumber, 10);
  ExpectMoveNumbersOnEveryStone(engine(), *board);
  EXPECT_EQ(info->lbl_puntkleur->text(), "Point is occupied by a black stone.");
  for (int i = 0; i < 4; ++i) Hold(r, r->btn_LangzaamTerug, 0);
  ASSERT_EQ(engine().board.MoveNumber, 6);
  ExpectMoveNumbersOnEveryStone(engine(), *board);

  // Left at move 6, the game goes on; a take back in the game keeps the numbers too.
  prompter_.answers = {true};
  r->BitBtn1->click();
  FlushDeletes();
  // The replay is over, so this is the game's own take back, which goes from 6 to 5.
  program_->flow().TakeBackCommand();
  ASSERT_EQ(engine().board.MoveNumber, 5);
  ExpectMoveNumbersOnEveryStone(engine(), *board);

  // A loaded game: the move information describes the replay's empty board.
  dialogs_.name = dir_.filePath("five.gam");
  // The fake hands the same name to saving and loading, so the next click opens the game just
  // saved.
  w.MenuSavegameAs->trigger();
  w.spdbtn_FileOpen->click();
  ASSERT_NE(w.ReplayWindow(), nullptr);
  EXPECT_EQ(info->lbl_puntkleur->text(), "This point is not occupied (empty).");
  EXPECT_EQ(info->lbl_ketennummer->isVisible(), false);
}

TEST_F(ReplayWindowTest, GoToFirstMoveStopsAfterTheHandicapStones) {
  TPebblixMain& w = Start(3);
  Play(8);
  const int32_t end = engine().board.MoveNumber;
  // The three handicap stones take up moves 1 to 5, so the first free move is number 6, and eight
  // moves later the number is 14.
  ASSERT_EQ(end, 14);
  TNaspelenForm* r = ReplayFromMenu();
  ASSERT_NE(r, nullptr);
  // Already at its start the replay stands past the handicap, with White to move.
  EXPECT_EQ(engine().board.MoveNumber, 6);
  EXPECT_FALSE(engine().board.BlackToMove);

  // The last move is at the end, where the no-moves question comes; No stays.
  prompter_.questions.clear();
  // The Yes given by ReplayFromMenu has been used, so the question here is answered No and the
  // window stays.
  r->btn_LaatsteZet->click();
  FlushDeletes();
  EXPECT_EQ(prompter_.questions, QStringList{"Replay: No more moves. Leave replay?"});
  EXPECT_EQ(engine().board.MoveNumber, end);
  ASSERT_EQ(w.ReplayWindow(), r);
  EXPECT_TRUE(engine().ReplayActive);
  // The pending question has to be cleared once it is answered.
  EXPECT_TRUE(r->ReplayState().LeaveReplayQuestion.isEmpty());

  r->btn_GaNaarBegin->click();
  EXPECT_EQ(engine().board.MoveNumber, 6);
  EXPECT_FALSE(engine().board.BlackToMove);
  int stones = 0;
  for (int x = 1; x <= 9; ++x) {
    // The comparison is made before the addition, so each occupied point adds 1.
    for (int y = 1; y <= 9; ++y) stones += engine().board.BoardGrid[Idx21(x, y)] != Empty;
  }
  EXPECT_EQ(stones, 3);
  EXPECT_EQ(engine().board.BoardGrid[Idx21(7, 7)], Black);
  // With only the handicap on the board there is no last move to mark.
  EXPECT_TRUE(w.BoardWindow()->LaatsteZetRondje->isHidden());
  // Going back to the beginning asks nothing, so the count is still the one question from the end
  // of the game.
  EXPECT_EQ(prompter_.questions.size(), 1);
}

TEST_F(ReplayWindowTest, HoldingPlayAheadFastStopsAtTheEndAndAsks) {
  TPebblixMain& w = Start();
  Play(30);
  TNaspelenForm* r = ReplayFromMenu();
  ASSERT_NE(r, nullptr);
  prompter_.questions.clear();

  QTest::mousePress(r->btn_SnelVooruit, Qt::LeftButton);
  EXPECT_EQ(engine().board.MoveNumber, 2);
  EXPECT_TRUE(r->NaspeelTimer->isActive());
  EXPECT_EQ(r->NaspeelTimer->interval(), 30);
  // The press went to 2 and 29 ticks reach 31. The other 11 ticks must neither step past the end
  // nor ask anything.
  for (int i = 0; i < 40; ++i) r->NaspeelTimerTimer();
  EXPECT_EQ(engine().board.MoveNumber, 31);
  EXPECT_TRUE(prompter_.questions.isEmpty());  // nothing is asked while the button is held
  // Letting go of the button is what brings the question.
  QTest::mouseRelease(r->btn_SnelVooruit, Qt::LeftButton);
  FlushDeletes();
  EXPECT_EQ(prompter_.questions, QStringList{"Replay: No more moves. Leave replay?"});
  EXPECT_FALSE(r->NaspeelTimer->isActive());
  ASSERT_EQ(w.ReplayWindow(), r);
  EXPECT_TRUE(engine().ReplayActive);

  // Backwards: fast goes at 30 ms, slow at 300 ms, and no question after them.
  QTest::mousePress(r->btn_SnelTerug, Qt::LeftButton);
  EXPECT_EQ(r->NaspeelTimer->interval(), 30);
  // The press steps from 31 to 30 and the five ticks go on to 25.
  for (int i = 0; i < 5; ++i) r->NaspeelTimerTimer();
  QTest::mouseRelease(r->btn_SnelTerug, Qt::LeftButton);
  EXPECT_EQ(engine().board.MoveNumber, 25);
  QTest::mousePress(r->btn_LangzaamTerug, Qt::LeftButton);
  EXPECT_EQ(r->NaspeelTimer->interval(), 300);
  QTest::mouseRelease(r->btn_LangzaamTerug, Qt::LeftButton);
  EXPECT_EQ(engine().board.MoveNumber, 24);
  EXPECT_EQ(prompter_.questions.size(), 1);
  EXPECT_EQ(engine().settings.MoveX[30] != 0, true);  // the record is kept while replaying
}

TEST_F(ReplayWindowTest, APassIsShownAsPass) {
  TPebblixMain& w = Start();
  Play(7, {5});
  // A pass is recorded as 255, which cannot be confused with a point or with the 0 of an unused
  // entry.
  ASSERT_EQ(engine().settings.MoveX[5], 255);
  TNaspelenForm* r = ReplayFromMenu();
  ASSERT_NE(r, nullptr);
  for (int i = 0; i < 5; ++i) Hold(r, r->btn_LangzaamVooruit, 0);
  EXPECT_EQ(w.GameInformationWindow()->Panel_LaatsteZet->text(), "Last move: PASS");
  EXPECT_TRUE(w.GameRecordWindow()->Line(4).endsWith("PASS"))
      << w.GameRecordWindow()->Line(4).toStdString();
  EXPECT_TRUE(w.BoardWindow()->LaatsteZetRondje->isHidden());
  // After a pass the last move has x = 0, and the marker is hidden because there is no point to
  // put it on.
  EXPECT_EQ(engine().board.LastMove.x, 0);
}

// Closing the main window asks two questions in a fixed order. A No to the first must stop the
// closing before the second is asked.
TEST_F(ReplayWindowTest, QuittingAsksTheReplayFirstAndStopsWhenItStays) {
  TPebblixMain& w = Start();
  Play(6);
  ASSERT_NE(ReplayFromMenu(), nullptr);
  prompter_.questions.clear();
  prompter_.answers = {false};
  // close() returns false when the window refuses to close.
  EXPECT_FALSE(w.close());
  EXPECT_EQ(prompter_.questions, QStringList{"Replay: Are you sure you want to leave replay?"});
  EXPECT_NE(w.ReplayWindow(), nullptr);
  EXPECT_TRUE(engine().ReplayActive);

  // Yes to the replay, No to quitting: the replay has ended, the program runs on.
  prompter_.questions.clear();
  // The first answer is for the replay and the second for quitting. The replay stays ended even
  // though the program goes on.
  prompter_.answers = {true, false};
  EXPECT_FALSE(w.close());
  FlushDeletes();
  EXPECT_EQ(prompter_.questions, (QStringList{"Replay: Are you sure you want to leave replay?",
                                              "Leave Pebblix?: Are you sure you want to quit?"}));
  EXPECT_EQ(w.ReplayWindow(), nullptr);
  EXPECT_FALSE(engine().ReplayActive);
  EXPECT_TRUE(w.isVisible());

  // Yes to both: each question once, and the program closes.
  ASSERT_NE(ReplayFromMenu(), nullptr);
  prompter_.questions.clear();
  prompter_.answers = {true, true};
  EXPECT_TRUE(w.close());
  EXPECT_EQ(prompter_.questions, (QStringList{"Replay: Are you sure you want to leave replay?",
                                              "Leave Pebblix?: Are you sure you want to quit?"}));
  EXPECT_FALSE(program_->context().settings.replay.open);
}

TEST_F(ReplayWindowTest, ALoadedGameIsReplayedWithoutAsking) {
  TPebblixMain& w = Start();
  Play(10);
  const auto moveX = engine().settings.MoveX;
  dialogs_.name = dir_.filePath("ten.gam");
  w.MenuSavegameAs->trigger();
  ASSERT_TRUE(QFile::exists(dialogs_.name));
  // A new game empties the record, so the moves compared further on can only have come from the
  // file.
  program_->flow().NewGameCommand(false);
  ASSERT_EQ(engine().settings.MoveX[1], 0);

  prompter_.questions.clear();
  dialogs_.titles.clear();
  w.spdbtn_FileOpen->click();
  EXPECT_EQ(dialogs_.titles, QStringList{"Load Pebblix game"});
  // Loading goes straight into the replay; the question belongs to the menu command.
  EXPECT_TRUE(prompter_.questions.isEmpty());
  TNaspelenForm* r = w.ReplayWindow();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(engine().ReplayActive);
  EXPECT_EQ(engine().board.MoveNumber, 1);
  EXPECT_EQ(engine().settings.MoveX, moveX);
  EXPECT_FALSE(w.BoardWindow()->BordTimer->isActive());
  r->btn_LaatsteZet->click();
  // Ten moves were saved, so the end of the game is at number 11.
  EXPECT_EQ(engine().board.MoveNumber, 11);
}

TEST_F(ReplayWindowTest, TheWindowHasItsTextsHintsAndPlace) {
  for (const bool dutch : {false, true}) {
    TPebblixMain& w = Start(1, dutch);
    // Left, top, width, height and the open flag. They are set before the window is created,
    // because it takes its place from them.
    program_->context().settings.replay = {40, 30, 300, 170, false};
    // Move 2 is a pass, so the replay ends on one and its text can be checked in both languages.
    Play(2, {2});
    TNaspelenForm* r = ReplayFromMenu();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(prompter_.questions.first(), dutch ? "Naspelen: Wilt u deze partij naspelen?"
                                                 : "Replay: Do you want to replay this game?");
    EXPECT_EQ(r->windowTitle(), dutch ? "Naspelen" : "Replay game");
    EXPECT_EQ(r->BitBtn1->text(), dutch ? "Verlaat naspelen" : "&Leave replay");
    EXPECT_EQ(r->btn_GaNaarBegin->toolTip(), dutch ? "Ga naar de eerste zet" : "Go to first move");
    EXPECT_EQ(r->btn_SnelVooruit->toolTip(), dutch ? "Snel vooruit naspelen" : "Play ahead fast");
    EXPECT_EQ(r->btn_LaatsteZet->size(), QSize(40, 40));
    // The replay form sits inside a parent widget, and it is the parent's geometry that is stored
    // and restored.
    EXPECT_EQ(r->parentWidget()->geometry(), QRect(40, 30, 300, 170));
    EXPECT_TRUE(program_->context().settings.replay.open);
    prompter_.questions.clear();
    // The press shows move 1 and the tick shows move 2, the last one, so the release asks whether
    // to leave. No answers are left, so the replay stays open.
    Hold(r, r->btn_LangzaamVooruit, 1);
    EXPECT_EQ(w.GameInformationWindow()->Panel_LaatsteZet->text(),
              dutch ? "Laatste zet: PAS" : "Last move: PASS");
    EXPECT_EQ(prompter_.questions, QStringList{dutch ? "Naspelen: Er zijn geen zetten meer. "
                                                       "Stoppen met naspelen?"
                                                     : "Replay: No more moves. Leave replay?"});

    // Hints follow the preference through the main window.
    program_->context().settings.prefs.Tooltips = false;
    // The preference was changed directly, without the dialog, so the hints have to be applied by
    // hand.
    w.ApplyHints();
    EXPECT_TRUE(r->btn_SnelVooruit->toolTip().isEmpty());

    // The window keeps the place it was moved to.
    r->parentWidget()->setGeometry(60, 50, 310, 180);
    prompter_.questions.clear();
    prompter_.answers = {true};
    r->CloseReplay();
    FlushDeletes();
    EXPECT_EQ(prompter_.questions,
              QStringList{dutch ? "Naspelen: Weet u zeker dat u wilt stoppen met naspelen?"
                                : "Replay: Are you sure you want to leave replay?"});
    // The new place is read back from the settings after closing, not from the window, which is
    // gone by now.
    const WindowPlace& place = program_->context().settings.replay;
    EXPECT_EQ(QRect(place.left, place.top, place.width, place.height), QRect(60, 50, 310, 180));
  }
}

TEST_F(ReplayWindowTest, TheOwnSaveDialogGetsTheTitleAndFilterAndItsFile) {
  TPebblixMain& w = Start();
  // Without a fake, the program falls back on its own SaveDialog.
  w.SetFileDialogs(nullptr);
  // Only Qt's own dialog can be driven from the test; a native one would not be reached by
  // selectFile and accept.
  w.SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
  const QString name = dir_.filePath("picked.gam");
  // SaveGame blocks while the dialog is open, so the answer must be queued before it. The timer
  // then fires inside the dialog's event loop.
  QTimer::singleShot(0, &w, [&] {
    w.SaveDialog->selectFile(name);
    // accept() is protected in QFileDialog, so it is called by name through the meta object.
    QMetaObject::invokeMethod(w.SaveDialog, "accept");
  });
  EXPECT_TRUE(w.Files().SaveGame());
  EXPECT_TRUE(QFile::exists(name));
  EXPECT_EQ(w.SaveDialog->windowTitle(), "Save Pebblix game");
  EXPECT_TRUE(w.SaveDialog->nameFilters().first().startsWith("Pebblix game file ("));
}

}  // namespace
}  // namespace pebblix
