// Level 6 on the running program: the search's threads never reach the
// windows (the thinking status window is open while it thinks), and a
// search's move lands only on the game it was made for, whatever dialog the
// user opens while the computer thinks. The dialogs here run the event loop
// as real ones do, long enough for the search to finish meanwhile.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "engine/board.h"
#include "ui/board_size_dialog.h"
#include "ui/handicap_dialog.h"
#include "ui/player_dialog.h"
#include "ui/preferences_dialog.h"
#include "ui/thinking_status_window.h"

namespace pebblix {
namespace {

// Runs the event loop for ms milliseconds, as a dialog's own loop does.
void Spin(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Long enough for a search of kPlayouts to finish on a slow machine.
constexpr int kDialogMs = 1500;
constexpr uint64_t kPlayouts = 300;

// Answers every question after running the event loop meanwhile.
class LoopingPrompter : public AnsweringPrompter {
 public:
  bool AskYesNo(const QString& text, const QString& caption) override {
    Spin(kDialogMs);
    if (afterLoop) afterLoop();
    return AnsweringPrompter::AskYesNo(text, caption);
  }
  // Looks at the game when the question is about to be answered.
  std::function<void()> afterLoop;
};

// A file dialog that runs the event loop, then gives its name.
class LoopingFileDialogs : public FileDialogs {
 public:
  QString SaveFileName(const QString&, const QString&) override {
    Spin(kDialogMs);
    return saveName;
  }
  QString OpenFileName(const QString&, const QString&) override {
    Spin(kDialogMs);
    return openName;
  }
  QString saveName;
  QString openName;
};

// Qt's warnings (a paint from another thread among them), collected.
std::mutex gMessagesMutex;
std::vector<std::string> gMessages;
void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  std::lock_guard<std::mutex> lock(gMessagesMutex);
  gMessages.push_back(text.toStdString());
}

class SearchSafetyTest : public ProgramTest {
 protected:
  // Level 6 on 9 x 9, the human black, the computer white, the thinking
  // status window open.
  TPebblixMain& StartLevel6(Language lang = Language::English) {
    TPebblixMain& w = Start(lang,
                            "PlayingLevel=6\nBoardSize=9\nBlackPlayer=Human\n"
                            "WhitePlayer=Computer\n[ThinkingStatusWindow]\nCreateOnStartUp=1\n");
    w.SetPrompter(&looping_);
    w.SetFileDialogs(&dialogs_);
    flow().SearchPlayouts = kPlayouts;
    flow().SearchThreads = 2;
    flow().SearchSeed = 3;
    return w;
  }

  // The human plays E5 (5, 5) and the computer starts thinking.
  void StartThinking() {
    flow().HumanMoveCommand(5, 5);
    flow().ComputerMoveCommand();
    ASSERT_TRUE(flow().Searching());
  }

  // Runs the event loop until no search runs any more.
  void WaitForTheSearch() {
    QElapsedTimer clock;
    clock.start();
    while (flow().Searching() && clock.elapsed() < 60000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_FALSE(flow().Searching());
  }

  int Stones(uint8_t colour) {
    int n = 0;
    for (int x = 1; x <= engine().settings.BoardSize; ++x) {
      for (int y = 1; y <= engine().settings.BoardSize; ++y) {
        n += engine().board.BoardGrid[Idx21(x, y)] == colour;
      }
    }
    return n;
  }

  LoopingPrompter looping_;
  LoopingFileDialogs dialogs_;
};

TEST_F(SearchSafetyTest, MovesWithTheThinkingStatusWindowOpenInBothLanguages) {
  for (const Language lang : {Language::English, Language::Dutch}) {
    TPebblixMain& w = StartLevel6(lang);
    ASSERT_NE(w.ThinkingStatusWindow(), nullptr);
    gMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    const Point human[] = {{5, 5}, {3, 3}, {7, 7}, {3, 7}, {7, 3}};
    int played = 0;
    for (const Point p : human) {
      if (MoveLegality(engine(), p.x, p.y) != kLegal) continue;
      const int32_t before = engine().board.MoveNumber;
      flow().LeftClick(p.x, p.y);
      ASSERT_EQ(engine().board.MoveNumber, before + 1);
      // The board's timer starts the search; its poll plays the move.
      QElapsedTimer clock;
      clock.start();
      while (engine().board.MoveNumber == before + 1 && clock.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      }
      ASSERT_EQ(engine().board.MoveNumber, before + 2) << "the computer answered";
      ++played;
    }
    qInstallMessageHandler(previous);
    EXPECT_GE(played, 3);
    EXPECT_TRUE(engine().internalErrors.empty());
    std::lock_guard<std::mutex> lock(gMessagesMutex);
    EXPECT_TRUE(gMessages.empty()) << gMessages.front();
  }
}

TEST_F(SearchSafetyTest, BoardSizeChangedWhileThinking) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    TPebblixMain& w = StartLevel6();
    looping_.answer = yes;
    StartThinking();
    // The question comes with the new size already set: no move may land then.
    looping_.afterLoop = [&] {
      EXPECT_EQ(engine().settings.BoardSize, 19);
      EXPECT_EQ(engine().board.MoveNumber, 2);
    };
    Tfrm_Bordgrootte& d = *w.frm_Bordgrootte;
    d.runModal = Answering([&] {
      Spin(kDialogMs);
      d.btn_19x19->setChecked(true);
      d.BitBtn1->click();  // asks for the new game, with the loop running
    });
    w.MenuBoardSize->trigger();
    Spin(300);
    if (yes) {
      EXPECT_EQ(engine().settings.BoardSize, 19);
      EXPECT_EQ(engine().board.MoveNumber, 1) << "no move of the 9 x 9 search";
      EXPECT_EQ(Stones(White) + Stones(Black), 0);
      EXPECT_FALSE(flow().Searching()) << "the human is to move";
    } else {
      EXPECT_EQ(engine().settings.BoardSize, 9);
      WaitForTheSearch();
      EXPECT_EQ(engine().board.MoveNumber, 3) << "the search's move, still wanted, lands";
      EXPECT_EQ(Stones(White), 1);
    }
  }
}

TEST_F(SearchSafetyTest, HandicapChangedWhileThinkingStartsANewSearch) {
  TPebblixMain& w = StartLevel6();
  looping_.answer = true;
  StartThinking();
  looping_.afterLoop = [&] { EXPECT_EQ(engine().board.MoveNumber, 2); };
  Tfrm_handicap& d = *w.frm_handicap;
  d.runModal = Answering([&] {
    Spin(kDialogMs);
    d.btn_2stones->setChecked(true);
    d.BitBtn1->click();
  });
  w.MenuHandicap->trigger();
  EXPECT_EQ(Stones(Black), 2);
  EXPECT_EQ(Stones(White), 0) << "the search of the old game played nothing";
  // White, the computer, is to move in the new game: the board's timer
  // starts its search.
  QElapsedTimer clock;
  clock.start();
  while (Stones(White) == 0 && clock.elapsed() < 60000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  EXPECT_EQ(Stones(White), 1);
  EXPECT_EQ(Stones(Black), 2);
}

TEST_F(SearchSafetyTest, ASideSwitchedToHumanGetsNoComputerMove) {
  TPebblixMain& w = StartLevel6();
  StartThinking();
  TWieSpeeltWitOfZwartForm& d = *w.WieSpeeltWitOfZwartForm;
  d.runModal = Answering([&] {
    Spin(kDialogMs);
    d.btn_Mens->setChecked(true);
    d.OKBtn->click();
  });
  w.MenuWhiteplayer->trigger();
  ASSERT_FALSE(flow().IsComputer(White));
  Spin(500);
  EXPECT_FALSE(flow().Searching());
  EXPECT_EQ(engine().board.MoveNumber, 2);
  EXPECT_EQ(Stones(White), 0);
}

TEST_F(SearchSafetyTest, ALevelChangedWhileThinkingStays) {
  TPebblixMain& w = StartLevel6();
  StartThinking();
  TPreferencesForm& d = *w.PreferencesForm;
  d.runModal = Answering([&] {
    Spin(kDialogMs);
    d.Trackbar_speelsterkte->setValue(3);
    d.OKBtn->click();
  });
  w.MenuPreferences->trigger();
  EXPECT_EQ(flow().Level(), 3);
  // The level-3 computer answers from the board's timer.
  QElapsedTimer clock;
  clock.start();
  while (engine().board.MoveNumber == 2 && clock.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  EXPECT_EQ(engine().board.MoveNumber, 3);
  EXPECT_EQ(flow().Level(), 3) << "not put back to 6 by the search's move";
  EXPECT_EQ(engine().PlayingLevel, 3);
  EXPECT_EQ(flow().NoteOf(2), nullptr) << "the move is level 3's, not the search's";
}

TEST_F(SearchSafetyTest, LoadWhileThinkingLoadsAndPlaysNothingOfTheSearch) {
  TPebblixMain& w = StartLevel6();
  const QString file = dir_.filePath("game.sgf");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("(;GM[1]FF[4]SZ[9];B[cc];W[gg];B[cg])");
  f.close();
  dialogs_.openName = file;
  StartThinking();
  w.MenuLoadgame->trigger();
  EXPECT_FALSE(flow().Searching());
  EXPECT_TRUE(engine().ReplayActive);
  EXPECT_EQ(engine().settings.MoveX[1], 3);
  EXPECT_EQ(engine().settings.MoveX[4], 0) << "the record is the file's";
  Spin(500);
  EXPECT_EQ(engine().settings.MoveX[4], 0);
}

TEST_F(SearchSafetyTest, SaveWhileThinkingSavesAndTheMoveFollows) {
  TPebblixMain& w = StartLevel6();
  const QString file = dir_.filePath("saved.sgf");
  dialogs_.saveName = file;
  StartThinking();
  w.MenuSavegameAs->trigger();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const std::string text = f.readAll().toStdString();
  EXPECT_NE(text.find(";B[ee]"), std::string::npos) << text;
  EXPECT_EQ(text.find(";W["), std::string::npos) << "saved before the computer's move";
  WaitForTheSearch();
  EXPECT_EQ(engine().board.MoveNumber, 3);
}

TEST_F(SearchSafetyTest, TheReplayQuestionWhileThinking) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    TPebblixMain& w = StartLevel6();
    looping_.answer = yes;
    StartThinking();
    w.MenuReplaygame->trigger();
    if (yes) {
      EXPECT_TRUE(engine().ReplayActive);
      Spin(500);
      EXPECT_FALSE(flow().Searching());
      EXPECT_EQ(engine().settings.MoveX[2], 0) << "no computer move in the record";
    } else {
      EXPECT_FALSE(engine().ReplayActive);
      WaitForTheSearch();
      EXPECT_EQ(engine().board.MoveNumber, 3);
    }
  }
}

}  // namespace
}  // namespace pebblix
