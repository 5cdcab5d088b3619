/*
 * Turns judged positions into verdicts on moves. JudgeMoves pairs the position before a move with
 * the one after it, works out the loss, and has ClassOf grade it and, for a flagged move, KindOf
 * name the mistake. Summarise then counts the results per player, picks the hotspots and fills
 * Black's win-rate curve. The order matters: JudgeMoves needs the positions and rebuilds the list
 * of moves, and Summarise reads that list and writes hotspots back into it. No search runs here;
 * the figures come from the Judgements.
 */
#include "review/verdict.h"

#include <algorithm>
#include <cmath>

namespace pebblix::review {

namespace {

// Where win chance says nothing any more: both sides of a move above or
// below these.
constexpr float kDecidedHigh = 0.9f;
constexpr float kDecidedLow = 0.1f;
// The played move's own win rate stands for the position after it when it
// holds at least this share of the root's visits.
constexpr float kOwnRateShare = 0.2f;
// A chain this big that dies is a group lost.
constexpr int kGroupStones = 3;
// A point the mover owned in this share of the playouts was its own area.
constexpr float kOwnAreaShare = 0.8f;

// With an empty list of details a reason of the given kind is enough; otherwise its detail must be
// in the list as well.
bool Has(const PointView& v, char kind, std::initializer_list<int32_t> details) {
  for (const MoveReason& r : v.reasons) {
    if (r.Kind != kind) continue;
    if (details.size() == 0) return true;
    if (std::find(details.begin(), details.end(), r.Detail) != details.end()) return true;
  }
  return false;
}

bool Captures(const PointView& v) {
  return Has(v, 'V', {11, 12, 13, 14, 15, 31, 215, 216, 218});
}
// Details 14 and 15 also count as captures, so one reason can satisfy both tests. KindOf asks
// about the atari first, which makes that the kind reported.
bool AnswersAtari(const PointView& v) {
  return Has(v, 'V', {14, 15, 16, 17});
}
bool Kills(const PointView& v) {
  return Has(v, 'L', {1, 4, 6, 7, 21, 24, 26});
}
bool CutsOrConnects(const PointView& v) {
  return Has(v, 'Z', {}) || Has(v, 'V', {21, 22, 23, 24, 25});
}
// Covers whatever Captures, Kills and CutsOrConnects accept and more, so KindOf may test it only
// after those three; earlier it would hide them.
bool Tactical(const PointView& v) {
  return Has(v, 'V', {}) || Has(v, 'L', {}) || Has(v, 'Z', {});
}
bool Joseki(const PointView& v) {
  return Has(v, 'J', {});
}

// Whether a chain of kGroupStones or more of the colour, which the colour
// owned in most playouts before, belongs to the other colour after.
bool GroupDied(uint8_t colour, const Judgement& before, const Judgement& after, int n) {
  // Without a full board of stones, or ownership of the same size after the move, the indexes
  // below would not match, so the answer is no.
  if (before.stones.size() != static_cast<size_t>(n * n) ||
      after.black.size() != before.stones.size())
    return false;
  std::vector<bool> seen(before.stones.size(), false);
  for (size_t start = 0; start < before.stones.size(); ++start) {
    if (seen[start] || before.stones[start] != colour) continue;
    // The chain by flood fill.
    std::vector<size_t> chain{start};
    seen[start] = true;
    // The chain is its own work list: it grows while the loop runs, so the loop counts by index,
    // as push_back may move the elements. A point is marked seen when it is added, which keeps it
    // from entering twice.
    for (size_t k = 0; k < chain.size(); ++k) {
      const int x = static_cast<int>(chain[k] % static_cast<size_t>(n));
      const int y = static_cast<int>(chain[k] / static_cast<size_t>(n));
      const int dx[4] = {1, -1, 0, 0};
      const int dy[4] = {0, 0, 1, -1};
      for (int d = 0; d < 4; ++d) {
        const int nx = x + dx[d];
        const int ny = y + dy[d];
        // Must come before the index is computed: x = n in one row would otherwise give the index
        // of the first point of the next row.
        if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
        const size_t i = static_cast<size_t>(ny * n + nx);
        if (!seen[i] && before.stones[i] == colour) {
          seen[i] = true;
          chain.push_back(i);
        }
      }
    }
    if (static_cast<int>(chain.size()) < kGroupStones) continue;
    float ownBefore = 0;
    float otherAfter = 0;
    // The points are those of the chain before the move, so the test also works when its stones
    // have been taken off the board. It compares means over the chain: 0.9 its own before and 0.7
    // the opponent's after is a group that died.
    for (const size_t i : chain) {
      ownBefore += colour == Black ? before.black[i] : before.white[i];
      otherAfter += colour == Black ? after.white[i] : after.black[i];
    }
    const auto size = static_cast<float>(chain.size());
    if (ownBefore / size > 0.5f && otherAfter / size > 0.5f) return true;
  }
  return false;
}

}  // namespace

// Tests from the worst class down, so the first line reached decides: 7 points in a decided game
// is a mistake, and a win share of 0.07 an inaccuracy. A negative loss, from a move that came out
// better than expected, gives kNone.
MoveClass ClassOf(float loss, bool decided) {
  const float blunder = decided ? 12.0f : 0.20f;
  const float mistake = decided ? 6.0f : 0.10f;
  const float inaccuracy = decided ? 3.0f : 0.05f;
  // A hair below each line still counts: 62 % -> 42 % is a drop of 20 %.
  constexpr float kEpsilon = 1e-5f;
  if (loss >= blunder - kEpsilon) return MoveClass::kBlunder;
  if (loss >= mistake - kEpsilon) return MoveClass::kMistake;
  if (loss >= inaccuracy - kEpsilon) return MoveClass::kInaccuracy;
  return MoveClass::kNone;
}

// The tests go from the most concrete cause to the vaguest, and the first that fits is returned.
// Several compare reasons: the better move has one that the played move lacks. A mistake that
// shares its reason with the better move therefore falls through to a later test.
MistakeKind KindOf(const MoveReview& m, const Judgement& before, const Judgement& after,
                   int boardSize) {
  const PointView& better = m.better;
  const PointView& played = m.played;
  if (before.atariStones > 0 && AnswersAtari(better) && !AnswersAtari(played))
    return MistakeKind::kIgnoredAtari;
  // These figures belong to the chain of the stone just played: one liberty left and nothing
  // captured. A move that captured is exempt even with one liberty, as when taking a ko.
  if (!m.move.IsPass() && after.lastLiberties == 1 && after.lastCaptures == 0)
    return MistakeKind::kSelfAtari;
  if (Captures(better) && !Captures(played)) return MistakeKind::kMissedCapture;
  if (GroupDied(m.colour, before, after, boardSize)) return MistakeKind::kGroupDied;
  if (Kills(better) && !Kills(played)) return MistakeKind::kMissedKill;
  if (CutsOrConnects(better) && !CutsOrConnects(played)) return MistakeKind::kCutOrConnection;
  if (Tactical(better) && !Tactical(played)) return MistakeKind::kUrgentBeforeBig;
  if (!m.move.IsPass() && !before.black.empty()) {
    // The same layout as the ownership: on a 19 by 19 board x = 4, y = 16 is index 15 * 19 + 3 =
    // 288.
    const size_t i = static_cast<size_t>((m.move.y - 1) * boardSize + (m.move.x - 1));
    const float own = m.colour == Black ? before.black[i] : before.white[i];
    if (own >= kOwnAreaShare) return MistakeKind::kSlowMove;
  }
  if (Joseki(better) && !Joseki(played)) return MistakeKind::kLeftJoseki;
  return MistakeKind::kOther;
}

void JudgeMoves(const SgfGame& game, GameReview& review) {
  review.moves.clear();
  // n moves need n + 1 positions, because a move is judged from the position on either side of it.
  // The caller must supply at least one position.
  const size_t count = std::min(game.moves.size(), review.positions.size() - 1);
  for (size_t i = 0; i < count; ++i) {
    const Judgement& before = review.positions[i];
    const Judgement& after = review.positions[i + 1];
    MoveReview m;
    m.number = static_cast<int>(i + 1);
    m.colour = game.moves[i].colour;
    m.move = game.moves[i].point;
    m.deep = before.deep && after.deep;
    m.played = before.played;
    // meanScore is black minus white, so it is turned round for White: -5 before the move means
    // that White was 5 points ahead.
    const float sign = m.colour == Black ? 1.0f : -1.0f;
    m.winBefore = before.winrate;
    const bool ownRate =
        before.played.visits > 0 && static_cast<float>(before.played.visits) >=
                                        kOwnRateShare * static_cast<float>(before.rootVisits);
    // The position after the move is judged for the opponent, hence 1 - winrate. When the search
    // before the move gave the played move enough visits, say 1000 of 3000, its own rate is used
    // instead, so both win chances come from the same search.
    m.winAfter = ownRate ? before.played.winrate : 1.0f - after.winrate;
    m.scoreBefore = sign * before.meanScore;
    m.scoreAfter = sign * after.meanScore;
    // Both figures must be on the same side. A fall from 0.95 to 0.05 is not decided and counts as
    // a loss of 0.90, while 0.97 to 0.95 is measured in points.
    m.decided = (m.winBefore > kDecidedHigh && m.winAfter > kDecidedHigh) ||
                (m.winBefore < kDecidedLow && m.winAfter < kDecidedLow);
    m.loss = m.decided ? m.scoreBefore - m.scoreAfter : m.winBefore - m.winAfter;
    for (size_t c = 0; c < before.candidates.size(); ++c) {
      if (before.candidates[c].move == m.move) {
        m.rank = static_cast<int>(c);
        break;
      }
    }
    // Without candidates there is nothing to compare with, so `better` stays empty and the class
    // stays kNone.
    if (!before.candidates.empty()) {
      m.better = before.candidates.front();
      // The search's own first choice is never a mistake: what it lost is
      // the search's noise, and nothing was better.
      m.moveClass = m.rank == 0 ? MoveClass::kNone : ClassOf(m.loss, m.decided);
    }
    if (m.moveClass != MoveClass::kNone) m.kind = KindOf(m, before, after, review.boardSize);
    review.moves.push_back(std::move(m));
  }
}

void Summarise(GameReview& review) {
  // Counts and hotspots are cleared first, so a second call does not add to the results of the
  // first.
  review.summary = {};
  for (MoveReview& m : review.moves) m.hotspot = false;
  for (size_t i = 0; i < review.moves.size(); ++i) {
    const MoveReview& m = review.moves[i];
    PlayerSummary& s = review.summary[m.colour == Black ? 0 : 1];
    ++s.moves;
    ++s.perClass[static_cast<size_t>(m.moveClass)];
    if (m.moveClass != MoveClass::kNone) ++s.perKind[static_cast<size_t>(m.kind)];
    if (m.rank == 0) ++s.firstChoice;
    if (m.rank >= 0 && m.rank < 3) ++s.topThree;
    if (m.moveClass != MoveClass::kNone) s.biggest.push_back(static_cast<int>(i));
  }
  for (PlayerSummary& s : review.summary) {
    // The worst class first, then the biggest drop of win chance, then of points.
    std::stable_sort(s.biggest.begin(), s.biggest.end(), [&](int a, int b) {
      const MoveReview& x = review.moves[static_cast<size_t>(a)];
      const MoveReview& y = review.moves[static_cast<size_t>(b)];
      // m.loss cannot serve as the key, because it is a win share in some moves and points in
      // others: 13 points would beat any share. The drops are therefore compared separately. The
      // sort is stable, so moves equal in all three keep the order of the game.
      if (x.moveClass != y.moveClass) return x.moveClass > y.moveClass;
      const float dx = x.winBefore - x.winAfter;
      const float dy = y.winBefore - y.winAfter;
      if (dx != dy) return dx > dy;
      return x.scoreBefore - x.scoreAfter > y.scoreBefore - y.scoreAfter;
    });
    if (s.biggest.size() > 3) s.biggest.resize(3);
    // Marked after the cut, so at most three moves of a player are hotspots.
    for (const int i : s.biggest) review.moves[static_cast<size_t>(i)].hotspot = true;
  }
  review.blackWinrate.clear();
  for (const Judgement& j : review.positions) {
    // Position 0 is the start, so the value after move i stands at i + 1, where ReviewedGame reads
    // it.
    review.blackWinrate.push_back(j.toMove == Black ? j.winrate : 1.0f - j.winrate);
  }
}

}  // namespace pebblix::review
