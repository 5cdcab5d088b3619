// The extensions in the engine's own terms: the lists of top_moves, cleanup
// before the end, seki, time control, the side the engine thinks for, and
// SGF round trips that keep setup stones, comments and names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "gtp/gtp_engine.h"

namespace pebblix {
namespace {

// The text of a response without "= " and the empty line; "?" answers keep their mark.
std::string Answer(GtpEngine& gtp, const std::string& command) {
  // A bare success is "= " and two newlines, four characters, and gives "". For "= 9" with its two
  // newlines the size is 5, so one character from index 2 is kept. Anything shorter, such as the
  // empty result for a blank line, is returned as it is. Commands must come without an id, whose
  // digits would otherwise stay in the result.
  const std::string r = gtp.HandleLine(command);
  if (r.size() < 4) return r;
  return r[0] == '?' ? "? " + r.substr(2, r.size() - 4) : r.substr(2, r.size() - 4);
}

// A failed ASSERT leaves only this helper, so the calling test still runs its remaining checks.
// Index 0 of an empty response reads the terminating null character, so a line that gets no
// response fails here too.
void Play(GtpEngine& gtp, const std::vector<std::string>& commands) {
  for (const auto& c : commands) ASSERT_EQ(gtp.HandleLine(c)[0], '=') << c;
}

// Several tests let the engine choose its own moves; the fixed seed keeps those choices from
// depending on a seed that changes between runs.
GtpEngine Seeded() {
  GtpOptions options;
  options.fixedSeed = true;
  options.seed = 5;
  return GtpEngine(options);
}

// Only the folder is created here, named after the process id so that parallel test processes stay
// apart. The caller writes the file, and asking for the same name again gives the same path.
std::filesystem::path TempFile(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("pebblix_gtp_extensions_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

TEST(GtpExtensions, TopMovesListTheBestValuesOfTheThinking) {
  GtpEngine gtp = Seeded();
  Play(gtp, {"boardsize 9", "play b E5"});
  // A played move involves no thinking, so there is nothing to list yet.
  EXPECT_EQ(Answer(gtp, "top_moves"), "");
  const std::string stones = Answer(gtp, "list_stones black");
  const std::string list = Answer(gtp, "top_moves_white");
  // White has no stones at this point, so adding White's list catches a stone of either colour
  // that the thinking left on the board.
  EXPECT_EQ(Answer(gtp, "list_stones black") + Answer(gtp, "list_stones white"), stones);
  // Up to ten "VERTEX value " pairs, best first, values with two decimals.
  const std::regex pairs("([A-HJ][1-9] [0-9]+\\.[0-9]{2} ){1,10}");
  EXPECT_TRUE(std::regex_match(list, pairs)) << list;
  const std::string move = Answer(gtp, "genmove w");
  const std::string after = Answer(gtp, "top_moves");
  EXPECT_TRUE(std::regex_match(after, pairs)) << after;
  // The generated move must head the list. The space after it makes the comparison cover the whole
  // vertex.
  EXPECT_EQ(after.substr(0, move.size() + 1), move + " ");
}

TEST(GtpExtensions, CleanupCapturesDeadStonesBeforeItPasses) {
  GtpEngine gtp = Seeded();
  Play(gtp, {"boardsize 9", "komi 6.5"});
  // Two full walls split the board: columns A to D are Black's, G to J are White's. The stones
  // added afterwards, B5 for White and H5 and H4 for Black, each stand inside the opponent's area.
  for (int row = 1; row <= 9; ++row) {
    const std::string r = std::to_string(row);
    Play(gtp, {"play b E" + r, "play w F" + r});
  }
  Play(gtp, {"play w B5", "play b H5", "play b H4"});
  ASSERT_EQ(Answer(gtp, "final_status B5"), "dead");
  // B5 has four liberties, A5, C5, B4 and B6, and White only passes, so four black moves are
  // enough to capture it. The loop ends early once the point is empty.
  for (int i = 0; i < 4 && Answer(gtp, "color B5") != "empty"; ++i) {
    const std::string move = Answer(gtp, "kgs-genmove_cleanup b");
    EXPECT_NE(move, "PASS");
    // The history lists the newest move first, so the generated move has to be at the front; 6 is
    // the length of "black ".
    EXPECT_EQ(Answer(gtp, "move_history").substr(0, 6 + move.size()), "black " + move);
    Play(gtp, {"play w pass"});
  }
  EXPECT_EQ(Answer(gtp, "color B5"), "empty");
  EXPECT_EQ(Answer(gtp, "captures black"), "1");
  EXPECT_EQ(Answer(gtp, "kgs-genmove_cleanup"), "? invalid color");
}

TEST(GtpExtensions, TwoWeakChainsSharingTheirLibertiesAreInSeki) {
  GtpEngine gtp = Seeded();
  Play(gtp, {"boardsize 9"});
  // Black gets the corner chain A9 A8 A7 B7 and an outer wall from D9 down to D5 and along to A5.
  // White's chain then fills the gap between them. Both inner chains are left with the same two
  // liberties, B9 and B8, and whoever plays on one of them puts their own chain in atari.
  for (const char* p : {"A9", "A8", "A7", "B7", "D9", "D8", "D7", "D6", "D5", "A5", "B5", "C5"}) {
    Play(gtp, {std::string("play b ") + p});
  }
  for (const char* p : {"C9", "C8", "C7", "C6", "B6", "A6"})
    Play(gtp, {std::string("play w ") + p});
  // Each chain has its own line, its stones ordered from the top row down and from left to right.
  // The outer black wall is alive and must not appear.
  EXPECT_EQ(Answer(gtp, "final_status_list seki"), "A9 A8 A7 B7\nC9 C8 C7 A6 B6 C6");
  EXPECT_EQ(Answer(gtp, "final_status_list dame"), "B9 B8");
  EXPECT_EQ(Answer(gtp, "final_status_list dead"), "");
  EXPECT_EQ(Answer(gtp, "final_status B9"), "dame");
}

TEST(GtpExtensions, TimeSettingsAreKeptAndShown) {
  GtpEngine gtp = Seeded();
  EXPECT_EQ(Answer(gtp, "pebblix-time"), "none\nblack unknown\nwhite unknown");
  // The three numbers of time_settings are main time, overtime and stones. Without overtime the
  // main time is absolute; overtime with zero stones is the GTP way to say that there is no limit.
  const std::pair<std::string, std::string> cases[] = {
      {"time_settings 600 30 10", "canadian 600 30 10"},
      {"time_settings 300 0 0", "absolute 300"},
      {"time_settings 0 10 0", "none"},
      {"kgs-time_settings none", "none"},
      {"kgs-time_settings absolute 900", "absolute 900"},
      {"kgs-time_settings byoyomi 600 30 5", "byoyomi 600 30 5"},
      {"kgs-time_settings canadian 600 300 25", "canadian 600 300 25"},
  };
  for (const auto& [command, shown] : cases) {
    EXPECT_EQ(Answer(gtp, command), "") << command;
    // The newline is part of the comparison, so "absolute 300" would not pass for "absolute 3000".
    EXPECT_EQ(Answer(gtp, "pebblix-time").substr(0, shown.size() + 1), shown + "\n") << command;
  }
  // Covers missing arguments, a word in place of a number, an unsupported system and an argument
  // too many.
  for (const char* bad : {"kgs-time_settings", "kgs-time_settings absolute",
                          "kgs-time_settings byoyomi 600 30", "kgs-time_settings canadian 1 2 x",
                          "kgs-time_settings fischer 600 10", "kgs-time_settings none 5"}) {
    EXPECT_EQ(Answer(gtp, bad), "? syntax error") << bad;
  }
  Play(gtp, {"time_left b 512 0", "time_left white 20 3"});
  // The settings are still those of the last good case, which shows that the rejected commands
  // changed nothing.
  EXPECT_EQ(Answer(gtp, "pebblix-time"), "canadian 600 300 25\nblack 512 0\nwhite 20 3");
  EXPECT_TRUE(gtp.State().board.BlackToMove);
}

// The reasons of the thinking name the side the engine moves for as the
// computer, whichever colour that is.
TEST(GtpExtensions, TheEngineThinksAsTheSideItMovesFor) {
  GtpEngine gtp = Seeded();
  Play(gtp, {"boardsize 9", "genmove b"});
  EXPECT_EQ(gtp.State().settings.BlackPlayer, "Computer");
  EXPECT_EQ(gtp.State().settings.WhitePlayer, "Human");
  // Asking for White's move right after Black's must swap both names, not just set one of them.
  Play(gtp, {"reg_genmove w"});
  EXPECT_EQ(gtp.State().settings.BlackPlayer, "Human");
  EXPECT_EQ(gtp.State().settings.WhitePlayer, "Computer");
}

TEST(GtpExtensions, SgfRoundTripKeepsSetupCommentsAndNames) {
  const std::string text =
      "(;FF[4]GM[1]CA[UTF-8]AP[Pebblix:3.0]SZ[9]KM[6.5]AB[cc][gg]AW[ee]PL[B]PB[Lee]PW[Cho]"
      "DT[2020-01-02]RE[W+R]GN[Final \\] game]C[The root\nin two lines]\n"
      ";B[dc]C[first]\n"
      ";W[fe]\n"
      ";AB[aa]AW[ii]AE[gg]C[setup]\n"
      ";B[dg]\n"
      ";W[]C[a pass]\n"
      ")\n";
  const auto file = TempFile("setup.sgf");
  // The temporary stream is destroyed at the end of this statement, so the text is flushed and the
  // file closed before the engine opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  GtpEngine gtp = Seeded();
  EXPECT_EQ(Answer(gtp, "loadsgf " + file.string()), "black");
  // The file's final newline is left out, because Answer strips the newlines that end the
  // response.
  EXPECT_EQ(Answer(gtp, "printsgf"), text.substr(0, text.size() - 1));
  // SGF counts rows from the top and its columns include i, so cc is C7 and ii is J1. G3, set in
  // the root as gg, is gone through the later AE[gg].
  EXPECT_EQ(Answer(gtp, "list_stones black"), "A9 C7 D7 D3");
  EXPECT_EQ(Answer(gtp, "list_stones white"), "E5 F5 J1");
  // The history reaches back only to the setup node; the two moves before it are not listed.
  EXPECT_EQ(Answer(gtp, "move_history"), "white PASS\nblack D3");
  // The setup cannot be taken back, the moves after it can.
  Play(gtp, {"undo", "play b C1"});
  // After the undo and C1, two moves follow the setup: D3 and C1. Asking for three must fail as a
  // whole, since the next command still finds both to take back.
  EXPECT_EQ(Answer(gtp, "gg-undo 3"), "? cannot undo");
  Play(gtp, {"gg-undo 2"});
  EXPECT_EQ(Answer(gtp, "undo"), "? cannot undo");
  // The names stay with the loaded game; the engine's own name goes where it moves.
  Play(gtp, {"genmove w"});
  const std::string continued = Answer(gtp, "printsgf");
  EXPECT_NE(continued.find("PB[Lee]PW[Cho]"), std::string::npos) << continued;
  // The loaded result no longer fits a game that has been played on, so it must disappear.
  EXPECT_EQ(continued.find("RE["), std::string::npos) << continued;
  Play(gtp, {"clear_board", "genmove b"});
  const std::string fresh = Answer(gtp, "printsgf");
  EXPECT_NE(fresh.find("PB[Pebblix]PW[]"), std::string::npos) << fresh;
  EXPECT_EQ(fresh.find("GN["), std::string::npos) << fresh;
}

TEST(GtpExtensions, KomiIsWrittenAsAnSgfReal) {
  GtpEngine gtp = Seeded();
  // SGF reals have no exponent, hence 1000 for 1e3. The closing bracket in the expected text rules
  // out extra digits after 0.1.
  for (const auto& [komi, written] : std::vector<std::pair<std::string, std::string>>{
           {"6.5", "KM[6.5]"}, {"-0.5", "KM[-0.5]"}, {"1e3", "KM[1000]"}, {"0.1", "KM[0.1]"}}) {
    Play(gtp, {"komi " + komi});
    EXPECT_NE(Answer(gtp, "printsgf").find(written), std::string::npos) << komi;
  }
  // A C library number parser such as strtod takes all of these, 1e999 as infinity, so the command
  // has to reject them itself.
  for (const char* bad : {"komi inf", "komi nan", "komi 1e999", "komi 0x10"}) {
    EXPECT_EQ(Answer(gtp, bad), "? syntax error") << bad;
  }
}

TEST(GtpExtensions, AnIllegalMoveInAFileIsNamed) {
  // In the first case White's B8 captures C8 and is left with that point as its only liberty, so
  // Black's move 9 at C8 would retake at once. In the third, A9 is enclosed by B9 and A8 and
  // captures nothing. Moves are counted from 1 over both colours.
  const std::pair<std::string, std::string> cases[] = {
      {"(;SZ[9];B[ba];W[ca];B[ab];W[db];B[bc];W[cc];B[cb];W[bb];B[cb])",
       "move 9 (B C8) is an illegal ko retake"},
      {"(;SZ[9];B[ee];W[ee])", "move 2 (W E5) is on an occupied point"},
      {"(;SZ[9];B[ba];W[ee];B[ab];W[aa])", "move 4 (W A9) is a suicide"},
      {"(;SZ[9]AB[aa]AW[ab][ba])", "the setup leaves the stone on A9 without a liberty"},
  };
  // One engine takes all the cases, so each refused file must leave it able to load and judge the
  // next.
  GtpEngine gtp = Seeded();
  for (const auto& [sgf, why] : cases) {
    const auto file = TempFile("illegal.sgf");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << sgf;
    EXPECT_EQ(Answer(gtp, "loadsgf " + file.string()), "? cannot load file: " + why) << sgf;
  }
}

}  // namespace
}  // namespace pebblix
