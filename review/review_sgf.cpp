/*
 * Writes a review's figures into a copy of the game record. ReviewedGame first cuts out what an
 * earlier run left, then adds the marks, comment blocks and variations of the review at hand;
 * ReviewedSgf turns the result into text. The header line of review_text ties the two steps
 * together: it opens the review's section in the root comment, in the comment of a flagged move
 * and in the first node of a better line, and a later run finds its own work by it.
 */
#include "review/review_sgf.h"

#include <algorithm>
#include <cstdio>

#include "review/review_text.h"

namespace pebblix::review {

namespace {

// The moves of the better line a variation holds.
constexpr size_t kVariationMoves = 6;

constexpr Text kRootExplained{
    "Marks: BM[2] a blunder (a drop of the win chance of 20 % or more, 12 points in a decided "
    "game), BM[1] a mistake (10 %, 6 points), DO an inaccuracy (5 %, 3 points); MA the better "
    "point, whose line is the variation; HO each player's three biggest mistakes; SBKV Black's "
    "win chance after each move (Sabaki's graph).",
    "Markeringen: BM[2] een blunder (de winkans daalt 20 % of meer, 12 punten in een beslist "
    "spel), BM[1] een fout (10 %, 6 punten), DO een onnauwkeurigheid (5 %, 3 punten); MA het "
    "betere punt, met zijn lijn als variatie; HO de drie grootste fouten van elke speler; SBKV "
    "de winkans van Zwart na elke zet (de grafiek van Sabaki)."};

constexpr Text kBetterLine{"The better line.", "De betere lijn."};

// Whether a text line is the header of a review, in either language.
bool IsHeader(const std::string& line) {
  // Both languages are compared, so a review written in Dutch is still found when the record is
  // reviewed again in English. The whole line must be equal, so a comment that merely mentions the
  // header within a sentence is kept.
  return line == ReviewHeader(Language::English) || line == ReviewHeader(Language::Dutch);
}

// The comment without an earlier review's part: everything from its header
// line on, and the empty line before it. Sets `had` when there was one.
std::string WithoutReview(const std::string& comment, bool& had) {
  had = false;
  size_t start = 0;
  // Goes line by line. The last line ends at size(), which makes the next start size() + 1 and
  // ends the loop; an empty comment gets one pass, with an empty line.
  while (start <= comment.size()) {
    size_t end = comment.find('\n', start);
    if (end == std::string::npos) end = comment.size();
    if (IsHeader(comment.substr(start, end - start))) {
      had = true;
      // "Nice\n\n" before the header becomes "Nice", so Join can add its blank line again without
      // the gap growing at each new review. Text that follows the header is lost, whoever wrote
      // it.
      std::string kept = comment.substr(0, start);
      while (!kept.empty() && kept.back() == '\n') kept.pop_back();
      return kept;
    }
    start = end + 1;
  }
  return comment;
}

std::string Join(const std::string& kept, const std::string& block) {
  return kept.empty() ? block : kept + "\n\n" + block;
}

void Drop(std::vector<SgfProperty>& properties, std::initializer_list<const char*> names) {
  properties.erase(std::remove_if(properties.begin(), properties.end(),
                                  [&](const SgfProperty& p) {
                                    for (const char* n : names) {
                                      if (p.name == n) return true;
                                    }
                                    return false;
                                  }),
                   properties.end());
}

// Replaces rather than adds: the old values go, and the property ends up once, at the end of the
// list.
void Set(std::vector<SgfProperty>& properties, const char* name, std::string value) {
  Drop(properties, {name});
  properties.push_back(SgfProperty{name, {std::move(value)}});
}

// A share of 0.4567 becomes "45.67", without a per cent sign.
std::string Percent2(float share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(share) * 100.0);
  return text;
}

}  // namespace

SgfGame ReviewedGame(const SgfGame& game, const GameReview& review, Language lang) {
  SgfGame out = game;
  const std::string header = ReviewHeader(lang);
  // The root: the explanation of the marks and both summaries.
  bool had = false;
  std::string root = std::string(header) + "\n" + Pick(kRootExplained, lang);
  for (const uint8_t colour : {Black, White}) {
    const std::string& name = colour == Black ? game.blackPlayer : game.whitePlayer;
    root += "\n\n" + SummaryText(review, colour, lang, name);
  }
  out.rootComment = Join(WithoutReview(game.rootComment, had), root);

  // When the review covers fewer moves than the record, the moves after its last one stay as they
  // were.
  const size_t count = std::min(out.moves.size(), review.moves.size());
  for (size_t i = 0; i < count; ++i) {
    SgfMove& node = out.moves[i];
    const MoveReview& m = review.moves[i];
    // Sets `had` for this node, and the mark removal below depends on it. On a node without a
    // review header, marks that someone else put there are left alone at this point.
    const std::string kept = WithoutReview(node.comment, had);
    // What an earlier review put here goes: its marks and its variations.
    if (had) Drop(node.properties, {"BM", "DO", "MA", "HO", "TE", "IT"});
    // A variation counts as the review's own when its first node's comment holds a header line.
    // Other variations stay, even on a node that had a review.
    node.variations.erase(std::remove_if(node.variations.begin(), node.variations.end(),
                                         [](const std::vector<SgfMove>& line) {
                                           bool ours = false;
                                           if (!line.empty())
                                             WithoutReview(line.front().comment, ours);
                                           return ours;
                                         }),
                          node.variations.end());
    node.comment = kept;
    // blackWinrate follows the positions, so entry i + 1 is the position after move i. An
    // unflagged move gets this figure and nothing else.
    if (i + 1 < review.blackWinrate.size())
      Set(node.properties, "SBKV", Percent2(review.blackWinrate[i + 1]));
    if (m.moveClass == MoveClass::kNone) continue;
    // SGF allows one of these four move annotations in a node, so one already there has to give
    // way to the review's verdict, also when no earlier review wrote it.
    Drop(node.properties, {"BM", "DO", "TE", "IT"});
    if (m.moveClass == MoveClass::kBlunder) node.properties.push_back({"BM", {"2"}});
    if (m.moveClass == MoveClass::kMistake) node.properties.push_back({"BM", {"1"}});
    if (m.moveClass == MoveClass::kInaccuracy) node.properties.push_back({"DO", {""}});
    // MA needs a point on the board, so a better move that is a pass, or none at all, gets no
    // mark.
    if (!m.better.move.IsPass() && !m.better.move.IsNone()) {
      Set(node.properties, "MA", SgfPoint(m.better.move));
    }
    if (m.hotspot) Set(node.properties, "HO", "1");
    node.comment = Join(kept, header + "\n" + MoveBlock(review, i, lang));
    // The better line from the position before the move.
    std::vector<SgfMove> line;
    // The line replaces the played move, so its first stone has the mover's colour and the colours
    // alternate from there.
    uint8_t colour = m.colour;
    for (const Point p : m.better.line) {
      if (line.size() >= kVariationMoves) break;
      SgfMove v;
      v.colour = colour;
      v.point = p;
      line.push_back(std::move(v));
      colour = Opponent(colour);
    }
    if (!line.empty()) {
      // Without this header the next review would take the variation for someone else's and add a
      // second one beside it.
      line.front().comment = header + "\n" + Pick(kBetterLine, lang);
      node.variations.push_back(std::move(line));
    }
  }
  return out;
}

std::string ReviewedSgf(const SgfGame& game, const GameReview& review, Language lang) {
  return WriteSgf(ReviewedGame(game, review, lang));
}

}  // namespace pebblix::review
