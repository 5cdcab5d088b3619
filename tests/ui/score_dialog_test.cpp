// The count with dead stones: the score dialog's board, where a click on a
// group marks it dead or alive again and the figures are counted again.
#include "ui/score_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <memory>

#include "engine/entry_points.h"
#include "game/game_flow.h"
#include "game/settings.h"
#include "tests/support/diagram.h"
#include "ui/qt_prompter.h"
#include "ui/window_context.h"

namespace pebblix {
namespace {

// Black owns columns A-E, white F-J; a white group of four stands in black's
// area, as at the end of a game where it was left for dead.
constexpr const char* kDeadGroupInBlackArea =
    "....XO...\n"
    ".OO.XO...\n"
    ".OO.XO...\n"
    "....XO...\n"
    "....XO...\n"
    "....XO...\n"
    "....XO...\n"
    "....XO...\n"
    "....XO...\n";

struct Seen {
  QString result;
  QString dead;
  QString blackTotal;
  QString whiteTotal;
};

class ScoreDialogCount : public ::testing::TestWithParam<Language> {
 protected:
  ScoreDialogCount()
      : engine_(std::make_unique<Engine>()),
        flow_(*engine_, GetParam()),
        ctx_{*engine_, flow_, settings_, GetParam()} {
    InitEngine(*engine_);
    engine_->settings.BoardSize = 9;
    NewGame(*engine_);
    testing::LoadDiagram(*engine_, 9, kDeadGroupInBlackArea);
    Analyse(*engine_);
  }

  static Seen Read(const TScoreFormulier& d) {
    return {d.lbl_score->text(), d.lbl_dead->text(), d.lbl_getal3z->text(), d.lbl_getal3w->text()};
  }

  std::unique_ptr<Engine> engine_;
  AppSettings settings_;
  GameFlow flow_;
  UiContext ctx_;
};

TEST_P(ScoreDialogCount, AClickOnTheDeadGroupGivesItsPointsToTheSideAround) {
  const bool nl = GetParam() == Language::Dutch;
  QtPrompter prompter(nullptr, GetParam());
  TScoreFormulier& d = prompter.ScoreDialog();
  d.SetContext(&ctx_);
  flow_.SetPrompter(&prompter);
  ASSERT_NE(d.Board(), nullptr);
  EXPECT_EQ(d.lbl_hint->text().left(nl ? 21 : 16),
            nl ? "Klik op een groep op " : "Click a group on");

  Seen before;
  Seen dead;
  Seen alive;
  Seen deadAgain;
  QTimer::singleShot(0, &d, [&] {
    before = Read(d);
    QTest::mouseClick(d.Board(), Qt::LeftButton, {}, d.Board()->PointCentre(2, 2));
    dead = Read(d);
    QTest::mouseClick(d.Board(), Qt::LeftButton, {}, d.Board()->PointCentre(3, 3));
    alive = Read(d);
    // A click on an empty point or beside the board changes nothing.
    QTest::mouseClick(d.Board(), Qt::LeftButton, {}, d.Board()->PointCentre(1, 9));
    QTest::mouseClick(d.Board(), Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseClick(d.Board(), Qt::LeftButton, {}, d.Board()->PointCentre(3, 2));
    deadAgain = Read(d);
    d.accept();
  });
  flow_.CountCommand();

  // The influence count alone names white: the white group spoils black's area.
  EXPECT_TRUE(before.result.startsWith(nl ? "Wit staat voor" : "White leads"))
      << before.result.toStdString();
  EXPECT_EQ(before.dead, nl ? "Geen stenen dood verklaard." : "No stones marked dead.");

  EXPECT_EQ(dead.result, nl ? "Zwart staat voor met 9 punten." : "Black leads by 9 points.");
  EXPECT_EQ(dead.blackTotal, "45");
  EXPECT_EQ(dead.whiteTotal, "36");
  EXPECT_EQ(dead.dead, nl ? "Dood verklaard: 0 zwarte, 4 witte stenen."
                          : "Marked dead: 0 black, 4 white stones.");
  EXPECT_EQ(alive.result, before.result);
  EXPECT_EQ(alive.dead, before.dead);
  EXPECT_EQ(deadAgain.result, dead.result);

  // The next count starts with every stone alive.
  QTimer::singleShot(0, &d, [&] {
    before = Read(d);
    d.accept();
  });
  flow_.CountCommand();
  EXPECT_EQ(before.result, alive.result);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ScoreDialogCount,
                         ::testing::Values(Language::English, Language::Dutch));

}  // namespace
}  // namespace pebblix
