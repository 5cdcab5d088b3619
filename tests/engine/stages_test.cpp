/*
 * Checks the texts for thinking stages and internal errors, and where notifications about them go.
 * Numbers are turned into English or Dutch text by plain function calls. For the notifications one
 * engine is used twice, first without and then with an observer, so the order of steps matters:
 * the error kept in the engine before the observer was attached must be the only one there at the
 * end.
 */
#include "engine/stages.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/trial.h"
#include "tests/support/diagram.h"

namespace pebblix {
namespace {

struct RecordingObserver : EngineObserver {
  std::vector<std::pair<int, int>> stages;  // (stage, trial depth)
  std::vector<int> errors;
  void ShowThinkStage(uint8_t stage, int32_t depth) override { stages.emplace_back(stage, depth); }
  void ReportInternalError(uint8_t n) override { errors.push_back(n); }
};

TEST(Stages, NamesInBothLanguages) {
  EXPECT_STREQ(ThinkStageName(0, Language::English), "");
  EXPECT_STREQ(ThinkStageName(1, Language::English), "Middle shapes");
  EXPECT_STREQ(ThinkStageName(12, Language::Dutch), "Locale zetten");
  EXPECT_STREQ(ThinkStageName(15, Language::Dutch), "Adm_BackupBord");
  EXPECT_STREQ(ThinkStageName(18, Language::English), "Adm_VirtualGroups");
  EXPECT_STREQ(ThinkStageName(21, Language::Dutch), "Adm_HerstelBord");
  // The tested numbers above 21 give an empty string, not a null pointer, which EXPECT_STREQ would
  // tell apart.
  for (int s = 22; s <= 24; ++s)
    EXPECT_STREQ(ThinkStageName(static_cast<uint8_t>(s), Language::English), "");
  EXPECT_STREQ(ThinkStageName(255, Language::English), "");
}

TEST(Stages, InternalErrorBoxText) {
  EXPECT_EQ(InternalErrorMessage(7, Language::English),
            "Internal error 7.\r\nPebblix will try to continue.");
  EXPECT_EQ(InternalErrorMessage(7, Language::Dutch),
            "Interne error 7.\r\nPebblix zal proberen verder te spelen.");
  EXPECT_STREQ(InternalErrorCaption(Language::English), "Warning");
  EXPECT_STREQ(InternalErrorCaption(Language::Dutch), "Let op!");
}

TEST(Stages, ObserverReceivesStagesAndErrorsOtherwiseErrorsAreKept) {
  Engine e;
  testing::SetUpBoard(e, 9);
  ShowThinkStage(e, kStageAtari);  // no observer: nothing happens
  ReportInternalError(e, 14);
  EXPECT_EQ(e.internalErrors, std::vector<uint8_t>{14});

  RecordingObserver seen;
  e.observer = &seen;
  ShowThinkStage(e, kStageAtari);
  TakeSnapshot(e);
  MakeTrialMove(e, 3, 3);  // refreshes the counter before the move
  MakeTrialMove(e, 4, 4);
  ReportInternalError(e, 9);
  // The first pair is the direct call at depth 0. The other two come from the trial moves, which
  // report the depth before their own stone is counted, so 0 and then 1.
  EXPECT_EQ(seen.stages, (std::vector<std::pair<int, int>>{{6, 0}, {255, 0}, {255, 1}}));
  EXPECT_EQ(seen.errors, std::vector<int>{9});
  EXPECT_EQ(e.internalErrors, std::vector<uint8_t>{14});
}

}  // namespace
}  // namespace pebblix
