/*
 * Turns the move reasons recorded for one point into display lines in English or Dutch.
 * ExplainPoint walks the engine's reason list once: pattern reasons are only collected by number,
 * while the others become a line at once, from the fixed table or from texts of their own. After
 * the walk each pattern kind that occurred is folded into one summary line ahead of the ordinary
 * ones. The table is checked against the list of ordinary reasons while compiling, so a reason
 * added to that list needs its text here. The engine is only read, and nothing is kept between
 * calls.
 */
#include "engine/explain.h"

#include <algorithm>

#include "engine/move_reasons.h"

namespace pebblix {

namespace {

// One row of the table. Kind and detail together are the key, and the search stops at the first
// match, so a second row with the same pair would not be reached. The type must stay usable in
// constant expressions, because the table is also searched at compile time.
struct ReasonText {
  // The letter as it stands in MoveReason; the rows use I, L, V and Z. H, R, M, J and D are dealt
  // with in ExplainPoint before the table is searched, so a row for one of them would not change
  // any line.
  char kind;
  // Has a meaning only together with the letter: detail 2 occurs under I, L and Z with three
  // different texts.
  int32_t detail;
  // English first, Dutch second, in each row.
  Text text;
};

// The explanation of every ordinary reason, by kind and detail. The texts are
// shown exactly as they stand, blanks and punctuation included.
constexpr ReasonText kReasonTexts[] = {
    {'I',
     2,
     {"Neutral point on the third or fourth line without influence from your opponent around it.",
      "Neutraal punt op de derde of vierde lijn zonder invloedspunten van de tegenstander "
      "eromheen."}},
    {'I',
     3,
     {"Point under the influence of the opponent. It has a neutral influencepoint next to it.",
      "Invloedspunt van de tegenstander met een neutraal invloedspunt ernaast. "}},
    {'I',
     11,
     {"Play on the border of 2 territories under the influence of both players. No touching "
      "stones.",
      "Speel op de grens van 2 gebieden. Het punt is dus onder invloed van beide spelers, maar "
      "zonder stenen direct ernaast."}},
    {'I',
     12,
     {"Play on the border of 2 territories, under influence of both players. Touching stones of "
      "both colors.",
      "Speel op de grens van 2 gebieden, onder invloed van beide spelers, met beide kleuren stenen "
      "direct ernaast."}},
    {'I',
     13,
     {"Increase your own territory. This territory is only under the influence of your own color.",
      "Vergroot je eigen gebied, door een punt te bezetten dat uitsluitend onder invloed is van je "
      "eigen kleur."}},
    {'I',
     14,
     {"Decrease the territory of your opponent. This territory is under the influence of his "
      "stones",
      "Verklein het gebied van je tegenstander, dat slechts onder de invloed is van zijn stenen."}},
    {'I',
     15,
     {"Play on the border of 2 territories, next to your own stones and a large territory of "
      "your own.",
      "Speel op de grens van 2 gebieden, naast je eigen stenen en een groot eigen gebied."}},
    {'I',
     16,
     {"Play on the border of 2 territories, next to a large territory of your own. Stones of your "
      "opponent stand diagonally next to it.",
      "Speel op de grens van 2 gebieden, naast een groot eigen gebied. Er staan stenen van de "
      "tegenstander schuin naast."}},
    {'I',
     41,
     {"Neutral point next to a point that is under the influence of the opponent.",
      "Neutraal punt naast een invloedspunt van de tegenstander."}},
    {'I',
     42,
     {"Neutral point. Next to this point there are two or more groups with the same colour that "
      "were not connected.",
      "Neutraal punt. Naast dit punt staan twee nog niet verbonden groepen met dezelfde kleur."}},
    {'I',
     43,
     {"Neutral point. Next to this point is another neutral point.",
      "Neutraal punt. Naast dit neutrale punt ligt nog een neutraal punt"}},
    {'I',
     44,
     {"Neutral point. There is no other empty point next to this one.",
      "Neutraal punt. Naast dit punt ligt geen ander leeg punt meer."}},
    {'L',
     1,
     {"Catch or attack a group of your opponent next to your own weak group with only one eye.",
      "Val een groep van de tegenstander aan naast je eigen zwakke groep met 1 oog."}},
    {'L',
     2,
     {"Strengthen/connect your own group next the group of your opponent that has one possible "
      "eye.",
      "Dek een eigen groep naast een zwakke groep van de tegenstander die maar 1 oog heeft."}},
    {'L',
     3,
     {"Increase the eye-space of your own weak group with a hane. It has only one possible eye.",
      "Vergroot de oogruimte van je eigen zwakke groep die maar 1 oog heeft met een hane."}},
    {'L',
     4,
     {"Decrease the eye-space of a weak group of your opponent with a hane.",
      "Verklein de oogruimte van de zwakke groep van je tegenstander met een hane."}},
    {'L',
     5,
     {"Increase the eye-space of the only eye from your weak group. ",
      "Vergroot de oogruimte van het enige oog van je eigen zwakke groep."}},
    {'L',
     6,
     {"Decrease the eye-space of the only possible eye from a weak group of your opponent.",
      "Verklein de oogruimte van het enige mogelijke oog van een zwakke groep van je "
      "tegenstander."}},
    {'L',
     7,
     {"Occupie the vital point in the only eye of this weak group.",
      "Bezet het vitale punt in het oog van deze zwakke groep."}},
    {'L',
     21,
     {"Catch or attack a group of your opponent next to your own weak group with two possible "
      "eyes.",
      "Val een groep van de tegenstander aan naast je eigen zwakke groep met twee mogelijke "
      "ogen."}},
    {'L',
     22,
     {"Strengthen/connect your own group next the group of your opponent that has two possible "
      "eyes.",
      "Dek een eigen groep naast een zwakke groep van je tegenstander die twee mogelijke ogen "
      "heeft."}},
    {'L',
     23,
     {"Increase the eye-space of your own weak group with a hane. The group has two possible eyes.",
      "Vergroot de oogruimte van je eigen zwakke groep die twee mogelijke ogen heeft met een "
      "hane."}},
    {'L',
     24,
     {"Decrease the space of one of the two eyes of a weak group from your opponent with a hane.",
      "Verklein de ruimte van een van de twee ogen van de zwakke groep van je tegenstander met "
      "hane."}},
    {'L',
     25,
     {"Increase the eye-space of one of the two possible eyes from your own weak group.",
      "Vergroot de oogruimte van een van de twee mogelijke ogen van je eigen zwakke groep."}},
    {'L',
     26,
     {"Decrease the eye-space from one of the two possible eyes of a weak group of your opponent.",
      "Verklein de oogruimte van een van de twee mogelijke ogen van een zwakke groep van "
      "tegenstander."}},
    {'V', 11, {"Capture one unimportant stone.", "Sla een onbelangrijke steen."}},
    {'V',
     12,
     {"Capture one or more stones that was/were able to escape.",
      "Sla een of meer stenen die nog zou(den) kunnen ontsnappen."}},
    {'V',
     13,
     {"Capture one or more stones who were not able to escape anymore",
      "Sla een of meer stenen die al niet meer konden ontsnappen."}},
    {'V',
     14,
     {"Capture an adjecent group, you now have more then one liberty ",
      "Sla een naastgelegen groep, zelf heb je nu meer dan 1 vrijheid."}},
    {'V',
     15,
     {"Capture an adjecent group. you now have exactly one liberty.",
      "Sla een naastgelegen groep, zelf heb je nu precies een vrijheid."}},
    {'V',
     16,
     {"Extend your stone/group that is in atari to two liberties. It can not be captured.",
      "Verleng je steen/groep die atari staat naar twee vrijheden. Hij kan niet direct gevangen "
      "worden"}},
    {'V',
     17,
     {"Extend your stone/group that is in atari to more then two liberties.",
      "Verleng je eigen steen of groep die atari staat naar meer dan twee vrijheden."}},
    {'V',
     21,
     {"Sacrifice an extra stone to capture a group with two liberties from your opponent.",
      "Offer een extra steen om een groep met twee vrijheden van de tegenstander te kunnen "
      "vangen."}},
    {'V',
     22,
     {"Connect a stone or group with two liberties next to a weak stone or group from the "
      "opponent.",
      "Dek een steen of groep met twee vrijheden naast een zwakke steen/groep van de "
      "tegenstander"}},
    {'V',
     23,
     {"Connect a stone or group with two liberties next to a weak stone or group from the "
      "opponent.",
      "Dek een steen of groep met twee vrijheden naast een zwakke steen of groep van de "
      "tegenstander"}},
    {'V',
     24,
     {"Connect a stone or group with two liberties next to a weak stone or group from the "
      "opponent.",
      "Dek een steen of groep met twee vrijheden naast een zwakke steen/groep van de "
      "tegenstander"}},
    {'V',
     25,
     {"Connect a stone or group with two liberties next to a weak stone or group from the "
      "opponent.",
      "Dek een steen of groep met twee vrijheden naast een zwakke steen/groep van de "
      "tegenstander"}},
    {'V',
     26,
     {"Connect a stone or group with two liberties next to a weak stone or group from the "
      "opponent.",
      "Dek een steen of groep met twee vrijheden naast een zwakke steen/groep van de "
      "tegenstander"}},
    {'V', 27, {"Libertymove with 2 liberties.", "Vrijheidszet met 2 vrijheden."}},
    {'V', 28, {"Libertymove with 2 liberties.", "Vrijheidszet met 2 vrijheden"}},
    {'V',
     29,
     {"Take away a liberty from a stone or group with two liberties. If it extends, it has only "
      "one liberty left.",
      "Neem een vrijheid af van een steen of groep met twee vrijheden. Als hij verlengt, houdt hij "
      "maar een vrijheid over."}},
    {'V',
     31,
     {"With this move a stone or group from the opponent is captured. It cannot escape anymore!",
      "Met deze zet wordt een steen of groep van de tegenstander gevangen. Hij kan niet "
      "ontsnappen"}},
    {'V',
     32,
     {"Take away a liberty from this stone or group. Although you can`t capture it, it`s useful!",
      "Neem een vrijheid van deze steen of groep af. Hoewel je hem niet kunt vangen heeft het wel "
      "zin!"}},
    {'V',
     33,
     {"Give your own stone or group with three liberties more liberties, because it can be "
      "captured!",
      "Geef je eigen steen of groep met drie vrijheden meer vrijheden, omdat hij gevangen kan "
      "worden!"}},
    {'V', 210, {"Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"}},
    {'V', 211, {"Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"}},
    {'V', 212, {"Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"}},
    {'V', 213, {"Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"}},
    {'V', 214, {"Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"}},
    {'V',
     215,
     {"Catch a group with two liberties that could still escape. After this move the group cannot "
      "escape anymore",
      "Vang een keten met twee vrijheden die nog kon ontsnappen. Dat is nu niet meer mogelijk."}},
    {'V',
     216,
     {"Catch a group with two liberties that could still escape. After this move the group cannot "
      "escape anymore",
      "Vang een keten met twee vrijheden die nog kon ontsnappen. Dat is nu niet meer mogelijk."}},
    {'V',
     218,
     {"Catch a group with two liberties that couldn`t escape anymore. Low move value.",
      "Vang een keten met twee vrijheden die toch al niet meer kon ontsnappen. Lage zetwaarde "
      "dus."}},
    {'V', 219, {"Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"}},
    {'V', 220, {"Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"}},
    {'V', 221, {"Liberty move with 2 liberties.", "Vrijheidszet met 2 vrijheden"}},
    {'Z',
     1,
     {"Connect your own weak group to one of your own other groups.",
      "Verbind een eigen zwakke groep aan een andere eigen groep."}},
    {'Z',
     2,
     {"Try to cut two groups from your opponent. At least one of these two groups is weak.",
      "Probeer twee groepen van de tegenstander te knippen. Minstens een van deze twee is zwak."}},
};

// Compile-time twin of the search in ReasonLine. Both compare letter and detail, so a pair found
// here is one that ReasonLine can explain. A change to the matching rule must be made in both, or
// the assertion below no longer says anything about the lines shown.
constexpr bool HasText(KindAndDetail code) {
  for (const ReasonText& t : kReasonTexts) {
    if (t.kind == code.kind && t.detail == code.detail) return true;
  }
  return false;
}

// Checks in one direction only: a row whose pair is missing from kOrdinaryReasons passes
// unnoticed.
constexpr bool EveryOrdinaryReasonHasText() {
  for (const KindAndDetail& code : kOrdinaryReasons) {
    if (!HasText(code)) return false;
  }
  return true;
}

// A reason a generator can record but the table cannot explain would show
// as "Unknown move reason".
static_assert(EveryOrdinaryReasonHasText(), "an ordinary move reason has no text");

// Ends in a blank because the code is appended directly: kind X with detail 7 would give "Unknown
// move reason, code is: X7."
constexpr Text kUnknownReason{"Unknown move reason, code is: ", "Onbekende zetreden, code is: "};
constexpr Text kFirstCornerMove{"First move in an empty corner.",
                                "De eerste zet in een lege hoek."};
// The point goes between this text and the next one. This one ends in a blank and the other begins
// with one, so LastMoveLine adds no spacing itself.
constexpr Text kCloseToLastMove{"This move is close to the last move ",
                                "Deze zet is dichtbij de laatstgespeelde zet "};
constexpr Text kCloseToLastMoveEnd{" that was played. The move value is increased.",
                                   " dus wordt de zetwaarde verhoogd."};
// The dame stage records "D" with detail 1, which names no last move.
constexpr Text kDame{"Fill a neutral point (dame): the game is nearly over.",
                     "Vul een neutraal punt (dame): de partij is bijna afgelopen."};

// The pattern kinds in the order their summary lines are made.
enum PatternKind { kJoseki, kCorner, kEdge, kMiddle, kPatternKinds };
// Indexed by PatternKind, so the rows must keep the order of the enum. The array size stops a
// surplus row at compile time, but not a swapped or forgotten one. The titles carry no period,
// since pattern numbers may still follow.
constexpr Text kPatternTitles[kPatternKinds] = {
    {"Joseki move (fixed opening pattern)", "Zet uit een joseki (vast openingspatroon)"},
    {"Move from corner shape", "Zet uit hoekvorm"},
    {"Move from edge shape", "Zet uit randvorm"},
    {"Move from middle shape", "Zet uit middenvorm"},
};
// Takes the place of the joseki title when codes are shown; the pattern numbers then follow it
// directly.
constexpr Text kJosekiCodesTitle{"Move from joseki", "Zet uit joseki"};

// Limit of the returned list, summaries included. Once it is reached, further ordinary lines are
// dropped, while a summary takes the place of the first line.
constexpr size_t kMaxLines = 30;
// Counted per pattern kind, so one point can hold up to 120 numbers over the four kinds; further
// ones are ignored.
constexpr size_t kMaxPatterns = 30;
// Tested before a number is added, not after: a line of 229 characters still takes a piece of up
// to 5 and grows to 234.
constexpr size_t kSummaryWidth = 230;

// The reason's code: its letter and detail, cut to 5 characters ("V215").
std::string ReasonCode(const MoveReason& r) {
  // A last-move detail such as 1904 just fits, as "D1904"; a detail of five digits would lose its
  // last one.
  return (std::string(1, r.Kind) + std::to_string(r.Detail)).substr(0, 5);
}

// The line for a last-move reason: the point in brackets, with a comma when short.
std::string LastMoveLine(const Engine& e, int32_t detail, Language lang, PointNaming naming) {
  // The detail packs the last move as column * 100 + row: 416 gives column 4 and row 16. Detail 1
  // gives column 0, which fails the range test and so leads to the dame text.
  const int column = detail / 100;
  const int row = detail % 100;
  // A detail that names no point of the current board size ends here, so the letter and the row
  // number below are formed from valid coordinates only.
  if (column < 1 || column > e.settings.BoardSize || row < 1 || row > e.settings.BoardSize) {
    return Pick(kDame, lang);
  }
  // Rows are stored from the upper line down but shown counted from the lower one: on a 19 x 19
  // board row 16 becomes 20 - 16 = 4.
  std::string point = "(" + std::string(1, ColumnLetter(column, naming)) +
                      std::to_string(e.settings.BoardSize + 1 - row) + ")";
  // A letter and one digit in brackets make 4 characters and get the comma; with two digits the
  // text has 5 and goes without.
  if (point.size() < 5) point += ",";
  return std::string(Pick(kCloseToLastMove, lang)) + point + Pick(kCloseToLastMoveEnd, lang);
}

// Explains a reason that has its text in the table. A pair without a row still yields a line with
// its code, so the reason stays visible instead of vanishing from the list.
std::string ReasonLine(const MoveReason& r, Language lang) {
  for (const ReasonText& t : kReasonTexts) {
    if (t.kind == r.Kind && t.detail == r.Detail) return Pick(t.text, lang);
  }
  return std::string(Pick(kUnknownReason, lang)) + ReasonCode(r) + ".";
}

}  // namespace

// Ordinary lines keep the order in which their reasons were recorded. A point without any reason
// gives an empty vector.
std::vector<std::string> ExplainPoint(const Engine& e, uint8_t x, uint8_t y, Language lang,
                                      PointNaming naming) {
  std::vector<std::string> lines;
  // The pattern numbers by kind. They are gathered first because the reasons of one kind may lie
  // scattered through the list but share a single line.
  std::vector<int32_t> patterns[kPatternKinds];
  // Decides three things: the code in front of ordinary lines, the numbers in the summaries and
  // the choice of the joseki title.
  const bool codes = e.ShowReasonCodes;
  // The list counts from 1, so the last entry is at MoveReasonCount itself and slot 0 is not read.
  for (int i = 1; i <= e.values.MoveReasonCount; ++i) {
    const MoveReason& r = e.values.MoveReasonList[i];
    if (r.X != x || r.Y != y) continue;
    // -1 stands for a reason that is no pattern. The letters exclude each other, so at most one of
    // the four tests sets a kind.
    int pattern = -1;
    if (r.Kind == 'H') pattern = kCorner;
    if (r.Kind == 'R') pattern = kEdge;
    if (r.Kind == 'M') pattern = kMiddle;
    // J with detail 0 is held back: it is the first move in an empty corner and gets a line of its
    // own below.
    if (r.Kind == 'J' && r.Detail != 0) pattern = kJoseki;
    if (pattern >= 0) {
      // A number past the limit is dropped, yet the reason counts as handled. The continue keeps
      // it away from ReasonLine, which has no row for these letters and would call it unknown.
      if (patterns[pattern].size() < kMaxPatterns) patterns[pattern].push_back(r.Detail);
      continue;
    }
    std::string line;
    if (r.Kind == 'J') {
      line = Pick(kFirstCornerMove, lang);
    } else if (r.Kind == 'D') {
      line = LastMoveLine(e, r.Detail, lang, naming);
    } else {
      line = ReasonLine(r, lang);
    }
    // Skips the line but does not end the loop: pattern reasons further on must still be collected
    // when 30 lines are already there.
    if (line.empty() || lines.size() >= kMaxLines) continue;
    // With codes on, a line reads for instance "V11: Capture one unimportant stone."
    lines.push_back(codes ? ReasonCode(r) + ": " + line : line);
  }
  // Each summary is put in front of the earlier ones, so while the list has room the finished
  // order is middle, edge, corner, joseki and then the ordinary lines.
  for (int kind = kJoseki; kind < kPatternKinds; ++kind) {
    if (patterns[kind].empty()) continue;
    std::string line =
        Pick(codes && kind == kJoseki ? kJosekiCodesTitle : kPatternTitles[kind], lang);
    if (codes) {
      for (int32_t n : patterns[kind]) {
        // Blank, number and comma are cut to 5 characters together: 12 gives " 12,", 123 gives "
        // 123,", and 1234 gives " 1234" without its comma, where the blank of the next number
        // still keeps the two apart.
        if (line.size() < kSummaryWidth) line += (" " + std::to_string(n) + ",").substr(0, 5);
      }
    }
    // Removes the comma after the last number so that the period can follow: 12 and 345 under the
    // corner title give "Move from corner shape 12, 345." Without codes the title has no comma and
    // just gets its period.
    if (!line.empty() && line.back() == ',') line.pop_back();
    line += ".";
    if (lines.size() >= kMaxLines) {
      // Replacing instead of inserting keeps the list at its limit of 30 lines.
      lines.front() = line;
    } else {
      lines.insert(lines.begin(), line);
    }
  }
  return lines;
}

}  // namespace pebblix
