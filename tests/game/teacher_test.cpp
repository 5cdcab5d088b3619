// The hint's problem sentence: the first kind of the best point's reasons
// decides it, in the order atari, capture, own group, attack, cutting and
// connecting, open area.
#include "game/teacher.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace pebblix {
namespace {

// A judged position whose best point has the reasons given; the second
// candidate has a capture, which must not count.
review::Judgement Position(std::initializer_list<std::pair<char, int32_t>> reasons,
                           int atariStones = 0) {
  review::Judgement j;
  j.atariStones = atariStones;
  review::PointView best;
  best.move = Point{3, 3};
  for (const auto& [kind, detail] : reasons) best.reasons.push_back({3, 3, kind, detail});
  review::PointView second;
  second.move = Point{4, 4};
  second.reasons.push_back({4, 4, 'V', 12});
  j.candidates = {best, second};
  return j;
}

TEST(Teacher, TheProblemIsTheFirstKindOfTheBestPointsReasons) {
  struct Case {
    review::Judgement position;
    HintProblem problem;
  };
  const Case cases[] = {
      {Position({{'V', 16}}, 3), HintProblem::kAtari},
      {Position({{'V', 14}}, 1), HintProblem::kAtari},
      {Position({{'V', 16}}), HintProblem::kBiggestArea},  // nothing of its own is in atari
      {Position({{'V', 14}}), HintProblem::kCapture},
      {Position({{'I', 13}, {'V', 31}}), HintProblem::kCapture},
      {Position({{'V', 216}}), HintProblem::kCapture},
      {Position({{'L', 3}}), HintProblem::kOwnGroup},
      {Position({{'L', 25}, {'L', 1}}), HintProblem::kOwnGroup},
      {Position({{'L', 1}, {'V', 12}}), HintProblem::kCapture},
      {Position({{'L', 6}}), HintProblem::kAttack},
      {Position({{'L', 24}, {'Z', 2}}), HintProblem::kAttack},
      {Position({{'Z', 1}}), HintProblem::kCutConnect},
      {Position({{'V', 23}}), HintProblem::kCutConnect},
      {Position({{'V', 29}, {'J', 0}, {'L', 8}}), HintProblem::kBiggestArea},
      {Position({}), HintProblem::kBiggestArea},
      {review::Judgement{}, HintProblem::kBiggestArea},  // no candidate at all
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ProblemOf(cases[i].position), cases[i].problem) << "case " << i;
  }
}

TEST(Teacher, TheProblemInBothLanguages) {
  EXPECT_EQ(ProblemText(HintProblem::kAtari, Language::English), "One of your stones is in atari.");
  EXPECT_EQ(ProblemText(HintProblem::kCutConnect, Language::Dutch),
            "Let op de snij- en verbindingspunten.");
  EXPECT_EQ(ProblemText(HintProblem::kBiggestArea, Language::Dutch),
            "Zoek het grootste open gebied.");
}

}  // namespace
}  // namespace pebblix
