// The move information window on its own with a real engine and game flow,
// and opened from the main window by a right click on the board.
#include "ui/move_information_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "engine/entry_points.h"
#include "engine/move_values.h"
#include "engine/random.h"
#include "game/game_flow.h"
#include "game/settings.h"
#include "ui/board/board_window.h"
#include "ui/main_window.h"
#include "ui/start_up.h"
#include "ui/window_context.h"

namespace pebblix {
namespace {

// Engine, game flow, settings and a Windows-menu item, with a new game of
// two humans (or of a human and the computer).
struct Program {
  // Members are initialised in declaration order, so the engine has to stand before flow, which
  // takes a reference to it, and ctx has to come after flow and settings, to which it refers.
  // Destruction runs the other way, so the engine goes last.
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  GameFlow flow;
  AppSettings settings;
  UiContext ctx;
  QAction menuItem;

  // Sets up the board and players first, then the engine, then the game, because the new game
  // starts from the values in engine->settings. The default arguments give two humans on a 9 x 9
  // board; passing "Computer" as white gives the game that ComputerMoveCommand is tried on.
  explicit Program(Language lang, int size = 9, const char* white = "Bob")
      : flow(*engine, lang), ctx{*engine, flow, settings, lang} {
    menuItem.setCheckable(true);
    engine->settings.BoardSize = static_cast<uint8_t>(size);
    engine->settings.BlackPlayer = "Alice";
    engine->settings.WhitePlayer = white;
    // A fixed seed makes the random numbers the same on each run, so that a failure can be
    // repeated.
    SetFixedSeed(*engine, 7);
    InitEngine(*engine);
    flow.NewGameCommand(false);
  }

  // Plays the moves (x, y) in turn through the game flow.
  void Play(const std::vector<std::pair<int, int>>& moves) {
    // The colours alternate by themselves: in {{1, 1}, {2, 1}} the first stone is black and the
    // second white. A single move is therefore a black stone.
    for (const auto& [x, y] : moves) flow.HumanMoveCommand(x, y);
  }
};

QStringList MemoLines(const Tfrm_puntinfo& w) {
  // Empty parts are kept, so the blank line between the reasons and the value comes back as "",
  // and an empty memo gives one empty string, not an empty list.
  return w.memo_zetredenen->toPlainText().split('\n');
}

// The labels of the Information tab that are not hidden, by object name.
QStringList ShownLabels(const Tfrm_puntinfo& w) {
  QStringList names;
  // isHidden looks at the label's own state, where isVisible would be false for labels in a window
  // that was not shown or on a tab page that is not in front. The names come in the order of the
  // children, and the expected lists depend on that order.
  for (QLabel* l : w.tab_information->findChildren<QLabel*>()) {
    if (!l->isHidden()) names << l->objectName();
  }
  return names;
}

// Constructing the window is enough to tick the menu item and mark the window as open in the
// settings; show() is not called here. The window is built before the move, so the texts checked
// after Play come from the refresh that the move causes.
TEST(MoveInformationWindowTest, StartsWithNoPointSelected) {
  for (Language lang : {Language::English, Language::Dutch}) {
    const bool nl = lang == Language::Dutch;
    Program p(lang);
    Tfrm_puntinfo w(p.ctx, &p.menuItem);
    EXPECT_TRUE(p.menuItem.isChecked());
    EXPECT_TRUE(p.settings.moveInfo.open);
    EXPECT_EQ(w.windowTitle(), nl ? " Zet-informatie" : " Move information");
    EXPECT_EQ(w.tab_puntinfo->tabText(0), nl ? "Zetredenen" : "Move reasons");
    EXPECT_EQ(w.tab_puntinfo->tabText(1), nl ? "Informatie" : "Information");
    EXPECT_EQ(w.SelectedPoint.x, Tfrm_puntinfo::kNoSelection);

    // A refresh without a selection, as the game flow makes after a move.
    p.Play({{5, 5}});
    EXPECT_EQ(w.lbl_puntinfomain->text(), nl ? "Geen punt geselecteerd" : "No point selected");
    EXPECT_EQ(w.lbl_movereasons1->text(), "");
    EXPECT_EQ(w.lbl_movereasons2->text(), "");
    EXPECT_EQ(w.lbl_puntkleur->text(),
              nl ? "Selecteer eerst een punt" : "Please select a point first");
    EXPECT_EQ(ShownLabels(w), QStringList({"lbl_puntkleur"}));
    EXPECT_EQ(
        MemoLines(w),
        QStringList({nl ? "Klik met de rechtermuisknop op het bord om een punt te selecteren."
                        : "Click with the right mouse button on the board to select a point."}));
  }
}

// The sign of the influence selects the colour and its size is printed without the sign: -9
// becomes "9 (white)." and 3 becomes "3 (black).", while 0 is neutral and has no full stop.
TEST(MoveInformationWindowTest, EmptyPointShowsColourValueAndInfluenceOnly) {
  struct Case {
    Language lang;
    int influence;
    const char* colour;
    const char* value;
    const char* shown;
  };
  const Case cases[] = {
      {Language::English, 0, "This point is not occupied (empty).", "Move value : none",
       "Influence value : 0 (neutral)"},
      {Language::English, 3, "This point is not occupied (empty).", "Move value : none",
       "Influence value : 3 (black)."},
      {Language::English, -9, "This point is not occupied (empty).", "Move value : none",
       "Influence value : 9 (white)."},
      {Language::Dutch, 0, "Dit punt is niet bezet (leeg).", "Zetwaarde : geen",
       "Invloedswaarde : 0 (neutraal)"},
      {Language::Dutch, 2, "Dit punt is niet bezet (leeg).", "Zetwaarde : geen",
       "Invloedswaarde : 2 (zwart)."},
      {Language::Dutch, -4, "Dit punt is niet bezet (leeg).", "Zetwaarde : geen",
       "Invloedswaarde : 4 (wit)."},
  };
  for (const Case& c : cases) {
    Program p(c.lang);
    Tfrm_puntinfo w(p.ctx, &p.menuItem);
    // A stone first, so that the chain labels were shown before.
    p.Play({{5, 5}});
    w.Update_PuntInfo(5, 5);
    // The stone shows ten labels. The empty point chosen next keeps three of them, so the seven
    // about the chain and group have to be hidden again.
    EXPECT_EQ(ShownLabels(w).size(), 10);
    // The influence is put in after the move and before the update of (3, 7), which is when the
    // window reads it.
    p.engine->influence.InfluenceGrid[Idx21(3, 7)] = static_cast<int8_t>(c.influence);
    w.Update_PuntInfo(3, 7);
    EXPECT_EQ(w.lbl_puntkleur->text(), c.colour);
    EXPECT_EQ(w.lbl_zetwaarde->text(), c.value);  // the start value -1 or 0 is no value
    EXPECT_EQ(w.lbl_invloedswaarde->text(), c.shown);
    EXPECT_EQ(ShownLabels(w),
              QStringList({"lbl_puntkleur", "lbl_zetwaarde", "lbl_invloedswaarde"}));
  }
}

TEST(MoveInformationWindowTest, StoneShowsItsChainVerdictGroupAndStrength) {
  Program p(Language::English);
  // Black's corner stone in atari: the reading finds the capture at A8.
  p.Play({{1, 1}, {2, 1}, {7, 7}, {7, 3}});
  // A capture is stored as 100 * row + column, so 201 is row 2, column 1. On 9 x 9 the row label
  // is 9 + 1 - 2 = 8, which makes A8. The check stops the test here if the reading gave another
  // answer, since the verdict text below rests on it.
  ASSERT_EQ(CaptureResult(*p.engine, Black, 1, 1), 201);
  Tfrm_puntinfo w(p.ctx, &p.menuItem);
  w.Update_PuntInfo(1, 1);
  // Chain and group numbers are taken from the engine, so the test does not depend on how they are
  // handed out.
  const ChainId chain = p.engine->board.ChainMap[Idx21(1, 1)];
  EXPECT_EQ(w.lbl_puntinfomain->text(), "About A9");
  EXPECT_EQ(w.lbl_movereasons1->text(), "Reasons for black");
  EXPECT_EQ(w.lbl_movereasons2->text(), "to play at A9");
  EXPECT_EQ(w.lbl_puntkleur->text(), "Point is occupied by a black stone.");
  EXPECT_EQ(w.lbl_zetwaarde->text(), "Move value : none");  // -30000 on a stone
  EXPECT_EQ(w.lbl_ketennummer->text(), "Chain number : " + QString::number(chain));
  EXPECT_EQ(w.lbl_aantalstenen->text(), "Number of stones in chain : 1");
  EXPECT_EQ(w.lbl_aantalvrijheden->text(), "Number of chain liberties : 1");
  EXPECT_EQ(w.lbl_kangevangen->text(), "Chain can be captured at A8.");
  EXPECT_EQ(w.lbl_groepnummer->text(),
            "Group number : " + QString::number(GroupAt(*p.engine, 1, 1)));
  EXPECT_EQ(w.lbl_aantalstenengroep->text(), "Number of stones in group : 1");
  EXPECT_EQ(ShownLabels(w).size(), 10);

  // The white stone's heading and colour.
  w.Update_PuntInfo(2, 1);
  EXPECT_EQ(w.lbl_movereasons1->text(), "Reasons for white");
  EXPECT_EQ(w.lbl_puntkleur->text(), "Point is occupied by a white stone.");

  // The other verdicts, read from the stored answers of the stone's colour.
  struct Verdict {
    Language lang;
    int32_t stored;
    const char* shown;
  };
  // A positive answer names a point: 309 is row 3, column 9, and 9 + 1 - 3 = 7 gives I7. Both -1
  // and 0 read as "No", and -2 as undecided.
  const Verdict verdicts[] = {
      {Language::English, -2, "Chain can be captured : ???."},
      {Language::English, -1, "Chain can be captured : No."},
      {Language::English, 0, "Chain can be captured : No."},
      {Language::Dutch, -2, "Keten kan gevangen worden : ???."},
      {Language::Dutch, -1, "Keten kan gevangen worden : Nee."},
      {Language::Dutch, 309, "Keten kan gevangen worden op I7."},
  };
  for (const Verdict& v : verdicts) {
    Program q(v.lang);
    q.Play({{5, 5}});
    // The move itself makes the engine store capture answers, so the test's own values go in after
    // Play and before the window reads them.
    CaptureResult(*q.engine, Black, 5, 5) = v.stored;
    CaptureResult(*q.engine, White, 5, 5) = 201;  // the other layer is not read
    Tfrm_puntinfo x(q.ctx, &q.menuItem);
    x.Update_PuntInfo(5, 5);
    EXPECT_EQ(x.lbl_kangevangen->text(), v.shown);
  }
}

TEST(MoveInformationWindowTest, StrengthTextComesFromTheGroupsAreas) {
  struct Case {
    Language lang;
    uint16_t first;
    uint16_t second;
    int32_t size;
    const char* shown;
  };
  // No first area means very weak, and a second area means strong whatever the size, as the case
  // with size 3 shows. With one area the size decides: 10 is good, 9 and 6 are average, 5 and 3
  // are weak, so both borders are tried from either side.
  const Case cases[] = {
      {Language::English, 0, 0, 0, "Strength of group : Very weak."},
      {Language::English, 4, 7, 3, "Strength of group : Strong."},
      {Language::English, 4, 0, 10, "Strength of group : Good (>9)."},
      {Language::English, 4, 0, 6, "Strength of group : Average (6)."},
      {Language::English, 4, 0, 3, "Strength of group : Weak (3)."},
      {Language::Dutch, 4, 0, 9, "Sterkte van groep : Redelijk (9)."},
      {Language::Dutch, 4, 0, 5, "Sterkte van groep : Zwak (5)."},
  };
  for (const Case& c : cases) {
    Program p(c.lang);
    p.Play({{5, 5}});
    const ChainId g = GroupAt(*p.engine, 5, 5);
    p.engine->areas.GroupFirstArea[g] = c.first;
    p.engine->areas.GroupSecondArea[g] = c.second;
    // Area 4 is the first area in the cases that have one, so c.size is the size the text is made
    // from. In the case without areas it has no effect.
    p.engine->areas.AreaSize[4] = c.size;
    Tfrm_puntinfo w(p.ctx, &p.menuItem);
    w.Update_PuntInfo(5, 5);
    EXPECT_EQ(w.lbl_sterktegroep->text(), c.shown);
  }
}

TEST(MoveInformationWindowTest, TitleNamesColumnsAsTheBoardDoes) {
  struct Case {
    Language lang;
    int x;
    int y;
    const char* title;
    const char* where;
  };
  const Case cases[] = {
      {Language::English, 9, 10, "About I10", "to play at I10"},
      {Language::English, 10, 10, "About K10", "to play at K10"},
      {Language::English, 19, 1, "About T19", "to play at T19"},
      {Language::Dutch, 10, 19, "Over K1", "om op K1 te spelen"},
      {Language::Dutch, 9, 1, "Over I19", "om op I19 te spelen"},
  };
  for (const Case& c : cases) {
    Program p(c.lang, 19);
    Tfrm_puntinfo w(p.ctx, &p.menuItem);
    w.Update_PuntInfo(c.x, c.y);
    EXPECT_EQ(w.lbl_puntinfomain->text(), c.title);
    EXPECT_EQ(w.lbl_movereasons2->text(), c.where);
  }
}

// On an empty point there is no stone to give the colour, so the heading names the side that moved
// last. Before the first move, with black to play, that is white.
TEST(MoveInformationWindowTest, EmptyPointHeadingNamesTheSideWhoseThinkingItShows) {
  for (Language lang : {Language::English, Language::Dutch}) {
    const bool nl = lang == Language::Dutch;
    Program p(lang);
    Tfrm_puntinfo w(p.ctx, &p.menuItem);
    w.Update_PuntInfo(3, 3);
    EXPECT_EQ(w.lbl_movereasons1->text(), nl ? "Redenen voor wit" : "Reasons for white");
    p.Play({{5, 5}});  // black moved last; the refresh keeps (3, 3)
    EXPECT_EQ(w.lbl_movereasons1->text(), nl ? "Redenen voor zwart" : "Reasons for black");
  }
}

TEST(MoveInformationWindowTest, ReasonMemoEndsWithTheMoveValueLine) {
  struct Case {
    Language lang;
    int32_t value;
    bool reason;
    QStringList lines;
  };
  // The value line and the blank line before it appear for values above zero, with or without
  // reasons; 0 and -2 leave both out. A value of 1 takes the singular, in both languages.
  const Case cases[] = {
      {Language::English, 1, true, {"Capture one unimportant stone.", "", "Move value: 1 point."}},
      {Language::English, 7, true, {"Capture one unimportant stone.", "", "Move value: 7 points."}},
      {Language::Dutch, 1, true, {"Sla een onbelangrijke steen.", "", "Zetwaarde: 1 punt."}},
      {Language::Dutch, 12, true, {"Sla een onbelangrijke steen.", "", "Zetwaarde: 12 punten."}},
      {Language::English, 25, false, {"No move reasons present!", "", "Move value: 25 points."}},
      {Language::Dutch, 0, false, {"Geen zetredenen aanwezig!"}},
      {Language::English, 0, true, {"Capture one unimportant stone."}},
      {Language::English, -2, false, {"No move reasons present!"}},
  };
  for (const Case& c : cases) {
    Program p(c.lang);
    Tfrm_puntinfo w(p.ctx, &p.menuItem);
    MoveValue(*p.engine, 4, 6) = c.value;
    if (c.reason) AddMoveReason(*p.engine, 4, 6, 'V', 11);
    // The coordinates are those of (4, 6) swapped, so mixing up x and y would put this reason in
    // the memo.
    AddMoveReason(*p.engine, 6, 4, 'V', 12);  // another point's reason
    w.Update_PuntInfo(4, 6);
    EXPECT_EQ(MemoLines(w), c.lines) << c.value;
    // The Information tab shows the same value as the memo, but writes the word for "none" where
    // the memo leaves its line out.
    const QString v = c.value > 0 ? QString::number(c.value)
                                  : QString(c.lang == Language::Dutch ? "geen" : "none");
    EXPECT_TRUE(w.lbl_zetwaarde->text().endsWith(" : " + v));
  }
}

TEST(MoveInformationWindowTest, ComputerMoveIsSelectedWithItsReasons) {
  Program p(Language::English, 9, "Computer");
  Tfrm_puntinfo w(p.ctx, &p.menuItem);
  p.Play({{3, 3}});
  // The window is not told which point to show: the computer's move selects it through the game
  // flow. The human's move before it made no such selection.
  p.flow.ComputerMoveCommand();
  const Point m = p.engine->board.LastMove;
  // Without a point for the last move there would be nothing to compare the selection with.
  ASSERT_FALSE(m.IsNone());
  EXPECT_EQ(w.SelectedPoint, m);
  EXPECT_EQ(w.lbl_movereasons1->text(), "Reasons for white");
  EXPECT_EQ(w.lbl_puntkleur->text(), "Point is occupied by a white stone.");
  const QStringList lines = MemoLines(w);
  ASSERT_GE(lines.size(), 1);
  // Which reasons the engine finds is left open; the test asks just that the memo does not report
  // their absence.
  EXPECT_NE(lines[0], "No move reasons present!");

  // The human's answer clears the reasons; the selection stays.
  p.Play({{7, 7}});
  EXPECT_EQ(w.SelectedPoint, m);
  EXPECT_EQ(MemoLines(w), QStringList({"No move reasons present!"}));
}

TEST(MoveInformationWindowTest, SelectionKeptByNewGamesAndForgottenOffASmallerBoard) {
  Program p(Language::English, 19);
  Tfrm_puntinfo w(p.ctx, &p.menuItem);
  w.Update_PuntInfo(4, 4);
  // The point (0, 0) asks for a refresh of the current selection. D16 follows from column 4 and 20
  // - 4 = 16.
  w.Update_PuntInfo(0, 0);
  EXPECT_EQ(w.lbl_puntinfomain->text(), "About D16");
  w.Update_PuntInfo(20, 4);  // not a point: the selection stays
  EXPECT_EQ(w.lbl_puntinfomain->text(), "About D16");
  p.flow.NewGameCommand(false);
  w.Update_PuntInfo(0, 0);
  EXPECT_EQ(w.lbl_puntinfomain->text(), "About D16");

  // Column 15 exists on 19 x 19 but not on 9 x 9. The earlier point (4, 4) lies on both boards and
  // could not show that the selection is dropped.
  w.Update_PuntInfo(15, 4);
  p.engine->settings.BoardSize = 9;
  p.flow.NewGameCommand(false);
  w.Update_PuntInfo(0, 0);
  EXPECT_EQ(w.lbl_puntinfomain->text(), "No point selected");
  EXPECT_EQ(w.SelectedPoint.x, Tfrm_puntinfo::kNoSelection);
}

TEST(MoveInformationWindowTest, ClickOnTheBackgroundRefreshes) {
  Program p(Language::English);
  Tfrm_puntinfo w(p.ctx, &p.menuItem);
  w.show();
  w.Update_PuntInfo(2, 2);
  EXPECT_EQ(w.lbl_zetwaarde->text(), "Move value : none");
  MoveValue(*p.engine, 2, 2) = 40;  // the window reads only at a refresh
  EXPECT_EQ(w.lbl_zetwaarde->text(), "Move value : none");
  // QTest sends the click to the widget it is given, so the window gets it even though (3, 3) lies
  // within the heading label, which starts at (1, 1).
  QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(w.lbl_zetwaarde->text(), "Move value : 40");
  EXPECT_EQ(MemoLines(w).last(), "Move value: 40 points.");
}

TEST(MoveInformationWindowTest, LayoutFollowsTheClientSize) {
  Program p(Language::English);
  Tfrm_puntinfo w(p.ctx, &p.menuItem);
  w.show();
  w.resize(456, 409);
  EXPECT_EQ(w.lbl_puntinfomain->geometry().topLeft(), QPoint(1, 1));
  EXPECT_EQ(w.lbl_puntinfomain->width(), 454);
  // The notebook takes the client width less 2 and the height less 32: 456 - 2 = 454 and 409 - 32
  // = 377. The label step D in the Information tab follows from its height as (377 - 50) / 10 =
  // 32.7.
  EXPECT_EQ(w.tab_puntinfo->geometry(), QRect(1, 30, 454, 377));
  EXPECT_EQ(w.lbl_movereasons1->geometry().topLeft(), QPoint(3, 5));
  EXPECT_EQ(w.lbl_movereasons2->geometry().topLeft(), QPoint(3, 25));
  EXPECT_EQ(w.lbl_movereasons1->width(), 448);
  EXPECT_EQ(w.memo_zetredenen->geometry(), QRect(3, 52, 442, 290));
  // D = 32.7: tops round(k * 32.7) + 10.
  EXPECT_EQ(w.lbl_puntkleur->geometry(), QRect(4, 10, 370, 16));
  // This is label k = 5, counted from 0: 5 * 32.7 = 163.5, rounded to 164, plus 10.
  EXPECT_EQ(w.lbl_aantalvrijheden->y(), 174);  // 163.5 goes to 164
  EXPECT_EQ(w.lbl_sterktegroep->y(), 304);     // 294.3

  // D = 1.5: the halves go to the even neighbour.
  w.resize(456, 97);
  // A client height of 97 gives a notebook of 65, so D = (65 - 50) / 10. For k = 1 the offset 1.5
  // becomes 2 and the top 12; for k = 3 the offset 4.5 becomes 4 and the top 14. Rounding halves
  // upwards would give 15 there.
  const int expected[] = {10, 12, 13, 14, 16, 18, 19, 20, 22, 24};
  const QLabel* labels[] = {w.lbl_puntkleur,   w.lbl_zetwaarde,    w.lbl_invloedswaarde,
                            w.lbl_ketennummer, w.lbl_aantalstenen, w.lbl_aantalvrijheden,
                            w.lbl_kangevangen, w.lbl_groepnummer,  w.lbl_aantalstenengroep,
                            w.lbl_sterktegroep};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(labels[k]->y(), expected[k]) << k;

  // A notebook of 50 pixels or less steps by one pixel.
  w.resize(456, 82);
  // At this height the formula gives a step of 0, which would put the ten labels on top of each
  // other; the step of one pixel keeps their tops apart.
  ASSERT_EQ(w.tab_puntinfo->height(), 50);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(labels[k]->y(), 10 + k) << k;
}

// ---- Opened from the main window ---------------------------------------

class MoveInformationMainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // Writes the settings file and closes it before the program is built, because the program takes
  // its settings from that path. The returned window belongs to program_ and lives as long as it
  // does.
  TPebblixMain& Start(const char* settings) {
    const QString path = dir_.filePath("PEBBLIX.INI");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(settings);
    file.close();
    program_ = std::make_unique<PebblixProgram>(path, [] { return Language::English; });
    TPebblixMain& w = program_->MainWindow();
    w.SetPrompter(&prompter_);
    w.resize(900, 700);
    w.show();
    return w;
  }

  // The order of these members matters: program_ is destroyed first, while the prompter it was
  // given a pointer to and the directory with its settings file still exist.
  QTemporaryDir dir_;
  Prompter prompter_;
  std::unique_ptr<PebblixProgram> program_;
};

constexpr const char* kTwoHumans =
    "[Settings]\r\nLanguage=1\r\nBlackPlayer=Human\r\nWhitePlayer=Human\r\nHandicap=0\r\n";

TEST_F(MoveInformationMainWindowTest, RightClickOpensTheWindowAndSelectsThePoint) {
  TPebblixMain& w = Start(kTwoHumans);
  ASSERT_EQ(w.MoveInformationWindow(), nullptr);
  TBord* b = w.BoardWindow();
  ASSERT_NE(b, nullptr);
  // The settings text names no board size, so the expected labels are worked out from n: row 3 has
  // the label n + 1 - 3 = n - 2.
  const int n = program_->engine().settings.BoardSize;

  // Off the board nothing happens.
  b->BepaalMuisklik(Qt::RightButton, 1, 1);
  EXPECT_EQ(w.MoveInformationWindow(), nullptr);

  // BepaalMuisklik takes the vertical position before the horizontal one, so the row comes first
  // in the call although click is given the column first. Column 1 and row 1 lie at GridLeft and
  // GridTop.
  const auto click = [&](int column, int row) {
    b->BepaalMuisklik(Qt::RightButton, b->GridTop + (row - 1) * b->PointSpacingY,
                      b->GridLeft + (column - 1) * b->PointSpacingX);
  };
  click(4, 3);
  Tfrm_puntinfo* info = w.MoveInformationWindow();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isVisible());
  EXPECT_TRUE(w.MenuWinPuntInfo->isChecked());
  EXPECT_EQ(info->SelectedPoint, (Point{4, 3}));
  EXPECT_EQ(info->lbl_puntinfomain->text(), "About D" + QString::number(n - 2));

  // A second click selects in the same window.
  click(10, 3);
  // The same pointer shows that the open window was used again and not replaced.
  EXPECT_EQ(w.MoveInformationWindow(), info);
  EXPECT_EQ(info->lbl_puntinfomain->text(), "About K" + QString::number(n - 2));

  // The Windows menu closes it, and a new one starts with no selection.
  w.MenuWinPuntInfo->trigger();
  // Closing leaves the deletion to a posted event. No event loop runs in the test, so the event is
  // delivered by hand; after that the main window no longer returns the old window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w.MoveInformationWindow(), nullptr);
  EXPECT_FALSE(w.MenuWinPuntInfo->isChecked());
  EXPECT_FALSE(program_->context().settings.moveInfo.open);
  // The reopened window is a new object, so the K column selection of the closed one is gone.
  w.MenuWinPuntInfo->trigger();
  ASSERT_NE(w.MoveInformationWindow(), nullptr);
  EXPECT_TRUE(w.MenuWinPuntInfo->isChecked());
  EXPECT_EQ(w.MoveInformationWindow()->lbl_puntinfomain->text(), "No point selected");
}

TEST_F(MoveInformationMainWindowTest, OpensAtStartUpWhenItWasOpenAtTheEnd) {
  TPebblixMain& w = Start(
      "[Settings]\r\nLanguage=1\r\n[MoveInformationWindow]\r\nCreateOnStartUp=1\r\n"
      "Left=20\r\nTop=30\r\nWidth=400\r\nHeight=350\r\n");
  Tfrm_puntinfo* info = w.MoveInformationWindow();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(w.MenuWinPuntInfo->isChecked());
  // The stored position and size belong to the subwindow around the form, hence parentWidget().
  // Left, Top, Width and Height map to the rectangle in that order.
  EXPECT_EQ(info->parentWidget()->geometry(), QRect(20, 30, 400, 350));
  EXPECT_EQ(info->lbl_puntinfomain->text(), "No point selected");
}

}  // namespace
}  // namespace pebblix
