// The game review over GTP: pebblix-hint's best points with their win
// chances and reasons, pebblix-review's reviewed record and summaries, and
// the --language option over every text the program answers in words.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "gtp/gtp_engine.h"
#include "records/sgf.h"
#include "tests/gtp/gtp_in_process.h"
#include "tests/gtp/gtp_process.h"
#include "tests/support/diagram.h"

namespace pebblix {
namespace {

using testing::Answer;

constexpr const char* kExtendEn =
    "Extend your stone/group that is in atari to more then two liberties.";
constexpr const char* kExtendNl =
    "Verleng je eigen steen of groep die atari staat naar meer dan twee vrijheden.";

GtpOptions Seeded(Language lang = Language::English) {
  GtpOptions o;
  o.fixedSeed = true;
  o.seed = 3;
  o.language = lang;
  o.playouts = 50;  // the level-6 moves of these tests
  return o;
}

// 9 x 9, black to move: black's chain E5 E4 E3 F3 is in atari with E6 its
// only liberty, white's D5 ... F4 around it.
const std::vector<std::string> kAtariMoves = {
    "b E5", "w D5", "b E4", "w F5", "b E3", "w D4", "b F3", "w D3",
    "b C7", "w E2", "b G7", "w G3", "b C3", "w F2", "w F4",
};

void PlayAtari(GtpEngine& gtp) {
  testing::Play(gtp, {"boardsize 9", "komi 6.5"});
  for (const std::string& m : kAtariMoves) testing::Play(gtp, {"play " + m});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The hint lines that name a point: "VERTEX win W".
std::vector<std::string> PointLines(const std::string& answer) {
  static const std::regex kPoint("[A-HJ-T][0-9]+ win [0-9]+");
  std::vector<std::string> points;
  for (const std::string& line : Lines(answer)) {
    if (std::regex_match(line, kPoint)) points.push_back(line);
  }
  return points;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The files of the scratch folder (a failed write leaves no temporary file).
std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::filesystem::path Scratch(const std::string& name) {
  return testing::ScratchFile("pebblix_gtp_review_test", name);
}

TEST(GtpReview, HintPutsTheExtensionOutOfAtariFirstWithItsReason) {
  GtpEngine gtp(Seeded());
  PlayAtari(gtp);
  const std::string answer = Answer(gtp, "pebblix-hint");
  const std::vector<std::string> lines = Lines(answer);
  ASSERT_GE(lines.size(), 2u) << answer;
  EXPECT_TRUE(std::regex_match(lines[0], std::regex("E6 win [0-9]+"))) << answer;
  EXPECT_EQ(lines[1], kExtendEn) << answer;
  // Three points by default, each once, with a win chance in per cent.
  const std::vector<std::string> points = PointLines(answer);
  ASSERT_EQ(points.size(), 3u) << answer;
  std::set<std::string> vertices;
  for (const std::string& p : points) {
    vertices.insert(p.substr(0, p.find(' ')));
    EXPECT_LE(std::stoi(p.substr(p.rfind(' ') + 1)), 100) << p;
  }
  EXPECT_EQ(vertices.size(), 3u) << answer;
  EXPECT_EQ(PointLines(Answer(gtp, "pebblix-hint 1")).size(), 1u);
}

TEST(GtpReview, HintForTheOtherColourJudgesForItAndGivesTheTurnBack) {
  GtpEngine gtp(Seeded());
  PlayAtari(gtp);
  const int32_t moveNumber = gtp.State().board.MoveNumber;
  const std::string answer = Answer(gtp, "pebblix-hint w 2");
  ASSERT_EQ(PointLines(answer).size(), 2u) << answer;
  // White takes the four stones on the same point: its reason is the capture.
  const std::vector<std::string> lines = Lines(answer);
  EXPECT_EQ(lines[0].rfind("E6 win ", 0), 0u) << answer;
  EXPECT_EQ(lines[1].rfind("Capture", 0), 0u) << answer;
  EXPECT_TRUE(gtp.State().board.BlackToMove);
  EXPECT_EQ(gtp.State().board.MoveNumber, moveNumber);
  EXPECT_EQ(testing::CheckConsistency(gtp.State()), "");
}

TEST(GtpReview, HintArgumentsThatAreRefused) {
  GtpEngine gtp(Seeded());
  PlayAtari(gtp);
  const struct {
    const char* command;
    const char* answer;
  } cases[] = {
      {"pebblix-hint x", "? invalid color"},    {"pebblix-hint x 2", "? invalid color"},
      {"pebblix-hint 0", "? syntax error"},     {"pebblix-hint b 11", "? syntax error"},
      {"pebblix-hint w -1", "? syntax error"},  {"pebblix-hint b two", "? syntax error"},
      {"pebblix-hint b 2 3", "? syntax error"},
  };
  for (const auto& c : cases) EXPECT_EQ(Answer(gtp, c.command), c.answer) << c.command;
}

// The game as printsgf has it (a loaded file's names, komi and comment,
// then moves played), reviewed into a file that keeps all of it.
TEST(GtpReview, ReviewWritesTheGameWithItsFiguresAndAnswersBothSummaries) {
  const auto start = Scratch("start.sgf");
  std::ofstream(start) << "(;GM[1]FF[4]SZ[9]KM[6.5]PB[Anna]PW[Bert];B[ee]C[first move])";
  GtpEngine gtp(Seeded());
  ASSERT_EQ(Answer(gtp, "loadsgf " + start.string()), "white");
  for (size_t i = 1; i < kAtariMoves.size(); ++i) testing::Play(gtp, {"play " + kAtariMoves[i]});
  SgfGame played;
  std::string error;
  ASSERT_TRUE(ParseSgf(Answer(gtp, "printsgf"), played, error)) << error;

  const auto file = Scratch("reviewed.sgf");
  std::filesystem::remove(file);
  const std::string answer = Answer(gtp, "pebblix-review 40 " + file.string());
  const std::vector<std::string> lines = Lines(answer);
  ASSERT_FALSE(lines.empty()) << answer;
  EXPECT_EQ(lines[0], "Black (Anna): 7 moves reviewed.") << answer;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "White (Bert): 8 moves reviewed."), lines.end())
      << answer;

  SgfGame reviewed;
  ASSERT_TRUE(ParseSgf(ReadText(file), reviewed, error)) << error;
  EXPECT_EQ(reviewed.blackPlayer, "Anna");
  EXPECT_EQ(reviewed.whitePlayer, "Bert");
  EXPECT_TRUE(reviewed.hasKomi);
  EXPECT_EQ(reviewed.komi, 6.5);
  ASSERT_EQ(reviewed.moves.size(), played.moves.size());
  for (size_t i = 0; i < reviewed.moves.size(); ++i) {
    const SgfMove& m = reviewed.moves[i];
    EXPECT_EQ(m.colour, played.moves[i].colour) << i;
    EXPECT_EQ(m.point, played.moves[i].point) << i;
    const auto sbkv = std::find_if(m.properties.begin(), m.properties.end(),
                                   [](const SgfProperty& p) { return p.name == "SBKV"; });
    ASSERT_NE(sbkv, m.properties.end()) << "move " << i + 1;
    ASSERT_EQ(sbkv->values.size(), 1u);
    const double black = std::stod(sbkv->values[0]);
    EXPECT_TRUE(black >= 0 && black <= 100) << sbkv->values[0];
  }
  EXPECT_EQ(reviewed.moves[0].comment.rfind("first move", 0), 0u) << reviewed.moves[0].comment;
  // The root comment holds the summaries the answer gave.
  EXPECT_NE(reviewed.rootComment.find(lines[0]), std::string::npos) << reviewed.rootComment;
}

// A review that cannot be done or written leaves the target as it was and
// no temporary file beside it.
TEST(GtpReview, ReviewThatFailsWritesNothing) {
  const auto folder = Scratch("failing");
  std::filesystem::create_directories(folder);
  const auto kept = folder / "kept.sgf";
  std::ofstream(kept) << "old";
  const auto setupLater = folder / "setup_later.sgf";
  std::ofstream(setupLater) << "(;GM[1]FF[4]SZ[9];B[ee];AB[cc];W[de])";
  const std::set<std::string> before = FilesIn(folder);

  GtpEngine gtp(Seeded());
  PlayAtari(gtp);
  const struct {
    std::string command;
    std::string answer;
  } cases[] = {
      {"pebblix-review 40 " + (folder / "missing" / "x.sgf").string(), "? cannot write file"},
      {"pebblix-review 40 " + folder.string(), "? cannot write file"},
      {"pebblix-review", "? missing filename"},
      {"pebblix-review many " + kept.string(), "? syntax error"},
      {"pebblix-review 0 " + kept.string(), "? syntax error"},
      {"pebblix-review 40 " + kept.string() + " more", "? syntax error"},
  };
  for (const auto& c : cases) EXPECT_EQ(Answer(gtp, c.command), c.answer) << c.command;

  ASSERT_EQ(Answer(gtp, "loadsgf " + setupLater.string()), "black");
  EXPECT_EQ(Answer(gtp, "pebblix-review 40 " + kept.string()),
            "? cannot review the game: setup stones after the first node are not reviewed");
  EXPECT_EQ(ReadText(kept), "old");
  EXPECT_EQ(FilesIn(folder), before);
}

// --language: the explanations, the hints, the comments on the engine's own
// moves and the review are in the language; the protocol's words are not.
TEST(GtpReview, LanguageOptionGivesEveryTextInWordsInThatLanguage) {
  const struct {
    Language lang;
    const char* extend;
    const char* searchLine;
    const char* summary;
    const char* header;
  } cases[] = {
      {Language::English, kExtendEn, "Search: ", "Black (Pebblix): ", "Pebblix review"},
      {Language::Dutch, kExtendNl, "Zoeken: ", "Zwart (Pebblix): ", "Pebblix-analyse"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    GtpEngine gtp(Seeded(c.lang));
    PlayAtari(gtp);
    testing::Play(gtp, {"reg_genmove b"});
    EXPECT_NE(Answer(gtp, "pebblix-explain E6").find(c.extend), std::string::npos);
    const std::string hint = Answer(gtp, "pebblix-hint b 1");
    ASSERT_EQ(PointLines(hint).size(), 1u) << hint;
    EXPECT_EQ(Lines(hint)[1], c.extend) << hint;
    EXPECT_EQ(Answer(gtp, "pebblix-hint x"), "? invalid color");

    testing::Play(gtp, {"pebblix-level 6", "genmove b"});
    SgfGame game;
    std::string error;
    ASSERT_TRUE(ParseSgf(Answer(gtp, "printsgf"), game, error)) << error;
    EXPECT_EQ(game.moves.back().comment.rfind(c.searchLine, 0), 0u) << game.moves.back().comment;

    const auto file = Scratch(c.lang == Language::Dutch ? "nl.sgf" : "en.sgf");
    EXPECT_EQ(Answer(gtp, "pebblix-review 20 " + file.string()).rfind(c.summary, 0), 0u);
    ASSERT_TRUE(ParseSgf(ReadText(file), game, error)) << error;
    EXPECT_EQ(game.rootComment.rfind(c.header, 0), 0u) << game.rootComment;
  }
}

// The program itself: --language is read from its command line, and a
// language it does not know stops it with the usage.
TEST(GtpReview, ProgramTakesTheLanguageFromItsCommandLine) {
  std::string input = "boardsize 9\n";
  for (const std::string& m : kAtariMoves) input += "play " + m + "\n";
  input += "reg_genmove b\npebblix-explain E6\n";
  for (const auto& [option, extend] :
       {std::pair{"--language nl", kExtendNl}, std::pair{"--language en", kExtendEn}}) {
    const auto t =
        testing::RunProgram(PEBBLIX_GTP_BINARY, input, std::string("--seed 3 ") + option);
    EXPECT_EQ(t.exitStatus, 0);
    const std::vector<std::string> responses = testing::SplitResponses(t.output);
    ASSERT_EQ(responses.size(), kAtariMoves.size() + 3) << t.output;
    EXPECT_NE(responses.back().find(extend), std::string::npos) << responses.back();
  }
  EXPECT_EQ(testing::RunProgram(PEBBLIX_GTP_BINARY, "", "--language de").exitStatus, 2);
}

// GoGui finds both commands in its analyze menu: the hints for the side to
// move (%m) as text whose points it marks, the review with a file to write (%w).
TEST(GtpReview, CommandsAreListedForGoGui) {
  GtpEngine gtp(Seeded());
  const std::vector<std::string> names = gtp.CommandNames();
  for (const char* name : {"pebblix-hint", "pebblix-review"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  const std::vector<std::string> menu = Lines(Answer(gtp, "gogui-analyze_commands"));
  for (const char* line :
       {"hpstring/Hints/pebblix-hint %m", "hstring/Review game/pebblix-review %w"}) {
    EXPECT_NE(std::find(menu.begin(), menu.end(), line), menu.end()) << line;
  }
}

}  // namespace
}  // namespace pebblix
