// A smoke test of pebblix-gtp against GNU Go through the match driver: short
// 9 x 9 games with each colour end at two passes or the move limit, every
// move of pebblix-gtp accepted by the referee.
#include <gtest/gtest.h>

#include <string>

#include "tests/gtp/gtp_process.h"

namespace pebblix {
namespace {

TEST(GtpMatch, PebblixPlaysLegalGamesAgainstGnuGo) {
  const auto t = testing::RunProgram(
      PEBBLIX_MATCH_BINARY, "",
      std::string("--size 9 --moves 120 --games 2 --alternate --seed 11 --gnugo ") + PEBBLIX_GNUGO);
  EXPECT_EQ(t.exitStatus, 0) << t.output;
  EXPECT_EQ(t.output.find("ILLEGAL"), std::string::npos) << t.output;
  EXPECT_NE(t.output.find("Game 1: Pebblix (black) - GNU Go (white)"), std::string::npos)
      << t.output;
  EXPECT_NE(t.output.find("Game 2: GNU Go (black) - Pebblix (white)"), std::string::npos)
      << t.output;
  size_t results = 0;
  for (size_t pos = 0; (pos = t.output.find("\nResult: ", pos)) != std::string::npos; ++pos) {
    ++results;
  }
  EXPECT_EQ(results, 2u) << t.output;
  EXPECT_NE(t.output.find("broken off 0"), std::string::npos) << t.output;
}

}  // namespace
}  // namespace pebblix
