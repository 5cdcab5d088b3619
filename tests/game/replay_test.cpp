// The replay without windows: the position of every move rebuilt forwards
// and backwards, the handicap start, passes and ko, going to either end,
// and leaving with the record cut at the position reached.
#include "game/replay.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/random.h"
#include "tests/support/diagram.h"
#include "tests/support/random_play.h"

namespace pebblix {
namespace {

using testing::BoardText;
using testing::CheckConsistency;

// Logs the drawing calls as text, so a test can compare their order and arguments at once. The
// three digits after a stone's point are markerOnly, showMarker and black: 011 is a black stone
// drawn with its marker.
struct FakeBoard : BoardView {
  QStringList calls;
  void DrawStone(int x, int y, bool markerOnly, bool showMarker, bool black) override {
    calls << QString("stone %1 %2 %3%4%5").arg(x).arg(y).arg(markerOnly).arg(showMarker).arg(black);
  }
  void DrawEmptyPoint(int x, int y) override { calls << QString("empty %1 %2").arg(x).arg(y); }
  void HideMarker() override { calls << "hide"; }
  void RepaintBoard() override { calls << "repaint"; }
};

struct FakeRecord : GameRecordView {
  QStringList calls;
  void StartGameRecord() override { calls << "start"; }
  void AddMoveToRecord(int x, int y, int n) override {
    calls << QString("add %1 %2 %3").arg(x).arg(y).arg(n);
  }
  void RemoveMoveFromRecord(int n) override { calls << QString("remove %1").arg(n); }
};

// A text, such as the word for a pass, takes the place of the coordinates in the log.
struct FakeInfo : GameInfoView {
  QStringList calls;
  void ShowLastMove(int x, int y, const QString& text) override {
    calls << "last " + (text.isEmpty() ? QString("%1,%2").arg(x).arg(y) : text);
  }
  void ShowGameInformation() override { calls << "information"; }
};

// Answers the questions in order (No once the answers run out).
struct FakePrompter : Prompter {
  QStringList questions;
  std::deque<bool> answers;
  bool AskYesNo(const QString& text, const QString& caption) override {
    questions << caption + ": " + text;
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
};

// What a position looks like after a move, for comparing the replay with the game.
struct Position {
  // The stones alone do not settle a position: the same board can come with another side to move,
  // other capture counts or a ko point, so these are compared as well.
  std::string board;
  bool blackToMove;
  int32_t moveNumber;
  int32_t blackCaptured;
  int32_t whiteCaptured;
  Point ko;
};

// Copies the values out of the engine, so the snapshot stays as it was while the game goes on.
Position Take(const Engine& e) {
  return {BoardText(e),          e.board.BlackToMove,   e.board.MoveNumber,
          e.board.BlackCaptured, e.board.WhiteCaptured, e.board.KoPoint};
}

// Uses expectations that do not stop the test, so one failing step reports each field that
// differs. The step is just a label for the message.
void ExpectSame(const Position& a, const Position& b, int step) {
  EXPECT_EQ(a.board, b.board) << "step " << step;
  EXPECT_EQ(a.blackToMove, b.blackToMove) << "step " << step;
  EXPECT_EQ(a.moveNumber, b.moveNumber) << "step " << step;
  EXPECT_EQ(a.blackCaptured, b.blackCaptured) << "step " << step;
  EXPECT_EQ(a.whiteCaptured, b.whiteCaptured) << "step " << step;
  EXPECT_EQ(a.ko.x, b.ko.x) << "step " << step;
  EXPECT_EQ(a.ko.y, b.ko.y) << "step " << step;
}

// A game with its replay and logging views. The order of the members matters: flow is built on e
// and replay on flow, so each must be declared after the one it uses.
struct Fixture {
  Engine e;
  GameFlow flow{e, Language::English};
  FakeBoard board;
  FakeRecord record;
  FakeInfo info;
  FakePrompter prompter;
  Replay replay{flow};
  // positions[n]: the position with move n to play.
  std::vector<Position> positions;

  // The settings and the seed are in place before the engine starts and the new game is set up.
  // Neither player is named Computer, as the tests play both colours themselves.
  Fixture(int size, int handicap) {
    e.settings.BoardSize = static_cast<uint8_t>(size);
    e.settings.Handicap = static_cast<uint8_t>(handicap);
    e.settings.BlackPlayer = "Anna";
    e.settings.WhitePlayer = "Bert";
    SetFixedSeed(e, 7);
    InitEngine(e);
    flow.SetBoard(&board);
    flow.SetGameRecord(&record);
    flow.SetGameInfo(&info);
    flow.SetPrompter(&prompter);
    flow.NewGameCommand(false);
    // Makes the last index equal to the move number. An even game starts at move 1, so there are
    // two entries and the start is positions[1]; with three handicap stones on 9 x 9 it starts at
    // move 6 and the start is positions[6]. The entries before it stay blank.
    positions.resize(e.board.MoveNumber + 1);
    positions.back() = Take(e);
  }

  // Plays for the side to move, with x = 255 standing for a pass. A move is checked for legality
  // first, since the expected positions are of use only if the game really took the move.
  void Play(int x, int y) {
    if (x == 255) {
      flow.HumanPassCommand();
    } else {
      ASSERT_EQ(MoveLegality(e, static_cast<uint8_t>(x), static_cast<uint8_t>(y)), kLegal);
      flow.HumanMoveCommand(x, y);
    }
    // After move n the engine stands at move n + 1, which is the index this entry gets.
    positions.push_back(Take(e));
  }

  // The seed fixes the choice of moves, so a test sees the same game on each run. Passes among
  // them go through Play like the others.
  void PlayRandom(int moves, unsigned seed) {
    std::mt19937 rng(seed);
    for (int i = 0; i < moves; ++i) {
      const Point p = testing::RandomMove(e, rng, 80, 4);
      Play(p.x, p.y);
    }
  }

  // Drops what the setup and earlier steps logged, so the next expectations list just the calls
  // that follow. Prepared answers are kept.
  void ClearCalls() {
    board.calls.clear();
    record.calls.clear();
    info.calls.clear();
    prompter.questions.clear();
  }
};

TEST(Replay, RebuildsEveryPositionOfTheGameForwardsAndBackwards) {
  Fixture f(9, 0);
  f.PlayRandom(70, 11);
  const Position end = Take(f.e);
  // Without captures the test would not show that stones taken off the board return when stepping
  // back.
  ASSERT_GT(end.blackCaptured + end.whiteCaptured, 0) << "the game should hold captures";
  // Copies of the record, to compare with after the replay has gone both ways.
  const auto moveX = f.e.settings.MoveX;
  const auto moveY = f.e.settings.MoveY;

  f.ClearCalls();
  f.replay.StartReplay();
  EXPECT_TRUE(f.e.ReplayActive);
  EXPECT_EQ(f.record.calls, QStringList{"start"});
  EXPECT_EQ(f.board.calls, (QStringList{"hide", "repaint"}));
  EXPECT_EQ(f.info.calls, QStringList{"information"});
  ExpectSame(Take(f.e), f.positions[1], 0);
  // The floor is the move number below which the replay cannot step back, here the empty board.
  EXPECT_EQ(f.e.board.TakeBackFloor, 1);

  for (int n = 2; n <= end.moveNumber; ++n) {
    // positions[n] has move n still to play, so this step replays move n - 1: with n = 2 it puts
    // down the first move.
    f.replay.SpeelNaspeelzetVooruit();
    ExpectSame(Take(f.e), f.positions[n], n);
    ASSERT_EQ(CheckConsistency(f.e), "") << "step " << n;
  }
  EXPECT_TRUE(NoFurtherMove(f.e));
  f.replay.SpeelNaspeelzetVooruit();  // nothing left: nothing happens
  ExpectSame(Take(f.e), end, 0);

  for (int n = end.moveNumber - 1; n >= 1; --n) {
    f.replay.StepBack();
    ExpectSame(Take(f.e), f.positions[n], n);
  }
  // Stepping back keeps the whole record, so the replay can go forward again.
  EXPECT_EQ(f.e.settings.MoveX, moveX);
  EXPECT_EQ(f.e.settings.MoveY, moveY);
  EXPECT_TRUE(f.prompter.questions.isEmpty());

  // True tells that the end of the record was reached. That also sets the question for leaving,
  // checked below.
  EXPECT_TRUE(f.replay.GoToMove(kLastMoveTarget));
  ExpectSame(Take(f.e), end, 0);
  EXPECT_EQ(f.replay.LeaveReplayQuestion, "No more moves. Leave replay?");
}

TEST(Replay, ShowsEachReplayedStoneWithItsCapturesAndMarker) {
  Fixture f(9, 0);
  // Black takes the white stone on (1, 1) with move 5.
  for (Point p : {Point{1, 2}, Point{1, 1}, Point{5, 5}, Point{6, 6}, Point{2, 1}})
    f.Play(p.x, p.y);
  ASSERT_EQ(f.e.board.WhiteCaptured, 1);
  f.replay.StartReplay();
  // Stops with move 5 still to play, so the next step is the capture.
  f.replay.GoToMove(5);
  f.ClearCalls();
  f.replay.SpeelNaspeelzetVooruit();
  // The new stone is drawn first, black and with its marker, and then the point of the captured
  // stone is emptied.
  EXPECT_EQ(f.board.calls, (QStringList{"stone 2 1 011", "empty 1 1"}));
  EXPECT_EQ(f.record.calls, QStringList{"add 2 1 5"});
  EXPECT_EQ(f.info.calls, QStringList{"last 2,1"});
  EXPECT_EQ(f.e.board.LastMove.x, 2);
  // A white move is drawn white.
  f.replay.StepBack();
  // Two steps back from move 6 leave move 4 to play, which is white's stone on (6, 6).
  f.replay.StepBack();
  f.ClearCalls();
  f.replay.SpeelNaspeelzetVooruit();
  EXPECT_EQ(f.board.calls, QStringList{"stone 6 6 010"});
}

TEST(Replay, PassesAreShownAsPassAndLeaveNoKoBehind) {
  Fixture f(9, 0);
  // White takes a ko on (2, 2) with move 8; then both pass, and black may take back.
  for (Point p : {Point{2, 1}, Point{3, 1}, Point{1, 2}, Point{4, 2}, Point{2, 3}, Point{3, 3},
                  Point{3, 2}, Point{2, 2}, kPass, kPass}) {
    f.Play(p.x, p.y);
  }
  // In the game itself the two passes have lifted the ko, so black may retake.
  ASSERT_EQ(MoveLegality(f.e, 3, 2), kLegal);
  f.replay.StartReplay();
  // Moves 1 to 8 are on the board, so the last one is white's capture and black's retake on (3, 2)
  // is still forbidden.
  f.replay.GoToMove(9);
  EXPECT_EQ(MoveLegality(f.e, 3, 2), kKoRetake);  // the ko right after the capture stands
  f.ClearCalls();
  f.replay.SpeelNaspeelzetVooruit();
  EXPECT_EQ(f.info.calls, QStringList{"last PASS"});
  // A pass goes into the record with 255 for both coordinates, under its own move number.
  EXPECT_EQ(f.record.calls, QStringList{"add 255 255 9"});
  // A pass puts down no stone to mark, so the old marker is taken away; the last move is cleared
  // to 0 for the same reason.
  EXPECT_EQ(f.board.calls, QStringList{"hide"});
  EXPECT_EQ(f.e.board.LastMove.x, 0);
  f.replay.SpeelNaspeelzetVooruit();
  ExpectSame(Take(f.e), f.positions[11], 11);
  EXPECT_EQ(MoveLegality(f.e, 3, 2), kLegal);

  // In Dutch the pass is "PAS".
  GameFlow dutch(f.e, Language::Dutch);
  // A second flow on the same engine, with its own view, shows that the word follows the language
  // of the flow and not the record.
  FakeInfo info;
  dutch.SetGameInfo(&info);
  Replay replay(dutch);
  replay.StartReplay();
  // Move 9, the first pass, is then the last one shown.
  replay.GoToMove(10);
  EXPECT_EQ(info.calls.last(), "last PAS");
}

TEST(Replay, StartsAfterTheHandicapStonesAndGoesBackNoFurther) {
  Fixture f(9, 3);
  f.PlayRandom(12, 5);
  // The three black stones take moves 1, 3 and 5 with filler entries between them, so move 6 is
  // the first one played.
  const Position handicapOnly = f.positions[6];
  f.ClearCalls();
  f.replay.StartReplay();
  // The coordinates 254 254 fill white's turn between two handicap stones. Starting the replay
  // adds these entries to the record view again.
  EXPECT_EQ(f.record.calls.mid(0, 4),
            (QStringList{"start", "add 7 3 1", "add 254 254 2", "add 3 7 3"}));
  ExpectSame(Take(f.e), handicapOnly, 6);
  EXPECT_FALSE(f.e.board.BlackToMove);
  EXPECT_EQ(f.e.board.TakeBackFloor, 6);

  // The record runs to move 17, so stopping with move 14 to play is not its end and the result is
  // false.
  EXPECT_FALSE(f.replay.GoToMove(14));
  ExpectSame(Take(f.e), f.positions[14], 14);
  // A target before the handicap position is held at the floor, move 6.
  EXPECT_FALSE(f.replay.GoToMove(0));
  ExpectSame(Take(f.e), handicapOnly, 6);
  EXPECT_TRUE(f.replay.LeaveReplayQuestion.isEmpty());
}

TEST(Replay, LeavingAtMoveTwelveCutsTheRecordAndThePlayGoesOn) {
  Fixture f(9, 0);
  f.PlayRandom(30, 3);
  ASSERT_EQ(f.e.board.MoveNumber, 31);
  const auto moveX = f.e.settings.MoveX;
  // Indexed by move number from 1, hence one entry more than the number of moves.
  std::vector<std::string> comments(kMaxMoves + 1);
  comments[5] = "five";
  comments[20] = "twenty";
  f.flow.SetMoveComments(comments);

  f.replay.StartReplay();
  // Move 12 is the next to play, so 11 moves are on the board and the rest of the record is still
  // there.
  EXPECT_FALSE(f.replay.GoToMove(12));
  // No keeps the replay as it is and forgets the question.
  f.prompter.answers = {false};
  EXPECT_FALSE(f.replay.EndReplay(true));
  EXPECT_TRUE(f.e.ReplayActive);
  EXPECT_TRUE(f.replay.LeaveReplayQuestion.isEmpty());
  EXPECT_EQ(f.e.settings.MoveX, moveX);

  f.prompter.answers = {true};
  EXPECT_TRUE(f.replay.EndReplay(true));
  // Both calls ask the general question, because the replay had not reached the end of the record.
  EXPECT_EQ(f.prompter.questions, QStringList(2, "Replay: Are you sure you want to leave replay?"));
  EXPECT_FALSE(f.e.ReplayActive);
  for (int i = 1; i <= kMaxMoves; ++i) {
    // The cut falls at the move to play: entry 11 keeps its move, entries 12 and on become 0.
    EXPECT_EQ(f.e.settings.MoveX[i], i < 12 ? moveX[i] : 0) << i;
    EXPECT_EQ(f.e.settings.MoveY[i] == 0, i >= 12 || moveX[i] == 0) << i;
  }
  EXPECT_EQ(f.flow.MoveComments()[5], "five");
  // Comments are cut with their moves: the one on move 5 stays, the one on move 20 goes.
  EXPECT_EQ(f.flow.MoveComments()[20], "");
  ExpectSame(Take(f.e), f.positions[12], 12);
  EXPECT_FALSE(f.e.board.BlackToMove);
  // The analysis ran on the position reached.
  int influenced = 0;
  // A nonzero point means the influence was worked out; its values do not matter here.
  for (int8_t v : f.e.influence.InfluenceGrid) influenced += v != 0;
  EXPECT_GT(influenced, 0);

  // Play goes on from move 12, and a take back now shortens the record.
  std::mt19937 rng(1);
  const Point p = testing::RandomMove(f.e, rng, 80, 0);
  f.flow.HumanMoveCommand(p.x, p.y);
  EXPECT_EQ(f.e.settings.MoveX[12], p.x);
  // The old move 13 must not come back behind the newly played move 12.
  EXPECT_EQ(f.e.settings.MoveX[13], 0);
  f.flow.TakeBackCommand();
  // Unlike a step back in the replay, which keeps the entry, a take back in play clears it.
  EXPECT_EQ(f.e.settings.MoveX[12], 0);
}

TEST(Replay, AFullRecordIsReplayedToItsLastMove) {
  Fixture f(9, 0);
  // 800 passes: every entry of the record in use.
  f.e.settings.MoveX.fill(255);
  f.e.settings.MoveY.fill(255);
  f.replay.StartReplay();
  EXPECT_TRUE(f.replay.GoToMove(kLastMoveTarget));
  // The move number ends one past the last entry, as there is no further move to play.
  EXPECT_EQ(f.e.board.MoveNumber, kMaxMoves + 1);
  EXPECT_TRUE(NoFurtherMove(f.e));
  // One more step must not read past the end of the record; it leaves the move number where it is.
  f.replay.SpeelNaspeelzetVooruit();
  EXPECT_EQ(f.e.board.MoveNumber, kMaxMoves + 1);
  f.prompter.answers = {true};
  EXPECT_TRUE(f.replay.EndReplay(true));
  // The position reached lies behind the last entry, so leaving cuts nothing.
  EXPECT_EQ(f.e.settings.MoveX[kMaxMoves], 255);
  EXPECT_EQ(f.prompter.questions, QStringList{"Replay: No more moves. Leave replay?"});
}

TEST(Replay, TheReplayQuestionIsAskedOnlyWhenConfirming) {
  Fixture f(9, 0);
  // Without confirming, the answer is yes and no question is shown.
  EXPECT_TRUE(ReplayWanted(f.flow, false));
  EXPECT_TRUE(f.prompter.questions.isEmpty());
  f.prompter.answers = {false, true};
  EXPECT_FALSE(ReplayWanted(f.flow, true));
  EXPECT_TRUE(ReplayWanted(f.flow, true));
  EXPECT_EQ(f.prompter.questions, QStringList(2, "Replay: Do you want to replay this game?"));

  GameFlow dutch(f.e, Language::Dutch);
  // This prompter has no answers prepared, so it says No. The first EndReplay therefore leaves the
  // replay running, and the second can ask again with the other text.
  FakePrompter prompter;
  dutch.SetPrompter(&prompter);
  ReplayWanted(dutch, true);
  Replay replay(dutch);
  replay.StartReplay();
  replay.EndReplay(true);
  // Sets the question for the end of the record directly, without playing the moves to get there.
  replay.SetNoMoreMovesQuestion();
  replay.EndReplay(true);
  EXPECT_EQ(prompter.questions,
            (QStringList{"Naspelen: Wilt u deze partij naspelen?",
                         "Naspelen: Weet u zeker dat u wilt stoppen met naspelen?",
                         "Naspelen: Er zijn geen zetten meer. Stoppen met naspelen?"}));
}

}  // namespace
}  // namespace pebblix
