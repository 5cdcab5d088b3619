// The game information, game record and thinking status windows and the
// engine's reporter, each window created on its own with a real engine and
// game flow.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTextCursor>
#include <memory>
#include <utility>
#include <vector>

#include "engine/entry_points.h"
#include "engine/random.h"
#include "engine/stages.h"
#include "game/game_flow.h"
#include "game/settings.h"
#include "ui/engine_reporter.h"
#include "ui/game_information_window.h"
#include "ui/game_record_window.h"
#include "ui/thinking_status_window.h"
#include "ui/window_context.h"

namespace pebblix {
namespace {

// Writes down the warnings it is asked to show.
struct FakePrompter : Prompter {
  QStringList warnings;
  void Warn(const QString& text, const QString& caption) override {
    warnings << caption + "|" + text;
  }
};

// One program's worth of state without the main window: engine, game flow,
// settings, context and a checkable Windows-menu item.
struct Program {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  GameFlow flow;
  AppSettings settings;
  UiContext ctx;
  QAction menuItem;

  explicit Program(Language lang, int size = 19, int handicap = 0, const char* black = "Alice",
                   const char* white = "Bob")
      : flow(*engine, lang), ctx{*engine, flow, settings, lang} {
    menuItem.setCheckable(true);
    engine->settings.BoardSize = static_cast<uint8_t>(size);
    engine->settings.Handicap = static_cast<uint8_t>(handicap);
    engine->settings.BlackPlayer = black;
    engine->settings.WhitePlayer = white;
    SetFixedSeed(*engine, 5);
    InitEngine(*engine);
    flow.NewGameCommand(false);
  }

  // Plays the moves (x, y) in turn; (255, 255) passes.
  void Play(const std::vector<std::pair<int, int>>& moves) {
    for (const auto& [x, y] : moves) {
      if (x == 255) {
        flow.HumanPassCommand();
      } else {
        flow.HumanMoveCommand(x, y);
      }
    }
  }
};

// Deletes the windows closed so far.
void DeleteClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The memo's lines as the user sees them.
QStringList MemoLines(TPartijnotatie& w) {
  auto* memo = w.findChild<QPlainTextEdit*>("Notatiememo");
  return memo == nullptr ? QStringList() : memo->toPlainText().split('\n');
}

// ---- Game information window -------------------------------------------

TEST(GameInformationWindowTest, OpenedAfterMovesShowsTheCurrentStateAndNoLastMove) {
  Program p(Language::English, 9);
  // Black takes the white stone in the corner; no window is open meanwhile.
  p.Play({{2, 1}, {1, 1}, {1, 2}});
  ASSERT_EQ(p.engine->board.WhiteCaptured, 1);

  Tfrm_partijgegevens w(p.ctx, &p.menuItem);
  EXPECT_EQ(w.windowTitle(), "Game information");
  EXPECT_EQ(w.Panel_AanZet->text(), "White to move");
  EXPECT_EQ(w.Panel_Zetnummer->text(), "Move number: 4");
  EXPECT_EQ(w.lbl_spelersnamen->text(), "Black player: Alice\r\nWhite player: Bob");
  EXPECT_EQ(w.lbl_AantalGevangenen->text(), "Prisoners: \r\nBlack:0  White:1");
  EXPECT_EQ(w.Panel_LaatsteZet->text(), "Last move: ---");

  // From now on the game flow keeps the panels up to date.
  p.Play({{5, 5}});
  EXPECT_EQ(w.Panel_AanZet->text(), "Black to move");
  EXPECT_EQ(w.Panel_Zetnummer->text(), "Move number: 5");
  EXPECT_EQ(w.Panel_LaatsteZet->text(), "Last move: E5");
}

TEST(GameInformationWindowTest, LastMoveNamesPointsAndPasses) {
  struct Case {
    Language lang;
    std::pair<int, int> move;
    const char* shown;
  };
  const Case cases[] = {
      {Language::English, {10, 4}, "Last move: K16"},  // J is skipped
      {Language::English, {1, 19}, "Last move: A1"},
      {Language::English, {255, 255}, "Last move: PASS"},
      {Language::Dutch, {255, 255}, "Laatste zet: PAS"},
      {Language::Dutch, {19, 1}, "Laatste zet: T19"},
  };
  for (const Case& c : cases) {
    Program p(c.lang, 19);
    Tfrm_partijgegevens w(p.ctx, &p.menuItem);
    p.Play({c.move});
    EXPECT_EQ(w.Panel_LaatsteZet->text(), c.shown);
  }
}

TEST(GameInformationWindowTest, DutchTexts) {
  Program p(Language::Dutch, 9, 0, "Computer", "Jan");
  p.Play({{3, 3}});
  Tfrm_partijgegevens w(p.ctx, &p.menuItem);
  EXPECT_EQ(w.windowTitle(), "Partij-informatie");
  EXPECT_EQ(w.Panel_AanZet->text(), "Wit aan zet");
  EXPECT_EQ(w.Panel_Zetnummer->text(), "Zetnummer: 2");
  EXPECT_EQ(w.lbl_spelersnamen->text(), "Zwartspeler: Computer\r\nWitspeler: Jan");
  EXPECT_EQ(w.lbl_AantalGevangenen->text(), "Gevangenen: \r\nZwart:0  Wit:0");
  EXPECT_EQ(w.Panel_LaatsteZet->text(), "Laatste zet: ---");
}

TEST(GameInformationWindowTest, LayoutFollowsTheClientAreaAndKeepsItWhenTooSmall) {
  Program p(Language::English);
  p.settings.gameInfo = {10, 20, 300, 135, true};
  Tfrm_partijgegevens w(p.ctx, &p.menuItem);
  w.show();
  EXPECT_EQ(w.geometry(), QRect(10, 20, 300, 135));  // the saved rectangle

  // H = 125: 125 x 0.132 = 16.5 and 125 x 0.868 = 108.5 both go to the even 16 and 108.
  const QRect expected[] = {
      {5, 5, 290, 16}, {5, 25, 290, 16}, {5, 45, 290, 31}, {5, 79, 290, 31}, {5, 113, 290, 16}};
  QWidget* panels[] = {w.Panel_AanZet, w.Panel_Zetnummer, w.Panel_Spelersnamen,
                       w.Panel_AantalGevangenen, w.Panel_LaatsteZet};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(panels[i]->geometry(), expected[i]) << i;

  // A client 60 high keeps the vertical layout; the width still follows.
  w.resize(200, 60);
  w.BepaalPanelcoordinaten();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(panels[i]->geometry(), expected[i].adjusted(0, 0, -100, 0)) << i;
  }
  // One pixel more and the panels are laid out again: H = 51.
  w.resize(200, 61);
  w.BepaalPanelcoordinaten();
  EXPECT_EQ(w.Panel_LaatsteZet->geometry(), QRect(5, 49, 190, 7));
  // A client 20 wide keeps the horizontal layout.
  w.resize(20, 135);
  w.BepaalPanelcoordinaten();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(panels[i]->geometry(), expected[i].adjusted(0, 0, -100, 0));
}

// ---- Game record window ------------------------------------------------

TEST(GameRecordWindowTest, LinesOfMovesPassesAndTakeBacks) {
  Program p(Language::English, 19);
  TPartijnotatie w(p.ctx, &p.menuItem);
  EXPECT_EQ(w.windowTitle(), "Game record");
  EXPECT_EQ(MemoLines(w), QStringList({"MOVE# Black  White", "===== =====  ====="}));

  p.Play({{4, 16}, {16, 4}, {255, 255}});
  EXPECT_EQ(MemoLines(w), QStringList({"MOVE# Black  White",
                                       "===== =====  =====", "   1. D4     Q16", "   3. PASS"}));
  EXPECT_EQ(w.Line(2).size(), 16);

  p.Play({{255, 255}});
  EXPECT_EQ(w.Line(3), "   3. PASS   PASS");

  // Taking back white's pass leaves black's half, 11 characters long.
  p.flow.TakeBackCommand();
  EXPECT_EQ(w.Line(3), "   3. PASS ");
  EXPECT_EQ(w.Line(3).size(), 11);
  // Taking back black's move of a line removes the line.
  p.flow.TakeBackCommand();
  EXPECT_EQ(w.LineCount(), 3);
  p.flow.TakeBackCommand();
  EXPECT_EQ(MemoLines(w).last(), "   1. D4   ");
  p.flow.TakeBackCommand();
  EXPECT_EQ(MemoLines(w), QStringList({"MOVE# Black  White", "===== =====  ====="}));
}

TEST(GameRecordWindowTest, NumbersStayRightAlignedAndWhiteStartsInColumn14) {
  Program p(Language::English, 19);
  TPartijnotatie w(p.ctx, &p.menuItem);
  for (int n = 1; n <= 102; ++n) w.AddMoveToRecord(n % 2 ? 3 : 10, 17, n);
  ASSERT_EQ(w.LineCount(), 2 + 51);
  EXPECT_EQ(w.Line(2 + 4), "   9. C3     K3");   // moves 9 and 10
  EXPECT_EQ(w.Line(2 + 5), "  11. C3     K3");   // moves 11 and 12
  EXPECT_EQ(w.Line(2 + 49), "  99. C3     K3");  // moves 99 and 100
  EXPECT_EQ(w.Line(2 + 50), " 101. C3     K3");  // moves 101 and 102
}

TEST(GameRecordWindowTest, OpenedMidGameRebuildsTheRecord) {
  Program p(Language::English, 19);
  // 25 moves without captures: black on row 16, white on row 3, one white pass.
  std::vector<std::pair<int, int>> moves;
  for (int n = 1; n <= 25; ++n) {
    if (n == 6) {
      moves.push_back({255, 255});
    } else {
      moves.push_back(n % 2 ? std::pair{(n + 1) / 2, 4} : std::pair{n / 2, 17});
    }
  }
  p.Play(moves);
  ASSERT_EQ(p.engine->board.MoveNumber, 26);

  TPartijnotatie w(p.ctx, &p.menuItem);
  const QStringList lines = MemoLines(w);
  ASSERT_EQ(lines.size(), 2 + 13);
  EXPECT_EQ(lines[2], "   1. A16    A3");
  EXPECT_EQ(lines[4], "   5. C16    PASS");
  EXPECT_EQ(lines[14], "  25. N16");
}

// Whether the memo's last line stands inside its viewport.
bool LastLineInView(TPartijnotatie& w) {
  auto* memo = w.findChild<QPlainTextEdit*>("Notatiememo");
  QTextCursor end(memo->document());
  end.movePosition(QTextCursor::End);
  return memo->viewport()->rect().contains(memo->cursorRect(end).center());
}

TEST(GameRecordWindowTest, OpenedMidGameShowsTheLastMoveAndFollowsNewOnes) {
  Program p(Language::English, 19);
  std::vector<std::pair<int, int>> moves;
  for (int n = 1; n <= 60; ++n) {
    const int k = (n - 1) / 2;  // each side's k-th stone, along rows 4 and 5 or 16 and 15
    moves.push_back({k % 19 + 1, n % 2 ? 4 + k / 19 : 16 - k / 19});
  }
  p.Play(moves);
  ASSERT_EQ(p.engine->board.MoveNumber, 61);

  TPartijnotatie w(p.ctx, &p.menuItem);
  w.resize(211, 348);
  w.show();
  QCoreApplication::processEvents();
  ASSERT_GT(w.LineCount(), 20);  // more lines than the window holds
  EXPECT_TRUE(LastLineInView(w));

  p.flow.HumanMoveCommand(10, 10);
  p.flow.HumanMoveCommand(11, 11);
  p.flow.HumanMoveCommand(12, 12);
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.Line(w.LineCount() - 1).startsWith("  63. "));
  EXPECT_TRUE(LastLineInView(w));
}

TEST(GameRecordWindowTest, HandicapEmptyTurnsShowDashes) {
  // Once with the window open while the stones are placed, once opened afterwards.
  for (bool openFirst : {true, false}) {
    Program p(Language::English, 19);
    p.engine->settings.Handicap = 3;
    std::unique_ptr<TPartijnotatie> w;
    if (openFirst) w = std::make_unique<TPartijnotatie>(p.ctx, &p.menuItem);
    p.flow.NewGameCommand(false);
    if (!openFirst) w = std::make_unique<TPartijnotatie>(p.ctx, &p.menuItem);
    const QStringList lines = MemoLines(*w);
    ASSERT_EQ(lines.size(), 2 + 3) << openFirst;
    EXPECT_TRUE(lines[2].endsWith("---")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].endsWith("---")) << lines[3].toStdString();
    EXPECT_EQ(lines[2].indexOf("---"), 13);
    EXPECT_LE(lines[4].size(), 9);  // the third stone, white still to move
  }
}

TEST(GameRecordWindowTest, DutchTexts) {
  Program p(Language::Dutch, 9);
  TPartijnotatie w(p.ctx, &p.menuItem);
  p.Play({{5, 5}, {255, 255}});
  EXPECT_EQ(w.windowTitle(), "Partijnotatie");
  EXPECT_EQ(MemoLines(w),
            QStringList({"ZETNR Zwart  Wit", "===== =====  =====", "   1. E5     PAS"}));
}

// ---- Thinking status window and the reporter -----------------------------

TEST(ThinkingStatusWindowTest, ShowsStageNamesAndTheTrialCount) {
  Program p(Language::English);
  EngineReporter reporter(p.ctx);
  EXPECT_EQ(p.engine->observer, &reporter);
  TNadenkForm w(p.ctx, &p.menuItem);
  EXPECT_EQ(reporter.ThinkingWindow(), &w);
  EXPECT_EQ(w.windowTitle(), "Thinking status");
  EXPECT_EQ(w.lbl_status->text(), "Status:");
  EXPECT_EQ(w.lbl_movesconsidered->text(), "Moves considered:");
  // Opened in the middle of a game: nothing shown until the next stage.
  EXPECT_EQ(w.Panel_DenkOnderdeel->text(), "");
  EXPECT_EQ(w.Panel_AantalTestzetten->text(), "");

  // The first report after the window opened shows at once; later ones at
  // most once per frame, and the last one when the command ends.
  ShowThinkStage(*p.engine, kStageInfluence);
  EXPECT_EQ(w.Panel_DenkOnderdeel->text(), "Influence");
  EXPECT_EQ(w.Panel_AantalTestzetten->text(), "0");
  // 255 refreshes the count alone.
  p.engine->trial.TrialDepth = 12;
  ShowThinkStage(*p.engine, kStageCounterOnly);
  reporter.WorkDone();
  EXPECT_EQ(w.Panel_DenkOnderdeel->text(), "Influence");
  EXPECT_EQ(w.Panel_AantalTestzetten->text(), "12");
  p.engine->trial.TrialDepth = 0;
  ShowThinkStage(*p.engine, kStageAdmRestore);
  reporter.WorkDone();
  EXPECT_EQ(w.Panel_DenkOnderdeel->text(), "Adm_restore");
  // A number past the table names no stage.
  ShowThinkStage(*p.engine, 40);
  reporter.WorkDone();
  EXPECT_EQ(w.Panel_DenkOnderdeel->text(), "");
  // A stage named between two pictures is not lost behind counter-only reports.
  ShowThinkStage(*p.engine, kStageAtari);
  p.engine->trial.TrialDepth = 3;
  ShowThinkStage(*p.engine, kStageCounterOnly);
  reporter.WorkDone();
  EXPECT_EQ(w.Panel_DenkOnderdeel->text(), "Atari");
  EXPECT_EQ(w.Panel_AantalTestzetten->text(), "3");
  p.engine->trial.TrialDepth = 0;
  ShowThinkStage(*p.engine, kStageNone);
  reporter.WorkDone();
  EXPECT_EQ(w.Panel_DenkOnderdeel->text(), "");
}

TEST(ThinkingStatusWindowTest, ComputerMoveEndsWithABlankStage) {
  Program p(Language::English, 9, 0, "Computer", "Human");
  EngineReporter reporter(p.ctx);
  TNadenkForm w(p.ctx, &p.menuItem);
  w.show();
  p.flow.ComputerMoveCommand();
  EXPECT_EQ(p.engine->board.MoveNumber, 2);
  EXPECT_EQ(w.Panel_DenkOnderdeel->text(), "");
  EXPECT_EQ(w.Panel_AantalTestzetten->text(), "0");
  EXPECT_EQ(p.engine->trial.TrialDepth, 0);
  EXPECT_EQ(p.engine->trial.count, 0);
  EXPECT_TRUE(p.engine->internalErrors.empty());
}

// Counts the paints of a widget.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// Counts the engine's reports on their way to the reporter.
struct CountingObserver : EngineObserver {
  EngineObserver& next;
  int reports = 0;
  explicit CountingObserver(EngineObserver& n) : next(n) {}
  void ShowThinkStage(uint8_t stage, int32_t trialDepth) override {
    ++reports;
    next.ShowThinkStage(stage, trialDepth);
  }
  void ReportInternalError(uint8_t number) override { next.ReportInternalError(number); }
};

TEST(ThinkingStatusWindowTest, TheCounterIsPaintedAtMostOncePerFrameAndLastAtTheEnd) {
  Program p(Language::English, 19, 0, "Computer", "Computer");
  EngineReporter reporter(p.ctx);
  TNadenkForm w(p.ctx, &p.menuItem);
  CountingObserver counting(reporter);
  p.engine->observer = &counting;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  PaintCounter counter;
  w.Panel_AantalTestzetten->installEventFilter(&counter);
  constexpr int kMoves = 12;
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < kMoves; ++i) {
    p.flow.ComputerMoveCommand();
    // The values of the end of the work stand in the window.
    EXPECT_EQ(w.Panel_DenkOnderdeel->text(), "");
    EXPECT_EQ(w.Panel_AantalTestzetten->text(), "0");
  }
  const qint64 elapsed = clock.elapsed();
  // Per command: a first picture, one per 16 ms after it, and the last values.
  EXPECT_LE(counter.paints, elapsed / EngineReporter::kFrameMilliseconds + 2 * kMoves)
      << counter.paints << " paints for " << counting.reports << " reports in " << elapsed << " ms";
  EXPECT_GT(counting.reports, counter.paints);
  p.engine->observer = &reporter;
}

TEST(ThinkingStatusWindowTest, DutchTexts) {
  Program p(Language::Dutch);
  EngineReporter reporter(p.ctx);
  TNadenkForm w(p.ctx, &p.menuItem);
  EXPECT_EQ(w.windowTitle(), "Nadenkstatus");
  EXPECT_EQ(w.lbl_status->text(), "Status:");
  EXPECT_EQ(w.lbl_movesconsidered->text(), "Aantal bekeken zetten");
  ShowThinkStage(*p.engine, kStageAdmBackup);
  EXPECT_EQ(w.Panel_DenkOnderdeel->text(), "Adm_BackupBord");
}

TEST(ThinkingStatusWindowTest, LayoutFollowsTheClientAreaAndKeepsItWhenTooSmall) {
  Program p(Language::English);
  p.settings.thinking = {0, 0, 260, 260, true};
  TNadenkForm w(p.ctx, &p.menuItem);
  w.show();
  // H = 250: 250 x 0.538 = 134.5 goes to 134, 250 x 0.71 = 177.5 to 178.
  QLabel* controls[] = {w.lbl_status, w.Panel_DenkOnderdeel, w.lbl_movesconsidered,
                        w.Panel_AantalTestzetten};
  const QRect expected[] = {
      {5, 5, 250, 16}, {5, 48, 250, 67}, {5, 139, 250, 16}, {5, 183, 250, 67}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(controls[i]->geometry(), expected[i]) << i;

  w.resize(20, 30);  // keeps both the horizontal and the vertical layout
  w.BepaalPanelcoordinaten();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(controls[i]->geometry(), expected[i]) << i;
  w.resize(21, 31);  // W = 11, H = 21
  w.BepaalPanelcoordinaten();
  EXPECT_EQ(w.Panel_AantalTestzetten->geometry(), QRect(5, 20, 11, 6));
}

TEST(EngineReporterTest, InternalErrorBoxInBothLanguages) {
  for (Language lang : {Language::English, Language::Dutch}) {
    Program p(lang);
    EngineReporter reporter(p.ctx);
    FakePrompter prompter;
    reporter.SetPrompter(&prompter);
    ReportInternalError(*p.engine, 7);
    ASSERT_EQ(prompter.warnings.size(), 1);
    EXPECT_EQ(prompter.warnings[0],
              lang == Language::English
                  ? "Warning|Internal error 7.\r\nPebblix will try to continue."
                  : "Let op!|Interne error 7.\r\nPebblix zal proberen verder te spelen.");
    EXPECT_TRUE(p.engine->internalErrors.empty());
  }
}

TEST(EngineReporterTest, WithoutWindowOrPrompterNothingIsShown) {
  Program p(Language::English, 9, 0, "Computer", "Human");
  {
    EngineReporter reporter(p.ctx);
    p.flow.ComputerMoveCommand();  // every stage reported, no window to show it in
    ReportInternalError(*p.engine, 30);
    EXPECT_EQ(p.engine->internalErrors, std::vector<uint8_t>{30});
  }
  EXPECT_EQ(p.engine->observer, nullptr);
}

// ---- The information-window protocol -------------------------------------

// Creates window W, checks the open flag and the check mark, closes it and
// checks what the close leaves behind, with and without ProgramClosing.
template <typename W>
void CheckCloseProtocol(WindowPlace AppSettings::*placeOf) {
  for (bool closing : {false, true}) {
    Program p(Language::English, 9);
    EngineReporter reporter(p.ctx);
    WindowPlace& place = p.settings.*placeOf;
    place = {30, 40, 250, 200, false};
    QPointer<W> w = new W(p.ctx, &p.menuItem);
    EXPECT_TRUE(place.open);
    EXPECT_TRUE(p.menuItem.isChecked());
    w->show();
    w->setGeometry(35, 45, 260, 210);
    p.ctx.ProgramClosing = closing;
    w->close();
    DeleteClosedWindows();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(place.open, closing);
    EXPECT_EQ(p.menuItem.isChecked(), closing);
    EXPECT_EQ(QRect(place.left, place.top, place.width, place.height), QRect(35, 45, 260, 210));
    // The window is gone from the game flow and the reporter.
    EXPECT_EQ(reporter.ThinkingWindow(), nullptr);
    p.Play({{5, 5}, {255, 255}});
    p.flow.TakeBackCommand();
    ShowThinkStage(*p.engine, kStageAtari);
  }
}

TEST(InformationWindowProtocolTest, CloseClearsTheOpenFlagUnlessTheProgramCloses) {
  CheckCloseProtocol<Tfrm_partijgegevens>(&AppSettings::gameInfo);
  CheckCloseProtocol<TPartijnotatie>(&AppSettings::gameRecord);
  CheckCloseProtocol<TNadenkForm>(&AppSettings::thinking);
}

}  // namespace
}  // namespace pebblix
