/*
 * Builds the review's sentences from tables of English and Dutch text pairs, with Pick choosing
 * the language. MoveBlock describes one move from its MoveReview and the Judgement at the same
 * index, which is the position before the move; SummaryText describes a player from the counts
 * gathered in PlayerSummary, and looks up the biggest mistakes in the list of moves. Neither
 * judges anything itself, so the moves and summaries must be filled in first. Both return text
 * without a final line break, which lets the caller join blocks with its own spacing.
 */
#include "review/review_text.h"

#include <cmath>
#include <cstdio>

namespace pebblix::review {

namespace {

// Indexed by the value of MoveClass, so the rows must keep the enum's order. The first row, for
// kNone, is empty: a move without a class has no name to show.
constexpr Text kClassNames[kMoveClasses] = {
    {"", ""},
    {"inaccuracy", "onnauwkeurigheid"},
    {"mistake", "fout"},
    {"blunder", "blunder"},
};
constexpr Text kClassPlurals[kMoveClasses] = {
    {"", ""},
    {"inaccuracies", "onnauwkeurigheden"},
    {"mistakes", "fouten"},
    {"blunders", "blunders"},
};
// Indexed by the value of MistakeKind; a new kind needs its row at the same place.
constexpr Text kKindNames[kMistakeKinds] = {
    {"ignored atari", "atari genegeerd"},
    {"self-atari", "zelfatari"},
    {"missed capture", "slag gemist"},
    {"group died", "groep gestorven"},
    {"missed kill", "doden gemist"},
    {"cut or connection", "snijden of verbinden"},
    {"urgent before big", "dringend gaat voor groot"},
    {"slow move", "langzame zet"},
    {"left the joseki", "joseki verlaten"},
    {"other", "overig"},
};

// These strings are also how review_sgf recognises a review in a saved record. If one changes, the
// blocks written with the old text are no longer found and stay beside the new ones.
constexpr Text kHeader{"Pebblix review", "Pebblix-analyse"};
constexpr Text kMove{"Move ", "Zet "};
constexpr Text kMoveLower{"move ", "zet "};
constexpr Text kBlack{"Black", "Zwart"};
constexpr Text kWhite{"White", "Wit"};
constexpr Text kWinChance{"win chance ", "winkans "};
constexpr Text kScore{"score ", "score "};
constexpr Text kPointsUnit{" points", " punten"};
constexpr Text kKind{"Kind: ", "Soort: "};
constexpr Text kBetter{"Better was ", "Beter was "};
// Used as a printf format with one string argument, so each language needs exactly one %s and no
// other per cent sign.
constexpr Text kNoSimpleReason{"the search prefers %s; no simple reason is known for it",
                               "het zoeken verkiest %s; er is geen eenvoudige reden voor bekend"};
constexpr Text kYourMove{"Your move ", "Jouw zet "};
constexpr Text kNoReason{"no reason is known for it", "er is geen reden voor bekend"};
constexpr Text kExpected{"Expected after ", "Verwacht na "};
constexpr Text kReviewed{" moves reviewed.", " zetten geanalyseerd."};
constexpr Text kReviewedOne{" move reviewed.", " zet geanalyseerd."};
constexpr Text kKinds{"Kinds: ", "Soorten: "};
constexpr Text kNoMistakes{"No mistakes found.", "Geen fouten gevonden."};
constexpr Text kFirstChoice{"The search's first choice: ", "Eerste keus van het zoeken: "};
constexpr Text kOfTheMoves{" of the moves; within its first three: ",
                           " van de zetten; bij de eerste drie: "};
constexpr Text kBiggest{"Biggest mistakes: ", "Grootste fouten: "};
constexpr Text kPass{"pass", "pas"};

// A knowledge reason weighs something when its point is worth at least
// this share of the position's best value.
constexpr int32_t kWeightShare = 10;
// Moves of the expected line a block shows.
constexpr size_t kShownLine = 6;

const std::string& Explanation(const PointView& v, Language lang) {
  return v.explanation[static_cast<size_t>(lang == Language::Dutch ? 1 : 0)];
}

// The explanation as the end of a sentence: without its own final stop.
std::string Clause(const std::string& text) {
  // The callers add ".\n" themselves, so "It captures. " is cut to "It captures" to avoid a double
  // stop.
  std::string s = text;
  while (!s.empty() && (s.back() == ' ' || s.back() == '.')) s.pop_back();
  return s;
}

}  // namespace

std::string ReviewPercent(float share) {
  // Rounds to the nearest whole per cent, halves away from zero: 0.625 gives "63 %".
  return std::to_string(static_cast<int>(std::lround(share * 100))) + " %";
}

std::string ReviewPoints(float points, Language lang) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(points));
  std::string s = text;
  // A small negative score such as -0.04 prints as "-0.0", which would look like a loss. This test
  // must come before the Dutch comma replaces the point, or it would not match.
  if (s == "-0.0") s = "0.0";
  if (lang == Language::Dutch) {
    for (char& c : s) {
      if (c == '.') c = ',';
    }
  }
  return s;
}

const char* ClassName(MoveClass c, Language lang) {
  return Pick(kClassNames[static_cast<size_t>(c)], lang);
}

const char* KindName(MistakeKind k, Language lang) {
  return Pick(kKindNames[static_cast<size_t>(k)], lang);
}

const char* ReviewHeader(Language lang) {
  return Pick(kHeader, lang);
}

std::string ReviewPointName(Point p, int boardSize, Language lang, PointNaming naming) {
  // Pass and none are dealt with first, since they have no column or row to print.
  if (p.IsPass()) return Pick(kPass, lang);
  if (p.IsNone()) return "-";
  // y counts from the top of the board and the printed row from the bottom: on a 19 by 19 board y
  // = 16 gives row 4.
  return std::string(1, ColumnLetter(p.x, naming)) + std::to_string(boardSize + 1 - p.y);
}

// The index must be valid in both review.moves and review.positions. It is meant for a flagged
// move: with class kNone the class name in the first line would be empty.
std::string MoveBlock(const GameReview& review, size_t index, Language lang, PointNaming naming) {
  const MoveReview& m = review.moves[index];
  const Judgement& before = review.positions[index];
  const int n = review.boardSize;
  auto name = [&](Point p) { return ReviewPointName(p, n, lang, naming); };
  std::string out = std::string(Pick(kMove, lang)) + std::to_string(m.number) + ", " +
                    Pick(m.colour == Black ? kBlack : kWhite, lang) + " " + name(m.move) +
                    " \u2014 " + ClassName(m.moveClass, lang) + " (";
  // In a decided game the win chance hardly moves, so the line shows the score that the loss was
  // measured in. Both scores are from the mover's side, so a falling figure is bad for White too.
  if (m.decided) {
    out += std::string(Pick(kScore, lang)) + ReviewPoints(m.scoreBefore, lang) + " \u2192 " +
           ReviewPoints(m.scoreAfter, lang) + Pick(kPointsUnit, lang);
  } else {
    out += std::string(Pick(kWinChance, lang)) + ReviewPercent(m.winBefore) + " \u2192 " +
           ReviewPercent(m.winAfter);
  }
  out += ").\n";
  out += std::string(Pick(kKind, lang)) + KindName(m.kind, lang) + ".\n";

  const std::string better = name(m.better.move);
  out += std::string(Pick(kBetter, lang)) + better + " (" + Pick(kWinChance, lang) +
         ReviewPercent(m.better.winrate) + "): ";
  // The explanation is shown when the knowledge engine's value for the point is at least a tenth
  // of its best value in the position. With a best value of 80, a point worth 8 passes (8 * 10 >=
  // 80) and one worth 7 does not. Below that the reason is too slight to explain the search's
  // choice, and the text says that no simple reason is known.
  const bool weighs = !Explanation(m.better, lang).empty() && m.better.value > 0 &&
                      m.better.value * kWeightShare >= before.bestValue;
  if (weighs) {
    out += Clause(Explanation(m.better, lang));
  } else {
    char text[256];
    std::snprintf(text, sizeof text, Pick(kNoSimpleReason, lang), better.c_str());
    out += text;
  }
  out += ".\n";
  out += std::string(Pick(kYourMove, lang)) + name(m.move) + ": ";
  out += Explanation(m.played, lang).empty() ? std::string(Pick(kNoReason, lang))
                                             : Clause(Explanation(m.played, lang));
  out += ".\n";
  if (!m.better.line.empty()) {
    out += std::string(Pick(kExpected, lang)) + better + ":";
    // Stops after six moves, as many as the variation in the SGF record holds, so the text and the
    // variation show the same line.
    for (size_t i = 0; i < m.better.line.size() && i < kShownLine; ++i)
      out += " " + name(m.better.line[i]);
    out += ".\n";
  }
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string SummaryText(const GameReview& review, uint8_t colour, Language lang,
                        const std::string& playerName, PointNaming naming) {
  const PlayerSummary& s = review.summary[colour == Black ? 0 : 1];
  std::string out = Pick(colour == Black ? kBlack : kWhite, lang);
  if (!playerName.empty()) out += " (" + playerName + ")";
  out +=
      ": " + std::to_string(s.moves) + Pick(s.moves == 1 ? kReviewedOne : kReviewed, lang) + "\n";
  // Class 0 is kNone and is left out: the sum counts the flagged moves.
  const int flagged = s.perClass[1] + s.perClass[2] + s.perClass[3];
  if (flagged == 0) {
    out += std::string(Pick(kNoMistakes, lang)) + "\n";
  } else {
    std::string classes;
    // From the worst class down to the mildest, with zero counts included: "Blunders 2, mistakes
    // 0, inaccuracies 5".
    for (int c = kMoveClasses - 1; c >= 1; --c) {
      if (!classes.empty()) classes += ", ";
      classes += std::string(Pick(kClassPlurals[c], lang)) + " " +
                 std::to_string(s.perClass[static_cast<size_t>(c)]);
    }
    // The loop above has added three classes, so there is a first character. The table holds
    // lower-case words because two of the three stand inside the sentence.
    classes[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(classes[0])));
    out += classes + ".\n";
    std::string kinds;
    // Kinds that did not occur are skipped. A flagged move is counted under one kind, so in this
    // branch the list has at least one entry.
    for (int k = 0; k < kMistakeKinds; ++k) {
      if (s.perKind[static_cast<size_t>(k)] == 0) continue;
      if (!kinds.empty()) kinds += ", ";
      kinds += std::string(KindName(static_cast<MistakeKind>(k), lang)) + " " +
               std::to_string(s.perKind[static_cast<size_t>(k)]);
    }
    out += std::string(Pick(kKinds, lang)) + kinds + ".\n";
  }
  // Guards the divisions below for a player without moves. The second share includes the first: 30
  // first choices and 54 within the first three, out of 120 moves, give 25 % and 45 %.
  if (s.moves > 0) {
    out += std::string(Pick(kFirstChoice, lang)) +
           ReviewPercent(static_cast<float>(s.firstChoice) / static_cast<float>(s.moves)) +
           Pick(kOfTheMoves, lang) +
           ReviewPercent(static_cast<float>(s.topThree) / static_cast<float>(s.moves)) + ".\n";
  }
  if (!s.biggest.empty()) {
    out += Pick(kBiggest, lang);
    // The entries are indexes into review.moves, already sorted and cut to three by Summarise, so
    // the order here is from worst to least.
    for (size_t i = 0; i < s.biggest.size(); ++i) {
      const MoveReview& m = review.moves[static_cast<size_t>(s.biggest[i])];
      if (i > 0) out += ", ";
      out += std::string(Pick(kMoveLower, lang)) + std::to_string(m.number) + " (" +
             ReviewPointName(m.move, review.boardSize, lang, naming) + ", " +
             ClassName(m.moveClass, lang) + ")";
    }
    out += ".\n";
  }
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace pebblix::review
