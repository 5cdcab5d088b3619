#include "engine/joseki.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/entry_points.h"
#include "engine/explain.h"
#include "engine/move_values.h"
#include "engine/random.h"
#include "engine/thinking.h"
#include "tests/support/diagram.h"
#include "tests/support/engine_expectations.h"

namespace pebblix {
namespace {

using testing::BoardText;
using testing::CheckConsistency;
using testing::Reasons;
using testing::SetUpBoard;

// A joseki written as in the source files: pairs of letters, column then row
// from the corner, "--" for a move elsewhere.
JosekiRecord Joseki(uint8_t side, std::string_view moves, int32_t number, uint8_t width = 6,
                    uint8_t height = 6) {
  JosekiRecord j;
  for (size_t i = 0; i + 1 < moves.size(); i += 3) {
    j.Moves +=
        moves[i] == '-' ? ' ' : JosekiMoveCharacter(moves[i] - 'A' + 1, moves[i + 1] - 'A' + 1);
  }
  j.Side = side;
  j.AreaWidth = width;
  j.AreaHeight = height;
  j.JosekiNumber = number;
  return j;
}

// A real move as the entry points make it: the tracker first, then the rules.
void Play(Engine& e, int x, int y) {
  RecordJosekiMove(e, x, y);
  testing::PlayRulesMove(e, x, y);
}

void PlayAll(Engine& e, const std::vector<std::pair<int, int>>& moves) {
  for (auto [x, y] : moves) Play(e, x, y);
}

// One move in each corner's 3-3 to 4-4 region: every corner is entered.
const std::vector<std::pair<int, int>> kFourCorners = {{4, 4}, {16, 4}, {16, 16}, {4, 16}};

// The joseki stage alone, on fresh values as the thinking starts them.
void RunJosekiStage(Engine& e) {
  ClearMoveReasons(e);
  InitMoveValues(e);
  e.thinking.JosekiMoveFound = false;
  JosekiMoves(e);
}

int CountReasons(const Engine& e, char kind) {
  int n = 0;
  for (int i = 1; i <= e.values.MoveReasonCount; ++i) n += e.values.MoveReasonList[i].Kind == kind;
  return n;
}

int MarkedPoints(const Engine& e) {
  int n = 0;
  for (uint8_t m : e.joseki.JosekiAreaMask) n += m != 0;
  return n;
}

// The sequence of the top-left corner's 6 x 6 area, as seen from the top edge.
std::string TopLeft(const Engine& e) {
  return CornerSequenceText(e, 1, 1, 1);
}

std::string Chars(std::initializer_list<std::pair<int, int>> points) {
  std::string s;
  for (auto [c, r] : points) s += c == 0 ? ' ' : JosekiMoveCharacter(c, r);
  return s;
}

TEST(JosekiMoves, FirstMoveOfAComputerBlackGameIsInTheTopRightCorner) {
  struct Case {
    int size;
    std::set<std::pair<int, int>> points;
  };
  const Case kCases[] = {
      {19, {{17, 3}, {17, 4}, {16, 4}, {17, 5}, {16, 5}}},
      {13, {{11, 3}, {11, 4}}},
  };
  for (const Case& c : kCases) {
    std::set<std::pair<int, int>> seen;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      Engine e;
      e.settings.BoardSize = static_cast<uint8_t>(c.size);
      e.settings.BlackPlayer = "Computer";
      SetFixedSeed(e, seed);
      ResetJosekiTracker(e);
      NewGame(e);
      Analyse(e);
      const std::string board = BoardText(e);
      ChooseComputerMove(e);
      EXPECT_EQ(BoardText(e), board);
      EXPECT_TRUE(e.board.BlackToMove);
      EXPECT_EQ(e.trial.TrialDepth, 0);
      EXPECT_EQ(e.trial.count, 0);
      const Point p = e.board.ChosenMove;
      seen.insert({p.x, p.y});
      ASSERT_TRUE(c.points.count({p.x, p.y})) << c.size << ": " << int{p.x} << "," << int{p.y};
      EXPECT_EQ(MoveValue(e, p.x, p.y), 32);
      EXPECT_TRUE(e.thinking.JosekiMoveFound);
      const auto lines = ExplainPoint(e, p.x, p.y, Language::English);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines[0], "First move in an empty corner.");
      EXPECT_EQ(CountReasons(e, 'J'), 1);
    }
    EXPECT_EQ(seen, c.points) << c.size;
  }
}

// The corner of a point on 19 x 19: 1 top-left ... 4 bottom-left.
int CornerOf(Point p) {
  if (p.y <= 10) return p.x <= 10 ? 1 : 2;
  return p.x <= 10 ? 4 : 3;
}

TEST(JosekiMoves, LaterFirstMovesGoOnlyToFreeCorners) {
  struct Case {
    std::vector<std::pair<int, int>> moves;
    std::set<int> corners;  // where first moves may go
  };
  const Case kCases[] = {
      {{{17, 4}}, {1, 3, 4}},
      {{{16, 4}, {4, 16}, {17, 16}}, {1}},
      {{{16, 4}, {4, 16}, {17, 16}, {10, 10}, {7, 1}}, {1}},  // (7, 1) is outside 6 x 6
      {kFourCorners, {}},
  };
  for (const Case& c : kCases) {
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      Engine e;
      SetUpBoard(e, 19);
      SetFixedSeed(e, seed);
      ResetJosekiTracker(e);
      PlayAll(e, c.moves);
      RunJosekiStage(e);
      EXPECT_EQ(e.thinking.JosekiMoveFound, !c.corners.empty());
      if (c.corners.empty()) {
        EXPECT_EQ(Reasons(e), "");
        EXPECT_TRUE(e.joseki.AllCornersEntered);
        continue;
      }
      ASSERT_EQ(e.values.MoveReasonCount, 1);
      const MoveReason& r = e.values.MoveReasonList[1];
      EXPECT_EQ(r.Kind, 'J');
      EXPECT_EQ(r.Detail, 0);
      EXPECT_EQ(MoveValue(e, r.X, r.Y), 32);
      seen.insert(CornerOf(Point{r.X, r.Y}));
    }
    if (!c.corners.empty()) {
      EXPECT_EQ(seen, c.corners);
    }
  }
}

TEST(RecordJosekiMove, PassesAndMovesElsewhereAddBlanksAndTwoInARowCancel) {
  Engine e;
  SetUpBoard(e, 19);
  ResetJosekiTracker(e);
  RecordJosekiMove(e, -1, -1);
  EXPECT_EQ(TopLeft(e), "");  // an empty sequence stays empty
  RecordJosekiMove(e, 4, 4);
  EXPECT_EQ(TopLeft(e), Chars({{4, 4}}));
  RecordJosekiMove(e, -1, -1);
  EXPECT_EQ(TopLeft(e), Chars({{4, 4}, {0, 0}}));
  RecordJosekiMove(e, -1, -1);
  EXPECT_EQ(TopLeft(e), Chars({{4, 4}}));
  RecordJosekiMove(e, 10, 10);  // elsewhere, then a pass: both cancel
  RecordJosekiMove(e, -1, -1);
  EXPECT_EQ(TopLeft(e), Chars({{4, 4}}));
  RecordJosekiMove(e, 3, 6);
  RecordJosekiMove(e, -1, -1);
  EXPECT_EQ(TopLeft(e), Chars({{4, 4}, {3, 6}, {0, 0}}));
  // The reflected orientation sees (3, 6) as (6, 3); the 15 x 15 area takes
  // (10, 10) in; the bottom-right corner saw only (10, 10), and (3, 6) and
  // the pass after it cancel there.
  EXPECT_EQ(CornerSequenceText(e, 2, 1, 1), Chars({{4, 4}, {6, 3}, {0, 0}}));
  EXPECT_EQ(CornerSequenceText(e, 1, 4, 4), Chars({{4, 4}, {10, 10}, {0, 0}, {3, 6}, {0, 0}}));
  EXPECT_EQ(CornerSequenceText(e, 5, 1, 1), "");
  EXPECT_EQ(CornerSequenceText(e, 5, 4, 4), Chars({{10, 10}, {0, 0}}));
}

TEST(RecordJosekiMove, ASequenceKeepsAtMostThirtyMoves) {
  Engine e;
  SetUpBoard(e, 19);
  ResetJosekiTracker(e);
  for (int i = 0; i < 40; ++i) RecordJosekiMove(e, 1 + i % 6, 1 + i / 6);
  EXPECT_EQ(TopLeft(e).size(), 30u);
  EXPECT_EQ(TopLeft(e).back(), JosekiMoveCharacter(6, 5));
}

TEST(RecordJosekiMove, OpeningOrdersAreBroughtToOneForm) {
  struct Case {
    std::vector<std::pair<int, int>>
        moves;  // frame points of the top-left corner; (19, 19) elsewhere
    std::string expected;
  };
  const Case kCases[] = {
      {{{5, 3}, {19, 19}, {3, 4}}, Chars({{3, 4}, {0, 0}, {5, 3}})},
      {{{4, 5}, {19, 19}, {3, 3}}, Chars({{3, 3}, {0, 0}, {4, 5}})},
      {{{5, 4}, {19, 19}, {3, 4}}, Chars({{3, 4}, {0, 0}, {5, 4}})},
      {{{3, 4}, {5, 4}, {19, 19}}, Chars({{5, 4}, {3, 4}})},
      {{{3, 3}, {5, 3}, {19, 19}}, Chars({{5, 3}, {3, 3}})},
      {{{5, 4}, {3, 4}, {19, 19}}, Chars({{3, 4}, {5, 4}})},
      {{{3, 4}, {5, 3}, {19, 19}}, Chars({{5, 3}, {3, 4}})},
      {{{5, 3}, {3, 4}, {19, 19}}, Chars({{3, 4}, {5, 3}})},
      {{{4, 4}, {19, 19}, {3, 4}}, Chars({{4, 4}, {0, 0}, {3, 4}})},  // not in the table
  };
  for (const Case& c : kCases) {
    Engine e;
    SetUpBoard(e, 19);
    ResetJosekiTracker(e);
    for (auto [x, y] : c.moves) RecordJosekiMove(e, x, y);
    EXPECT_EQ(TopLeft(e), c.expected) << c.moves[0].first << "," << c.moves[0].second;
  }
}

// After kFourCorners the 6 x 6 sequences are "D4 ·" in the top-left and
// bottom-right corners (two characters) and "D4" in the other two (one).
TEST(JosekiMoves, TheSideDigitAsksForAnEvenOrOddSequence) {
  struct Case {
    uint8_t side;
    const char* moves;
    const char* reasons;
  };
  const Case kCases[] = {
      {1, "DD -- CF", "J5@3,6 J5@6,3 J5@17,14 J5@14,17"},
      {2, "DD -- CF", ""},
      {3, "DD -- CF", "J5@3,6 J5@6,3 J5@17,14 J5@14,17"},
      {1, "DD CF", ""},
      {2, "DD CF", "J5@14,3 J5@17,6 J5@6,17 J5@3,14"},
      {3, "DD CF", "J5@14,3 J5@17,6 J5@6,17 J5@3,14"},
  };
  for (const Case& c : kCases) {
    Engine e;
    SetUpBoard(e, 19);
    ResetJosekiTracker(e);
    PlayAll(e, kFourCorners);
    e.patterns.JosekiList.push_back(Joseki(c.side, c.moves, 5));
    RunJosekiStage(e);
    EXPECT_EQ(Reasons(e), c.reasons) << int{c.side} << " " << c.moves;
    EXPECT_EQ(e.thinking.JosekiMoveFound, *c.reasons != '\0');
    EXPECT_EQ(MarkedPoints(e), *c.reasons != '\0' ? 72 : 0);
  }
}

TEST(JosekiMoves, AContinuationGets30And31WhenItAnswersInTheSameCorner) {
  // After the four corners, (6, 3) and (3, 6) are played in the top-left
  // corner; in the bottom-right one they are moves elsewhere that cancel.
  for (int32_t floor : {1, 7}) {
    Engine e;
    SetUpBoard(e, 19);
    ResetJosekiTracker(e);
    PlayAll(e, kFourCorners);
    PlayAll(e, {{6, 3}, {3, 6}});
    e.board.TakeBackFloor = floor;
    e.patterns.JosekiList.push_back(Joseki(3, "AA BB", 1));  // followed nowhere
    e.patterns.JosekiList.push_back(Joseki(3, "DD -- FC CF CC", 12));
    RunJosekiStage(e);
    EXPECT_EQ(Reasons(e), "J12@3,3 J12@14,17 J12@17,14");
    EXPECT_EQ(MoveValue(e, 3, 3), floor == 1 ? 31 : 30);  // no last move above the floor
    EXPECT_EQ(MoveValue(e, 14, 17), 30);
    EXPECT_EQ(MoveValue(e, 17, 14), 30);
    EXPECT_EQ(MarkedPoints(e), 72);
    EXPECT_TRUE(e.joseki.JosekiAreaMask[Idx19(6, 6)]);
    EXPECT_FALSE(e.joseki.JosekiAreaMask[Idx19(7, 6)]);
    EXPECT_TRUE(e.joseki.JosekiAreaMask[Idx19(14, 14)]);
    EXPECT_TRUE(e.thinking.JosekiMoveFound);
    const auto lines = ExplainPoint(e, 3, 3, Language::English);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Joseki move (fixed opening pattern).");
  }
}

TEST(JosekiMoves, AnAnswerToTheSecondMoveOfACornerGetsNoBonus) {
  // The other corners first, then 4-4 and (6, 3) in the top-left corner:
  // its sequence has only two moves, so the joseki answer keeps 30. The
  // bottom-right corner follows the same joseki from its first move.
  Engine e;
  SetUpBoard(e, 19);
  ResetJosekiTracker(e);
  PlayAll(e, {{16, 4}, {16, 16}, {4, 16}, {10, 10}, {4, 4}, {6, 3}});
  e.patterns.JosekiList.push_back(Joseki(3, "DD FC CF", 2));
  RunJosekiStage(e);
  EXPECT_EQ(Reasons(e), "J2@3,6 J2@14,17 J2@17,14");
  EXPECT_EQ(MoveValue(e, 3, 6), 30);
  EXPECT_EQ(MoveValue(e, 14, 17), 30);
}

TEST(JosekiMoves, ALargerAreaSeesMoreOfTheCorner) {
  // The top-left 9 x 9 area holds 3-3, (7, 7) and a move elsewhere; its 6 x 6
  // area only the 3-3.
  Engine e;
  SetUpBoard(e, 19);
  ResetJosekiTracker(e);
  PlayAll(e, {{3, 3}, {7, 7}, {16, 4}, {16, 16}, {4, 16}});
  EXPECT_EQ(TopLeft(e), Chars({{3, 3}}));
  e.patterns.JosekiList.push_back(Joseki(3, "CC GG -- CF", 3, 9, 9));
  e.patterns.JosekiList.push_back(Joseki(3, "CC -- CF", 4, 6, 9));
  RunJosekiStage(e);
  EXPECT_EQ(Reasons(e), "J3@3,6 J3@6,3");
  EXPECT_EQ(MarkedPoints(e), 81);
}

TEST(JosekiMoves, FarPointsOfTheLargestAreaAreFoundOrDroppedOffTheBoard) {
  // Column 15 decodes to column 15 of its own row, and (15, 15), whose code
  // 257 is kept in a byte as 1, still decodes to (15, 15).
  Engine e;
  SetUpBoard(e, 19);
  ResetJosekiTracker(e);
  PlayAll(e, {{1, 1}, {19, 1}, {19, 19}, {1, 19}});
  e.patterns.JosekiList.push_back(Joseki(3, "AA -- OO", 6, 15, 15));
  e.patterns.JosekiList.push_back(Joseki(3, "AA -- OC", 8, 15, 15));
  RunJosekiStage(e);
  EXPECT_EQ(Reasons(e), "J6@15,15 J6@15,15 J6@5,5 J6@5,5 J8@15,3 J8@3,15 J8@5,17 J8@17,5");

  // On 13 x 13 a 15 x 15 area reaches past the board: a next move there is
  // not proposed.
  Engine f;
  SetUpBoard(f, 13);
  ResetJosekiTracker(f);
  PlayAll(f, {{1, 1}, {13, 1}, {13, 13}, {1, 13}});
  f.patterns.JosekiList.push_back(Joseki(3, "AA MA MM AM NA", 7, 15, 15));
  RunJosekiStage(f);
  EXPECT_EQ(Reasons(f), "");
  EXPECT_EQ(MarkedPoints(f), 0);
  f.patterns.JosekiList.back().Moves.back() = JosekiMoveCharacter(2, 2);
  RunJosekiStage(f);
  EXPECT_EQ(Reasons(f), "J7@2,2");
}

TEST(JosekiMoves, ATakeBackEndsJosekiForTheGame) {
  Engine e;
  SetUpBoard(e, 19);
  ResetJosekiTracker(e);
  e.patterns.JosekiList.push_back(Joseki(3, "DD -- FC CF CC", 12));
  PlayAll(e, kFourCorners);
  PlayAll(e, {{6, 3}, {3, 6}, {10, 10}});
  ASSERT_TRUE(TakeBackMove(e).done);
  RunJosekiStage(e);
  EXPECT_EQ(Reasons(e), "");
  EXPECT_EQ(MarkedPoints(e), 0);
  Play(e, 10, 10);
  RunJosekiStage(e);
  EXPECT_EQ(Reasons(e), "");

  // Taken back while corners were still empty: no first corner move either,
  // not even in the thinking right after the take back.
  Engine f;
  SetUpBoard(f, 19);
  ResetJosekiTracker(f);
  PlayAll(f, {{16, 4}, {4, 4}});
  ASSERT_TRUE(TakeBackMove(f).done);
  RunJosekiStage(f);
  EXPECT_EQ(Reasons(f), "");
  EXPECT_FALSE(f.thinking.JosekiMoveFound);
  Play(f, 4, 16);
  RunJosekiStage(f);
  EXPECT_EQ(Reasons(f), "");

  // A new game starts the tracker again.
  ResetJosekiTracker(f);
  RunJosekiStage(f);
  EXPECT_EQ(CountReasons(f, 'J'), 1);
}

TEST(JosekiMoves, NothingAtAllOn9x9) {
  Engine e;
  e.settings.BoardSize = 9;
  SetFixedSeed(e, 3);
  ResetJosekiTracker(e);
  NewGame(e);
  e.patterns.JosekiList.push_back(Joseki(3, "CC DD", 1));
  e.joseki.JosekiAreaMask.fill(1);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{3, 3}, {7, 7}, {7, 3}, {3, 7}, {4, 4}}) {
    PlayHumanMove(e, static_cast<uint8_t>(x), static_cast<uint8_t>(y));
    EXPECT_EQ(TopLeft(e), "");
    ChooseComputerMove(e);
    EXPECT_EQ(CountReasons(e, 'J'), 0);
    EXPECT_EQ(MarkedPoints(e), 0);
    EXPECT_FALSE(e.thinking.JosekiMoveFound);
  }
}

TEST(JosekiMoves, WhileAJosekiMoveIsProposedNoInfluenceMoves) {
  // Two corners still empty: a first corner move and no "I" reason. With all
  // corners entered and no joseki to follow, the influence moves are back.
  for (bool allEntered : {false, true}) {
    Engine e;
    e.settings.BoardSize = 19;
    SetFixedSeed(e, 11);
    ResetJosekiTracker(e);
    NewGame(e);
    for (size_t i = 0; i < (allEntered ? 4u : 2u); ++i) {
      PlayHumanMove(e, static_cast<uint8_t>(kFourCorners[i].first),
                    static_cast<uint8_t>(kFourCorners[i].second));
    }
    ChooseComputerMove(e);
    EXPECT_EQ(e.thinking.JosekiMoveFound, !allEntered);
    EXPECT_EQ(CountReasons(e, 'J'), allEntered ? 0 : 1);
    EXPECT_EQ(CountReasons(e, 'I') > 0, allEntered);
    EXPECT_EQ(CheckConsistency(e), "");
  }
}

}  // namespace
}  // namespace pebblix
