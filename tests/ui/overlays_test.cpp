// The extra information on the board: each painter's texts read back from
// the board's text cache, the erasing, the chooser and its list, and the
// chooser in the main window.
#include "ui/board/overlays.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "game/game_flow.h"
#include "game/settings.h"
#include "ui/board/board_window.h"
#include "ui/extra_information_window.h"
#include "ui/main_window.h"
#include "ui/start_up.h"
#include "ui/window_context.h"

namespace pebblix {
namespace {

class OverlayTest : public ::testing::Test {
 protected:
  OverlayTest()
      : engine_(std::make_unique<Engine>()),
        flow_(*engine_, Language::English),
        ctx_{*engine_, flow_, settings_, Language::English} {
    engine_->settings.BlackPlayer = "Human";
    engine_->settings.WhitePlayer = "Human";
    engine_->settings.BoardSize = 9;
    flow_.SetPrompter(&prompter_);
  }

  // A 9 x 9 board in a 400 x 400 client area (spacing 40), with its first game.
  TBord& Open() {
    board_ = std::make_unique<TBord>(ctx_);
    board_->resize(400, 400);
    board_->show();
    return *board_;
  }

  // Plays the moves through the game flow, which draws the overlay after each.
  void Play(std::initializer_list<std::pair<int, int>> moves) {
    for (auto [x, y] : moves) flow_.HumanMoveCommand(x, y);
  }

  // Shows the kind: the texts of another kind erased, the new ones drawn.
  void Show(uint8_t kind) {
    board_->Overlay().OverlayKind = kind;
    EraseOverlay(*board_);
    board_->DrawOverlay();
  }

  QString Entry(int x, int y) const { return board_->OverlayTextCache[Idx19(x, y)]; }
  void Place(int x, int y, uint8_t colour) { engine_->board.BoardGrid[Idx21(x, y)] = colour; }

  // Every point's entry, column by column, for comparing before and after.
  std::vector<QString> Entries() const {
    return {board_->OverlayTextCache.begin(), board_->OverlayTextCache.end()};
  }

  // The client rectangle of the cell around point (x, y).
  QRect Cell(int x, int y) const {
    const QPoint c = board_->PointCentre(x, y);
    const int s = board_->PointSpacingX;
    return QRect(c.x() - s / 2, c.y() - s / 2, s, s);
  }

  // How many pixels of the rectangle have the colour.
  int Count(const QRect& r, QRgb colour) const {
    int n = 0;
    for (int x = r.left(); x <= r.right(); ++x) {
      for (int y = r.top(); y <= r.bottom(); ++y) n += board_->Canvas().pixel(x, y) == colour;
    }
    return n;
  }

  // The picture a full repaint gives without any overlay; the board is left
  // repainted that way.
  QImage PlainPicture() {
    const uint8_t kind = board_->Overlay().OverlayKind;
    board_->Overlay().OverlayKind = kOverlayNone;
    board_->RepaintBoard();
    board_->Overlay().OverlayKind = kind;
    return board_->Canvas().copy();
  }

  std::unique_ptr<Engine> engine_;
  GameFlow flow_;
  AppSettings settings_;
  UiContext ctx_;
  Prompter prompter_;
  std::unique_ptr<TBord> board_;
};

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kFace = qRgb(128, 64, 0);  // the default BoardColor

TEST_F(OverlayTest, MoveNumbersShowTheLatestMoveOnEachStoneAndGoWithCapturesAndTakeBacks) {
  TBord& b = Open();
  b.Overlay().OverlayKind = kOverlayMoveNumbers;
  // White's corner stone is captured by move 3; black fills the point at move 5.
  Play({{2, 1}, {1, 1}, {1, 2}});
  EXPECT_EQ(Entry(2, 1), "1");
  EXPECT_EQ(Entry(1, 2), "3");
  EXPECT_EQ(Entry(1, 1), "XXX");
  Play({{5, 5}, {1, 1}});
  EXPECT_EQ(Entry(5, 5), "4");
  EXPECT_EQ(Entry(1, 1), "5");
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (engine_->board.BoardGrid[Idx21(x, y)] == Empty) {
        EXPECT_EQ(Entry(x, y), "XXX") << x << "," << y;
      }
    }
  }
  // White figures on the black stone, black ones on the white stone.
  EXPECT_GT(Count(Cell(2, 1).adjusted(8, 8, -8, -8), kWhite), 0);
  EXPECT_GT(Count(Cell(5, 5).adjusted(8, 8, -8, -8), kBlack), 0);

  // Taking back moves 5, 4 and 3 empties their points and brings back the
  // captured stone with its number.
  flow_.TakeBackCommand();
  EXPECT_EQ(Entry(1, 1), "XXX");
  flow_.TakeBackCommand();
  flow_.TakeBackCommand();
  EXPECT_EQ(Entry(5, 5), "XXX");
  EXPECT_EQ(Entry(1, 2), "XXX");
  EXPECT_EQ(Entry(1, 1), "2");
  EXPECT_EQ(Entry(2, 1), "1");
  EXPECT_TRUE(engine_->internalErrors.empty());
}

TEST_F(OverlayTest, TheLastMoveMarkerStandsBesideTheOverlaysText) {
  TBord& b = Open();
  settings_.prefs.ShowLastMovePlay = true;
  Play({{5, 5}});
  const QPoint c = b.PointCentre(5, 5);
  ASSERT_TRUE(b.LaatsteZetRondje->isVisible());
  EXPECT_EQ(b.LaatsteZetRondje->geometry().center(), c);

  // The text is at most 0.8 of the spacing wide and high, centred on the point.
  const int s = b.PointSpacingX;
  const QRect text(c.x() - s * 2 / 5, c.y() - s * 2 / 5, s * 4 / 5, s * 4 / 5);
  Show(kOverlayMoveNumbers);
  EXPECT_EQ(Entry(5, 5), "1");
  EXPECT_FALSE(b.LaatsteZetRondje->geometry().intersects(text));
  Play({{6, 6}});
  const QPoint c2 = b.PointCentre(6, 6);
  EXPECT_FALSE(b.LaatsteZetRondje->geometry().intersects(text.translated(c2 - c)));
  EXPECT_LT((b.LaatsteZetRondje->geometry().center() - c2).manhattanLength(), s + 2);

  // Without an overlay it is back in the stone's middle.
  Show(kOverlayNone);
  EXPECT_EQ(b.LaatsteZetRondje->geometry().center(), c2);
}

TEST_F(OverlayTest, StoneWithoutAMoveIsInternalError32AndTheOthersAreStillNumbered) {
  TBord& b = Open();
  b.Overlay().OverlayKind = kOverlayMoveNumbers;
  Play({{3, 3}, {7, 7}});
  Place(5, 5, White);
  DrawMoveNumbers(b);
  EXPECT_EQ(engine_->internalErrors, std::vector<uint8_t>({32}));
  EXPECT_EQ(Entry(5, 5), "XXX");
  EXPECT_EQ(Entry(3, 3), "1");
  EXPECT_EQ(Entry(7, 7), "2");
}

TEST_F(OverlayTest, LibertiesOfEachStonesChain) {
  TBord& b = Open();
  b.Overlay().OverlayKind = kOverlayLiberties;
  Play({{3, 3}, {4, 3}, {3, 4}, {1, 1}});
  EXPECT_EQ(Entry(3, 3), "5");
  EXPECT_EQ(Entry(3, 4), "5");
  EXPECT_EQ(Entry(4, 3), "3");
  EXPECT_EQ(Entry(1, 1), "2");
  EXPECT_EQ(Entry(5, 5), "XXX");
}

TEST_F(OverlayTest, MoveValuesOnlyWherePositiveAndErasedWhenTheyGoDown) {
  TBord& b = Open();
  Play({{3, 3}, {4, 4}});
  for (int32_t& v : engine_->values.MoveValueGrid) v = 0;
  MoveValue(*engine_, 5, 5) = 17;
  MoveValue(*engine_, 3, 3) = 8;  // on a black stone
  MoveValue(*engine_, 4, 4) = -3;
  MoveValue(*engine_, 6, 6) = 1234;
  Show(kOverlayMoveValues);
  EXPECT_EQ(Entry(5, 5), "17");
  EXPECT_EQ(Entry(3, 3), "8");
  EXPECT_EQ(Entry(4, 4), "XXX");
  EXPECT_EQ(Entry(6, 6), "123");  // the cache keeps three characters
  EXPECT_EQ(Entry(1, 1), "XXX");
  // On the face the figures are white, without a background.
  EXPECT_GT(Count(Cell(5, 5), kWhite), 0);
  EXPECT_GT(Count(Cell(5, 5).adjusted(12, 12, -12, -12), kFace), 0);

  MoveValue(*engine_, 5, 5) = 0;
  b.DrawOverlay();
  EXPECT_EQ(Entry(5, 5), "XXX");
  EXPECT_EQ(Entry(3, 3), "8");
}

TEST_F(OverlayTest, InfluenceShowsItsSizeAndLeavesFullStrengthStonesBlank) {
  TBord& b = Open();
  Play({{3, 3}, {7, 7}});
  Influence& inf = engine_->influence;
  inf.InfluenceGrid.fill(0);
  inf.InfluenceGrid[Idx21(3, 3)] = 9;   // black stone, full strength
  inf.InfluenceGrid[Idx21(7, 7)] = 4;   // white stone under black influence
  inf.InfluenceGrid[Idx21(5, 5)] = -5;  // empty point
  inf.InfluenceGrid[Idx21(2, 2)] = 3;
  Show(kOverlayInfluence);
  EXPECT_EQ(Entry(3, 3), "9");
  EXPECT_EQ(Entry(7, 7), "4");
  EXPECT_EQ(Entry(5, 5), "-5");
  EXPECT_EQ(Entry(2, 2), "3");
  EXPECT_EQ(Entry(1, 1), "0");
  // Black's influence in white on black, white's in black on white.
  EXPECT_GT(Count(Cell(2, 2).adjusted(12, 12, -12, -12), kBlack), 0);
  EXPECT_GT(Count(Cell(5, 5).adjusted(12, 12, -12, -12), kWhite), 0);

  // A figure on a stone that comes to full strength is wiped off: the cell
  // looks as freshly drawn.
  inf.InfluenceGrid[Idx21(3, 3)] = 5;
  b.DrawOverlay();
  EXPECT_EQ(Entry(3, 3), "5");
  inf.InfluenceGrid[Idx21(3, 3)] = 9;
  inf.InfluenceGrid[Idx21(2, 2)] = 0;
  b.DrawOverlay();
  EXPECT_EQ(Entry(3, 3), "9");
  EXPECT_EQ(Entry(2, 2), "0");
  const QImage drawn = b.Canvas().copy();
  const QImage plain = PlainPicture();
  EXPECT_EQ(drawn.copy(Cell(3, 3)), plain.copy(Cell(3, 3)));
  EXPECT_EQ(drawn.copy(Cell(2, 2)), plain.copy(Cell(2, 2)));
}

TEST_F(OverlayTest, CaptureVerdictsNameTheAttackOrMarkUndecidedAndSafe) {
  Open();
  Play({{3, 3}, {4, 3}, {6, 6}});
  CaptureResult(*engine_, Black, 3, 3) = 302;  // row 3, column 2: B7 on 9 x 9
  CaptureResult(*engine_, White, 4, 3) = -2;
  CaptureResult(*engine_, Black, 6, 6) = -1;
  CaptureResult(*engine_, White, 6, 6) = 302;  // the layer of the other colour is not read
  Show(kOverlayCaptureVerdicts);
  EXPECT_EQ(Entry(3, 3), "B7");
  EXPECT_EQ(Entry(4, 3), "?");
  EXPECT_EQ(Entry(6, 6), "+");
  EXPECT_EQ(Entry(1, 1), "");
}

TEST_F(OverlayTest, GroupVerdictsFromTheGroupsOwnAreas) {
  Open();
  Play({{2, 2}, {8, 8}, {2, 8}, {8, 2}});
  Groups& g = engine_->groups;
  Areas& a = engine_->areas;
  g.GroupMap[Idx19(2, 2)] = 1;
  g.GroupMap[Idx19(8, 8)] = 2;
  g.GroupMap[Idx19(2, 8)] = 3;
  g.GroupMap[Idx19(8, 2)] = 4;
  a.GroupFirstArea[1] = 0;
  a.GroupFirstArea[2] = 1;
  a.GroupSecondArea[2] = 2;
  a.GroupFirstArea[3] = 3;
  a.GroupSecondArea[3] = 0;
  a.AreaSize[3] = 9;
  a.GroupFirstArea[4] = 4;
  a.GroupSecondArea[4] = 0;
  a.AreaSize[4] = 8;
  Show(kOverlayGroupVerdicts);
  EXPECT_EQ(Entry(2, 2), "--");
  EXPECT_EQ(Entry(8, 8), "++");
  EXPECT_EQ(Entry(2, 8), "++");
  EXPECT_EQ(Entry(8, 2), "8");
  EXPECT_EQ(Entry(5, 5), "");
}

TEST_F(OverlayTest, FontIsTheLargestThatFitsOrSize5) {
  const QString sample = "999";
  const QFont f = OverlayFont(20, 20, sample);
  EXPECT_TRUE(f.bold());
  const QFontMetrics m(f);
  EXPECT_LT(m.horizontalAdvance(sample), 16);
  EXPECT_LT(m.height(), 16);
  // Sizes 20 and 5 at 96 dots per inch.
  EXPECT_EQ(OverlayFont(200, 200, sample).pixelSize(), 27);
  EXPECT_EQ(OverlayFont(4, 4, sample).pixelSize(), 7);
  // The height limits as well as the width.
  EXPECT_EQ(OverlayFont(200, 4, sample).pixelSize(), 7);
}

// The chooser on a board of its own, as the main window makes it.
class ChooserTest : public OverlayTest {
 protected:
  TExtraInformatie& OpenChooser() {
    chooser_ = std::make_unique<TExtraInformatie>(ctx_, &item_, board_->Overlay(),
                                                  [this] { return board_.get(); });
    chooser_->show();
    return *chooser_;
  }

  QAction item_{nullptr};
  std::unique_ptr<TExtraInformatie> chooser_;
};

TEST_F(ChooserTest, OpensOnMoveNumbersWithoutDrawingAndMapsItsAlphabeticalList) {
  item_.setCheckable(true);
  TBord& b = Open();
  Play({{3, 3}, {4, 4}});
  EXPECT_EQ(b.Overlay().OverlayKind, kOverlayNone);
  EXPECT_EQ(Entry(3, 3), "XXX");

  TExtraInformatie& c = OpenChooser();
  EXPECT_EQ(c.windowTitle(), "Extra information");
  EXPECT_EQ(c.Label1->text(), "Show extra information on the board:");
  EXPECT_EQ(c.combo_extraInformatie->currentText(), "Move numbers");
  EXPECT_EQ(b.Overlay().OverlayKind, kOverlayMoveNumbers);
  EXPECT_TRUE(item_.isChecked());
  EXPECT_TRUE(settings_.extraInfo.open);
  EXPECT_EQ(Entry(3, 3), "XXX");  // the next overlay drawing writes the numbers
  Play({{5, 5}});
  EXPECT_EQ(Entry(3, 3), "1");
  EXPECT_EQ(Entry(5, 5), "3");

  // Choosing the entry in force changes nothing.
  const QImage before = b.Canvas().copy();
  const std::vector<QString> entries = Entries();
  c.combo_extraInformatieChange();
  EXPECT_EQ(Entries(), entries);
  EXPECT_EQ(b.Canvas(), before);

  const char* names[] = {"Dead groups", "Influence",    "Laddercatchgroups",
                         "Liberties",   "Move numbers", "Move values",
                         "None"};
  const uint8_t kinds[] = {5, 2, 4, 6, 3, 1, 0};
  ASSERT_EQ(c.combo_extraInformatie->count(), 7);
  for (int i = 0; i < 7; ++i) {
    c.combo_extraInformatie->setCurrentIndex(i);
    EXPECT_EQ(c.combo_extraInformatie->currentText(), names[i]);
    EXPECT_EQ(b.Overlay().OverlayKind, kinds[i]) << i;
  }
}

TEST_F(ChooserTest, NoneErasesEveryText) {
  TBord& b = Open();
  Play({{3, 3}, {4, 3}, {3, 4}, {5, 5}, {6, 6}});
  TExtraInformatie& c = OpenChooser();
  c.combo_extraInformatie->setCurrentIndex(3);  // Liberties
  EXPECT_EQ(Entry(3, 3), "5");
  EXPECT_EQ(Entry(5, 5), "4");

  c.combo_extraInformatie->setCurrentIndex(6);  // None
  EXPECT_EQ(b.Overlay().OverlayKind, kOverlayNone);
  for (const QString& entry : b.OverlayTextCache) EXPECT_EQ(entry, "XXX");
  const QImage erased = b.Canvas().copy();
  const QImage plain = PlainPicture();
  EXPECT_EQ(erased, plain);
}

TEST_F(ChooserTest, ReopeningTakesTheTextsOfTheKindLeftInForceOff) {
  TBord& b = Open();
  Play({{3, 3}, {4, 3}});
  OpenChooser().combo_extraInformatie->setCurrentIndex(3);  // Liberties
  chooser_->close();
  chooser_.reset();
  EXPECT_EQ(b.Overlay().OverlayKind, kOverlayLiberties);  // closing keeps the kind
  EXPECT_FALSE(settings_.extraInfo.open);
  EXPECT_EQ(Entry(3, 3), "3");

  OpenChooser();
  EXPECT_EQ(b.Overlay().OverlayKind, kOverlayMoveNumbers);
  EXPECT_EQ(Entry(3, 3), "XXX");
  EXPECT_EQ(b.Canvas(), PlainPicture());
}

TEST_F(ChooserTest, DutchTextsAndNamesInTheSameOrder) {
  ctx_.lang = Language::Dutch;
  Open();
  TExtraInformatie& c = OpenChooser();
  EXPECT_EQ(c.windowTitle(), "Extra Informatie");
  EXPECT_EQ(c.Label1->text(), "Toon extra informatie op het bord:");
  QStringList names;
  for (int i = 0; i < c.combo_extraInformatie->count(); ++i) {
    names << c.combo_extraInformatie->itemText(i);
  }
  EXPECT_EQ(names, QStringList({"Dode groepen", "Invloed", "Laddervanggroepen", "Vrijheden",
                                "Zetnummers", "Zetwaardes", "Geen"}));
  EXPECT_EQ(c.combo_extraInformatie->currentText(), "Zetnummers");
}

// The chooser in the program: the Windows menu and the start-up.
class ChooserInProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath("PEBBLIX.INI");
  }

  TPebblixMain& Start(const char* settings) {
    QFile file(path_);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(settings);
    file.close();
    program_ = std::make_unique<PebblixProgram>(path_, [] { return Language::English; });
    TPebblixMain& w = program_->MainWindow();
    w.SetPrompter(&prompter_);
    w.resize(900, 700);
    w.show();
    return w;
  }

  QTemporaryDir dir_;
  QString path_;
  Prompter prompter_;
  std::unique_ptr<PebblixProgram> program_;
};

TEST_F(ChooserInProgramTest, OpensAtStartUpAfterTheThinkingStatusAndBeforeTheBoard) {
  TPebblixMain& w = Start(
      "[Settings]\nLanguage=1\nWhitePlayer=Human\n"
      "[ThinkingStatusWindow]\nCreateOnStartUp=1\n"
      "[ExtraInformationWindow]\nCreateOnStartUp=1\nLeft=30\nTop=40\nWidth=280\nHeight=130\n");
  ASSERT_NE(w.ExtraInformationWindow(), nullptr);
  EXPECT_TRUE(w.MenuWinExtrainformation->isChecked());
  EXPECT_EQ(w.ExtraInformationWindow()->parentWidget()->geometry(), QRect(30, 40, 280, 130));
  QStringList order;
  for (QMdiSubWindow* sub : w.MdiArea->subWindowList(QMdiArea::CreationOrder)) {
    order << sub->widget()->objectName();
  }
  EXPECT_EQ(order, QStringList({"frm_partijgegevens", "NadenkForm", "ExtraInformatie", "Bord"}))
      << order.join(",").toStdString();

  // The board follows the chooser's kind: the first move gets its number.
  program_->flow().HumanMoveCommand(4, 4);
  EXPECT_EQ(w.BoardWindow()->OverlayTextCache[Idx19(4, 4)], "1");
}

TEST_F(ChooserInProgramTest, WindowsMenuTogglesTheChooser) {
  TPebblixMain& w = Start("[Settings]\nLanguage=1\n");
  EXPECT_EQ(w.ExtraInformationWindow(), nullptr);
  EXPECT_EQ(w.BoardWindow()->Overlay().OverlayKind, kOverlayNone);
  w.MenuWinExtrainformation->trigger();
  ASSERT_NE(w.ExtraInformationWindow(), nullptr);
  EXPECT_TRUE(w.MenuWinExtrainformation->isChecked());
  EXPECT_EQ(w.BoardWindow()->Overlay().OverlayKind, kOverlayMoveNumbers);

  w.MenuWinExtrainformation->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w.ExtraInformationWindow(), nullptr);
  EXPECT_FALSE(w.MenuWinExtrainformation->isChecked());
  EXPECT_FALSE(program_->context().settings.extraInfo.open);
  EXPECT_EQ(w.BoardWindow()->Overlay().OverlayKind, kOverlayMoveNumbers);
}

}  // namespace
}  // namespace pebblix
