/*
 * Builds the review the windows show, from a fresh review or from a loaded SGF file, and writes it
 * back into a game to be saved. The header line of the review's text holds this together:
 * WithoutReviewPart cuts a comment there into the players' words and the review's part, which lets
 * a file be read, cleaned and written again. For a file the class, kind, line and summaries are
 * parsed back from properties and text in either language. Record entry numbers tie the shown
 * moves to the game; MatchedMoves uses them to find how many still hold, and MergeShownReview to
 * find the node to write to.
 */
#include "game/reviewed_game.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "review/review_sgf.h"
#include "review/review_text.h"

namespace pebblix {

namespace {

// The properties a review writes on a move; an earlier review's go when the
// review is written again.
constexpr const char* kReviewProperties[] = {"SBKV", "BM", "DO", "MA", "HO", "TE", "IT"};

// The moves of the better line the blocks and the variations hold.
constexpr size_t kLineMoves = 6;

// The words the review's texts use, as review_text writes them, to read
// them back from a file.
constexpr Text kKind{"Kind: ", "Soort: "};
// The blank at the end belongs to the key: NumberAfter wants a digit straight after it.
constexpr Text kFirstChoice{"The search's first choice: ", "Eerste keus van het zoeken: "};
constexpr Text kFirstThree{"within its first three: ", "bij de eerste drie: "};
constexpr Text kBiggest{"Biggest mistakes: ", "Grootste fouten: "};
// In lower case, as it stands inside a sentence; BlockMoveNumber raises the first letter for the
// start of a block.
constexpr Text kMoveWord{"move ", "zet "};
constexpr Text kBlackWord{"Black", "Zwart"};
constexpr Text kWhiteWord{"White", "Wit"};

// Both are tried when reading, since a file may have been written in the other language than the
// one now set.
constexpr Language kLanguages[] = {Language::English, Language::Dutch};

bool IsReviewProperty(const std::string& name) {
  for (const char* n : kReviewProperties) {
    if (name == n) return true;
  }
  return false;
}

// The whole line has to equal the header; a sentence that merely contains it does not count.
bool IsHeader(const std::string& line) {
  return line == review::ReviewHeader(Language::English) ||
         line == review::ReviewHeader(Language::Dutch);
}

// Puts a blank line between the two parts. WithoutReviewPart takes the line ends before the header
// off again, so saving repeatedly does not pile them up.
std::string Join(const std::string& kept, const std::string& part) {
  if (part.empty()) return kept;
  return kept.empty() ? part : kept + "\n\n" + part;
}

// Whether a variation is one the review wrote: its first move's comment
// holds the review's header.
bool IsReviewLine(const std::vector<SgfMove>& line) {
  std::string part;
  if (!line.empty()) WithoutReviewPart(line.front().comment, &part);
  return !part.empty();
}

// The record entry n as the move it stands for (a pass as kPass).
Point EntryPoint(const GameSettings& record, int n) {
  const Point p{record.MoveX[static_cast<size_t>(n)], record.MoveY[static_cast<size_t>(n)]};
  return p.x == 255 ? kPass : p;
}

// The last entry of the record; white's empty turns between handicap
// stones are empty entries too.
int LastEntry(const GameSettings& record) {
  // Starting just before the first saved move skips the empty turns between handicap stones: with
  // handicap 3 the count starts at 5 and looks at entry 6 first. An empty record without handicap
  // gives 0.
  int n = FirstSavedMove(record) - 1;
  while (n < kMaxMoves && record.MoveX[static_cast<size_t>(n + 1)] != 0) ++n;
  return n;
}

// An SGF point ("ed") as a point of the board; kNoPoint when it is none.
Point ReadSgfPoint(const std::string& v, int size) {
  // "ed" becomes x 5, y 4. An empty value, a capital letter or a point off the board gives
  // kNoPoint.
  if (v.size() != 2) return kNoPoint;
  const int x = v[0] - 'a' + 1;
  const int y = v[1] - 'a' + 1;
  if (x < 1 || x > size || y < 1 || y > size) return kNoPoint;
  return Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
}

const SgfProperty* Find(const std::vector<SgfProperty>& properties, const char* name) {
  for (const SgfProperty& p : properties) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// A missing property and one without values both give an empty string; a caller that must tell
// them apart asks Find.
std::string FirstValue(const SgfProperty* p) {
  return p != nullptr && !p->values.empty() ? p->values.front() : std::string();
}

// The kind named on the block's "Kind: ..." line, in either language; -1
// when there is none.
int KindOfBlock(const std::string& block) {
  size_t start = 0;
  while (start < block.size()) {
    size_t end = block.find('\n', start);
    if (end == std::string::npos) end = block.size();
    std::string line = block.substr(start, end - start);
    start = end + 1;
    for (const Language lang : kLanguages) {
      const std::string prefix = Pick(kKind, lang);
      // rfind from position 0 tests whether the line begins with the prefix.
      if (line.rfind(prefix, 0) != 0) continue;
      std::string name = line.substr(prefix.size());
      if (!name.empty() && name.back() == '.') name.pop_back();
      // The name must match as a whole, in the language of its prefix. An unknown name does not
      // end the search; later lines are still looked at.
      for (int k = 0; k < review::kMistakeKinds; ++k) {
        if (name == review::KindName(static_cast<review::MistakeKind>(k), lang)) return k;
      }
    }
  }
  return -1;
}

// The whole number after `key` in `text`; -1 when the key is missing.
int NumberAfter(const std::string& text, const std::string& key) {
  // Only the first place of the key is tried. The number ends at the first character that is no
  // digit, so "34%" gives 34; a key without a digit behind it gives -1 too.
  const size_t at = text.find(key);
  if (at == std::string::npos) return -1;
  size_t i = at + key.size();
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
  return std::atoi(text.c_str() + i);
}

// The move number a block begins with ("Move 7, ..." / "Zet 7, ..."); -1
// for none.
int BlockMoveNumber(const std::string& block) {
  for (const Language lang : kLanguages) {
    std::string word = Pick(kMoveWord, lang);
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    if (block.rfind(word, 0) == 0) return NumberAfter(block, word);
  }
  return -1;
}

// The colour whose summary the paragraph is: it begins with the colour's
// name followed by ':', ' ' or the end; 0 for any other paragraph.
uint8_t SummaryColour(const std::string& paragraph) {
  for (const Language lang : kLanguages) {
    for (const uint8_t colour : {Black, White}) {
      const std::string word = Pick(colour == Black ? kBlackWord : kWhiteWord, lang);
      if (paragraph.rfind(word, 0) != 0) continue;
      // The ':' stands in when the paragraph is the name alone, so that it passes the test below.
      // A longer word that begins like the name fails it.
      const char next = paragraph.size() > word.size() ? paragraph[word.size()] : ':';
      if (next == ':' || next == ' ') return colour;
    }
  }
  return 0;
}

// Reads what the counts of the moves cannot give from the summaries of the
// root's review part: the shares of the search's choices and the order of
// the biggest mistakes (as move numbers).
void ReadSummaries(const std::string& rootPart, std::array<ShownSummary, 2>& summary,
                   std::array<std::vector<int>, 2>& biggestNumbers) {
  // Paragraphs are parted by blank lines; those that do not begin with a colour's name are
  // skipped.
  size_t start = 0;
  while (start < rootPart.size()) {
    size_t end = rootPart.find("\n\n", start);
    if (end == std::string::npos) end = rootPart.size();
    const std::string paragraph = rootPart.substr(start, end - start);
    start = end + 2;
    const uint8_t colour = SummaryColour(paragraph);
    if (colour == 0) continue;
    ShownSummary& s = summary[colour == Black ? 0 : 1];
    std::vector<int>& numbers = biggestNumbers[colour == Black ? 0 : 1];
    for (const Language lang : kLanguages) {
      const int first = NumberAfter(paragraph, Pick(kFirstChoice, lang));
      // Without the key in this language both shares keep their values, so the language that does
      // not fit cannot wipe what the other one found.
      if (first < 0) continue;
      s.firstChoicePercent = first;
      s.topThreePercent = NumberAfter(paragraph, Pick(kFirstThree, lang));
    }
    for (const Language lang : kLanguages) {
      const size_t at = paragraph.find(Pick(kBiggest, lang));
      if (at == std::string::npos) continue;
      size_t lineEnd = paragraph.find('\n', at);
      if (lineEnd == std::string::npos) lineEnd = paragraph.size();
      // Cut to this one line, so that move numbers further down the paragraph are not taken for
      // mistakes.
      const std::string line = paragraph.substr(at, lineEnd - at);
      const std::string word = Pick(kMoveWord, lang);
      // "move 34, move 12" gives 34 and then 12; the order of the text is kept, as it ranks the
      // mistakes.
      for (size_t i = line.find(word); i != std::string::npos; i = line.find(word, i + 1)) {
        const int n = NumberAfter(line.substr(i), word);
        if (n > 0) numbers.push_back(n);
      }
    }
  }
}

// The counts per class and kind and the number of moves, from the moves.
void CountMoves(ShownReview& r) {
  // Clears only the counts, not the shares or the biggest mistakes.
  for (ShownSummary& s : r.summary) {
    s.moves = 0;
    s.perClass = {};
    s.perKind = {};
  }
  for (const ShownMove& m : r.moves) {
    ShownSummary& s = r.summary[m.colour == Black ? 0 : 1];
    ++s.moves;
    ++s.perClass[static_cast<size_t>(m.moveClass)];
    // A flagged move whose kind could not be read has kind -1. It counts in its class but in no
    // kind, so the kinds can add up to less than the classes.
    if (m.moveClass != review::MoveClass::kNone && m.kind >= 0) {
      ++s.perKind[static_cast<size_t>(m.kind)];
    }
  }
}

}  // namespace

// Cuts at the first header line: that line and what follows, a player's later words included, go
// to part. Without a header the comment comes back unchanged and part is empty. part must not be
// the comment itself, since it is cleared first.
std::string WithoutReviewPart(const std::string& comment, std::string* part) {
  if (part != nullptr) part->clear();
  size_t start = 0;
  // A start equal to the size is still a line, the empty one after a last line end; the step past
  // it ends the loop.
  while (start <= comment.size()) {
    size_t end = comment.find('\n', start);
    if (end == std::string::npos) end = comment.size();
    if (IsHeader(comment.substr(start, end - start))) {
      if (part != nullptr) *part = comment.substr(start);
      std::string kept = comment.substr(0, start);
      while (!kept.empty() && kept.back() == '\n') kept.pop_back();
      return kept;
    }
    start = end + 1;
  }
  return comment;
}

// GTP's column letters skip I, so its ninth column is J. On a 9x9 board "J5" becomes "I5", while
// "J10" (no such row), "AJ5" and "J5x" (parts of words) stay. One letter replaces another, so the
// length does not change.
std::string ProgramPointNames(const std::string& text, int boardSize) {
  std::string out = text;
  auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] != 'J' || (i > 0 && alnum(out[i - 1]))) continue;
    size_t end = i + 1;
    while (end < out.size() && digit(out[end])) ++end;
    const size_t digits = end - i - 1;
    if (digits == 0 || digits > 2 || (end < out.size() && alnum(out[end]))) continue;
    const int row = std::atoi(out.c_str() + i + 1);
    if (row >= 1 && row <= boardSize && boardSize >= 9) out[i] = 'I';
  }
  return out;
}

// Handicap stones take Black's odd entries with White's turns empty between them: with 4 stones
// they are entries 1, 3, 5 and 7, and the first saved move is 8, White's. Handicap 0 or 1 starts
// at entry 1.
int FirstSavedMove(const GameSettings& record) {
  return record.Handicap >= 2 ? 2 * record.Handicap : 1;
}

// Has the review written into an SGF game first and then picks the review's properties, comments
// and variations out of it, so that a later save can put the same ones back. firstRecordMove is
// the record entry of the game's first move.
ShownReview ShownFromReview(const SgfGame& game, const review::GameReview& r, int firstRecordMove,
                            Language lang) {
  const SgfGame reviewed = review::ReviewedGame(game, r, lang);
  ShownReview s;
  s.boardSize = r.boardSize;
  // blackWinrate starts with the position before the first move, so the value after move j stands
  // at j + 1.
  if (!r.blackWinrate.empty()) s.blackWinStart = r.blackWinrate.front();
  WithoutReviewPart(reviewed.rootComment, &s.rootPart);
  const size_t count = std::min(r.moves.size(), reviewed.moves.size());
  for (size_t j = 0; j < count; ++j) {
    const review::MoveReview& m = r.moves[j];
    const SgfMove& node = reviewed.moves[j];
    ShownMove shown;
    shown.recordMove = firstRecordMove + static_cast<int>(j);
    shown.number = m.number;
    shown.colour = m.colour;
    shown.move = m.move;
    if (j + 1 < r.blackWinrate.size()) shown.blackWin = r.blackWinrate[j + 1];
    shown.moveClass = m.moveClass;
    shown.hotspot = m.hotspot;
    if (m.moveClass != review::MoveClass::kNone) {
      shown.kind = static_cast<int>(m.kind);
      // A pass or no move as the better choice has no point to mark on the board.
      if (!m.better.move.IsPass() && !m.better.move.IsNone()) shown.better = m.better.move;
      for (size_t k = 0; k < m.better.line.size() && k < kLineMoves; ++k) {
        shown.line.push_back(m.better.line[k]);
      }
      // The explanations name points as GTP does whatever the naming asked.
      shown.block =
          ProgramPointNames(review::MoveBlock(r, j, lang, PointNaming::kProgram), r.boardSize);
    }
    for (const SgfProperty& p : node.properties) {
      if (IsReviewProperty(p.name)) shown.properties.push_back(p);
    }
    WithoutReviewPart(node.comment, &shown.commentPart);
    for (const std::vector<SgfMove>& line : node.variations) {
      if (IsReviewLine(line)) shown.variations.push_back(line);
    }
    s.moves.push_back(std::move(shown));
  }
  for (size_t c = 0; c < 2; ++c) {
    const review::PlayerSummary& from = r.summary[c];
    ShownSummary& to = s.summary[c];
    to.moves = from.moves;
    to.perClass = from.perClass;
    to.perKind = from.perKind;
    // Without moves there is nothing to divide by, and the shares keep their defaults. Otherwise
    // they are rounded: 2 of 3 gives 67.
    if (from.moves > 0) {
      const float moves = static_cast<float>(from.moves);
      to.firstChoicePercent =
          static_cast<int>(std::lround(static_cast<float>(from.firstChoice) / moves * 100));
      to.topThreePercent =
          static_cast<int>(std::lround(static_cast<float>(from.topThree) / moves * 100));
    }
    for (const int i : from.biggest) {
      // s.moves has exactly one entry for each j below count, so an index that passes this test is
      // right for it too.
      if (i >= 0 && static_cast<size_t>(i) < count) to.biggest.push_back(static_cast<size_t>(i));
    }
  }
  return s;
}

// Returns false, with out untouched, when no matched move carries a mark of a review.
bool ShownFromFile(const SgfGame& file, const GameSettings& record, ShownReview& out) {
  ShownReview r;
  r.boardSize = file.boardSize;
  // The file's moves and the record's entries, matched from the last back.
  std::vector<std::pair<size_t, int>> pairs;
  const int first = FirstSavedMove(record);
  int n = LastEntry(record);
  // Matching from the end copes with a file and a record that number their starts differently.
  // With 30 moves in the file and 35 as the last entry, file move 30 meets entry 35, move 29 meets
  // entry 34, and so on.
  for (size_t i = file.moves.size(); i > 0 && n >= first; --i, --n) {
    const SgfMove& m = file.moves[i - 1];
    const uint8_t colour = n % 2 == 1 ? Black : White;
    // The first pair that differs ends the matching; the file's moves before it get no place in
    // the shown review.
    if (m.colour != colour || !(EntryPoint(record, n) == m.point)) break;
    pairs.emplace_back(i - 1, n);
  }
  std::reverse(pairs.begin(), pairs.end());
  bool any = false;
  for (const auto& [i, entry] : pairs) {
    const SgfMove& node = file.moves[i];
    ShownMove m;
    m.recordMove = entry;
    m.number = static_cast<int>(i) + 1;
    m.colour = node.colour;
    m.move = node.point;
    for (const SgfProperty& p : node.properties) {
      if (IsReviewProperty(p.name)) m.properties.push_back(p);
    }
    const std::string sbkv = FirstValue(Find(node.properties, "SBKV"));
    if (!sbkv.empty()) {
      char* end = nullptr;
      const double v = std::strtod(sbkv.c_str(), &end);
      // Text without a number and values such as "nan" leave blackWin as it was; clamp would let a
      // NaN through. "63.5" becomes 0.635.
      if (end != sbkv.c_str() && std::isfinite(v)) {
        m.blackWin = static_cast<float>(std::clamp(v, 0.0, 100.0) / 100.0);
      }
    }
    const std::string bm = FirstValue(Find(node.properties, "BM"));
    if (Find(node.properties, "BM") != nullptr) {
      // BM with value 2 is a blunder, with another value or none a mistake. It goes before DO when
      // a move has both.
      m.moveClass = bm == "2" ? review::MoveClass::kBlunder : review::MoveClass::kMistake;
    } else if (Find(node.properties, "DO") != nullptr) {
      m.moveClass = review::MoveClass::kInaccuracy;
    }
    m.better = ReadSgfPoint(FirstValue(Find(node.properties, "MA")), file.boardSize);
    m.hotspot = Find(node.properties, "HO") != nullptr;
    WithoutReviewPart(node.comment, &m.commentPart);
    if (!m.commentPart.empty()) {
      // The first line of the part is the header; the block is what follows it, and empty when
      // nothing does.
      const size_t lineEnd = m.commentPart.find('\n');
      const std::string block =
          lineEnd == std::string::npos ? std::string() : m.commentPart.substr(lineEnd + 1);
      m.block = ProgramPointNames(block, file.boardSize);
      m.kind = KindOfBlock(block);
    }
    for (const std::vector<SgfMove>& line : node.variations) {
      if (!IsReviewLine(line)) continue;
      m.variations.push_back(line);
      // The first of the review's variations gives the line shown; later ones are kept for the
      // save.
      if (m.line.empty()) {
        for (size_t k = 0; k < line.size() && k < kLineMoves; ++k) m.line.push_back(line[k].point);
      }
    }
    // A move without a class shows no better move or text, even if the file has an MA on it. Its
    // properties, comment part and variations stay, so a save still writes them back.
    if (m.moveClass == review::MoveClass::kNone) {
      m.kind = -1;
      m.block.clear();
      m.line.clear();
      m.better = kNoPoint;
    }
    any =
        any || m.blackWin >= 0 || m.moveClass != review::MoveClass::kNone || !m.commentPart.empty();
    r.moves.push_back(std::move(m));
  }
  if (!any) return false;
  // The blocks count the moves of the game that was reviewed, which may
  // have held setup stones as such where this file has them as moves.
  for (const ShownMove& m : r.moves) {
    const int said = BlockMoveNumber(m.block);
    if (said < 1) continue;
    // When the block of the file's move 8 says "Move 3", the offset is -5 and the whole list is
    // shifted by it. It is taken before the loop, which changes m.number as well.
    const int offset = said - m.number;
    for (ShownMove& each : r.moves) each.number += offset;
    break;
  }
  WithoutReviewPart(file.rootComment, &r.rootPart);
  CountMoves(r);
  std::array<std::vector<int>, 2> numbers;
  ReadSummaries(r.rootPart, r.summary, numbers);
  for (size_t c = 0; c < 2; ++c) {
    std::vector<size_t>& biggest = r.summary[c].biggest;
    const uint8_t colour = c == 0 ? Black : White;
    // Needs the renumbering above: the summary's numbers are those of the blocks. The colour and a
    // class must fit too.
    for (const int number : numbers[c]) {
      for (size_t j = 0; j < r.moves.size(); ++j) {
        const ShownMove& m = r.moves[j];
        if (m.number == number && m.colour == colour && m.moveClass != review::MoveClass::kNone) {
          biggest.push_back(j);
        }
      }
    }
    // The summary's list is taken when the moves found are as many as its numbers; a shorter one
    // is dropped for the hotspots.
    if (!biggest.empty() && biggest.size() == numbers[c].size()) continue;
    biggest.clear();
    // Without the summary: the marked hotspots, the worst class first.
    for (size_t j = 0; j < r.moves.size(); ++j) {
      if (r.moves[j].colour == colour && r.moves[j].hotspot) biggest.push_back(j);
    }
    // Stable, so moves of the same class stay in playing order.
    std::stable_sort(biggest.begin(), biggest.end(), [&](size_t a, size_t b) {
      return r.moves[a].moveClass > r.moves[b].moveClass;
    });
    if (biggest.size() > 3) biggest.resize(3);
  }
  out = std::move(r);
  return true;
}

// Counts the leading shown moves whose entries still agree. Entries before the first shown move
// are compared too: for moves beginning at 6, a difference at entry 8 leaves 2, one at entry 3
// leaves 0.
size_t MatchedMoves(const ShownReview& shown, const GameSettings& reviewed,
                    const GameSettings& record) {
  if (reviewed.BoardSize != record.BoardSize || reviewed.Handicap != record.Handicap) return 0;
  size_t matched = 0;
  int checked = 0;  // entries 1 ... checked agree
  for (const ShownMove& m : shown.moves) {
    if (m.recordMove < 1 || m.recordMove > kMaxMoves) break;
    // checked goes on from move to move, so an entry is compared once.
    while (checked < m.recordMove) {
      const size_t n = static_cast<size_t>(checked + 1);
      if (reviewed.MoveX[n] != record.MoveX[n] || reviewed.MoveY[n] != record.MoveY[n]) {
        return matched;
      }
      ++checked;
    }
    ++matched;
  }
  return matched;
}

void MergeShownReview(const ShownReview& shown, size_t matched, int firstRecordMove,
                      SgfGame& game) {
  // The root's part sums up the whole reviewed game, so it is written only while all its moves
  // still stand; otherwise an older part is taken out and none put in.
  const bool whole = matched == shown.moves.size() && matched > 0;
  game.rootComment = Join(WithoutReviewPart(game.rootComment), whole ? shown.rootPart : "");
  for (size_t j = 0; j < matched && j < shown.moves.size(); ++j) {
    const ShownMove& m = shown.moves[j];
    // With handicap 3 the game's first node is entry 6, so record move 8 goes to node 2.
    const int i = m.recordMove - firstRecordMove;
    if (i < 0 || static_cast<size_t>(i) >= game.moves.size()) continue;
    SgfMove& node = game.moves[static_cast<size_t>(i)];
    // A node with another colour or point is left as it is, so that no judgement lands on a
    // different move.
    if (node.colour != m.colour || !(node.point == m.move)) continue;
    // What an earlier review wrote goes before this one is added, here and for the properties and
    // variations below. Saving twice therefore gives no doubles, and the players' own words and
    // variations stay.
    node.comment = Join(WithoutReviewPart(node.comment), m.commentPart);
    node.properties.erase(
        std::remove_if(node.properties.begin(), node.properties.end(),
                       [](const SgfProperty& p) { return IsReviewProperty(p.name); }),
        node.properties.end());
    node.properties.insert(node.properties.end(), m.properties.begin(), m.properties.end());
    node.variations.erase(
        std::remove_if(node.variations.begin(), node.variations.end(), IsReviewLine),
        node.variations.end());
    node.variations.insert(node.variations.end(), m.variations.begin(), m.variations.end());
  }
}

}  // namespace pebblix
