// What the teaching features show in the windows: the game record's own
// comment of the replayed move in the move information window, a teaching
// text below the reasons, and marks drawn over the board.
#include <QFile>
#include <QImage>

#include "dialog_test_support.h"
#include "ui/board/board_window.h"
#include "ui/move_information_window.h"
#include "ui/replay_window.h"

namespace pebblix {
namespace {

class OneFile : public FileDialogs {
 public:
  // Returns at once whatever is asked, so the name must be set before the load command is
  // triggered.
  QString OpenFileName(const QString&, const QString&) override { return name; }
  QString name;
};

using TeachingViewsTest = ProgramTest;

TEST_F(TeachingViewsTest, ReplayShowsTheRecordsCommentOfTheCurrentMove) {
  for (const Language lang : {Language::English, Language::Dutch}) {
    TPebblixMain& w = Start(lang, "[MoveInformationWindow]\nCreateOnStartUp=1\n");
    OneFile dialogs;
    dialogs.name = dir_.filePath("commented.sgf");
    QFile f(dialogs.name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only moves 1 and 3 carry a comment, so the replay passes from a comment to none and back.
    // Coordinates count from a = 1, which makes B[gg] the point (7, 7) selected below.
    f.write("(;GM[1]FF[4]SZ[9];B[ee]C[Take the centre.];W[cc];B[gg]C[Black: Capture two stones.])");
    f.close();
    w.SetFileDialogs(&dialogs);
    w.MenuLoadgame->trigger();
    TNaspelenForm* replay = w.ReplayWindow();
    ASSERT_NE(replay, nullptr);
    Tfrm_puntinfo* info = w.MoveInformationWindow();
    ASSERT_NE(info, nullptr);
    const QString heading = lang == Language::Dutch ? "Commentaar bij zet %1 in de partijnotatie:"
                                                    : "Comment of move %1 in the game record:";
    replay->SpeelNaspeelzetVooruit();
    QString memo = info->memo_zetredenen->toPlainText();
    EXPECT_TRUE(memo.contains(heading.arg(1) + "\nTake the centre.")) << memo.toStdString();
    replay->SpeelNaspeelzetVooruit();  // a move without a comment
    memo = info->memo_zetredenen->toPlainText();
    // Neither may stand here: move 1's heading would be left over from the step before, and move
    // 2's would head an empty comment.
    EXPECT_FALSE(memo.contains(heading.arg(1))) << memo.toStdString();
    EXPECT_FALSE(memo.contains(heading.arg(2))) << memo.toStdString();
    replay->SpeelNaspeelzetVooruit();
    // Selecting a stone makes the window fill its text for that point, and the record's comment
    // must survive this as well as a replay step.
    info->Update_PuntInfo(7, 7);  // the stone of move 3 selected
    memo = info->memo_zetredenen->toPlainText();
    EXPECT_TRUE(memo.contains(heading.arg(3) + "\nBlack: Capture two stones."))
        << memo.toStdString();
    // The window holds a pointer to this round's local object, so it is cleared before the object
    // goes out of scope.
    w.SetFileDialogs(nullptr);
  }
}

TEST_F(TeachingViewsTest, ATeachingTextStandsBelowTheReasonsAndMarksOverTheBoard) {
  TPebblixMain& w = Start(Language::English, "[MoveInformationWindow]\nCreateOnStartUp=1\n");
  Tfrm_puntinfo* info = w.MoveInformationWindow();
  ASSERT_NE(info, nullptr);
  info->ShowTeachingText("A: D4 win 62 %");
  // The blank line before the text sets it apart from the reasons, and nothing may follow it.
  EXPECT_TRUE(info->memo_zetredenen->toPlainText().endsWith("\n\nA: D4 win 62 %"));
  info->ShowTeachingText(QString());
  EXPECT_FALSE(info->memo_zetredenen->toPlainText().contains("D4 win"));

  TBord* board = w.BoardWindow();
  ASSERT_NE(board, nullptr);
  // Taken before any mark is drawn, as the reference for both the changed pixel and the full
  // comparison at the end.
  const QImage before = board->Canvas();
  board->ShowTeachingMarks(
      {{TeachingMark::Kind::kLetter, 4, 4, "A"}, {TeachingMark::Kind::kCross, 10, 10, ""}});
  const QImage marked = board->Canvas();
  const QPoint a = board->PointCentre(4, 4);
  EXPECT_NE(marked.pixelColor(a + QPoint(0, 3)), before.pixelColor(a + QPoint(0, 3)));
  const QPoint x = board->PointCentre(10, 10);
  // The offset (2, 2) lies on the cross's diagonal, so this pixel must have the cross's exact
  // colour. The letter is only checked for a change near its centre.
  EXPECT_EQ(marked.pixelColor(x + QPoint(2, 2)), QColor(200, 30, 30));
  // A new game's repaint keeps them until they are replaced; none clears.
  board->ShowTeachingMarks({});
  // Compares the whole picture, so a single pixel left over from a mark fails the test.
  EXPECT_EQ(board->Canvas(), before);
}

}  // namespace
}  // namespace pebblix
