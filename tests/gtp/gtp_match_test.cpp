// A smoke test of pebblix-gtp against GNU Go through the match driver: short
// 9 x 9 games with each colour end at two passes or the move limit, every
// move of pebblix-gtp accepted by the referee.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/gtp/gtp_process.h"
#include "tools/gtp_client.h"

namespace pebblix {
namespace {

TEST(GtpMatch, PebblixPlaysLegalGamesAgainstGnuGo) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("pebblix_match_sgf_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const auto t = testing::RunProgram(
      PEBBLIX_MATCH_BINARY, "",
      std::string("--size 9 --moves 120 --games 2 --alternate --seed 11 --sgf ") + dir.string() +
          " --gnugo " + PEBBLIX_GNUGO);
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
  // Each game as SGF, with the referee's result: GNU Go reads it back to
  // the same score.
  for (const char* name : {"game-001.sgf", "game-002.sgf"}) {
    std::ifstream in(dir / name);
    const std::string sgf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t re = sgf.find("RE[");
    ASSERT_NE(re, std::string::npos) << name << ": " << sgf;
    const std::string result = sgf.substr(re + 3, sgf.find(']', re) - re - 3);
    EXPECT_NE(t.output.find("Result: " + result + " "), std::string::npos) << result;
    GtpClient gnugo({PEBBLIX_GNUGO, "--mode", "gtp"});
    ASSERT_TRUE(gnugo.Send("loadsgf " + (dir / name).string()).ok) << name;
    ASSERT_TRUE(gnugo.Send("komi 6.5").ok);
    EXPECT_EQ(gnugo.Send("final_score").text, result) << name;
  }
}

}  // namespace
}  // namespace pebblix
