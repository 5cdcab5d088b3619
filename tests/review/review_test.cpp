// The review of a game: the moves it flags, their class and kind on small
// fixtures, its words in both languages, and the same review whatever the
// number of threads.
#include "review/review.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/pattern_file.h"
#include "review/review_sgf.h"
#include "review/review_text.h"
#include "review/verdict.h"
#include "tests/support/game_lists.h"
#include "tools/gtp_client.h"

namespace pebblix::review {
namespace {

// GTP vertices ("E5", row 1 at the bottom) as the engine's points.
Point At(const std::string& v, int size) {
  // GTP leaves out the letter I, so letters past it step back by one: E gives 5, while J gives 10
  // - 1 = 9.
  const int column = v[0] - 'A' + 1 - (v[0] > 'I' ? 1 : 0);
  // GTP counts rows from the bottom and Point from the top: on a 9 x 9 board E6 has y = 9 + 1 - 6
  // = 4.
  return Point{static_cast<uint8_t>(column),
               static_cast<uint8_t>(size + 1 - std::stoi(v.substr(1)))};
}

// A 9 x 9 game: setup stones, then the moves ("W F4", "B pass").
SgfGame Game(const std::vector<std::string>& black, const std::vector<std::string>& white,
             const std::vector<std::string>& moves, double komi = 7) {
  SgfGame g;
  g.boardSize = 9;
  g.hasKomi = true;
  g.komi = komi;
  for (const std::string& v : black) g.setupBlack.push_back(At(v, 9));
  for (const std::string& v : white) g.setupWhite.push_back(At(v, 9));
  for (const std::string& m : moves) {
    SgfMove move;
    move.colour = m[0] == 'B' ? Black : White;
    // The vertex starts after the colour letter and the space, so "W F4" yields "F4"; a pass has
    // no coordinates and must not reach At.
    move.point = m.substr(2) == "pass" ? kPass : At(m.substr(2), 9);
    g.moves.push_back(move);
  }
  return g;
}

// One engine with its patterns serves all the tests here. It is built on the first call and handed
// out const, so that no test can change what another one reads.
const Engine& Knowledge() {
  // The static pointer is initialised once, even if threads race for it, and the engine is never
  // deleted, so no destructor runs at program exit.
  static Engine* e = [] {
    auto* k = new Engine;
    LoadPatterns(*k, "");
    return k;
  }();
  return *e;
}

// White's F4 takes away the chain's last liberty but E6. Black plays elsewhere at B8 and White
// captures at E6, so the expected answer is known beforehand: move 2 is the blunder and E6 the
// better point.
TEST(Review, AChainOfFourLeftInAtariIsABlunderOfIgnoredAtari) {
  // Black's four stones E5 E4 E3 F3 have E6 left once White plays F4.
  const SgfGame g = Game({"E5", "E4", "E3", "F3", "C7", "G7", "C3"},
                         {"D5", "F5", "D4", "D3", "E2", "G3", "F2"}, {"W F4", "B B8", "W E6"});
  ReviewOptions o;
  o.threads = 2;
  GameReview r;
  std::string error;
  // An assertion rather than an expectation: the lines below index into the result, which means
  // nothing after a refusal.
  ASSERT_TRUE(ReviewGame(g, Knowledge(), o, r, error)) << error;
  ASSERT_EQ(r.moves.size(), 3u);
  // Reviews stand in the order of play and count from 0, so index 1 is the game's move 2, Black's
  // B8.
  const MoveReview& m = r.moves[1];
  EXPECT_EQ(m.moveClass, MoveClass::kBlunder);
  EXPECT_EQ(m.kind, MistakeKind::kIgnoredAtari);
  EXPECT_EQ(m.better.move, At("E6", 9));
  EXPECT_TRUE(m.deep) << "the second pass judged it again";
  // The drop must exceed 0.2, the loss from which ClassOf calls a move in an undecided game a
  // blunder.
  EXPECT_GT(m.winBefore - m.winAfter, 0.2f);
  // Fragments rather than whole texts: they stop before the win chances, which come from the
  // search and are not fixed here.
  struct Words {
    Language lang;
    std::vector<std::string> parts;
  };
  const Words words[] = {
      {Language::English,
       {"Move 2, Black B8 \u2014 blunder (win chance ", "Kind: ignored atari.\n",
        "Better was E6 (win chance ", "Extend your stone/group that is in atari",
        "Your move B8: no reason is known for it.\n", "Expected after E6: E6 "}},
      {Language::Dutch,
       {"Zet 2, Zwart B8 \u2014 blunder (winkans ", "Soort: atari genegeerd.\n",
        "Beter was E6 (winkans ", "Verleng je eigen steen of groep die atari staat",
        "Jouw zet B8: er is geen reden voor bekend.\n", "Verwacht na E6: E6 "}},
  };
  for (const Words& w : words) {
    // MoveBlock takes the index from 0 but prints the number from 1: index 1 must read "Move 2" or
    // "Zet 2".
    const std::string block = MoveBlock(r, 1, w.lang);
    for (const std::string& part : w.parts) EXPECT_NE(block.find(part), std::string::npos) << block;
    const std::string summary = SummaryText(r, Black, w.lang, "Lee");
    // The summary counts the moves of one side: of the three moves in the game only B8 is Black's,
    // hence the singular.
    EXPECT_NE(summary.find(w.lang == Language::Dutch ? "Zwart (Lee): 1 zet geanalyseerd."
                                                     : "Black (Lee): 1 move reviewed."),
              std::string::npos)
        << summary;
  }
  // Entry 0 of the summary is Black's; the counts within it are indexed by the value of the enum.
  EXPECT_EQ(r.summary[0].perClass[static_cast<size_t>(MoveClass::kBlunder)], 1);
  EXPECT_EQ(r.summary[0].perKind[static_cast<size_t>(MistakeKind::kIgnoredAtari)], 1);
  // The biggest mistakes are listed as move indices from 0, so 1 stands for B8.
  EXPECT_EQ(r.summary[0].biggest, std::vector<int>{1});
  EXPECT_TRUE(m.hotspot);
}

// Returns the first property of that name, or null when there is none. The pointer leads into the
// caller's vector and holds only as long as that vector stays unchanged.
const SgfProperty* Find(const std::vector<SgfProperty>& properties, const std::string& name) {
  for (const SgfProperty& p : properties) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// The reviewed record: the game as it was, and on its moves what Sabaki
// and the other programs read; a second review replaces the first's part
// and keeps everything else. GNU Go loads it to the same final position.
TEST(Review, TheReviewedRecordKeepsTheGameAndCarriesTheReview) {
  // The blunder of the first test again, now with a player's name, a root comment, a move comment
  // and a label, so that there is something of the user's own to lose.
  SgfGame g = Game({"E5", "E4", "E3", "F3", "C7", "G7", "C3"},
                   {"D5", "F5", "D4", "D3", "E2", "G3", "F2"}, {"W F4", "B B8", "W E6"});
  g.blackPlayer = "Lee";
  g.rootComment = "A friendly game.";
  g.moves[1].comment = "I had to play B8.";
  g.moves[1].properties.push_back({"LB", {"cc:A"}});
  ReviewOptions o;
  // Without the second pass B8 must still come out as a blunder; the marks and the variation
  // checked below depend on that.
  o.deep = false;
  GameReview r;
  std::string error;
  ASSERT_TRUE(ReviewGame(g, Knowledge(), o, r, error)) << error;
  ASSERT_EQ(r.moves[1].moveClass, MoveClass::kBlunder);

  SgfGame once;
  ASSERT_TRUE(ParseSgf(ReviewedSgf(g, r, Language::English), once, error)) << error;
  SgfGame twice;
  // The input is the record that already carries the English review, written now in Dutch. The
  // earlier part must therefore be recognised by a writer working in the other language.
  ASSERT_TRUE(ParseSgf(ReviewedSgf(once, r, Language::Dutch), twice, error)) << error;
  // Both records go through the same checks; the address tells which one is at hand, and so which
  // language to expect.
  for (const SgfGame* reviewed : {&once, &twice}) {
    const bool dutch = reviewed == &twice;
    const std::string header = dutch ? "Pebblix-analyse" : "Pebblix review";
    ASSERT_EQ(reviewed->moves.size(), 3u);
    EXPECT_EQ(reviewed->setupBlack, g.setupBlack);
    EXPECT_EQ(reviewed->blackPlayer, "Lee");
    EXPECT_EQ(reviewed->komi, 7);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(reviewed->moves[i].point, g.moves[i].point);
      const SgfProperty* sbkv = Find(reviewed->moves[i].properties, "SBKV");
      ASSERT_NE(sbkv, nullptr) << i;
      char expected[16];
      // The win rates belong to positions, not moves: entry 0 is the position before the first
      // move and entry i + 1 the one after move i. SBKV holds Black's chance in percent, so 0.5
      // becomes "50.00".
      std::snprintf(expected, sizeof expected, "%.2f", r.blackWinrate[i + 1] * 100.0);
      EXPECT_EQ(sbkv->values, std::vector<std::string>{expected});
    }
    const SgfMove& blunder = reviewed->moves[1];
    EXPECT_EQ(Find(blunder.properties, "BM")->values, std::vector<std::string>{"2"});
    // SGF points are two letters, column then row from the top: "ed" is column 5, row 4, which is
    // E6 on this board.
    EXPECT_EQ(Find(blunder.properties, "MA")->values, std::vector<std::string>{"ed"});
    EXPECT_EQ(Find(blunder.properties, "HO")->values, std::vector<std::string>{"1"});
    // The user's label must be the sole LB value, neither lost nor doubled by the second review.
    EXPECT_EQ(Find(blunder.properties, "LB")->values, std::vector<std::string>{"cc:A"});
    // The player's comment first, then one block of the review.
    const std::string block = MoveBlock(r, 1, dutch ? Language::Dutch : Language::English);
    // Compared as a whole, so a block left over from the first review would fail here too.
    EXPECT_EQ(blunder.comment, "I had to play B8.\n\n" + header + "\n" + block);
    ASSERT_EQ(blunder.variations.size(), 1u) << "the earlier review's line is replaced";
    const std::vector<SgfMove>& line = blunder.variations.front();
    ASSERT_FALSE(line.empty());
    EXPECT_LE(line.size(), 6u);
    EXPECT_EQ(line.front().point, At("E6", 9));
    // The line is an alternative to B8 and not a continuation of it, so it opens with Black's
    // stone.
    EXPECT_EQ(line.front().colour, Black);
    // Searching backwards from position 0 can match at the very start only, which makes this a
    // test of the prefix.
    EXPECT_EQ(reviewed->rootComment.rfind("A friendly game.\n\n" + header + "\n", 0), 0u)
        << reviewed->rootComment;
    EXPECT_EQ(reviewed->rootComment.find(dutch ? "Pebblix review" : "Pebblix-analyse"),
              std::string::npos);
  }

  // GNU Go reads the main line to the same final position.
  const std::string path = ::testing::TempDir() + "/reviewed.sgf";
  // The same game without a review is the yardstick for what GNU Go makes of the reviewed one.
  const std::string plain = ::testing::TempDir() + "/plain.sgf";
  // The temporary stream closes at the end of the statement, so the file is complete before GNU Go
  // opens it.
  std::ofstream(path) << ReviewedSgf(g, r, Language::English);
  std::ofstream(plain) << WriteSgf(g);
  std::string stones[2];
  for (int i = 0; i < 2; ++i) {
    // Each record gets a process of its own, so nothing from the first load can reach the second.
    GtpClient gnugo({PEBBLIX_GNUGO, "--mode", "gtp", "--quiet"});
    ASSERT_TRUE(gnugo.Running());
    ASSERT_TRUE(gnugo.Send("loadsgf " + (i == 0 ? path : plain)).ok);
    stones[i] = gnugo.Send("list_stones black").text + "/" + gnugo.Send("list_stones white").text;
    gnugo.Close();
  }
  EXPECT_EQ(stones[0], stones[1]);
  // Two empty lists would be equal as well; White's capturing stone at E6 proves that the moves
  // were really played.
  EXPECT_NE(stones[0].find("E6"), std::string::npos) << stones[0];
}

// The first 40 moves of a game of the benchmark set.
SgfGame BenchmarkGame() {
  SgfGame g;
  g.boardSize = 9;
  g.hasKomi = true;
  g.komi = 0.5;
  const std::vector<Point> moves = pebblix::testing::ReadGameList(
      std::string(PEBBLIX_GAMES_DIR) + "/pebblix_gnugo_9_seed5.txt", 9);
  for (size_t i = 0; i < moves.size() && i < 40; ++i) {
    // The list holds points without colours: even indices are Black's, odd ones White's.
    g.moves.push_back(SgfMove{i % 2 == 0 ? Black : White, moves[i], ""});
  }
  return g;
}

// Positions are judged side by side, each with a seed of its own: the
// number of threads changes nothing.
TEST(Review, TheSameWhateverTheNumberOfThreads) {
  const SgfGame g = BenchmarkGame();
  // A shorter list would give a shorter game without complaint, so the length is checked before
  // the loops rely on it.
  ASSERT_EQ(g.moves.size(), 40u);
  GameReview reviews[2];
  const int threads[2] = {1, 4};
  for (int i = 0; i < 2; ++i) {
    ReviewOptions o;
    o.playouts = 400;
    o.threads = threads[i];
    std::string error;
    ASSERT_TRUE(ReviewGame(g, Knowledge(), o, reviews[i], error)) << error;
  }
  ASSERT_EQ(reviews[0].moves.size(), 40u);
  ASSERT_EQ(reviews[1].moves.size(), 40u);
  for (size_t k = 0; k < reviews[0].positions.size(); ++k) {
    // Exact equality without a tolerance: the order in which threads finish must not touch even
    // the last bit of a figure.
    EXPECT_EQ(reviews[0].positions[k].winrate, reviews[1].positions[k].winrate) << k;
    EXPECT_EQ(reviews[0].positions[k].meanScore, reviews[1].positions[k].meanScore) << k;
  }
  for (size_t i = 0; i < 40; ++i) {
    EXPECT_EQ(reviews[0].moves[i].moveClass, reviews[1].moves[i].moveClass) << i;
    // The text brings in what the figures above leave out, such as the better move and the
    // expected line.
    EXPECT_EQ(MoveBlock(reviews[0], i, Language::English),
              MoveBlock(reviews[1], i, Language::English));
  }
}

// A game that cannot be played is refused with the move's number.
TEST(Review, AnIllegalMoveIsRefusedWithItsNumber) {
  // The third move falls on Black's own stone at E5. It has index 2, and the error must count from
  // 1.
  const SgfGame g = Game({}, {}, {"B E5", "W D4", "B E5"});
  GameReview r;
  std::string error;
  EXPECT_FALSE(ReviewGame(g, Knowledge(), ReviewOptions{}, r, error));
  EXPECT_EQ(error, "move 3 is illegal");
}

// Each kind on a small fixture of the judges' figures: the reasons at the
// better point and at the move, the chain in atari, the last move's chain
// and the ownership before and after (a 9 x 9 board).
TEST(Review, TheKindIsTheFirstThatApplies) {
  auto view = [](std::initializer_list<std::pair<char, int>> reasons) {
    PointView v;
    v.move = Point{5, 5};
    for (const auto& [kind, detail] : reasons) v.reasons.push_back(MoveReason{5, 5, kind, detail});
    return v;
  };
  // A neutral board: no stones, and 0.3 for either side everywhere. Each case changes only the
  // figures it is about.
  auto position = [] {
    Judgement j;
    j.black.assign(81, 0.3f);
    j.white.assign(81, 0.3f);
    j.stones.assign(81, Empty);
    return j;
  };
  struct Case {
    const char* what;
    std::initializer_list<std::pair<char, int>> better;
    std::initializer_list<std::pair<char, int>> played;
    int atariStones;    // before the move
    int lastLiberties;  // of the move's chain after it
    bool groupDies;     // a black chain of three owned before, White's after
    bool ownArea;       // the move lies in Black's area
    MistakeKind kind;
  };
  // Neighbouring cases differ in little, to pin the order of the checks. With the same reasons,
  // one liberty after the move gives self-atari and two give a missed capture; that in turn
  // becomes "other" once the played move has a capturing reason itself.
  const Case cases[] = {
      {"extend from atari",
       {{'V', 17}},
       {{'I', 13}},
       4,
       3,
       false,
       false,
       MistakeKind::kIgnoredAtari},
      {"no chain in atari: a capture missed",
       {{'V', 14}},
       {{'I', 13}},
       0,
       3,
       false,
       false,
       MistakeKind::kMissedCapture},
      {"the move's chain in atari",
       {{'V', 12}},
       {{'I', 13}},
       0,
       1,
       false,
       false,
       MistakeKind::kSelfAtari},
      {"a capture missed",
       {{'V', 12}},
       {{'I', 13}},
       0,
       2,
       false,
       false,
       MistakeKind::kMissedCapture},
      {"the move captures too", {{'V', 12}}, {{'V', 11}}, 0, 2, false, false, MistakeKind::kOther},
      {"a group lost", {{'L', 5}}, {{'I', 13}}, 0, 2, true, false, MistakeKind::kGroupDied},
      {"a kill missed", {{'L', 7}}, {{'I', 13}}, 0, 2, false, false, MistakeKind::kMissedKill},
      {"a cut missed", {{'Z', 2}}, {{'I', 13}}, 0, 2, false, false, MistakeKind::kCutOrConnection},
      {"a connection missed",
       {{'V', 21}},
       {{'I', 13}},
       0,
       2,
       false,
       false,
       MistakeKind::kCutOrConnection},
      {"two liberties before territory",
       {{'V', 27}},
       {{'I', 13}},
       0,
       2,
       false,
       false,
       MistakeKind::kUrgentBeforeBig},
      {"inside one's own area", {{'I', 13}}, {{'I', 2}}, 0, 2, false, true, MistakeKind::kSlowMove},
      {"the joseki left", {{'J', 3}}, {{'I', 13}}, 0, 2, false, false, MistakeKind::kLeftJoseki},
      {"nothing known", {}, {}, 0, 2, false, false, MistakeKind::kOther},
  };
  for (const Case& c : cases) {
    MoveReview m;
    m.colour = Black;
    m.move = Point{5, 5};
    m.better = view(c.better);
    m.played = view(c.played);
    Judgement before = position();
    Judgement after = position();
    before.atariStones = c.atariStones;
    after.lastLiberties = c.lastLiberties;
    if (c.groupDies) {
      // Cells 0, 1 and 2 lie side by side, so the stones form one chain: 0.9 Black's before the
      // move, 0.9 White's after it.
      for (const size_t i : {0u, 1u, 2u}) {
        before.stones[i] = Black;
        before.black[i] = 0.9f;
        after.white[i] = 0.9f;
      }
    }
    // Counted from 0, the point 5,5 is 4 * 9 + 4 = 40, the cell of the move itself.
    if (c.ownArea) before.black[4 * 9 + 4] = 0.95f;
    EXPECT_EQ(KindOf(m, before, after, 9), c.kind) << c.what;
  }
}

// The words of each class and kind, in both languages.
TEST(Review, ClassAndKindNames) {
  EXPECT_STREQ(ClassName(MoveClass::kBlunder, Language::Dutch), "blunder");
  EXPECT_STREQ(ClassName(MoveClass::kMistake, Language::Dutch), "fout");
  EXPECT_STREQ(ClassName(MoveClass::kInaccuracy, Language::Dutch), "onnauwkeurigheid");
  EXPECT_STREQ(ClassName(MoveClass::kInaccuracy, Language::English), "inaccuracy");
  // Running over the whole enum makes a kind added without a name fail in either language.
  for (int k = 0; k < kMistakeKinds; ++k) {
    EXPECT_STRNE(KindName(static_cast<MistakeKind>(k), Language::English), "") << k;
    EXPECT_STRNE(KindName(static_cast<MistakeKind>(k), Language::Dutch), "") << k;
  }
  struct Case {
    float loss;
    bool decided;
    MoveClass c;
  };
  // The limits belong to the higher class: 0.2 is a blunder, 0.1999 a mistake. A decided game uses
  // another scale, where 12 is a blunder and 3 an inaccuracy, so a loss of 0.5 counts for nothing
  // there.
  const Case cases[] = {{0.2f, false, MoveClass::kBlunder}, {0.1999f, false, MoveClass::kMistake},
                        {0.1f, false, MoveClass::kMistake}, {0.05f, false, MoveClass::kInaccuracy},
                        {0.049f, false, MoveClass::kNone},  {12, true, MoveClass::kBlunder},
                        {11.9f, true, MoveClass::kMistake}, {3, true, MoveClass::kInaccuracy},
                        {2.9f, true, MoveClass::kNone},     {0.5f, true, MoveClass::kNone}};
  for (const Case& c : cases) EXPECT_EQ(ClassOf(c.loss, c.decided), c.c) << c.loss;
}

}  // namespace
}  // namespace pebblix::review
