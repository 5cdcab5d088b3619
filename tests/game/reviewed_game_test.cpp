// A reviewed game as the desktop program keeps it: the review's part of a
// comment, GTP's point names turned into the program's, and a review that
// goes into the saved SGF exactly as the review library writes it and
// comes back from the file the same in both languages, with and without
// handicap stones.
#include "game/reviewed_game.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/pattern_file.h"
#include "records/sgf.h"
#include "review/review_sgf.h"

namespace pebblix {
namespace {

TEST(ReviewedGame, TheReviewPartOfAComment) {
  struct Case {
    std::string comment;
    std::string kept;
    std::string part;
  };
  const Case cases[] = {
      {"Take the centre.", "Take the centre.", ""},
      {"Hint used\n\nPebblix review\nMove 3, Black C3", "Hint used",
       "Pebblix review\nMove 3, Black C3"},
      {"Pebblix-analyse\nZet 3", "", "Pebblix-analyse\nZet 3"},
      // A header inside a line is no header.
      {"My Pebblix review\nof this", "My Pebblix review\nof this", ""},
  };
  for (const Case& c : cases) {
    std::string part = "stale";
    EXPECT_EQ(WithoutReviewPart(c.comment, &part), c.kept) << c.comment;
    EXPECT_EQ(part, c.part) << c.comment;
  }
}

TEST(ReviewedGame, GtpNamesBecomeTheProgramsOnTheBoard) {
  struct Case {
    const char* text;
    int size;
    const char* names;
  };
  const Case cases[] = {
      {"Better was J3 (win chance 52 %): near the last move (J9).", 9,
       "Better was I3 (win chance 52 %): near the last move (I9)."},
      {"Jouw zet J5: er is geen reden voor bekend.", 9,
       "Jouw zet I5: er is geen reden voor bekend."},
      {"Expected after K10: K10 J10 H10.", 13, "Expected after K10: K10 I10 H10."},
      // Not a point of the board, or part of a longer word.
      {"J10 AJ5 J5x J123", 9, "J10 AJ5 J5x J123"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramPointNames(c.text, c.size), c.names) << c.text;
}

const Engine& Knowledge() {
  static const Engine* e = [] {
    auto* k = new Engine;
    LoadPatterns(*k, "");
    return k;
  }();
  return *e;
}

// Two moves of the review read back are the same when everything shown of
// them is; the win chance went through two decimals of a per cent.
void ExpectSameMove(const ShownMove& a, const ShownMove& b) {
  EXPECT_EQ(a.recordMove, b.recordMove);
  EXPECT_EQ(a.number, b.number);
  EXPECT_EQ(a.colour, b.colour);
  EXPECT_EQ(a.move, b.move);
  EXPECT_NEAR(a.blackWin, b.blackWin, 0.00006);
  EXPECT_EQ(a.moveClass, b.moveClass);
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.better, b.better);
  EXPECT_EQ(a.line, b.line);
  EXPECT_EQ(a.hotspot, b.hotspot);
  EXPECT_EQ(a.block, b.block);
  EXPECT_EQ(a.properties, b.properties);
  EXPECT_EQ(a.commentPart, b.commentPart);
  EXPECT_EQ(a.variations, b.variations);
}

// Whether a text names a point of column 9 as GTP does ("J3").
bool HasGtpColumnNine(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == 'J' && std::isdigit(static_cast<unsigned char>(text[i + 1]))) return true;
  }
  return false;
}

TEST(ReviewedGame, TheSavedReviewIsTheLibrarysAndReadsBackTheSame) {
  struct Case {
    const char* name;
    std::string root;  // the first node's properties
    std::string moves;
    int handicap;
  };
  // 9 x 9 games that the smallest review flags mistakes of both players in.
  const Case cases[] = {
      {"even game", "SZ[9]KM[7]PB[Lee]",
       ";B[ee]C[Hint used];W[cc];B[gc];W[ce];B[eg];W[dg];B[eh];W[gg];B[fg];W[gf];B[ff];W[ge]"
       ";B[fe];W[gd];B[fc];W[hc];B[ic];W[id]",
       0},
      {"two handicap stones", "SZ[9]KM[0.5]HA[2]AB[gc][cg]PL[W]",
       ";W[cc];B[ee]C[Hint used];W[ce];B[eg];W[dg];B[eh];W[gg];B[fg];W[gf];B[ff];W[ge]"
       ";B[fe];W[gd];B[fc];W[hc];B[ic];W[id]",
       2},
  };
  for (const Case& c : cases) {
    const std::string& moves = c.moves;
    for (const Language lang : {Language::English, Language::Dutch}) {
      SCOPED_TRACE(std::string(c.name) + (lang == Language::Dutch ? ", Dutch" : ", English"));
      SgfGame file;
      std::string error;
      ASSERT_TRUE(ParseSgf("(;FF[4]GM[1]" + c.root + moves + ")", file, error)) << error;
      GameSettings record;
      std::vector<std::string> comments;
      ASSERT_TRUE(RecordFromSgf(file, record, comments, error)) << error;
      ASSERT_EQ(record.Handicap >= 2 ? record.Handicap : 0, c.handicap);
      // What the save writes of the record, and the review of it.
      SgfGame saved = SgfFromRecord(record, comments, file.komi, "");
      const int first = FirstSavedMove(record);
      EXPECT_EQ(first, c.handicap >= 2 ? 2 * c.handicap : 1);
      review::ReviewOptions o;
      o.playouts = 60;
      o.deep = false;
      o.threads = 2;
      review::GameReview r;
      ASSERT_TRUE(review::ReviewGame(saved, Knowledge(), o, r, error)) << error;
      const ShownReview fresh = ShownFromReview(saved, r, first, lang);
      ASSERT_EQ(fresh.moves.size(), saved.moves.size());
      int flagged = 0;
      for (const ShownMove& m : fresh.moves) {
        if (m.moveClass == review::MoveClass::kNone) continue;
        ++flagged;
        EXPECT_NE(m.kind, -1);
        EXPECT_FALSE(m.block.empty());
        EXPECT_FALSE(HasGtpColumnNine(m.block)) << "the program's names: " << m.block;
      }
      ASSERT_GT(flagged, 0);
      EXPECT_EQ(fresh.moves.front().recordMove, first);
      EXPECT_EQ(fresh.moves.back().recordMove, first + static_cast<int>(saved.moves.size()) - 1);

      // Merged into the save, the review is what the library writes.
      SgfGame merged = saved;
      MergeShownReview(fresh, fresh.moves.size(), first, merged);
      const std::string text = WriteSgf(merged);
      EXPECT_EQ(text, review::ReviewedSgf(saved, r, lang));
      EXPECT_EQ(merged.moves[c.handicap > 0 ? 1 : 0].comment.rfind("Hint used", 0), 0u)
          << "the players' comments stay first";

      // Read back from the file: the same review, without reviewing.
      SgfGame back;
      ASSERT_TRUE(ParseSgf(text, back, error)) << error;
      ShownReview loaded;
      ASSERT_TRUE(ShownFromFile(back, record, loaded));
      ASSERT_EQ(loaded.moves.size(), fresh.moves.size());
      for (size_t j = 0; j < fresh.moves.size(); ++j) {
        SCOPED_TRACE(j);
        ExpectSameMove(loaded.moves[j], fresh.moves[j]);
      }
      EXPECT_EQ(loaded.rootPart, fresh.rootPart);
      for (size_t p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const ShownSummary& a = loaded.summary[p];
        const ShownSummary& b = fresh.summary[p];
        EXPECT_EQ(a.moves, b.moves);
        EXPECT_EQ(a.perClass, b.perClass);
        EXPECT_EQ(a.perKind, b.perKind);
        EXPECT_EQ(a.firstChoicePercent, b.firstChoicePercent);
        EXPECT_EQ(a.topThreePercent, b.topThreePercent);
        EXPECT_EQ(a.biggest, b.biggest);
      }

      // The game cut short: the moves still there keep their part, the
      // root's summaries of the whole game go.
      const size_t kept = fresh.moves.size() / 2;
      SgfGame cut = saved;
      cut.moves.resize(kept);
      MergeShownReview(fresh, kept, first, cut);
      EXPECT_EQ(WithoutReviewPart(cut.rootComment), cut.rootComment);
      for (size_t j = 0; j < kept; ++j)
        EXPECT_EQ(cut.moves[j].properties, fresh.moves[j].properties);
    }
  }
}

TEST(ReviewedGame, AFileWithoutAReviewHasNone) {
  SgfGame file;
  std::string error;
  ASSERT_TRUE(ParseSgf("(;FF[4]GM[1]SZ[9];B[ee]C[Take the centre.];W[cc]TE[1])", file, error));
  GameSettings record;
  std::vector<std::string> comments;
  ASSERT_TRUE(RecordFromSgf(file, record, comments, error)) << error;
  ShownReview r;
  EXPECT_FALSE(ShownFromFile(file, record, r));
}

// Which of the reviewed moves a record still holds as they were: up to the
// first entry that differs.
TEST(ReviewedGame, MatchedMovesStopAtTheFirstChange) {
  GameSettings reviewed;
  reviewed.BoardSize = 9;
  ShownReview r;
  for (int n = 1; n <= 4; ++n) {
    reviewed.MoveX[n] = static_cast<uint8_t>(n);
    reviewed.MoveY[n] = 5;
    ShownMove m;
    m.recordMove = n;
    r.moves.push_back(m);
  }
  struct Case {
    const char* what;
    int changed;  // the entry changed (0: none)
    int size;
    size_t matched;
  };
  const Case cases[] = {
      {"the same record", 0, 9, 4},
      {"move 3 replaced", 3, 9, 2},
      {"move 1 replaced", 1, 9, 0},
      {"another board size", 0, 13, 0},
  };
  for (const Case& c : cases) {
    GameSettings now = reviewed;
    now.BoardSize = static_cast<uint8_t>(c.size);
    if (c.changed > 0) now.MoveY[c.changed] = 7;
    EXPECT_EQ(MatchedMoves(r, reviewed, now), c.matched) << c.what;
  }
  GameSettings longer = reviewed;
  longer.MoveX[5] = 3;
  longer.MoveY[5] = 3;
  EXPECT_EQ(MatchedMoves(r, reviewed, longer), 4u) << "a game played on keeps the review's moves";
}

}  // namespace
}  // namespace pebblix
