// The command handlers in the test process, where the engine's state can be
// looked at: a failing command changes nothing, queries and reg_genmove leave
// the game as it was, the handicap stones follow the game flow's placement,
// the record limit, and the status lists of the count.
#include "gtp/gtp_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/counting.h"
#include "tests/support/diagram.h"

namespace pebblix {
namespace {

// Everything of the game a command could disturb.
struct GameState {
  std::string board;
  int32_t moveNumber = 0;
  bool blackToMove = false;
  Point ko, chosen, last;
  int32_t floor = 0, blackCaptured = 0, whiteCaptured = 0;
  // Moves are numbered from 1, so one extra element is needed to reach kMaxMoves.
  std::array<uint8_t, kMaxMoves + 1> moveX{}, moveY{};
  uint8_t size = 0, handicap = 0;
  // Trial moves made while thinking must all be undone again; a leftover depth or entry shows up
  // here even when the board looks right.
  int32_t trialDepth = 0, trialEntries = 0;
  // The default comparison covers each member, so a field added to the struct is compared without
  // further work, provided StateOf fills it.
  friend bool operator==(const GameState&, const GameState&) = default;
};

// Copies the values out, so a snapshot stays as it was while the engine moves on. The list fills
// the struct by position: it must keep the order of the members, as two swapped counters of the
// same type would still compile.
GameState StateOf(const Engine& e) {
  const Board& b = e.board;
  return {testing::BoardText(e), b.MoveNumber,       b.BlackToMove,    b.KoPoint,
          b.ChosenMove,          b.LastMove,         b.TakeBackFloor,  b.BlackCaptured,
          b.WhiteCaptured,       e.settings.MoveX,   e.settings.MoveY, e.settings.BoardSize,
          e.settings.Handicap,   e.trial.TrialDepth, e.trial.count};
}

// Cuts the two characters in front, "= " or "? ", and the two line breaks behind: "= 0", with its
// line breaks five characters long, becomes "0". The mark is lost with them, so success has to be
// judged from the text or by Play.
std::string Answer(GtpEngine& gtp, const std::string& command) {
  std::string r = gtp.HandleLine(command);
  return r.size() >= 4 ? r.substr(2, r.size() - 4) : r;
}

// For commands that merely prepare a position. A failure ends this helper at the first bad
// command, but the calling test runs on.
void Play(GtpEngine& gtp, const std::vector<std::string>& commands) {
  for (const auto& c : commands) ASSERT_EQ(gtp.HandleLine(c)[0], '=') << c;
}

// The seed is fixed so that the commands that think about a move act alike on each run.
GtpEngine KoGame() {
  GtpOptions options;
  options.fixedSeed = true;
  GtpEngine gtp(options);
  // Black takes a stone at D5 with E5: white may not take back at once.
  Play(gtp, {"boardsize 9", "play b C5", "play w E6", "play b D6", "play w E4", "play b D4",
             "play w F5", "play b A1", "play w D5", "play b E5"});
  return gtp;
}

TEST(GtpEngine, AFailingCommandChangesNothing) {
  GtpEngine gtp = KoGame();
  // The refusal of "play w D5" below rests on the ko; without one the move would be legal and the
  // first command would succeed.
  ASSERT_FALSE(gtp.State().board.KoPoint.IsNone());
  const GameState before = StateOf(gtp.State());
  // The commands run on one engine and are compared with the same first snapshot, so a small
  // change cannot pass from one to the next unnoticed. They fail in different places: in the
  // rules, in the notation, in a missing argument, in a range, or for want of a command after the
  // number 7.
  for (const char* command : {"play w D5",
                              "play b E5",
                              "play w Z9",
                              "play w I9",
                              "play q D5",
                              "play w",
                              "boardsize 10",
                              "boardsize",
                              "fixed_handicap 2",
                              "fixed_handicap 12",
                              "place_free_handicap 3",
                              "set_free_handicap A1 B1",
                              "set_free_handicap A1 I1",
                              "genmove x",
                              "reg_genmove",
                              "is_legal w",
                              "countlib D7",
                              "komi x",
                              "final_status_list foo",
                              "pebblix-level 9",
                              "pebblix-explain Z1",
                              "unknown_thing",
                              "7"}) {
    const std::string r = gtp.HandleLine(command);
    EXPECT_EQ(r[0], '?') << command << ": " << r;
    EXPECT_TRUE(StateOf(gtp.State()) == before) << command << "\n"
                                                << testing::BoardText(gtp.State());
  }
}

// Thinking, counting and legality checks may try moves on the real board, so each has to put
// everything back, the ko point included.
TEST(GtpEngine, QueriesAndRegGenmoveLeaveTheGameAsItWas) {
  GtpEngine gtp = KoGame();
  const GameState before = StateOf(gtp.State());
  for (const char* command : {"is_legal b D5",
                              "is_legal w D5",
                              "reg_genmove b",
                              "reg_genmove w",
                              "showboard",
                              "final_score",
                              "final_status_list dead",
                              "final_status_list alive",
                              "list_stones b",
                              "countlib E5",
                              "pebblix-influence",
                              "pebblix-move_values",
                              "pebblix-capture_verdicts",
                              "pebblix-group_verdicts",
                              "pebblix-liberties",
                              "pebblix-explain E5",
                              "pebblix-raw_influence",
                              "pebblix-raw_move_values",
                              "pebblix-raw_capture_results",
                              "pebblix-internal_errors",
                              "known_command play",
                              "list_commands",
                              "gogui-analyze_commands",
                              "protocol_version"}) {
    const std::string r = gtp.HandleLine(command);
    // This looks at the status alone: "is_legal w D5" succeeds as a command although its answer is
    // no.
    EXPECT_EQ(r[0], '=') << command << ": " << r;
    EXPECT_TRUE(StateOf(gtp.State()) == before) << command;
    // Equal snapshots do not cover data derived from the board, so its consistency is checked as
    // well; an empty text means nothing was found.
    EXPECT_EQ(testing::CheckConsistency(gtp.State()), "") << command;
  }
}

TEST(GtpEngine, FixedHandicapIsPlacedAsTheGameFlowPlacesItsStones) {
  // The points come in the order of placement, with x from the left and y from the top. With five
  // stones the last is the centre, and a count of ten gives an empty list.
  EXPECT_EQ(FixedHandicapPoints(19, 3), (std::vector<Point>{{16, 4}, {4, 16}, {4, 4}}));
  EXPECT_EQ(FixedHandicapPoints(13, 5),
            (std::vector<Point>{{10, 4}, {4, 10}, {10, 10}, {4, 4}, {7, 7}}));
  EXPECT_TRUE(FixedHandicapPoints(9, 10).empty());

  GtpEngine gtp;
  Play(gtp, {"boardsize 13"});
  // The answer goes by rows from the top, while the stones were placed as K10, D4, D10. The record
  // checked below keeps the order of placement.
  EXPECT_EQ(Answer(gtp, "fixed_handicap 3"), "D10 K10 D4");
  // A reference to the live engine: the checks further down see the state after each later command
  // without fetching it again.
  const Engine& e = gtp.State();
  // Black moves 1, 3 and 5 with white's empty turns between; white moves at 6.
  const std::vector<std::pair<int, int>> record = {{10, 4}, {0, 0}, {4, 10}, {0, 0}, {4, 4}};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(e.settings.MoveX[n], record[n - 1].first) << n;
    EXPECT_EQ(e.settings.MoveY[n], record[n - 1].second) << n;
  }
  EXPECT_EQ(e.board.MoveNumber, 6);
  // The floor equals the move number, so there is nothing above it to undo. Three stones fill 2 x
  // 3 - 1 = 5 entries, which makes 6 the next move.
  EXPECT_EQ(e.board.TakeBackFloor, 6);
  EXPECT_FALSE(e.board.BlackToMove);
  EXPECT_EQ(e.settings.Handicap, 3);

  // A black move out of turn, taken back: white is to move again.
  Play(gtp, {"genmove b"});
  EXPECT_FALSE(e.board.BlackToMove);
  Play(gtp, {"undo"});
  EXPECT_FALSE(e.board.BlackToMove);
  // Unlike e this is a copy, so it can show that the refused undo changed nothing.
  const GameState floor = StateOf(e);
  EXPECT_EQ(Answer(gtp, "undo"), "cannot undo");
  EXPECT_TRUE(StateOf(e) == floor);

  Play(gtp, {"clear_board"});
  EXPECT_EQ(e.settings.Handicap, 0);
  // The new game starts at move 1, and the floor has to go back with it, or the first five moves
  // could not be undone.
  EXPECT_EQ(e.board.TakeBackFloor, 1);
}

// Passes fill the record without filling the board, and passing again and again does not end the
// game here. The limit holds for both colours, for passes and for generated moves.
TEST(GtpEngine, TheFullRecordRefusesMovesAndPasses) {
  GtpEngine gtp;
  Play(gtp, {"boardsize 9"});
  for (int n = 1; n <= kMaxMoves; ++n) Play(gtp, {n % 2 == 1 ? "play b pass" : "play w pass"});
  ASSERT_TRUE(RecordFull(gtp.State()));
  const GameState full = StateOf(gtp.State());
  for (const char* command : {"play b pass", "play b E5", "play w E5", "genmove b", "genmove w"}) {
    EXPECT_EQ(Answer(gtp, command), "game record full") << command;
    EXPECT_TRUE(StateOf(gtp.State()) == full) << command;
  }
  // E5 is empty, but with no room left in the record the move counts as not legal.
  EXPECT_EQ(Answer(gtp, "is_legal b E5"), "0");
  // One undo frees one entry, which is enough for a stone to be played.
  Play(gtp, {"undo", "play w E5"});
}

// A finished 9 x 9 game: a black wall on E, a white wall on F, a lost white
// stone on B5 and two lost black stones on H5 and H4.
TEST(GtpEngine, TheFinalPictureFindsDeadStonesAndTerritory) {
  GtpEngine gtp;
  Play(gtp, {"boardsize 9", "komi 6.5"});
  for (int row = 1; row <= 9; ++row) {
    const std::string r = std::to_string(row);
    Play(gtp, {"play b E" + r, "play w F" + r});
  }
  Play(gtp, {"play w B5", "play b H5", "play b H4"});
  // Each chain has a line of its own, so the lost white stone and the two black ones are separated
  // by a line break.
  EXPECT_EQ(Answer(gtp, "final_status_list dead"), "B5\nH5 H4");
  EXPECT_EQ(Answer(gtp, "final_status_list alive"),
            "E9 E8 E7 E6 E5 E4 E3 E2 E1\nF9 F8 F7 F6 F5 F4 F3 F2 F1");
  EXPECT_EQ(Answer(gtp, "final_status_list seki"), "");
  EXPECT_EQ(Answer(gtp, "final_status_list dame"), "");
  const std::string white = Answer(gtp, "final_status_list white_territory");
  // Eighteen characters are six entries of two characters and a space, the top two rows of the
  // area right of the white wall.
  EXPECT_EQ(white.substr(0, 18), "G9 H9 J9 G8 H8 J8 ");
  // The point counts for White in the score, yet the territory list leaves it out because it is
  // listed as dead.
  EXPECT_EQ(white.find("H5"), std::string::npos);  // under a dead stone
  for (const auto& [point, status] : std::vector<std::pair<std::string, std::string>>{
           {"B5", "dead"}, {"E5", "alive"}, {"A1", "black_territory"}, {"J1", "white_territory"}}) {
    EXPECT_EQ(Answer(gtp, "final_status " + point), status) << point;
  }
  // Area: black 9 stones + 36 points, white 9 stones + 27 points.
  EXPECT_EQ(Answer(gtp, "final_score"), "B+2.5");
  // The bounds are counted from White's side, so Black's lead of 2.5 appears as -2.5 in both.
  EXPECT_EQ(Answer(gtp, "estimate_score"), "B+2.5 (upper bound: -2.5, lower: -2.5)");
  // Komi 9 makes up Black's lead of 45 - 36 points exactly. The score is worked out anew from the
  // same stones, and the two commands write a tie differently.
  Play(gtp, {"komi 9"});
  EXPECT_EQ(Answer(gtp, "final_score"), "0");
  EXPECT_EQ(Answer(gtp, "estimate_score"), "W+0.0 (upper bound: 0.0, lower: 0.0)");
}

}  // namespace
}  // namespace pebblix
