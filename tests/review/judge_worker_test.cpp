// Judging on a worker thread: the last move judged from the position after
// it as the review judges it, the same answer on the worker as on the
// calling thread, and judgings dropped without waiting.
#include "review/judge_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/pattern_file.h"
#include "search/knowledge.h"

namespace pebblix::review {
namespace {

constexpr uint64_t kPlayouts = 600;

// 9 x 9, black to move at move 17 with its chain E5 E4 E3 F3 in atari:
//   B: E5 E4 E3 F3 C7 G7 C3    W: D5 F5 D4 D3 E2 G3 F2 F4
std::unique_ptr<Engine> Fixture() {
  auto e = std::make_unique<Engine>();
  LoadPatterns(*e, "");
  e->settings.BoardSize = 9;
  e->PlayingLevel = 5;
  InitEngine(*e);
  NewGame(*e);
  SetReadingBudget(*e);
  const Point moves[] = {{5, 5}, {4, 5}, {5, 6}, {6, 5}, {5, 7}, {4, 6}, {6, 7}, {4, 7},
                         {3, 3}, {5, 8}, {7, 3}, {7, 7}, {3, 7}, {6, 8}, {0, 0}, {6, 6}};
  for (const Point p : moves) {
    if (p.x == 0) {
      HumanPass(*e);
    } else {
      PlayHumanMove(*e, p.x, p.y);
    }
  }
  return e;
}

JudgeRequest LastMove(const Engine& e, uint64_t seed = 7) {
  JudgeRequest r;
  r.position = search::QuietCopy(e);
  r.lastMove = true;
  r.playouts = kPlayouts;
  r.seed = seed;
  return r;
}

TEST(JudgeWorker, TheLastMoveIsJudgedFromThePositionBeforeIt) {
  const std::unique_ptr<Engine> before = Fixture();
  struct Case {
    Point move;
    MoveClass least;  // the class it has at least
    MoveClass most;
  };
  const Case cases[] = {
      {{2, 2}, MoveClass::kBlunder, MoveClass::kBlunder},  // B8 leaves four stones in atari
      {{5, 4}, MoveClass::kNone, MoveClass::kNone},        // E6 saves them
  };
  const Judgement direct = JudgePosition(*before, 0, kPlayouts, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move.x);
    const std::unique_ptr<Engine> after = search::QuietCopy(*before);
    PlayHumanMove(*after, c.move.x, c.move.y);
    const JudgeAnswer a = JudgeNow(LastMove(*after));
    ASSERT_TRUE(a.ok);
    // The position taken back on the copy is judged as the position itself.
    EXPECT_EQ(a.position.winrate, direct.winrate);
    ASSERT_EQ(a.position.candidates.size(), direct.candidates.size());
    EXPECT_EQ(a.position.candidates.front().move, direct.candidates.front().move);
    EXPECT_EQ(a.position.candidates.front().explanation, direct.candidates.front().explanation);
    EXPECT_EQ(a.position.atariStones, 4);
    EXPECT_EQ(a.move.colour, Black);
    EXPECT_EQ(a.move.move, c.move);
    EXPECT_GE(a.move.moveClass, c.least);
    EXPECT_LE(a.move.moveClass, c.most);
    if (a.move.moveClass != MoveClass::kNone) {
      EXPECT_EQ(a.move.kind, MistakeKind::kIgnoredAtari);
    }
  }
}

TEST(JudgeWorker, NoLastMoveToJudgeInANewGame) {
  auto e = std::make_unique<Engine>();
  LoadPatterns(*e, "");
  e->settings.BoardSize = 9;
  InitEngine(*e);
  NewGame(*e);
  EXPECT_FALSE(JudgeNow(LastMove(*e)).ok);
}

TEST(JudgeWorker, TheWorkersAnswerIsTheCallersAndADroppedOneIsNeverTaken) {
  const std::unique_ptr<Engine> e = Fixture();
  PlayHumanMove(*e, 2, 2);
  const JudgeAnswer here = JudgeNow(LastMove(*e));

  JudgeWorker worker;
  EXPECT_FALSE(worker.Running());
  worker.Start(LastMove(*e, 99));  // replaced at once
  worker.Start(LastMove(*e));
  EXPECT_TRUE(worker.Running());
  while (!worker.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const JudgeAnswer there = worker.Take();
  EXPECT_FALSE(worker.Running());
  EXPECT_EQ(there.move.winBefore, here.move.winBefore);
  EXPECT_EQ(there.move.winAfter, here.move.winAfter);
  EXPECT_EQ(there.move.moveClass, here.move.moveClass);

  // Dropped while running: nothing to take, and no wait for it.
  worker.Start(LastMove(*e));
  worker.Drop();
  EXPECT_FALSE(worker.Running());
  EXPECT_FALSE(worker.Done());
}

}  // namespace
}  // namespace pebblix::review
