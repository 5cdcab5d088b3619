#include "engine/reading.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/trial.h"
#include "tests/support/diagram.h"
#include "tests/support/random_play.h"

namespace pebblix {
namespace {

using testing::BoardText;
using testing::CheckConsistency;
using testing::LoadDiagram;
using testing::PlayRulesMove;
using testing::PlayRulesPass;
using testing::RandomMove;
using testing::SetUpBoard;

// Counts the trial moves the engine makes (each one refreshes the counter).
class TrialMoveCounter : public EngineObserver {
 public:
  void ShowThinkStage(uint8_t stage, int32_t) override { trialMoves += stage == 255; }
  void ReportInternalError(uint8_t number) override { errors += std::to_string(number) + " "; }
  int trialMoves = 0;
  std::string errors;
};

// Loads a diagram and takes the snapshot the reading returns to.
void Position(Engine& e, int size, std::string_view diagram, bool blackToMove = true) {
  LoadDiagram(e, size, diagram, blackToMove);
  TakeSnapshot(e);
}

// Whether the position, turn, ko point and trial state are those of `before`.
::testing::AssertionResult SameState(const Engine& before, const Engine& after) {
  const Board& a = before.board;
  const Board& b = after.board;
  if (a.BoardGrid != b.BoardGrid) {
    return ::testing::AssertionFailure() << "board changed:\n" << BoardText(after);
  }
  if (a.ChainMap != b.ChainMap || a.ChainColour != b.ChainColour ||
      a.ChainStones != b.ChainStones || a.ChainLiberties != b.ChainLiberties) {
    return ::testing::AssertionFailure() << "chain tables changed";
  }
  if (a.BlackToMove != b.BlackToMove) return ::testing::AssertionFailure() << "turn changed";
  if (a.KoPoint != b.KoPoint) return ::testing::AssertionFailure() << "ko point changed";
  if (after.trial.TrialDepth != 0 || after.trial.count != 0) {
    return ::testing::AssertionFailure() << "trial moves left: depth " << after.trial.TrialDepth
                                         << ", stack " << after.trial.count;
  }
  const std::string consistency = CheckConsistency(after);
  if (!consistency.empty()) return ::testing::AssertionFailure() << consistency;
  return ::testing::AssertionSuccess();
}

// Every point of the board on which the stored answer for colour c is non-zero.
std::string StoredPoints(const Engine& e, uint8_t c) {
  std::string out;
  const int n = e.settings.BoardSize;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (CaptureResult(e, c, x, y) != 0) {
        out += "(" + std::to_string(x) + "," + std::to_string(y) +
               ")=" + std::to_string(CaptureResult(e, c, x, y)) + " ";
      }
    }
  }
  return out;
}

TEST(Reading, LoneStoneInAtariIsTakenOnItsLiberty) {
  auto e = std::make_unique<Engine>();
  Position(*e, 9,
           ".........\n"
           "..X......\n"
           ".XOX.....\n");
  const auto before = std::make_unique<Engine>(*e);
  EXPECT_EQ(ReadCapture(*e, 0, 3, 3, true, true), 403);
  EXPECT_EQ(StoredPoints(*e, White), "(3,3)=403 ");
  EXPECT_EQ(StoredPoints(*e, Black), "");
  EXPECT_TRUE(SameState(*before, *e));
}

TEST(Reading, ChainsWithMoreThanThreeLibertiesAreSafeWithoutReading) {
  auto e = std::make_unique<Engine>();
  Position(*e, 9,
           ".........\n"
           ".........\n"
           "...XX....\n");
  TrialMoveCounter counter;
  e->observer = &counter;
  EXPECT_EQ(ReadCapture(*e, 0, 5, 3, true, false), kSafe);
  EXPECT_EQ(counter.trialMoves, 0);
  EXPECT_EQ(StoredPoints(*e, Black), "(5,3)=-1 ") << "without markChain only the target point";

  // By chain number the target is the chain's first stone, and markChain
  // writes the answer on every stone.
  ClearCaptureResults(*e);
  EXPECT_EQ(ReadCapture(*e, e->board.ChainMap[Idx21(5, 3)], 0, 0, true, true), kSafe);
  EXPECT_EQ(StoredPoints(*e, Black), "(4,3)=-1 (5,3)=-1 ");
  EXPECT_EQ(counter.errors, "");
}

TEST(Reading, NothingToReadWithoutAStoneIsSafeAndStoresNothing) {
  auto e = std::make_unique<Engine>();
  Position(*e, 9, "X........\n");
  const auto before = std::make_unique<Engine>(*e);
  EXPECT_EQ(ReadCapture(*e, 0, 5, 5, true, true), kSafe);
  EXPECT_TRUE(e->internalErrors.empty());
  EXPECT_EQ(ReadCapture(*e, 7, 0, 0, true, true), kSafe) << "chain 7 is not in use";
  EXPECT_EQ(e->internalErrors, std::vector<uint8_t>{13});
  EXPECT_EQ(StoredPoints(*e, Black) + StoredPoints(*e, White), "");
  EXPECT_TRUE(SameState(*before, *e));
}

TEST(Reading, ChainThatCanExtendToFiveLibertiesTwiceIsTooFree) {
  // The black stone has three liberties, and extending at any of them gives
  // five: it is not read.
  auto e = std::make_unique<Engine>();
  Position(*e, 9,
           ".........\n"
           ".........\n"
           ".........\n"
           ".........\n"
           "....XO...\n");
  ASSERT_EQ(e->board.ChainLiberties[e->board.ChainMap[Idx21(5, 5)]], 3);
  TrialMoveCounter counter;
  e->observer = &counter;
  EXPECT_EQ(ReadCapture(*e, 0, 5, 5, false, false), kSafe);
  EXPECT_EQ(counter.trialMoves, 0);

  // A second white stone leaves only the extension below with five: now it is read.
  Position(*e, 9,
           ".........\n"
           ".........\n"
           ".........\n"
           "...O.....\n"
           "....XO...\n");
  EXPECT_EQ(ReadCapture(*e, 0, 5, 5, false, false), kSafe);
  EXPECT_GT(counter.trialMoves, 0);
}

// White (4,4)-(4,5) with two liberties, chased by black toward the lower right.
constexpr const char* kLadder =
    "...................\n"
    "...................\n"
    "...X...............\n"
    "..XOX..............\n"
    "..XO...............\n";

TEST(Reading, LadderWorksUnlessABreakerStandsInItsWay) {
  auto e = std::make_unique<Engine>();
  e->ReadingBudget = 300;
  Position(*e, 19, kLadder, false);
  const auto before = std::make_unique<Engine>(*e);
  EXPECT_EQ(ReadCapture(*e, 0, 4, 4, false, false), 604);
  EXPECT_FALSE(e->reading.ReadingOverflow);
  EXPECT_TRUE(SameState(*before, *e));

  // A white stone on the ladder's path breaks it.
  e->board.BoardGrid[Idx21(14, 15)] = White;
  RebuildChains(*e);
  CountLiberties(*e);
  TakeSnapshot(*e);
  EXPECT_EQ(ReadCapture(*e, 0, 4, 4, false, false), kSafe);
  EXPECT_FALSE(e->reading.ReadingOverflow);
}

TEST(Reading, ReadingPastTheBudgetIsUndecided) {
  auto e = std::make_unique<Engine>();
  Position(*e, 19, kLadder);
  const auto before = std::make_unique<Engine>(*e);
  e->ReadingBudget = 20;  // level 1
  EXPECT_EQ(ReadCapture(*e, 0, 4, 4, true, true), kUndecided);
  EXPECT_TRUE(e->reading.ReadingOverflow);
  EXPECT_EQ(CaptureResult(*e, White, 4, 4), kUndecided);
  EXPECT_EQ(CaptureResult(*e, White, 4, 5), kUndecided);
  EXPECT_TRUE(SameState(*before, *e));

  // The overflow flag belongs to one call.
  EXPECT_EQ(ReadCapture(*e, 0, 3, 4, false, false), kSafe);
  EXPECT_FALSE(e->reading.ReadingOverflow);
}

TEST(Reading, DefenderWithNoGoodMovePassesAndTheAttackGoesOn) {
  // Straight three on the edge: black takes the middle, white can only pass,
  // black ataris, white takes two and is caught again in the snapback.
  auto e = std::make_unique<Engine>();
  Position(*e, 9,
           "O...OX...\n"
           "OOOOOX...\n"
           "XXXXXX...\n");
  const auto before = std::make_unique<Engine>(*e);
  EXPECT_EQ(ReadCapture(*e, 0, 1, 1, false, false), 103);
  EXPECT_TRUE(SameState(*before, *e));
}

TEST(Reading, SecondCallWithStoredAnswersReadsFromTheGrid) {
  auto e = std::make_unique<Engine>();
  Position(*e, 9,
           ".........\n"
           "..X......\n"
           ".XOX.....\n");
  const auto before = std::make_unique<Engine>(*e);
  TrialMoveCounter counter;
  e->observer = &counter;
  EXPECT_EQ(ReadCapture(*e, 0, 3, 3, true, false), 403);
  ASSERT_GT(counter.trialMoves, 0);
  counter.trialMoves = 0;
  EXPECT_EQ(ReadCapture(*e, 0, 3, 3, true, false), 403);
  EXPECT_EQ(counter.trialMoves, 0);
  // The stored answer is taken even when it no longer fits the board...
  CaptureResult(*e, White, 3, 3) = 1919;
  EXPECT_EQ(ReadCapture(*e, 0, 3, 3, true, false), 1919);
  EXPECT_EQ(CaptureResult(*e, White, 3, 3), 1919);
  // ... and always comes back with the snapshot restored.
  ASSERT_TRUE(MakeTrialMove(*e, 8, 8));
  EXPECT_EQ(ReadCapture(*e, 0, 3, 3, true, false), 1919);
  EXPECT_TRUE(SameState(*before, *e));
}

TEST(Reading, StoredAnswerOfATrialStoneIsKeptOnItsPointOnly) {
  auto e = std::make_unique<Engine>();
  Position(*e, 9,
           ".........\n"
           "..X......\n"
           ".X.X.....\n",
           false);
  ASSERT_TRUE(MakeTrialMove(*e, 3, 3));  // white between the black stones: one liberty
  EXPECT_EQ(ReadCapture(*e, 0, 3, 3, true, true), 403);
  // The point is empty in the real position: no other point gets the answer.
  EXPECT_EQ(StoredPoints(*e, White), "(3,3)=403 ");
  EXPECT_EQ(StoredPoints(*e, Black), "");
}

// Checks the grid after AnalyseCaptures: every stone of a chain with fewer
// than four liberties holds one non-zero answer shared by its chain, every
// other point holds 0 in both layers.
::testing::AssertionResult AnswersOnExactlyTheShortChains(const Engine& e) {
  const Board& b = e.board;
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const uint8_t v = b.BoardGrid[Idx21(x, y)];
      const ChainId c = b.ChainMap[Idx21(x, y)];
      const bool read = v != Empty && b.ChainLiberties[c] < 4;
      for (uint8_t colour : {Black, White}) {
        const int32_t answer = CaptureResult(e, colour, x, y);
        const bool expected = read && colour == v;
        if ((answer != 0) != expected) {
          return ::testing::AssertionFailure() << "answer " << answer << " in layer " << +colour
                                               << " at (" << x << "," << y << ")";
        }
      }
      if (!read) continue;
      // The chain's first stone carries the answer read for it.
      int32_t first = 0;
      for (int fy = 1; fy <= n && first == 0; ++fy) {
        for (int fx = 1; fx <= n && first == 0; ++fx) {
          if (b.ChainMap[Idx21(fx, fy)] == c) first = CaptureResult(e, v, fx, fy);
        }
      }
      if (CaptureResult(e, v, x, y) != first) {
        return ::testing::AssertionFailure()
               << "stones of one chain differ at (" << x << "," << y << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(Reading, AnalyseCapturesMarksEveryStoneOfChainsShortOfLiberties) {
  auto e = std::make_unique<Engine>();
  Position(*e, 9,
           ".........\n"
           "..X......\n"
           ".XOX.....\n"
           "..O......\n"
           ".........\n"
           "......XX.\n");
  CaptureResult(*e, Black, 9, 9) = 77;  // an answer left from an earlier position
  const auto before = std::make_unique<Engine>(*e);
  AnalyseCaptures(*e);
  EXPECT_TRUE(SameState(*before, *e));
  EXPECT_TRUE(AnswersOnExactlyTheShortChains(*e));
  // The white pair (three liberties) cannot be caught (GNU Go agrees); the
  // answer stands on both of its stones.
  EXPECT_EQ(CaptureResult(*e, White, 3, 3), kSafe);
  EXPECT_EQ(CaptureResult(*e, White, 3, 4), kSafe);
  EXPECT_EQ(CaptureResult(*e, Black, 7, 6), 0);
  EXPECT_EQ(CaptureResult(*e, Black, 9, 9), 0);
}

// The ladder position with white in atari: extending at (5, 5) gives two
// liberties and the ladder runs toward the lower right.
constexpr const char* kAtariLadder =
    "...................\n"
    "...................\n"
    "...X...............\n"
    "..XOX..............\n"
    "..XO...............\n"
    "...X...............\n";

TEST(Reading, ChainCanEscapeByExtendingAtItsLiberty) {
  struct Case {
    const char* name;
    int size;
    const char* diagram;
    uint8_t x, y;
    bool escapes;
  };
  const Case cases[] = {
      {"extension joins a stone: five liberties", 9, "....X\n...XOX\n.......\n....O\n", 5, 2, true},
      {"extension on the edge is caught", 9, ".......\n.XOX\n..X\n", 3, 2, false},
      {"extension would be suicide", 9, "O.X\nXX.\n", 1, 1, false},
      {"extension runs into a working ladder", 19, kAtariLadder, 4, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = std::make_unique<Engine>();
    e->ReadingBudget = 300;
    Position(*e, c.size, c.diagram);  // black to move: the test gives white the turn
    const auto before = std::make_unique<Engine>(*e);
    EXPECT_EQ(ChainCanEscape(*e, c.x, c.y), c.escapes);
    EXPECT_TRUE(SameState(*before, *e));
    EXPECT_EQ(e->internalErrors.size(), 0u);
  }
}

TEST(Reading, ChainCanEscapeWhenALadderBreakerHelps) {
  auto e = std::make_unique<Engine>();
  e->ReadingBudget = 300;
  Position(*e, 19, kAtariLadder);
  e->board.BoardGrid[Idx21(14, 15)] = White;
  RebuildChains(*e);
  CountLiberties(*e);
  TakeSnapshot(*e);
  EXPECT_TRUE(ChainCanEscape(*e, 4, 4));
}

TEST(Reading, ChainCanEscapeTwoLiberties) {
  struct Case {
    const char* name;
    const char* diagram;
    uint8_t x, y;
    bool escapes;
  };
  const Case cases[] = {
      // Black (4,5) has two liberties; white's atari at (4,4) keeps two.
      {"counter-atari", "....\n....\n....\n....X\n..OXO\n", 5, 5, true},
      {"extension to four liberties", "....\n....\n....\n....X\n...XO\n", 5, 5, true},
      {"enclosed: every extension is self-atari", "O..OX\nOOOOX\nXXXXX\n", 1, 1, false},
      // Both liberties of the black neighbour with two liberties are suicide
      // for white; extending at (2, 4) to four liberties is then not tried.
      {"failed counter-atari decides", ".X.X\nXOX\nXO\nX.O\n", 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = std::make_unique<Engine>();
    Position(*e, 9, c.diagram);
    const auto before = std::make_unique<Engine>(*e);
    EXPECT_EQ(ChainCanEscapeTwoLiberties(*e, c.x, c.y), c.escapes);
    EXPECT_TRUE(SameState(*before, *e));
  }
}

// Random positions of many sizes, each with its snapshot taken.
class ReadingRandomPositions : public ::testing::Test {
 protected:
  template <typename Check>
  void ForEachPosition(int games, Check check) {
    std::mt19937 rng(20240611u);
    for (int game = 0; game < games; ++game) {
      const int size = game % 3 == 0 ? 9 : game % 3 == 1 ? 13 : 19;
      auto e = std::make_unique<Engine>();
      SetUpBoard(*e, size);
      const int moves = 20 + static_cast<int>(rng() % (size * size / 2));
      for (int m = 0; m < moves; ++m) {
        const Point p = RandomMove(*e, rng);
        if (p.IsPass()) {
          PlayRulesPass(*e);
        } else {
          PlayRulesMove(*e, p.x, p.y);
        }
      }
      TakeSnapshot(*e);
      SCOPED_TRACE("game " + std::to_string(game) + "\n" + BoardText(*e));
      check(*e, rng);
    }
  }
};

TEST_F(ReadingRandomPositions, ReadingAndEscapeTestsLeaveThePositionAsTheyFoundIt) {
  ForEachPosition(60, [](Engine& e, std::mt19937& rng) {
    const auto before = std::make_unique<Engine>(e);
    const int n = e.settings.BoardSize;
    for (int x = 1; x <= n; ++x) {
      for (int y = 1; y <= n; ++y) {
        if (e.board.BoardGrid[Idx21(x, y)] == Empty) continue;
        const auto px = static_cast<uint8_t>(x);
        const auto py = static_cast<uint8_t>(y);
        const int libs = e.board.ChainLiberties[e.board.ChainMap[Idx21(x, y)]];
        const int32_t r = ReadCapture(e, 0, px, py, rng() % 2 == 0, rng() % 2 == 0);
        EXPECT_TRUE(r == kSafe || r == kUndecided ||
                    (r >= 101 && r <= 1919 && r % 100 >= 1 && r % 100 <= n && r / 100 <= n))
            << r;
        ASSERT_TRUE(SameState(*before, e)) << "ReadCapture at (" << x << "," << y << ")";
        if (libs == 1) {
          ChainCanEscape(e, px, py);
          ASSERT_TRUE(SameState(*before, e)) << "ChainCanEscape at (" << x << "," << y << ")";
        }
        if (libs == 2) {
          ChainCanEscapeTwoLiberties(e, px, py);
          ASSERT_TRUE(SameState(*before, e))
              << "ChainCanEscapeTwoLiberties at (" << x << "," << y << ")";
        }
      }
    }
    EXPECT_EQ(e.internalErrors.size(), 0u);
  });
}

TEST_F(ReadingRandomPositions, AnalyseCapturesAtTheHighestBudget) {
  ForEachPosition(30, [](Engine& e, std::mt19937&) {
    e.ReadingBudget = 300;
    const auto before = std::make_unique<Engine>(e);
    AnalyseCaptures(e);
    ASSERT_TRUE(SameState(*before, e));
    EXPECT_TRUE(AnswersOnExactlyTheShortChains(e));
    EXPECT_EQ(e.internalErrors.size(), 0u);
  });
}

}  // namespace
}  // namespace pebblix
