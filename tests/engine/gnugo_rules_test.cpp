// The rules against GNU Go: over random games with many captures and ko
// fights, after every move both programs must agree on the stones on the
// board and on the set of legal points for the side to move.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "engine/board.h"
#include "gtp/vertex.h"
#include "tests/support/diagram.h"
#include "tests/support/random_play.h"
#include "tools/gtp_client.h"

namespace pebblix {
namespace {

std::string Vertex(Point p, int size) {
  return GtpVertex(p.x, p.y, size);
}

// Splits a reply on white space into upper-case words. The set drops order and repeats, so two
// lists compare equal whatever order they were produced in, and an empty reply gives an empty set,
// which matches a colour with no stones.
std::set<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::set<std::string> out;
  for (std::string w; in >> w;) {
    std::transform(w.begin(), w.end(), w.begin(), ::toupper);
    out.insert(w);
  }
  return out;
}

std::set<std::string> OurStones(const Engine& e, uint8_t colour) {
  std::set<std::string> out;
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (e.board.BoardGrid[Idx21(x, y)] == colour) {
        out.insert(Vertex({static_cast<uint8_t>(x), static_cast<uint8_t>(y)}, n));
      }
    }
  }
  return out;
}

std::set<std::string> OurLegalPoints(const Engine& e) {
  std::set<std::string> out;
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const Point p{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
      // MoveLegality is given no colour, so this answers for the side to move in e; call it only
      // once the move under test has been played.
      if (MoveLegality(e, p.x, p.y) == kLegal) out.insert(Vertex(p, n));
    }
  }
  return out;
}

TEST(RulesAgainstGnuGo, StonesAndLegalPointsAgreeAfterEveryMove) {
  GtpClient gnugo({PEBBLIX_GNUGO, "--mode", "gtp", "--quiet"});
  ASSERT_TRUE(gnugo.Running());
  ASSERT_TRUE(gnugo.Send("protocol_version").ok);
  // The constant seed makes every run draw the same random numbers, so a disagreement can be
  // reproduced.
  std::mt19937 rng(31337);
  int kos = 0;
  int captures = 0;
  struct Plan {
    int size;
    int games;
    int moves;
  };
  // At most 200 * 220 + 70 * 300 + 30 * 420 = 77600 positions are compared. A pass does not end a
  // game early.
  for (const Plan& plan : {Plan{9, 200, 220}, Plan{13, 70, 300}, Plan{19, 30, 420}}) {
    ASSERT_TRUE(gnugo.Send("boardsize " + std::to_string(plan.size)).ok);
    for (int g = 0; g < plan.games; ++g) {
      ASSERT_TRUE(gnugo.Send("clear_board").ok);
      Engine e;
      testing::SetUpBoard(e, plan.size);
      for (int m = 0; m < plan.moves; ++m) {
        const std::string colour = e.board.BlackToMove ? "black" : "white";
        const Point p = testing::RandomMove(e, rng);
        const std::string vertex = Vertex(p, plan.size);
        // Read before our engine plays the move, so the side to move next is the opposite of
        // BlackToMove.
        const std::string toMove = e.board.BlackToMove ? "white" : "black";
        // GNU Go plays the move first and then reports on the result; replies[0] to replies[3]
        // follow the order of these commands.
        const auto replies = gnugo.SendAll({"play " + colour + " " + vertex, "list_stones black",
                                            "list_stones white", "all_legal " + toMove});
        // Our engine has not played the move yet, so the board printed here is the one before it.
        ASSERT_TRUE(replies[0].ok)
            << "GNU Go refused " << colour << " " << vertex << ": " << replies[0].text << "\n"
            << testing::BoardText(e);
        const int before = e.board.BlackCaptured + e.board.WhiteCaptured;
        if (p.IsPass()) {
          testing::PlayRulesPass(e);
        } else {
          testing::PlayRulesMove(e, p.x, p.y);
        }
        // Adds one per capturing move, not per stone: going from 3 to 7 captured stones counts
        // once.
        captures += e.board.BlackCaptured + e.board.WhiteCaptured > before;
        // Board coordinates start at 1, so x = 0 means there is no ko point.
        kos += e.board.KoPoint.x != 0;

        ASSERT_EQ(Words(replies[1].text), OurStones(e, Black))
            << "after " << colour << " " << vertex;
        ASSERT_EQ(Words(replies[2].text), OurStones(e, White))
            << "after " << colour << " " << vertex;
        ASSERT_TRUE(replies[3].ok);
        ASSERT_EQ(Words(replies[3].text), OurLegalPoints(e))
            << "legal points for " << toMove << " after " << colour << " " << vertex << "\n"
            << testing::BoardText(e);
      }
    }
  }
  // The random play must really have exercised captures and kos.
  EXPECT_GT(captures, 1000);
  // EXPECT rather than ASSERT lets the test go on and send quit even when a count is too low.
  EXPECT_GT(kos, 100);
  gnugo.Send("quit");
}

}  // namespace
}  // namespace pebblix
