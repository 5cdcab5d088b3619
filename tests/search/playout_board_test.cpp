// The playout board against the engine's rules on random games of every
// size: after each move the stones, the legal points of the side to move,
// the chains' liberties and the hash must agree.
#include "search/playout_board.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "engine/board.h"
#include "search/playout.h"
#include "search/position.h"
#include "tests/support/diagram.h"
#include "tests/support/random_play.h"

namespace pebblix::search {
namespace {

// Empty when the boards agree; otherwise the first difference.
std::string Difference(const Engine& e, const PlayoutBoard& b) {
  const int n = e.settings.BoardSize;
  if (b.ToMove() != SideToMove(e)) return "side to move";
  uint64_t hash = 0;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const std::string at = " at " + std::to_string(x) + "," + std::to_string(y);
      const int v = b.At(x, y);
      const uint8_t c = e.board.BoardGrid[Idx21(x, y)];
      if (b.Colour(v) != c) return "stone" + at;
      if (IsStone(c)) {
        hash ^= StoneKey(c, v);
        const ChainId id = e.board.ChainMap[Idx21(x, y)];
        if (b.Liberties(v) != e.board.ChainLiberties[id]) return "liberties" + at;
        if (b.ChainStones(v) != e.board.ChainStones[id]) return "chain size" + at;
      }
      const bool legal =
          MoveLegality(e, static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == kLegal;
      if (b.IsLegal(v) != legal) return std::string(legal ? "legal" : "illegal") + " point" + at;
    }
  }
  if (hash != b.StoneHash()) return "hash";
  int stones[3] = {0, 0, 0};
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) ++stones[e.board.BoardGrid[Idx21(x, y)]];
  }
  if (b.Stones(Black) != stones[Black] || b.Stones(White) != stones[White]) return "stone count";
  if (b.EmptyCount() != stones[Empty]) return "empty points";
  return "";
}

TEST(PlayoutBoard, AgreesWithTheEngineOnRandomGames) {
  std::mt19937 rng(17);
  int koFights = 0;
  for (int size : {9, 13, 19}) {
    const int games = size == 19 ? 3 : 8;
    for (int g = 0; g < games; ++g) {
      Engine e;
      pebblix::testing::SetUpBoard(e, size);
      PlayoutBoard b;
      b.Clear(size);
      // Mostly contact play, so that captures and ko come often.
      for (int m = 0; m < size * size * 2; ++m) {
        const Point p = pebblix::testing::RandomMove(e, rng, 85, 3);
        if (p.IsPass()) {
          pebblix::testing::PlayRulesPass(e);
          b.Pass();
        } else {
          pebblix::testing::PlayRulesMove(e, p.x, p.y);
          b.Play(b.At(p.x, p.y));
        }
        if (b.KoPoint() != 0) ++koFights;
        ASSERT_EQ(Difference(e, b), "") << "size " << size << " game " << g << " move " << m;
      }
      // The same position built from its stones gives the same board.
      PlayoutBoard built;
      LoadPosition(built, PositionOf(e, 7));
      ASSERT_EQ(Difference(e, built), "") << "built position, size " << size;
      ASSERT_EQ(built.KoPoint(), b.KoPoint());
    }
  }
  EXPECT_GT(koFights, 10);
}

// The policy's rules on small fixtures; the last move is given in the diagram's coordinates.
TEST(PlayoutPolicy, AnswersAtariAndRefusesBadSelfAtari) {
  struct Case {
    const char* diagram;
    Point last;
    const char* expect;  // answers as "x,y " pairs
  };
  const Case cases[] = {
      // White's last move, the stone at 2,2, stands in atari: take it.
      {".X...\n"
       "XOX..\n"
       ".....\n"
       ".....\n"
       ".....\n",
       Point{2, 2}, "2,3 "},
      // White's atari on the black stone at 2,1: run out to 3,1 (two liberties).
      {"OX...\n"
       "OO...\n"
       ".....\n"
       ".....\n"
       ".....\n",
       Point{2, 2}, "3,1 "},
  };
  for (const Case& c : cases) {
    Engine e;
    pebblix::testing::LoadDiagram(e, 5, c.diagram, true);
    Position p = PositionOf(e, 0);
    p.lastMove = c.last;
    PlayoutBoard b;
    LoadPosition(b, p);
    int out[8];
    const int n = AtariAnswers(b, out, 8);
    std::string got;
    for (int i = 0; i < n; ++i)
      got += std::to_string(b.X(out[i])) + "," + std::to_string(b.Y(out[i])) + " ";
    EXPECT_EQ(got, c.expect) << c.diagram;
  }
  // Joining the two black stones at 1,1 or 2,2 leaves three stones with one
  // liberty: refused. An open point is not a self-atari.
  Engine e;
  pebblix::testing::LoadDiagram(e, 5,
                                ".XO..\n"
                                "X.O..\n"
                                "OO...\n"
                                ".....\n"
                                ".....\n");
  PlayoutBoard b;
  LoadPosition(b, PositionOf(e, 0));
  EXPECT_TRUE(IsBadSelfAtari(b, b.At(1, 1), Black));
  EXPECT_TRUE(IsBadSelfAtari(b, b.At(2, 2), Black));
  EXPECT_FALSE(IsBadSelfAtari(b, b.At(4, 1), Black));
  EXPECT_FALSE(IsBadSelfAtari(b, b.At(2, 2), White));
}

// Playouts from the empty board end, and the count adds up.
TEST(PlayoutPolicy, PlayoutsFromTheEmptyBoardEndAndCount) {
  Rng rng(5);
  for (int size : {9, 19}) {
    for (int game = 0; game < 20; ++game) {
      PlayoutBoard b;
      b.Clear(size);
      int moves[4 * kMaxCells];
      const int played = Playout(b, rng, moves, 4 * kMaxCells);
      ASSERT_LT(played, 3 * size * size) << "playout did not end";
      // Two passes, or a lead the mercy rule stops at.
      const int lead = std::abs(b.Stones(Black) - b.Stones(White));
      ASSERT_TRUE(b.Passes() == 2 || lead > size * size * 3 / 10);
      uint8_t owner[kMaxCells];
      const int score = AreaScore(b, owner);
      int counted = 0;
      for (int y = 1; y <= size; ++y) {
        for (int x = 1; x <= size; ++x) {
          const int v = b.At(x, y);
          counted += owner[v] == Black ? 1 : owner[v] == White ? -1 : 0;
        }
      }
      EXPECT_EQ(counted, score);
    }
  }
}

}  // namespace
}  // namespace pebblix::search
