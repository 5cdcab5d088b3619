// The whole thinking on fixed positions with a fixed seed: the chosen move,
// the value grid and the reasons must stay exactly as recorded in the golden
// files. Regenerate them only on purpose, with PEBBLIX_UPDATE_GOLDEN=1, and
// review the difference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/thinking.h"
#include "gtp/vertex.h"
#include "tests/support/game_lists.h"

namespace pebblix {
namespace {

std::string ThinkingText(const Engine& e) {
  std::ostringstream out;
  const int n = e.settings.BoardSize;
  out << "move " << GtpVertex(e.board.ChosenMove, n) << "\n";
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const int32_t v = e.values.MoveValueGrid[Idx19(x, y)];
      out << (x > 1 ? " " : "") << (v == -30000 ? std::string("#") : std::to_string(v));
    }
    out << "\n";
  }
  for (int i = 1; i <= e.values.MoveReasonCount; ++i) {
    const MoveReason& r = e.values.MoveReasonList[i];
    out << GtpVertex(Point{r.X, r.Y}, n) << " " << r.Kind << " " << r.Detail << "\n";
  }
  return out.str();
}

struct Position {
  int size;
  int moves;
};

TEST(PipelineGolden, ChosenMovesValuesAndReasonsStayAsRecorded) {
  const bool update = std::getenv("PEBBLIX_UPDATE_GOLDEN") != nullptr;
  for (const Position& p : {Position{9, 20}, Position{9, 40}, Position{13, 30}, Position{13, 60},
                            Position{19, 40}, Position{19, 120}}) {
    const auto game = testing::ReadGameList(
        std::string(PEBBLIX_GAMES_DIR) + "/gnugo_selfplay_" + std::to_string(p.size) + ".txt",
        p.size);
    ASSERT_FALSE(game.empty());
    for (int level : {1, 3, 5}) {
      Engine e;
      testing::ReplayGameList(e, game, p.size, p.moves, level, 2026);
      ChooseComputerMove(e);
      const std::string got = ThinkingText(e);
      const std::string file = std::string(PEBBLIX_GOLDEN_DIR) + "/pipeline_" +
                               std::to_string(p.size) + "_" + std::to_string(p.moves) + "_L" +
                               std::to_string(level) + ".txt";
      if (update) {
        std::ofstream(file) << got;
        continue;
      }
      std::ifstream in(file);
      ASSERT_TRUE(in.good()) << "missing golden file " << file;
      std::stringstream want;
      want << in.rdbuf();
      EXPECT_EQ(got, want.str()) << file;

      // The local moves run at levels 4 and 5 only.
      for (int i = 1; i <= e.values.MoveReasonCount && level <= 3; ++i) {
        const MoveReason& r = e.values.MoveReasonList[i];
        EXPECT_FALSE(r.Kind == 'D' && r.Detail > 100) << file;
      }
    }
  }
}

}  // namespace
}  // namespace pebblix
