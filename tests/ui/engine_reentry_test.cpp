// The engine is never entered twice: an internal-error box opened in the
// middle of the analysis after the human's move waits until that work has
// returned, and the board's timer lets the computer think only afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "engine/stages.h"
#include "tests/support/diagram.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/board/board_window.h"

namespace pebblix {
namespace {

// Stands in front of the program's reporter and raises one internal error
// while the analysis after a move has trial stones on the board.
class ErrorInAnalysis : public EngineObserver {
 public:
  ErrorInAnalysis(Engine& e) : e_(e), next_(*e.observer) { e_.observer = this; }
  ~ErrorInAnalysis() override { e_.observer = &next_; }

  void ShowThinkStage(uint8_t stage, int32_t trialDepth) override {
    next_.ShowThinkStage(stage, trialDepth);
    if (stage == kStageAdmCaptures) inAnalysis_ = true;
    if (stage == kStageAdmRestore) inAnalysis_ = false;
    if (armed && inAnalysis_ && stage == kStageCounterOnly && trialDepth >= 1) {
      armed = false;
      raisedAtDepth = trialDepth;
      pebblix::ReportInternalError(e_, kNumber);
    }
  }
  void ReportInternalError(uint8_t number) override { next_.ReportInternalError(number); }

  static constexpr uint8_t kNumber = 99;
  bool armed = false;
  int raisedAtDepth = 0;

 private:
  Engine& e_;
  EngineObserver& next_;
  bool inAnalysis_ = false;
};

// What the open box saw, and the box answered after it has stood long
// enough for the board's 100 ms timer to fire a few times.
struct BoxWatch {
  QString text;
  int boxes = 0;
  int trialDepthWhileOpen = -1;
  int moveNumberWhileOpen = -1;
};

class EngineReentryTest : public ProgramTest {};

TEST_F(EngineReentryTest, AnInternalErrorBoxDuringTheAnalysisWaitsUntilTheMoveIsDone) {
  TPebblixMain& w = Start(Language::English, "BoardSize=9\nWhitePlayer=Human\n");
  TBord* board = w.BoardWindow();
  ASSERT_NE(board, nullptr);
  auto click = [board](int x, int y) {
    const QPoint c = board->PointCentre(x, y);
    board->BepaalMuisklik(Qt::LeftButton, c.y(), c.x());
  };
  // A black stone in atari in the corner, so the analysis after every move reads.
  click(1, 1);
  click(2, 1);
  ASSERT_EQ(engine().board.MoveNumber, 3);
  engine().settings.WhitePlayer = "Computer";
  w.SetPrompter(nullptr);  // the program's own message boxes from here on

  BoxWatch watch;
  QElapsedTimer open;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      open.invalidate();
      return;
    }
    if (!open.isValid()) {
      open.start();
      ++watch.boxes;
      watch.text = box->text();
      watch.trialDepthWhileOpen = engine().trial.TrialDepth;
      watch.moveNumberWhileOpen = engine().board.MoveNumber;
    }
    if (open.elapsed() >= 350) box->accept();
  });
  answer.start();

  ErrorInAnalysis spy(engine());
  spy.armed = true;
  click(5, 5);
  ASSERT_GE(spy.raisedAtDepth, 1) << "the error came with trial stones on the board";
  // The box stood once, after the human's move was done and before the
  // computer had moved, although the board's timer fired while it was open.
  EXPECT_EQ(watch.boxes, 1);
  EXPECT_EQ(watch.text.toStdString(),
            InternalErrorMessage(ErrorInAnalysis::kNumber, Language::English));
  EXPECT_EQ(watch.trialDepthWhileOpen, 0);
  EXPECT_EQ(watch.moveNumberWhileOpen, 4);

  // Then the computer answers on the real position.
  EXPECT_TRUE(QTest::qWaitFor([&] { return engine().board.MoveNumber == 5; }, 10000));
  answer.stop();
  const Engine& e = engine();
  EXPECT_EQ(e.trial.TrialDepth, 0);
  EXPECT_EQ(e.trial.count, 0);
  EXPECT_TRUE(e.board.BlackToMove);
  EXPECT_EQ(testing::CheckConsistency(e), "");
  int stones = 0;
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) stones += e.board.BoardGrid[Idx21(x, y)] != Empty;
  }
  // Four moves; the computer may have captured the stone in atari.
  const int captured = e.board.WhiteCaptured + e.board.BlackCaptured;
  EXPECT_EQ(stones + captured, 4);
  EXPECT_EQ(watch.boxes, 1);
}

}  // namespace
}  // namespace pebblix
