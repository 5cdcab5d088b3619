/*
 * Pins the exact lines that ExplainPoint produces for the move reasons recorded at a point, in
 * English and Dutch. Most tests go through one helper, which builds a fresh engine, records the
 * given reasons and returns the resulting lines for comparison as a whole list. The cases run from
 * single reasons, through unknown codes and last-move lines, to reasons that are merged into
 * summary lines and the limits on line and list length. One test works differently: it reads the
 * engine's source files as text to check how reasons are recorded there.
 */
#include "engine/explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "engine/move_reasons.h"
#include "engine/move_values.h"
#include "tests/support/diagram.h"

namespace pebblix {
namespace {

namespace fs = std::filesystem;

// One row of the text table. The kind letter and the detail number together select a sentence, so
// the same detail under another kind is a different reason: I 2 and L 2 have nothing in common.
// The two strings hold the complete expected line in each language.
struct Expected {
  char kind;
  int32_t detail;
  const char* en;
  const char* nl;
};

// Explaining a point that carries the given reasons.
std::vector<std::string> Explain(const std::vector<MoveReason>& reasons, Language lang,
                                 bool codes = false, int size = 19,
                                 PointNaming naming = PointNaming::kProgram) {
  // A new engine for each call keeps reasons and settings from leaking between cases, so a test
  // may call this helper many times in any order.
  Engine e;
  testing::SetUpBoard(e, size);
  ClearMoveReasons(e);
  // Reasons are recorded in the order given, and the tests rely on that order when they check
  // lists of shape numbers. The coordinates come from the caller, but the query below is fixed at
  // (4, 5), so a reason meant to appear must carry that point.
  for (const MoveReason& r : reasons) AddMoveReason(e, r.X, r.Y, r.Kind, r.Detail);
  // Were the reasons not filtered by point, this one would add "Capture one unimportant stone." to
  // the result, and even the case with no reasons would fail. The point (9, 9) also exists on a
  // 9x9 board, the smallest size used here.
  AddMoveReason(e, 9, 9, 'V', 11);  // another point's reason is never shown
  // The codes are switched on through a field of the engine and not through an argument, so it has
  // to be set before ExplainPoint runs.
  e.ShowReasonCodes = codes;
  return ExplainPoint(e, 4, 5, lang, naming);
}

using Lines = std::vector<std::string>;

TEST(Explain, EveryReasonTextInBothLanguages) {
  // Rows are compared character by character, so blanks at the end and final punctuation belong to
  // the expected value. The English text of V 14 ends in a blank, and the Dutch text of V 27 has a
  // full stop where V 28 has none. Tidying a row here without changing the engine's text makes the
  // test fail.
  const Expected table[] = {
      {'I', 2,
       "Neutral point on the third or fourth line without influence from your opponent around it.",
       "Neutraal punt op de derde of vierde lijn zonder invloedspunten van de tegenstander "
       "eromheen."},
      {'I', 3,
       "Point under the influence of the opponent. It has a neutral influencepoint next to it.",
       "Invloedspunt van de tegenstander met een neutraal invloedspunt ernaast. "},
      {'I', 11,
       "Play on the border of 2 territories under the influence of both players. No touching "
       "stones.",
       "Speel op de grens van 2 gebieden. Het punt is dus onder invloed van beide spelers, maar "
       "zonder stenen direct ernaast."},
      {'I', 12,
       "Play on the border of 2 territories, under influence of both players. Touching stones of "
       "both colors.",
       "Speel op de grens van 2 gebieden, onder invloed van beide spelers, met beide kleuren "
       "stenen direct ernaast."},
      {'I', 13,
       "Increase your own territory. This territory is only under the influence of your own color.",
       "Vergroot je eigen gebied, door een punt te bezetten dat uitsluitend onder invloed is van "
       "je eigen kleur."},
      {'I', 14,
       "Decrease the territory of your opponent. This territory is under the influence of his "
       "stones",
       "Verklein het gebied van je tegenstander, dat slechts onder de invloed is van zijn stenen."},
      {'I', 15,
       "Play on the border of 2 territories, next to your own stones and a large territory of "
       "your own.",
       "Speel op de grens van 2 gebieden, naast je eigen stenen en een groot eigen gebied."},
      {'I', 16,
       "Play on the border of 2 territories, next to a large territory of your own. Stones of "
       "your opponent stand diagonally next to it.",
       "Speel op de grens van 2 gebieden, naast een groot eigen gebied. Er staan stenen van de "
       "tegenstander schuin naast."},
      {'I', 41, "Neutral point next to a point that is under the influence of the opponent.",
       "Neutraal punt naast een invloedspunt van de tegenstander."},
      {'I', 42,
       "Neutral point. Next to this point there are two or more groups with the same colour that "
       "were not connected.",
       "Neutraal punt. Naast dit punt staan twee nog niet verbonden groepen met dezelfde kleur."},
      {'I', 43, "Neutral point. Next to this point is another neutral point.",
       "Neutraal punt. Naast dit neutrale punt ligt nog een neutraal punt"},
      {'I', 44, "Neutral point. There is no other empty point next to this one.",
       "Neutraal punt. Naast dit punt ligt geen ander leeg punt meer."},
      {'L', 1,
       "Catch or attack a group of your opponent next to your own weak group with only one eye.",
       "Val een groep van de tegenstander aan naast je eigen zwakke groep met 1 oog."},
      {'L', 2,
       "Strengthen/connect your own group next the group of your opponent that has one possible "
       "eye.",
       "Dek een eigen groep naast een zwakke groep van de tegenstander die maar 1 oog heeft."},
      {'L', 3,
       "Increase the eye-space of your own weak group with a hane. It has only one possible eye.",
       "Vergroot de oogruimte van je eigen zwakke groep die maar 1 oog heeft met een hane."},
      {'L', 4, "Decrease the eye-space of a weak group of your opponent with a hane.",
       "Verklein de oogruimte van de zwakke groep van je tegenstander met een hane."},
      {'L', 5, "Increase the eye-space of the only eye from your weak group. ",
       "Vergroot de oogruimte van het enige oog van je eigen zwakke groep."},
      {'L', 6,
       "Decrease the eye-space of the only possible eye from a weak group of your opponent.",
       "Verklein de oogruimte van het enige mogelijke oog van een zwakke groep van je "
       "tegenstander."},
      {'L', 7, "Occupie the vital point in the only eye of this weak group.",
       "Bezet het vitale punt in het oog van deze zwakke groep."},
      {'L', 21,
       "Catch or attack a group of your opponent next to your own weak group with two possible "
       "eyes.",
       "Val een groep van de tegenstander aan naast je eigen zwakke groep met twee mogelijke "
       "ogen."},
      {'L', 22,
       "Strengthen/connect your own group next the group of your opponent that has two possible "
       "eyes.",
       "Dek een eigen groep naast een zwakke groep van je tegenstander die twee mogelijke ogen "
       "heeft."},
      {'L', 23,
       "Increase the eye-space of your own weak group with a hane. The group has two possible "
       "eyes.",
       "Vergroot de oogruimte van je eigen zwakke groep die twee mogelijke ogen heeft met een "
       "hane."},
      {'L', 24,
       "Decrease the space of one of the two eyes of a weak group from your opponent with a hane.",
       "Verklein de ruimte van een van de twee ogen van de zwakke groep van je tegenstander met "
       "hane."},
      {'L', 25, "Increase the eye-space of one of the two possible eyes from your own weak group.",
       "Vergroot de oogruimte van een van de twee mogelijke ogen van je eigen zwakke groep."},
      {'L', 26,
       "Decrease the eye-space from one of the two possible eyes of a weak group of your opponent.",
       "Verklein de oogruimte van een van de twee mogelijke ogen van een zwakke groep van "
       "tegenstander."},
      {'V', 11, "Capture one unimportant stone.", "Sla een onbelangrijke steen."},
      {'V', 12, "Capture one or more stones that was/were able to escape.",
       "Sla een of meer stenen die nog zou(den) kunnen ontsnappen."},
      {'V', 13, "Capture one or more stones who were not able to escape anymore",
       "Sla een of meer stenen die al niet meer konden ontsnappen."},
      {'V', 14, "Capture an adjecent group, you now have more then one liberty ",
       "Sla een naastgelegen groep, zelf heb je nu meer dan 1 vrijheid."},
      {'V', 15, "Capture an adjecent group. you now have exactly one liberty.",
       "Sla een naastgelegen groep, zelf heb je nu precies een vrijheid."},
      {'V', 16,
       "Extend your stone/group that is in atari to two liberties. It can not be captured.",
       "Verleng je steen/groep die atari staat naar twee vrijheden. Hij kan niet direct gevangen "
       "worden"},
      {'V', 17, "Extend your stone/group that is in atari to more then two liberties.",
       "Verleng je eigen steen of groep die atari staat naar meer dan twee vrijheden."},
      {'V', 21,
       "Sacrifice an extra stone to capture a group with two liberties from your opponent.",
       "Offer een extra steen om een groep met twee vrijheden van de tegenstander te kunnen "
       "vangen."},
      {'V', 22,
       "Connect a stone or group with two liberties next to a weak stone or group from the "
       "opponent.",
       "Dek een steen of groep met twee vrijheden naast een zwakke steen/groep van de "
       "tegenstander"},
      {'V', 23,
       "Connect a stone or group with two liberties next to a weak stone or group from the "
       "opponent.",
       "Dek een steen of groep met twee vrijheden naast een zwakke steen of groep van de "
       "tegenstander"},
      {'V', 24,
       "Connect a stone or group with two liberties next to a weak stone or group from the "
       "opponent.",
       "Dek een steen of groep met twee vrijheden naast een zwakke steen/groep van de "
       "tegenstander"},
      {'V', 25,
       "Connect a stone or group with two liberties next to a weak stone or group from the "
       "opponent.",
       "Dek een steen of groep met twee vrijheden naast een zwakke steen/groep van de "
       "tegenstander"},
      {'V', 26,
       "Connect a stone or group with two liberties next to a weak stone or group from the "
       "opponent.",
       "Dek een steen of groep met twee vrijheden naast een zwakke steen/groep van de "
       "tegenstander"},
      {'V', 27, "Libertymove with 2 liberties.", "Vrijheidszet met 2 vrijheden."},
      {'V', 28, "Libertymove with 2 liberties.", "Vrijheidszet met 2 vrijheden"},
      {'V', 29,
       "Take away a liberty from a stone or group with two liberties. If it extends, it has only "
       "one liberty left.",
       "Neem een vrijheid af van een steen of groep met twee vrijheden. Als hij verlengt, houdt "
       "hij maar een vrijheid over."},
      {'V', 31,
       "With this move a stone or group from the opponent is captured. It cannot escape anymore!",
       "Met deze zet wordt een steen of groep van de tegenstander gevangen. Hij kan niet "
       "ontsnappen"},
      {'V', 32,
       "Take away a liberty from this stone or group. Although you can`t capture it, it`s "
       "useful!",
       "Neem een vrijheid van deze steen of groep af. Hoewel je hem niet kunt vangen heeft het wel "
       "zin!"},
      {'V', 33,
       "Give your own stone or group with three liberties more liberties, because it can be "
       "captured!",
       "Geef je eigen steen of groep met drie vrijheden meer vrijheden, omdat hij gevangen kan "
       "worden!"},
      {'V', 210, "Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"},
      {'V', 211, "Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"},
      {'V', 212, "Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"},
      {'V', 213, "Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"},
      {'V', 214, "Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"},
      {'V', 215,
       "Catch a group with two liberties that could still escape. After this move the group cannot "
       "escape anymore",
       "Vang een keten met twee vrijheden die nog kon ontsnappen. Dat is nu niet meer mogelijk."},
      {'V', 216,
       "Catch a group with two liberties that could still escape. After this move the group cannot "
       "escape anymore",
       "Vang een keten met twee vrijheden die nog kon ontsnappen. Dat is nu niet meer mogelijk."},
      {'V', 218, "Catch a group with two liberties that couldn`t escape anymore. Low move value.",
       "Vang een keten met twee vrijheden die toch al niet meer kon ontsnappen. Lage zetwaarde "
       "dus."},
      {'V', 219, "Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"},
      {'V', 220, "Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"},
      {'V', 221, "Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"},
      {'Z', 1, "Connect your own weak group to one of your own other groups.",
       "Verbind een eigen zwakke groep aan een andere eigen groep."},
      {'Z', 2,
       "Try to cut two groups from your opponent. At least one of these two groups is weak.",
       "Probeer twee groepen van de tegenstander te knippen. Minstens een van deze twee is zwak."},
  };
  for (const Expected& t : table) {
    const MoveReason r{4, 5, t.kind, t.detail};
    // Comparing with a list of one element checks the number of lines as well as the text. The
    // streamed kind and detail identify the failing row, for example V210, which the loop would
    // otherwise not show.
    EXPECT_EQ(Explain({r}, Language::English), Lines{t.en}) << t.kind << t.detail;
    EXPECT_EQ(Explain({r}, Language::Dutch), Lines{t.nl}) << t.kind << t.detail;
  }
}

// The table above already holds these two sentences, but there the accents are easily overlooked.
// This test names the character itself, so it still fails if the table and the engine are both
// changed to a plain apostrophe.
TEST(Explain, ApostrophesOfTwoTextsAreGraveAccents) {
  for (int32_t detail : {32, 218}) {
    // The line is copied into its own string because the vector returned by the helper is gone
    // after this statement. If there were no line, at(0) would throw and fail the test instead of
    // reading past the end.
    const std::string line = Explain({{4, 5, 'V', detail}}, Language::English).at(0);
    // The characters are given by number, 96 for the grave accent and 39 for the apostrophe, so
    // that the two cannot be confused when reading the test.
    EXPECT_NE(line.find(char{96}), std::string::npos) << detail;
    EXPECT_EQ(line.find(char{39}), std::string::npos) << detail;
  }
}

TEST(Explain, UnknownPairsFirstCornerMoveAndNoReasons) {
  EXPECT_EQ(Explain({}, Language::English), Lines{});
  // A pair without a text still gives a line, made of the kind letter directly followed by the
  // number. V 30 falls in the gap between V 29 and V 31 of the table, and I 17 lies just past I
  // 16.
  EXPECT_EQ(Explain({{4, 5, 'V', 30}}, Language::English),
            Lines{"Unknown move reason, code is: V30."});
  EXPECT_EQ(Explain({{4, 5, 'I', 17}}, Language::Dutch),
            Lines{"Onbekende zetreden, code is: I17."});
  // Detail 0 gives kind J a sentence of its own. With another number, such as the 7 used further
  // down, the same kind gives a joseki summary line instead.
  EXPECT_EQ(Explain({{4, 5, 'J', 0}}, Language::English), Lines{"First move in an empty corner."});
  EXPECT_EQ(Explain({{4, 5, 'J', 0}}, Language::Dutch), Lines{"De eerste zet in een lege hoek."});
  // The same reason twice gives two lines.
  EXPECT_EQ(Explain({{4, 5, 'Z', 1}, {4, 5, 'Z', 1}}, Language::English).size(), 2u);
}

// Every reason the generators can record, as the list they name their
// reasons by gives it, has a text of its own in both languages.
TEST(Explain, EveryReasonAGeneratorRecordsHasAText) {
  for (const KindAndDetail& code : kOrdinaryReasons) {
    // The checks inside the loop do not all print the reason, so the trace adds its code, such as
    // V11, to a failure message.
    SCOPED_TRACE(std::string(1, code.kind) + std::to_string(code.detail));
    const MoveReason r{4, 5, code.kind, code.detail};
    for (Language lang : {Language::English, Language::Dutch}) {
      const Lines lines = Explain({r}, lang);
      // This has to be an ASSERT, since the next checks read lines[0], which does not exist in an
      // empty result.
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_FALSE(lines[0].empty());
      // Both fallback lines contain "code is", the Dutch one too, so a single search recognises a
      // missing text in either language.
      EXPECT_EQ(lines[0].find("code is"), std::string::npos) << lines[0];
    }
  }
}

// The generators record the ordinary reasons by that list only: no engine
// source records one of its kinds by a bare letter and number.
TEST(Explain, GeneratorsNameOrdinaryReasonsByTheList) {
  // Three steps up from this source file, past tests/engine and tests, lead to the project root.
  // The path is fixed when the test is compiled, so the source tree must still be reachable there
  // when it runs.
  const fs::path engine = fs::path(__FILE__).parent_path().parent_path().parent_path() / "engine";
  // Iterating over a directory that does not exist would throw, so a wrong path stops here with
  // the path in the message.
  ASSERT_TRUE(fs::is_directory(engine)) << engine;
  // The first alternative finds an AddMoveValue call with a quoted I, L, V or Z before the next
  // semicolon; a call with 'M' does not match. The second finds AddMoveReason whatever its kind.
  // The search is purely textual, so a match inside a comment counts as well.
  const std::regex bare(R"(AddMoveValue\([^;]*'[ILVZ]'|AddMoveReason\()");
  int sources = 0;
  // Only files directly in the engine directory are visited; the iterator does not enter
  // subdirectories.
  for (const fs::directory_entry& entry : fs::directory_iterator(engine)) {
    if (entry.path().extension() != ".cpp") continue;
    ++sources;
    if (entry.path().filename() == "move_values.cpp") continue;  // where reasons are stored
    std::ifstream in(entry.path());
    // The whole file is read into one string because a match may span lines. The stream buffer
    // iterators keep the newlines, which the line numbers below are counted from, and the string
    // must live as long as the regex iterator that points into it.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A call may run over several lines; [^;] follows it to its end.
    for (auto m = std::sregex_iterator(text.begin(), text.end(), bare); m != std::sregex_iterator();
         ++m) {
      const auto at = text.begin() + m->position();
      ADD_FAILURE() << entry.path().filename().string() << ":"
                    << 1 + std::count(text.begin(), at, '\n') << ": " << m->str();
    }
  }
  // With no files found the loop would pass without checking anything. The count includes
  // move_values.cpp, which is counted before it is skipped.
  EXPECT_GT(sources, 10);
}

// The detail packs the last move as column times 100 plus row, with rows counted from the top. So
// 1019 is column 10, row 19, shown as K1 on a 19x19 board, and 903 on a 9x9 board is column 9, row
// 3, shown as row 9 + 1 - 3 = 7. In these cases a comma follows the bracket after a two-character
// name such as K1, but not after K19.
TEST(Explain, LastMoveLinesNameThePointWithTheCommaRule) {
  EXPECT_EQ(Explain({{4, 5, 'D', 1019}}, Language::English),
            Lines{"This move is close to the last move (K1), that was played. The move value is "
                  "increased."});
  EXPECT_EQ(Explain({{4, 5, 'D', 1001}}, Language::Dutch),
            Lines{"Deze zet is dichtbij de laatstgespeelde zet (K19) dus wordt de zetwaarde "
                  "verhoogd."});
  EXPECT_EQ(Explain({{4, 5, 'D', 903}}, Language::English, false, 9),
            Lines{"This move is close to the last move (I7), that was played. The move value is "
                  "increased."});
  // For other programs (SGF comments, GTP answers) the ninth column is J, the
  // others keep their letters.
  EXPECT_EQ(Explain({{4, 5, 'D', 903}}, Language::English, false, 9, PointNaming::kGtp),
            Lines{"This move is close to the last move (J7), that was played. The move value is "
                  "increased."});
  EXPECT_EQ(Explain({{4, 5, 'D', 1019}}, Language::Dutch, false, 19, PointNaming::kGtp),
            Lines{"Deze zet is dichtbij de laatstgespeelde zet (K1), dus wordt de zetwaarde "
                  "verhoogd."});
  // Both alphabets have 19 letters and differ only at column 9: the program's own naming skips J
  // and the GTP naming skips I. From column 10, which is K, they agree again. Columns count from
  // 1, hence the x - 1.
  for (int x = 1; x <= 19; ++x) {
    EXPECT_EQ(ColumnLetter(x, PointNaming::kGtp), "ABCDEFGHJKLMNOPQRST"[x - 1]) << x;
    EXPECT_EQ(ColumnLetter(x, PointNaming::kProgram), "ABCDEFGHIKLMNOPQRST"[x - 1]) << x;
  }
  // Dame points name no last move.
  EXPECT_EQ(Explain({{4, 5, 'D', 1}}, Language::English),
            Lines{"Fill a neutral point (dame): the game is nearly over."});
  EXPECT_EQ(Explain({{4, 5, 'D', 1}}, Language::Dutch),
            Lines{"Vul een neutraal punt (dame): de partij is bijna afgelopen."});
}

TEST(Explain, PatternSummariesComeFirstMiddleEdgeCornerJoseki) {
  // The order is deliberately mixed: the V reason comes first and the three M reasons are spread
  // out. The expected result therefore shows that summaries move ahead of ordinary sentences and
  // that reasons of one shape kind share a line.
  const std::vector<MoveReason> reasons = {
      {4, 5, 'V', 31}, {4, 5, 'M', 4}, {4, 5, 'J', 7},  {4, 5, 'M', 12},
      {4, 5, 'H', 3},  {4, 5, 'R', 8}, {4, 5, 'M', 30},
  };
  // The extra parentheses around Lines are needed because the preprocessor would otherwise split
  // the macro argument at the commas between the braces.
  EXPECT_EQ(Explain(reasons, Language::English),
            (Lines{"Move from middle shape.", "Move from edge shape.", "Move from corner shape.",
                   "Joseki move (fixed opening pattern).",
                   "With this move a stone or group from the opponent is captured. It cannot "
                   "escape anymore!"}));
  // With codes on, each summary lists its numbers in the order they were recorded, and an ordinary
  // sentence gets its code in front. The joseki line also changes its wording, not just its
  // ending.
  EXPECT_EQ(Explain(reasons, Language::English, true),
            (Lines{"Move from middle shape 4, 12, 30.", "Move from edge shape 8.",
                   "Move from corner shape 3.", "Move from joseki 7.",
                   "V31: With this move a stone or group from the opponent is captured. It cannot "
                   "escape anymore!"}));
  EXPECT_EQ(Explain({{4, 5, 'M', 4}}, Language::Dutch), Lines{"Zet uit middenvorm."});
  // Pieces are cut to five characters.
  EXPECT_EQ(Explain({{4, 5, 'R', 123456}}, Language::English, true),
            Lines{"Move from edge shape 1234."});
}

TEST(Explain, AtMostThirtyLinesAndTheSummaryTakesTheFirst) {
  std::vector<MoveReason> reasons(40, MoveReason{4, 5, 'Z', 2});
  EXPECT_EQ(Explain(reasons, Language::English).size(), 30u);
  // The corner shape is recorded as the 41st reason, after the sentences alone have passed the
  // limit. It must still get the first line, which leaves 29 lines for the sentences and keeps the
  // total at 30.
  reasons.push_back({4, 5, 'H', 5});
  const Lines lines = Explain(reasons, Language::English);
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0], "Move from corner shape.");
  EXPECT_EQ(lines[1],
            "Try to cut two groups from your opponent. At least one of these two groups "
            "is weak.");
  // A shape list keeps 30 numbers; four-digit numbers lose their comma to the cut.
  std::vector<MoveReason> many;
  // The numbers run from 1000 to 1034, five more than the list keeps. All have four digits, so
  // each piece is a blank plus the number, exactly five characters, and the total length can be
  // calculated.
  for (int i = 0; i < 35; ++i) many.push_back({4, 5, 'M', 1000 + i});
  const Lines summary = Explain(many, Language::English, true);
  ASSERT_EQ(summary.size(), 1u);
  // The opening words take 22 characters, the thirty pieces 150 and the full stop 1, which makes
  // 173.
  EXPECT_EQ(summary[0].size(), std::string("Move from middle shape").size() + 30 * 5 + 1);
  // The last eleven characters are two pieces of five and the full stop. Ending at 1029 shows that
  // the first thirty numbers are kept and the later ones dropped.
  EXPECT_EQ(summary[0].substr(summary[0].size() - 11), " 1028 1029.");
}

}  // namespace
}  // namespace pebblix
