/*
 * Tests the game flow by sending it the commands a player or timer would send, then checking the
 * engine's board and the calls that reached the fake windows. A fixture joins an engine, the flow
 * and four fakes and starts a game at once, so each test begins with that game's setup calls
 * already recorded. The fakes keep plain strings, which lets a test compare order and arguments
 * together. Throughout, the board's move number is that of the next move, so it is 1 in a fresh
 * game without handicap.
 */
#include "game/game_flow.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <random>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/move_values.h"
#include "engine/random.h"
#include "tests/support/diagram.h"
#include "tests/support/random_play.h"

namespace pebblix {
namespace {

// Fake windows that write down what the game flow asked of them.
struct FakeRecord : GameRecordView {
  QStringList calls;
  void StartGameRecord() override { calls << "start"; }
  void AddMoveToRecord(int x, int y, int n) override {
    calls << QString("add %1 %2 %3").arg(x).arg(y).arg(n);
  }
  void RemoveMoveFromRecord(int n) override { calls << QString("remove %1").arg(n); }
};

// Stones are logged as "stone x y" plus three digits for markerOnly, showMarker and black. "000"
// is thus a whole white stone without a marker.
struct FakeBoard : BoardView {
  QStringList calls;
  void DrawStone(int x, int y, bool markerOnly, bool showMarker, bool black) override {
    calls << QString("stone %1 %2 %3%4%5").arg(x).arg(y).arg(markerOnly).arg(showMarker).arg(black);
  }
  void DrawEmptyPoint(int x, int y) override { calls << QString("empty %1 %2").arg(x).arg(y); }
  void HideMarker() override { calls << "hide"; }
  void RepaintBoard() override { calls << "repaint"; }
  void SetCaption(const QString& c) override { calls << "caption " + c; }
};

struct FakeInfo : GameInfoView {
  QStringList lastMoves;
  void ShowLastMove(int x, int y, const QString& text) override {
    // A played move comes with empty text and is kept as its coordinates, such as "3,3"; other
    // events keep their text, such as "PASS".
    lastMoves << (text.isEmpty() ? QString("%1,%2").arg(x).arg(y) : text);
  }
};

// Answers at once instead of opening boxes, and keeps what was shown. Only Inform and ShowScore
// run whileOpen, so nested events can be simulated in those two.
struct FakePrompter : Prompter {
  // Runs while a box is open, as the events of a nested event loop would.
  std::function<void()> whileOpen;
  QStringList shown;
  bool answer = true;
  // Holds the last code only and is not reset between moves; 0 means no illegal move has been
  // reported.
  int illegal = 0;
  QString score;
  bool countingSeen = false;
  GameFlow* flow = nullptr;
  bool AskYesNo(const QString& text, const QString&) override {
    shown << "ask " + text;
    return answer;
  }
  void Inform(const QString& text, const QString& caption) override {
    shown << caption + ": " + text;
    if (whileOpen) whileOpen();
  }
  void ShowIllegalMove(int code) override { illegal = code; }
  void ShowScore(const CountResult&, const QString& result) override {
    // The nested events run first, so countingSeen below tells whether the counting display is
    // still on at the end of the box.
    if (whileOpen) whileOpen();
    score = result;
    countingSeen = flow && flow->CountingShown;
  }
};

struct Fixture {
  Engine e;
  // Built from e, so e must stay declared before it: members are initialised in order of
  // declaration.
  GameFlow flow{e, Language::English};
  FakeRecord record;
  FakeBoard board;
  FakeInfo info;
  FakePrompter prompter;
  Fixture(int size, int handicap, const char* black = "Human", const char* white = "Computer") {
    e.settings.BoardSize = static_cast<uint8_t>(size);
    e.settings.Handicap = static_cast<uint8_t>(handicap);
    e.settings.BlackPlayer = black;
    e.settings.WhitePlayer = white;
    SetFixedSeed(e, 3);
    InitEngine(e);
    // All four views are connected before the new game starts, because starting it already writes
    // to them, as the "start" entry in the handicap test shows.
    flow.SetGameRecord(&record);
    flow.SetBoard(&board);
    flow.SetGameInfo(&info);
    flow.SetPrompter(&prompter);
    prompter.flow = &flow;
    // With false the game starts without asking, so prompter.shown is still empty when a test
    // begins.
    flow.NewGameCommand(false);
  }
};

TEST(GameFlow, HandicapTwoOnNineteenGoesOnQ16AndD4) {
  Fixture f(19, 2);
  // The two black stones take moves 1 and 3. Move 2 is a filler for White at 254,254, a different
  // mark from the 255,255 of a real pass.
  EXPECT_EQ(f.record.calls, (QStringList{"start", "add 16 4 1", "add 254 254 2", "add 4 16 3"}));
  EXPECT_EQ(f.e.board.BoardGrid[Idx21(16, 4)], Black);
  EXPECT_EQ(f.e.board.BoardGrid[Idx21(4, 16)], Black);
  EXPECT_EQ(f.e.board.MoveNumber, 4);
  EXPECT_FALSE(f.e.board.BlackToMove);
  EXPECT_EQ(PointName({16, 4}, 19, Language::English), "Q16");
}

TEST(GameFlow, HandicapFiveOnNine) {
  Fixture f(9, 5);
  const Point points[] = {{7, 3}, {3, 7}, {7, 7}, {3, 3}, {5, 5}};
  for (Point p : points) EXPECT_EQ(f.e.board.BoardGrid[Idx21(p.x, p.y)], Black);
  // Five stones with four fillers between them make nine moves, so the next number is 10.
  EXPECT_EQ(f.e.board.MoveNumber, 10);
  EXPECT_EQ(f.record.calls.last(), "add 5 5 9");
}

TEST(GameFlow, IllegalMovesReachTheDialogAndPlayNothing) {
  Fixture f(9, 0, "Human", "Human");
  f.flow.HumanMoveCommand(2, 1);
  f.flow.HumanMoveCommand(5, 5);
  // Black now holds 2,1 and 1,2, both neighbours of the corner 1,1, which leaves a white stone
  // there no liberty.
  f.flow.HumanMoveCommand(1, 2);
  f.flow.HumanMoveCommand(2, 1);  // occupied
  EXPECT_EQ(f.prompter.illegal, 1);
  f.flow.HumanMoveCommand(1, 1);  // white into black's corner: suicide
  EXPECT_EQ(f.prompter.illegal, 2);
  EXPECT_EQ(f.e.board.MoveNumber, 4);
  f.flow.HumanMoveCommand(-1, -1);  // off the board: nothing at all
  EXPECT_EQ(f.e.board.MoveNumber, 4);
}

TEST(GameFlow, KoRetakeReachesTheDialog) {
  Fixture f(9, 0, "Human", "Human");
  // Black's 3,2 has white stones on three sides and its last liberty at 2,2. White's eighth move
  // fills that point and captures the stone, and White's own stone is then left with 3,2 as its
  // only liberty.
  for (Point p : {Point{2, 1}, Point{3, 1}, Point{1, 2}, Point{4, 2}, Point{2, 3}, Point{3, 3},
                  Point{3, 2}, Point{2, 2}}) {
    f.flow.HumanMoveCommand(p.x, p.y);
  }
  // Taking back at once would repeat the position, so this gives code 3 and not the code for
  // suicide.
  f.flow.HumanMoveCommand(3, 2);
  EXPECT_EQ(f.prompter.illegal, 3);
}

TEST(GameFlow, TakeBackAgainstTheComputerGoesBackTwoMoves) {
  Fixture f(9, 0);
  f.flow.HumanMoveCommand(3, 3);
  f.flow.ComputerMoveCommand();
  ASSERT_EQ(f.e.board.MoveNumber, 3);
  f.record.calls.clear();
  f.flow.TakeBackCommand();
  EXPECT_EQ(f.e.board.MoveNumber, 1);
  EXPECT_TRUE(f.e.board.BlackToMove);
  // The newest move goes first, so the record shrinks from its end.
  EXPECT_EQ(f.record.calls, (QStringList{"remove 2", "remove 1"}));
  EXPECT_EQ(f.e.board.BoardGrid[Idx21(3, 3)], Empty);
}

TEST(GameFlow, TakeBackBetweenHumansGoesBackOneMove) {
  Fixture f(9, 0, "Ann", "Bob");
  f.flow.HumanMoveCommand(3, 3);
  f.flow.HumanMoveCommand(5, 5);
  f.board.calls.clear();
  f.flow.TakeBackCommand();
  EXPECT_EQ(f.e.board.MoveNumber, 2);
  // Only the first two calls are compared: the removed stone is cleared, then the marker alone is
  // drawn on the earlier one.
  EXPECT_EQ(f.board.calls.mid(0, 2), (QStringList{"empty 5 5", "stone 3 3 110"}))
      << "the marker moves back to the previous stone";
  EXPECT_EQ(f.info.lastMoves.last(), "3,3");
}

TEST(GameFlow, TakeBackRedrawsCapturedStones) {
  // The moves at 9,9 and 8,8 lie far from the corner and only keep the colours alternating.
  Fixture f(9, 0, "Ann", "Bob");
  // Black (1,3) takes the white pair (1,1)-(1,2) in the corner.
  for (Point p : {Point{2, 1}, Point{1, 1}, Point{9, 9}, Point{1, 2}, Point{2, 2}, Point{8, 8},
                  Point{1, 3}}) {
    f.flow.HumanMoveCommand(p.x, p.y);
  }
  ASSERT_EQ(f.e.board.WhiteCaptured, 2);
  f.board.calls.clear();
  f.flow.TakeBackCommand();
  EXPECT_EQ(f.e.board.WhiteCaptured, 0);
  // The captured stones must be drawn again as whole white stones, since the capture had taken
  // them off the board.
  EXPECT_TRUE(f.board.calls.contains("stone 1 1 000"));
  EXPECT_TRUE(f.board.calls.contains("stone 1 2 000"));
  EXPECT_EQ(f.e.board.BoardGrid[Idx21(1, 1)], White);
}

TEST(GameFlow, TwoComputerPassesGiveTheFinishedNoticeOnce) {
  Fixture f(9, 0, "Computer", "Computer");
  f.flow.HumanPassCommand();
  f.flow.HumanPassCommand();
  f.flow.ComputerPassCommand();
  // Three passes in a row have been made by now, yet only the computer's own pass is announced.
  // The finished notice comes with the fourth.
  EXPECT_EQ(f.prompter.shown, QStringList{"Pass: The computer passes!"});
  f.flow.ComputerPassCommand();
  EXPECT_EQ(f.prompter.shown,
            (QStringList{"Pass: The computer passes!", "Pass: The computer passes!",
                         "Game finished?: Two or more consecutive passes have been made. Your game "
                         "is probably finished."}));
  EXPECT_EQ(f.info.lastMoves.last(), "PASS");
  EXPECT_EQ(f.record.calls.last(), "add 255 255 4");
}

TEST(GameFlow, DemoModeStartsANewGameAfterTwoPasses) {
  Fixture f(9, 0, "Computer", "Computer");
  f.flow.DemoMode = true;
  f.flow.ShowGameCount = true;
  f.flow.HumanMoveCommand(5, 5);
  for (int i = 0; i < 3; ++i)
    f.flow.ComputerPassCommand();  // the third is the second in a row after move 4
  // In demo mode neither the passes nor the end of the game opens a box, so play can run on
  // unattended.
  EXPECT_TRUE(f.prompter.shown.isEmpty());
  // Had the second pass already started the new game, the third would have been played in it and
  // the number would be 2.
  EXPECT_EQ(f.e.board.MoveNumber, 1);
  EXPECT_EQ(f.e.board.BoardGrid[Idx21(5, 5)], Empty);
  // The fixture's own game is the first, so the restart brings the count to 2.
  EXPECT_TRUE(f.board.calls.contains("caption Board. apsps:2"));
}

TEST(GameFlow, NewGameAsksFirst) {
  Fixture f(9, 0, "Ann", "Bob");
  f.flow.HumanMoveCommand(5, 5);
  f.prompter.answer = false;
  f.flow.NewGameCommand(true);
  EXPECT_EQ(f.e.board.MoveNumber, 2);
  EXPECT_EQ(f.prompter.shown, QStringList{"ask Would you like to start a new game?"});
  f.prompter.answer = true;
  f.flow.NewGameCommand(true);
  EXPECT_EQ(f.e.board.MoveNumber, 1);
}

TEST(GameFlow, CountingShowsTheScoreWhileTheTerritoryIsDrawn) {
  Fixture f(9, 0, "Ann", "Bob");
  f.flow.CountCommand();
  // Nobody has played, so neither side has points and the difference is 0.
  EXPECT_EQ(f.prompter.score, "The game is equal (jigo).");
  EXPECT_TRUE(f.prompter.countingSeen);
  EXPECT_FALSE(f.flow.CountingShown);
}

TEST(GameFlow, TheComputersCommentNamesPointsTheGtpWayTheWindowsTheProgramsWay) {
  Fixture f(9, 0, "Human", "Human");
  f.flow.HumanMoveCommand(9, 3);  // I7 on the board, J7 for other programs
  // The computer's move at E5 with the reason "close to the last move".
  ASSERT_EQ(PlayHumanMove(f.e, 5, 5), MoveStatus::kPlayed);
  AddMoveReason(f.e, 5, 5, 'D', 903);
  f.flow.ShowComputerMove(5, 5);
  // The index is the move number: 9,3 was move 1 and 5,5 is move 2.
  const std::string& comment = f.flow.MoveComments()[2];
  EXPECT_NE(comment.find("(J7)"), std::string::npos) << comment;
  const std::vector<std::string> window = MoveReasonLines(f.e, 5, 5, Language::English);
  ASSERT_FALSE(window.empty());
  EXPECT_NE(window[0].find("(I7)"), std::string::npos) << window[0];
}

TEST(GameFlow, ScoreTexts) {
  EXPECT_EQ(ScoreText(3, Language::English), "Black leads by 3 points.");
  // The singular is used at a difference of exactly 1 for either side; the sign only chooses the
  // leader.
  EXPECT_EQ(ScoreText(1, Language::English), "Black leads by 1 point.");
  EXPECT_EQ(ScoreText(-1, Language::Dutch), "Wit staat voor met 1 punt.");
  EXPECT_EQ(ScoreText(-7, Language::English), "White leads by 7 points.");
  EXPECT_EQ(ScoreText(2, Language::Dutch), "Zwart staat voor met 2 punten.");
  EXPECT_EQ(ScoreText(0, Language::Dutch), "Het staat gelijk (jigo).");
}

TEST(GameFlow, TheComputerMovesOnTheTimerUnlessItWaitsForAClick) {
  Fixture f(9, 0, "Human", "Computer");
  f.flow.TimerTick();
  EXPECT_EQ(f.e.board.MoveNumber, 1) << "the human is to move";
  f.flow.HumanMoveCommand(5, 5);
  f.flow.TimerTick();
  EXPECT_EQ(f.e.board.MoveNumber, 3);

  // WaitForKey is left as it was in both fixtures, yet f moved on a tick while this game between
  // two computers waits.
  Fixture g(9, 0, "Computer", "Computer");
  g.flow.TimerTick();
  EXPECT_EQ(g.e.board.MoveNumber, 1) << "WaitForKey: only a click moves";
  // The click only releases the computer's move, so coordinates off the board will do.
  g.flow.LeftClick(-1, -1);
  EXPECT_EQ(g.e.board.MoveNumber, 2);
  g.flow.WaitForKey = false;
  g.flow.TimerTick();
  EXPECT_EQ(g.e.board.MoveNumber, 3);
}

TEST(GameFlow, NoCommandStartsWhileTheBoxOfAnotherIsOpen) {
  Fixture f(9, 0, "Computer", "Computer");
  f.flow.WaitForKey = false;
  int ended = 0;
  f.flow.commandDone = [&] {
    // The callback runs while the flow still counts as busy; the flag drops only afterwards.
    EXPECT_TRUE(f.flow.Busy());
    ++ended;
  };
  int32_t during = 0;
  f.prompter.whileOpen = [&] {
    EXPECT_TRUE(f.flow.Busy());
    // Both calls must be dropped, not queued: the number stays 1 during the box, and ended is
    // still 1 after it closes.
    f.flow.TimerTick();
    f.flow.LeftClick(5, 5);
    during = f.e.board.MoveNumber;
  };
  f.flow.CountCommand();
  EXPECT_EQ(during, 1) << "the computer thought while the score was shown";
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(f.flow.Busy());
  f.prompter.whileOpen = nullptr;
  f.flow.TimerTick();
  EXPECT_EQ(f.e.board.MoveNumber, 2);
  EXPECT_EQ(ended, 2) << "one end for the tick's command, none for the nested ones";
}

TEST(GameFlow, TheEightHundredAndFirstMoveGetsAMessage) {
  Fixture f(9, 0, "Ann", "Bob");
  for (int i = 1; i <= kMaxMoves; ++i) f.flow.HumanPassCommand();
  ASSERT_EQ(f.e.board.MoveNumber, kMaxMoves + 1);
  f.flow.HumanMoveCommand(5, 5);
  EXPECT_EQ(f.e.board.BoardGrid[Idx21(5, 5)], Empty);
  // This also shows that the 800 human passes opened no box. ASSERT stops the test before shown[0]
  // could be read from an empty list.
  ASSERT_EQ(f.prompter.shown.size(), 1);
  EXPECT_TRUE(f.prompter.shown[0].startsWith("Game record full: The game record is full"));
}

TEST(GameFlow, AGameOf800MovesRefusesEveryFurtherMoveAndCanStillTakeBack) {
  Fixture f(9, 0, "Ann", "Bob");
  std::mt19937 rng(9);
  // Moves with captures, and passes.
  while (!RecordFull(f.e)) {
    const Point p = testing::RandomMove(f.e, rng, 70, 10);
    if (p.IsPass()) {
      f.flow.HumanPassCommand();
    } else {
      f.flow.HumanMoveCommand(p.x, p.y);
    }
  }
  ASSERT_EQ(f.e.board.MoveNumber, kMaxMoves + 1);
  // Makes sure the random game really had many captures, so that the consistency check and the
  // take back are tried on a worn position.
  ASSERT_GT(f.e.board.BlackCaptured + f.e.board.WhiteCaptured, 50);
  EXPECT_EQ(testing::CheckConsistency(f.e), "");
  f.prompter.shown.clear();
  const std::string board = testing::BoardText(f.e);
  // A move that is legal on the board, so that only the full record can be the reason for refusing
  // it.
  const Point legal = testing::RandomMove(f.e, rng, 0, 0);
  ASSERT_FALSE(legal.IsPass()) << board;
  f.flow.HumanMoveCommand(legal.x, legal.y);
  f.flow.HumanPassCommand();
  f.flow.ComputerMoveCommand();
  // After 800 moves Black is to play, so Black becomes the computer and WaitForKey is cleared;
  // nothing but the full record then holds the timer back.
  f.e.settings.BlackPlayer = "Computer";
  f.flow.WaitForKey = false;
  f.flow.TimerTick();  // the timer stays quiet
  // Between two humans, take back removes one move, which the single "remove 800" below relies on.
  f.e.settings.BlackPlayer = "Ann";
  // One message each for the move, the pass and the computer's move, and none for the tick.
  ASSERT_EQ(f.prompter.shown.size(), 3);
  for (const QString& m : f.prompter.shown) {
    EXPECT_TRUE(m.startsWith("Game record full: ")) << m.toStdString();
  }
  EXPECT_EQ(testing::BoardText(f.e), board);
  EXPECT_EQ(f.e.board.MoveNumber, kMaxMoves + 1);
  // Take back removes move 800, and the record takes a move again.
  f.record.calls.clear();
  f.flow.TakeBackCommand();
  EXPECT_EQ(f.e.board.MoveNumber, kMaxMoves);
  EXPECT_EQ(f.record.calls, QStringList{"remove 800"});
  EXPECT_EQ(testing::CheckConsistency(f.e), "");
  EXPECT_EQ(f.e.trial.count, 0);
  f.prompter.shown.clear();
  f.flow.HumanPassCommand();
  EXPECT_TRUE(f.prompter.shown.isEmpty());
  EXPECT_EQ(f.e.board.MoveNumber, kMaxMoves + 1);
}

}  // namespace
}  // namespace pebblix
