// GNU Go's GTP extensions as GUIs use them: the same command sequences
// through pebblix-gtp and GNU Go 3.8, every response compared byte for byte
// (sequences where both programs must answer alike: no thinking, no scores).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/gtp/gtp_process.h"

namespace pebblix {
namespace {

using testing::RunProgram;
using testing::SplitResponses;

bool HaveGnuGo() {
  return ::access(PEBBLIX_GNUGO, X_OK) == 0;
}

// Runs the commands through both programs and compares response by response.
void ExpectSameAnswers(const std::vector<std::string>& commands) {
  std::string input;
  for (const auto& c : commands) input += c + "\n";
  const auto ours = SplitResponses(RunProgram(PEBBLIX_GTP_BINARY, input).output);
  const auto theirs = SplitResponses(RunProgram(PEBBLIX_GNUGO, input, "--mode gtp").output);
  ASSERT_EQ(theirs.size(), commands.size());
  ASSERT_EQ(ours.size(), commands.size());
  for (size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(ours[i], theirs[i]) << commands[i];
  }
}

TEST(GnuGoExtensions, BoardKomiHandicapHistoryCapturesColourLevelUndoAndTime) {
  if (!HaveGnuGo()) GTEST_SKIP() << "no " << PEBBLIX_GNUGO;
  ExpectSameAnswers({
      "boardsize 9",
      "query_boardsize",
      "komi 6.5",
      "get_komi",
      "komi 0",
      "get_komi",
      "komi 10.5",
      "get_komi",
      "komi -3.5",
      "get_komi",
      "komi 123.45",
      "get_komi",
      "get_handicap",
      "fixed_handicap 3",
      "get_handicap",
      "move_history",
      "top_moves",
      "play w E5",
      "play b D4",
      "play w pass",
      "move_history",
      "color E5",
      "color D4",
      "color A1",
      "color Z1",
      "color",
      "color pass",
      "captures black",
      "captures white",
      "captures x",
      "captures",
      "level 5",
      "level 0",
      "level -1",
      "level 3 4",
      "level",
      "level x",
      "gg-undo 0",
      "gg-undo",
      "move_history",
      "gg-undo -1",
      "gg-undo 5",
      "move_history",
      "undo",
      "undo",
      "undo",
      "time_settings 60 10 5",
      "time_settings 60 10",
      "time_settings 1.5 0 0",
      "time_settings -1 0 0",
      "time_left b 50 0",
      "time_left black 10",
      "time_left x 10 0",
      "time_left w -5 3",
      "final_status_list",
      "final_status_list foo",
      "final_status Z1",
      "final_status",
      "clear_board",
      "play b A1",
      "play w B1",
      "play b E5",
      "play w A2",
      "captures white",
      "captures black",
      "move_history",
      "fixed_handicap 4",
      "boardsize 19",
      "fixed_handicap 9",
      "boardsize 13",
      "fixed_handicap 5",
  });
}

// A finished game: a black wall on E, a white wall on F, a lost white stone
// on B5 and two lost black stones on H5 and H4.
TEST(GnuGoExtensions, FinalStatusListsOfAFinishedGame) {
  if (!HaveGnuGo()) GTEST_SKIP() << "no " << PEBBLIX_GNUGO;
  std::vector<std::string> commands = {"boardsize 9", "komi 6.5"};
  for (int row = 1; row <= 9; ++row) {
    commands.push_back("play b E" + std::to_string(row));
    commands.push_back("play w F" + std::to_string(row));
  }
  for (const char* c : {"play w B5", "play b H5", "play b H4"}) commands.push_back(c);
  for (const char* status :
       {"alive", "dead", "seki", "black_territory", "white_territory", "dame"}) {
    commands.push_back(std::string("final_status_list ") + status);
  }
  for (const char* point : {"B5", "H4", "E5", "F1", "A1", "J9", "G5"}) {
    commands.push_back(std::string("final_status ") + point);
  }
  ExpectSameAnswers(commands);
}

// loadsgf with a move number or a vertex, as GNU Go reads them (0, which
// GNU Go reads as "before the first pass", loads the whole game here).
TEST(GnuGoExtensions, LoadsgfStopsWhereGnuGoStops) {
  if (!HaveGnuGo()) GTEST_SKIP() << "no " << PEBBLIX_GNUGO;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("pebblix_gnugo_extensions_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "five.sgf").string();
  std::ofstream(file) << "(;GM[1]FF[4]SZ[9]KM[5.5]HA[2]AB[cc][gg];W[ee];B[dd];W[ff];B[tt];W[cd])\n";
  std::vector<std::string> commands;
  for (const char* stop : {" 1", " 2", " 3", " 5", " 6", " 99", " E5", " F4", " A1", " pass", ""}) {
    commands.push_back("loadsgf " + file + stop);
    for (const char* c : {"list_stones black", "list_stones white", "get_komi"}) {
      commands.push_back(c);
    }
  }
  for (const char* c : {"move_history", "gg-undo 2", "move_history", "loadsgf", "color C3"}) {
    commands.push_back(c);
  }
  ExpectSameAnswers(commands);
}

}  // namespace
}  // namespace pebblix
