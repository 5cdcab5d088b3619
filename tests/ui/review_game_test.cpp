// The review of a game in the running program, with the event loop going
// as the user has it: the review from the Game menu with its progress while
// the windows stay live, its cancel, the result landing only on the game it
// was made for, and afterwards the replay with the win chance window, the
// game record's colours, the mistake keys, the block and the board's marks,
// the summary in both languages, and a reviewed SGF saved and loaded again
// without a new review.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "game/review_session.h"
#include "review/review_text.h"
#include "ui/board/board_window.h"
#include "ui/game_record_window.h"
#include "ui/move_information_window.h"
#include "ui/replay_window.h"
#include "ui/review_colours.h"
#include "ui/review_commands.h"
#include "ui/review_summary_dialog.h"
#include "ui/win_chance_window.h"

namespace pebblix {
namespace {

void Spin(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A short 9 x 9 game (SGF points) in which the smallest review flags
// mistakes of both players.
constexpr const char* kGame[] = {"ee", "cc", "gc", "ce", "eg", "dg", "eh", "gg", "fg",
                                 "gf", "ff", "ge", "fe", "gd", "fc", "hc", "ic", "id"};
constexpr int kMoves = static_cast<int>(std::size(kGame));

class ReviewGameTest : public ProgramTest {
 protected:
  // Both players human on 9 x 9, the game record window open, the game
  // played; the review's budget the smallest.
  TPebblixMain& StartGame(Language lang = Language::English, const char* more = "") {
    const std::string ini = std::string("BoardSize=9\nBlackPlayer=Human\nWhitePlayer=Human\n") +
                            "[GameRecordWindow]\nCreateOnStartUp=1\n" + more;
    TPebblixMain& w = Start(lang, ini.c_str());
    ReviewSession& s = w.Review().Session();
    s.Playouts = 60;
    s.Deep = false;
    s.Threads = 2;
    for (const char* p : kGame) flow().HumanMoveCommand(p[0] - 'a' + 1, p[1] - 'a' + 1);
    EXPECT_EQ(engine().board.MoveNumber, kMoves + 1);
    return w;
  }

  void WaitForTheReview(TPebblixMain& w) {
    QElapsedTimer clock;
    clock.start();
    while (w.Review().Session().Running() && clock.elapsed() < 60000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_FALSE(w.Review().Session().Running());
  }

  // The game reviewed from the Game menu, to the end.
  const ShownReview& Reviewed(TPebblixMain& w) {
    w.Review().MenuReviewgame->trigger();
    WaitForTheReview(w);
    const ShownReview* r = w.Review().Session().Review();
    EXPECT_NE(r, nullptr);
    static const ShownReview none;
    return r != nullptr ? *r : none;
  }

  // The index of the first flagged move from j on; -1 for none.
  static int Flagged(const ShownReview& r, size_t from = 0) {
    for (size_t j = from; j < r.moves.size(); ++j) {
      if (r.moves[j].moveClass != review::MoveClass::kNone) return static_cast<int>(j);
    }
    return -1;
  }

  // The record number of the move the replay stands after.
  int Current() { return engine().board.MoveNumber - 1; }
};

TEST_F(ReviewGameTest, RunsFromTheMenuWithItsProgressWhileTheWindowsStayLive) {
  TPebblixMain& w = StartGame();
  ReviewCommands& review = w.Review();
  EXPECT_EQ(review.MenuReviewgame->text(), "Re&view game");
  EXPECT_FALSE(review.MenuNextMistake->isEnabled()) << "nothing reviewed yet";
  review.MenuReviewgame->trigger();
  ASSERT_TRUE(review.Session().Running());
  EXPECT_FALSE(review.MenuReviewgame->isEnabled());
  QProgressDialog* progress = review.ProgressDialog();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(progress->windowTitle(), "Review game");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no box holds the windows";
  EXPECT_TRUE(progress->labelText().endsWith("of 19 positions judged"))
      << progress->labelText().toStdString();
  // The game is held: a click on the board plays nothing.
  flow().LeftClick(3, 7);
  EXPECT_EQ(engine().board.MoveNumber, kMoves + 1);
  EXPECT_FALSE(engine().ReplayActive);
  WaitForTheReview(w);
  EXPECT_EQ(review.ProgressDialog(), nullptr);
  EXPECT_FALSE(flow().Busy());

  // Afterwards: the replay from its start, the graph, the move information
  // and the summary.
  ASSERT_NE(review.Session().Review(), nullptr);
  ASSERT_NE(w.ReplayWindow(), nullptr);
  EXPECT_TRUE(engine().ReplayActive);
  EXPECT_EQ(Current(), 0);
  ASSERT_NE(review.WinChanceWindow(), nullptr);
  EXPECT_TRUE(review.WinChanceWindow()->isVisible());
  EXPECT_TRUE(review.MenuWinWinChance->isChecked());
  EXPECT_NE(w.MoveInformationWindow(), nullptr);
  ASSERT_NE(review.SummaryDialog(), nullptr);
  EXPECT_TRUE(review.SummaryDialog()->isVisible());
  EXPECT_TRUE(review.MenuNextMistake->isEnabled());
  EXPECT_EQ(review.Session().ReviewsStarted(), 1);
}

TEST_F(ReviewGameTest, CancelStopsIt) {
  TPebblixMain& w = StartGame();
  ReviewSession& s = w.Review().Session();
  s.Playouts = 3000;
  s.Deep = true;
  s.Threads = 1;
  w.Review().MenuReviewgame->trigger();
  ASSERT_TRUE(s.Running());
  QProgressDialog* progress = w.Review().ProgressDialog();
  ASSERT_NE(progress, nullptr);
  QPushButton* cancel = progress->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), "Cancel");
  cancel->click();
  WaitForTheReview(w);
  EXPECT_LT(s.Done(), s.Total());
  EXPECT_EQ(s.Review(), nullptr);
  EXPECT_EQ(w.ReplayWindow(), nullptr) << "nothing to replay";
  EXPECT_FALSE(flow().Busy()) << "the game may go on";
  EXPECT_TRUE(prompter_.notices.empty());
}

TEST_F(ReviewGameTest, StopsTheSearchAndLandsOnlyOnTheGameItWasMadeFor) {
  {
    // Level 6: the computer's search is stopped and plays nothing meanwhile.
    TPebblixMain& w =
        Start(Language::English,
              "BoardSize=9\nBlackPlayer=Human\nWhitePlayer=Computer\nPlayingLevel=6\n");
    w.Review().Session().Playouts = 60;
    w.Review().Session().Deep = false;
    flow().SearchPlayouts = 100000;
    flow().HumanMoveCommand(5, 5);
    flow().ComputerMoveCommand();
    ASSERT_TRUE(flow().Searching());
    w.Review().MenuReviewgame->trigger();
    EXPECT_FALSE(flow().Searching());
    WaitForTheReview(w);
    EXPECT_EQ(engine().settings.MoveX[2], 0) << "no move of the stopped search";
    EXPECT_NE(w.Review().Session().Review(), nullptr);
  }
  // The replay left while the review runs cuts the game: the review is
  // dropped with a notice.
  TPebblixMain& w = StartGame();
  w.ReplayCommand(false);
  ASSERT_NE(w.ReplayWindow(), nullptr);
  for (int i = 0; i < 4; ++i) w.ReplayWindow()->SpeelNaspeelzetVooruit();
  w.Review().Session().Playouts = 1000;
  w.Review().MenuReviewgame->trigger();
  ASSERT_TRUE(w.Review().Session().Running());
  prompter_.answer = true;
  w.ReplayWindow()->CloseReplay();
  EXPECT_EQ(engine().settings.MoveX[5], 0) << "the moves after the fourth are cut";
  WaitForTheReview(w);
  EXPECT_EQ(w.Review().Session().Review(), nullptr);
  ASSERT_EQ(prompter_.notices.size(), 1u);
  EXPECT_EQ(prompter_.notices.front().first, ReviewDroppedText(Language::English));
}

TEST_F(ReviewGameTest, TheGraphRecordKeysBlockAndMarksFollowTheReplay) {
  TPebblixMain& w = StartGame(Language::English, "[MoveInformationWindow]\nCreateOnStartUp=1\n");
  const ShownReview& r = Reviewed(w);
  ASSERT_EQ(r.moves.size(), static_cast<size_t>(kMoves));
  const int first = Flagged(r);
  ASSERT_GE(first, 0);
  const ShownMove& flagged = r.moves[static_cast<size_t>(first)];
  ReviewCommands& review = w.Review();
  TWinkansForm* graph = review.WinChanceWindow();
  ASSERT_NE(graph, nullptr);
  Spin(50);

  // The graph: a bar of the class colour on each flagged move, the line
  // through Black's win chance, the current move marked.
  QImage image = graph->grab().toImage();
  const QRect chart = graph->Chart();
  ASSERT_FALSE(chart.isEmpty());
  for (size_t j = 0; j < r.moves.size(); ++j) {
    if (r.moves[j].moveClass == review::MoveClass::kNone) continue;
    const QPoint bottom(graph->PositionPoint(static_cast<int>(j) + 1, 0).x(), chart.bottom() - 1);
    EXPECT_EQ(image.pixelColor(bottom), ClassColour(r.moves[j].moveClass)) << j;
  }
  const QPoint last = graph->PositionPoint(kMoves, r.moves.back().blackWin);
  EXPECT_LT(image.pixelColor(last).lightness(), 100) << "the line";

  // A click on the flagged move's bar takes the replay there.
  const QPoint bar(graph->PositionPoint(first + 1, 0).x(), chart.bottom() - 2);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(bar), QPointF(graph->mapToGlobal(bar)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(graph, &press);
  EXPECT_EQ(Current(), flagged.recordMove);
  EXPECT_EQ(graph->CurrentPosition(), first + 1);
  image = graph->grab().toImage();
  EXPECT_EQ(image.pixelColor(graph->PositionPoint(first + 1, 0).x(), chart.top() + 2),
            CurrentMoveColour());
  // Right and Left: a move ahead and back.
  QTest::keyClick(graph, Qt::Key_Right);
  EXPECT_EQ(Current(), flagged.recordMove + 1);
  QTest::keyClick(graph, Qt::Key_Left);
  EXPECT_EQ(Current(), flagged.recordMove);

  // At the flagged move: its block below the reasons, the flagged stone and
  // the better point on the board; on request the expected line instead.
  Tfrm_puntinfo* info = w.MoveInformationWindow();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->TeachingText(),
            QString("Pebblix review\n") + QString::fromStdString(flagged.block));
  EXPECT_TRUE(info->memo_zetredenen->toPlainText().contains(QString::fromStdString(flagged.block)));
  const std::vector<TeachingMark>& marks = w.BoardWindow()->TeachingMarks();
  const TeachingMark ring{TeachingMark::Kind::kFlagged, flagged.move.x, flagged.move.y, ""};
  const TeachingMark cross{TeachingMark::Kind::kCross, flagged.better.x, flagged.better.y, ""};
  EXPECT_EQ(marks, (std::vector<TeachingMark>{ring, cross}));
  ASSERT_FALSE(flagged.line.empty());
  review.MenuExpectedLine->trigger();
  EXPECT_TRUE(review.ExpectedLineShown());
  const std::vector<TeachingMark>& numbered = w.BoardWindow()->TeachingMarks();
  ASSERT_GE(numbered.size(), 2u);
  EXPECT_EQ(numbered[0], ring);
  EXPECT_EQ(numbered[1],
            (TeachingMark{TeachingMark::Kind::kNumber, flagged.line[0].x, flagged.line[0].y, "1"}));
  review.MenuExpectedLine->trigger();
  EXPECT_EQ(w.BoardWindow()->TeachingMarks(), (std::vector<TeachingMark>{ring, cross}));
  // A move without a mistake: a line of its own and no marks.
  const int good = first + 1 < kMoves && r.moves[first + 1].moveClass == review::MoveClass::kNone
                       ? first + 1
                       : -1;
  if (good >= 0) {
    QTest::keyClick(graph, Qt::Key_Right);
    EXPECT_TRUE(info->TeachingText().contains("no mistake (Black's win chance "))
        << info->TeachingText().toStdString();
    EXPECT_TRUE(w.BoardWindow()->TeachingMarks().empty());
  }

  // The game record: each flagged move in its class colour, the others
  // plain.
  TPartijnotatie* record = w.GameRecordWindow();
  ASSERT_NE(record, nullptr);
  w.ReplayWindow()->GoToMove(kMoves);
  for (const ShownMove& m : r.moves) {
    if (m.recordMove >= kMoves) continue;  // not replayed yet
    EXPECT_EQ(record->MoveColour(m.recordMove), ClassColour(m.moveClass)) << m.recordMove;
  }

  // N and Shift+N: the next and the previous mistake, from the record window.
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  w.ReplayWindow()->GoToMove(0);
  std::vector<int> mistakes;
  for (const ShownMove& m : r.moves) {
    if (m.moveClass != review::MoveClass::kNone) mistakes.push_back(m.recordMove);
  }
  for (const int expected : mistakes) {
    QTest::keyClick(record->Notatiememo, Qt::Key_N);
    EXPECT_EQ(Current(), expected);
  }
  for (size_t k = mistakes.size() - 1; k-- > 0;) {
    QTest::keyClick(record->Notatiememo, Qt::Key_N, Qt::ShiftModifier);
    EXPECT_EQ(Current(), mistakes[k]);
  }

  // Leaving the replay takes the block and the marks away.
  prompter_.answer = true;
  w.ReplayWindow()->CloseReplay();
  Spin(50);
  EXPECT_TRUE(info->TeachingText().isEmpty());
  EXPECT_TRUE(w.BoardWindow()->TeachingMarks().empty());
}

TEST_F(ReviewGameTest, TheSummaryInBothLanguagesLinksToTheBiggestMistakes) {
  struct Words {
    Language lang;
    const char* menu;
    const char* title;
    const char* moves;
    const char* hints;
    const char* link;
  };
  const Words words[] = {
      {Language::English, "Review &summary", "Review summary", "Moves reviewed: 9", "Hints used: 1",
       "Move "},
      {Language::Dutch, "&Samenvatting analyse", "Samenvatting analyse", "Geanalyseerde zetten: 9",
       "Gebruikte tips: 1", "Zet "},
  };
  for (const Words& t : words) {
    SCOPED_TRACE(t.title);
    TPebblixMain& w = StartGame(t.lang);
    // The hint feature notes "Hint used" / "Tip gebruikt" with the move.
    std::vector<std::string> comments = flow().MoveComments();
    comments[3] = t.lang == Language::Dutch ? "Tip gebruikt" : "Hint used";
    flow().SetMoveComments(comments);
    const ShownReview& r = Reviewed(w);
    TSamenvattingForm* summary = w.Review().SummaryDialog();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isVisible());
    EXPECT_FALSE(summary->isModal());
    EXPECT_EQ(summary->windowTitle(), t.title);
    EXPECT_EQ(w.Review().MenuReviewSummary->text(), t.menu);
    const QString black = summary->lbl_Figures[0]->text();
    EXPECT_TRUE(black.contains(t.moves)) << black.toStdString();
    EXPECT_TRUE(black.contains(t.hints)) << black.toStdString();
    EXPECT_TRUE(summary->lbl_Figures[1]->text().contains(
        t.lang == Language::Dutch ? "Gebruikte tips: 0" : "Hints used: 0"));
    for (size_t c = 0; c < 2; ++c) {
      const ShownSummary& s = r.summary[c];
      ASSERT_EQ(summary->btn_Biggest[c].size(), s.biggest.size());
      for (size_t i = 0; i < s.biggest.size(); ++i) {
        const ShownMove& m = r.moves[s.biggest[i]];
        QPushButton* link = summary->btn_Biggest[c][i];
        EXPECT_TRUE(link->text().startsWith(t.link + QString::number(m.number) + ":"))
            << link->text().toStdString();
        EXPECT_TRUE(link->text().endsWith(review::ClassName(m.moveClass, t.lang)));
        link->click();
        EXPECT_EQ(Current(), m.recordMove);
      }
    }
    ASSERT_FALSE(r.summary[0].biggest.empty() && r.summary[1].biggest.empty());
    // Closed, it opens again from the Game menu.
    summary->close();
    w.Review().MenuReviewSummary->trigger();
    EXPECT_TRUE(w.Review().SummaryDialog()->isVisible());
  }
}

// A reviewed game saved as SGF and loaded into a new start of the program:
// the graph, the colours, the blocks and the marks are back without a new
// review, and a second save writes the same file.
TEST_F(ReviewGameTest, ASavedReviewComesBackWithoutReviewingAgain) {
  TPebblixMain& w = StartGame();
  const ShownReview before = Reviewed(w);
  const QString path = dir_.filePath("reviewed.sgf");
  ASSERT_TRUE(w.Files().SaveGame(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  file.close();
  for (const char* part : {"SBKV[", "MA[", "C[Pebblix review\n", "HO[1]"}) {
    EXPECT_TRUE(text.contains(part)) << part;
  }
  EXPECT_TRUE(text.contains("BM[") || text.contains("DO[]"));

  TPebblixMain& again = Start(Language::English,
                              "BoardSize=9\nBlackPlayer=Human\nWhitePlayer=Human\n"
                              "[GameRecordWindow]\nCreateOnStartUp=1\n");
  ASSERT_TRUE(again.Files().LoadGameFile(path));
  ReviewCommands& review = again.Review();
  EXPECT_EQ(review.Session().ReviewsStarted(), 0) << "no review ran";
  const ShownReview* loaded = review.Session().Review();
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->moves.size(), before.moves.size());
  for (size_t j = 0; j < before.moves.size(); ++j) {
    EXPECT_EQ(loaded->moves[j].moveClass, before.moves[j].moveClass) << j;
    EXPECT_EQ(loaded->moves[j].block, before.moves[j].block) << j;
    EXPECT_NEAR(loaded->moves[j].blackWin, before.moves[j].blackWin, 0.0001) << j;
  }
  // The comments hold the players' words only; the blocks are the review's.
  for (const std::string& c : flow().MoveComments()) {
    EXPECT_EQ(c.find("Pebblix review"), std::string::npos) << c;
  }
  ASSERT_NE(review.WinChanceWindow(), nullptr);
  EXPECT_TRUE(review.WinChanceWindow()->isVisible());
  ASSERT_NE(again.MoveInformationWindow(), nullptr);
  ASSERT_NE(again.ReplayWindow(), nullptr);
  const int first = Flagged(*loaded);
  ASSERT_GE(first, 0);
  const ShownMove& flagged = loaded->moves[static_cast<size_t>(first)];
  const QImage image = review.WinChanceWindow()->grab().toImage();
  const QPoint bar(review.WinChanceWindow()->PositionPoint(first + 1, 0).x(),
                   review.WinChanceWindow()->Chart().bottom() - 1);
  EXPECT_EQ(image.pixelColor(bar), ClassColour(flagged.moveClass));
  review.GoToRecordMove(flagged.recordMove);
  EXPECT_EQ(again.MoveInformationWindow()->TeachingText(),
            QString("Pebblix review\n") + QString::fromStdString(flagged.block));
  EXPECT_EQ(again.BoardWindow()->TeachingMarks().front(),
            (TeachingMark{TeachingMark::Kind::kFlagged, flagged.move.x, flagged.move.y, ""}));
  EXPECT_EQ(again.GameRecordWindow()->MoveColour(flagged.recordMove),
            ClassColour(flagged.moveClass));

  const QString second = dir_.filePath("again.sgf");
  ASSERT_TRUE(again.Files().SaveGame(second));
  QFile copy(second);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), text);
}

TEST_F(ReviewGameTest, TheWinChanceWindowKeepsItsPlace) {
  TPebblixMain& w = Start(Language::Dutch,
                          "[WinChanceWindow]\nCreateOnStartUp=1\nLeft=40\nTop=50\nWidth=320\n"
                          "Height=210\n");
  TWinkansForm* graph = w.Review().WinChanceWindow();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->windowTitle(), "Winkans");
  EXPECT_EQ(w.Review().MenuWinWinChance->text(), "&Winkans");
  EXPECT_TRUE(w.Review().MenuWinWinChance->isChecked());
  EXPECT_EQ(graph->parentWidget()->geometry(), QRect(40, 50, 320, 210));
  EXPECT_TRUE(graph->Chart().isEmpty()) << "no review yet";
  graph->parentWidget()->setGeometry(45, 55, 300, 190);
  prompter_.answer = true;
  ASSERT_TRUE(w.close());
  IniFile saved = Saved();
  EXPECT_TRUE(saved.ReadBool("WinChanceWindow", "CreateOnStartUp", false));
  EXPECT_EQ(saved.ReadInteger("WinChanceWindow", "Left", 0), 45);
  EXPECT_EQ(saved.ReadInteger("WinChanceWindow", "Top", 0), 55);
  EXPECT_EQ(saved.ReadInteger("WinChanceWindow", "Width", 0), 300);
  EXPECT_EQ(saved.ReadInteger("WinChanceWindow", "Height", 0), 190);

  // Closed from the Windows menu, it stays closed at the next start.
  TPebblixMain& again = Start(Language::English, "[WinChanceWindow]\nCreateOnStartUp=1\n");
  ASSERT_NE(again.Review().WinChanceWindow(), nullptr);
  EXPECT_EQ(again.Review().MenuWinWinChance->text(), "Win c&hance: Open");
  again.Review().MenuWinWinChance->trigger();
  Spin(20);
  EXPECT_EQ(again.Review().WinChanceWindow(), nullptr);
  EXPECT_FALSE(again.Review().MenuWinWinChance->isChecked());
  ASSERT_TRUE(again.close());
  EXPECT_FALSE(Saved().ReadBool("WinChanceWindow", "CreateOnStartUp", true));
}

}  // namespace
}  // namespace pebblix
