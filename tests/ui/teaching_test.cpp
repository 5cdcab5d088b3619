// The hint and the teaching game on the running program: the judging runs
// on its worker thread while the event loop goes on, its answer lands only
// on the position it was made for, and the game record keeps what the
// learner was told and tried.
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>

#include "dialog_test_support.h"
#include "game/teacher.h"
#include "ui/board/board_window.h"
#include "ui/move_information_window.h"
#include "ui/player_dialog.h"

namespace pebblix {
namespace {

// Runs the event loop until `done` holds (or a minute has passed).
bool SpinUntil(const std::function<bool()>& done) {
  // The condition is tested between event loop passes of at most 5 ms. It is tested once more on
  // return, so a timeout gives false instead of hanging the run, and a condition met in the last
  // pass still counts.
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 60000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return done();
}

// Waits the full time whatever happens. It serves checks that something does not happen, where
// there is no condition for SpinUntil to wait on.
void Spin(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Answers after running the event loop a while, as a real box does, and
// looks at the game meanwhile.
class LoopingPrompter : public AnsweringPrompter {
 public:
  bool AskYesNo(const QString& text, const QString& caption) override {
    // The 300 ms pass before the game is looked at, so a computer move that failed to wait for the
    // answer would already be on the board.
    Spin(300);
    if (meanwhile) meanwhile();
    return AnsweringPrompter::AskYesNo(text, caption);
  }
  std::function<void()> meanwhile;
};

// Points of the fixture by their names on 9 x 9: (column, row from the top).
constexpr Point kE6{5, 4};
// The row counts from the top, so on 9 x 9 the name B8 gives column 2 and row 9 - 8 + 1 = 2.
constexpr Point kB8{2, 2};

// Each test starts from the same position, one with an urgent move (E6) and a useless one (B8), so
// that the judging has a clear verdict on both.
class TeachingTest : public ProgramTest {
 protected:
  // 9 x 9, black (the human) to move at move 17 with its chain E5 E4 E3 F3
  // in atari (its last liberty E6), white the computer at level 1:
  //   B: E5 E4 E3 F3 C7 G7 C3    W: D5 F5 D4 D3 E2 G3 F2 F4
  TPebblixMain& StartFixture(Language lang = Language::English, const char* more = "") {
    // Both sides start as human so that the moves can be laid out by command without the computer
    // answering in between. The move information window must be open because TeachingText reads
    // from it.
    const std::string settings =
        std::string("BoardSize=9\nBlackPlayer=Human\nWhitePlayer=Human\n") + "PlayingLevel=1\n" +
        more + "[MoveInformationWindow]\nCreateOnStartUp=1\n";
    TPebblixMain& w = Start(lang, settings.c_str());
    // Black and white alternate, black first. The entry {0, 0} is a pass, here the fifteenth move
    // and so black's. White's last move, F4, takes the chain's second-last liberty.
    const Point moves[] = {{5, 5}, {4, 5}, {5, 6}, {6, 5}, {5, 7}, {4, 6}, {6, 7}, {4, 7},
                           {3, 3}, {5, 8}, {7, 3}, {7, 7}, {3, 7}, {6, 8}, {0, 0}, {6, 6}};
    for (const Point p : moves) {
      if (p.x == 0) {
        flow().HumanPassCommand();
      } else {
        flow().HumanMoveCommand(p.x, p.y);
      }
    }
    // MoveNumber is the number of the move to be played next: 1 on an empty board, and 17 after
    // these sixteen moves, the pass included.
    EXPECT_EQ(engine().board.MoveNumber, 17);
    // Only now does white become the computer. Black is to move, so nothing is played until the
    // test makes move 17.
    engine().settings.WhitePlayer = "Computer";
    teacher().Playouts = 600;
    teacher().Seed = 5;
    return w;
  }

  Teacher& teacher() { return program_->MainWindow().Teaching(); }
  QString TeachingText() { return program_->MainWindow().MoveInformationWindow()->TeachingText(); }
  const std::vector<TeachingMark>& Marks() {
    return program_->MainWindow().BoardWindow()->TeachingMarks();
  }
  // Indexed by the move's own number. After move 17 is played MoveNumber is 18, but the note on
  // that move is in Comment(17).
  const std::string& Comment(int32_t move) { return flow().MoveComments()[move]; }
  void Play(Point p) { flow().HumanMoveCommand(p.x, p.y); }
  void PressHint() { program_->MainWindow().MenuHint->trigger(); }
  // Also true at once when no judging was started, so a test that needs proof of a start asserts
  // Judging() right after the press.
  bool WaitForTheHint() {
    return SpinUntil([&] { return !teacher().Judging(); });
  }
  // Waits for the exact number. From the fixture, 19 means that black's move 17 and the computer's
  // move 18 have both been played.
  bool WaitForMove(int32_t number) {
    return SpinUntil([&] { return engine().board.MoveNumber == number; });
  }
};

TEST_F(TeachingTest, TheFirstPressNamesTheProblemAndTheSecondMarksTheBestPoints) {
  for (const Language lang : {Language::English, Language::Dutch}) {
    SCOPED_TRACE(lang == Language::Dutch ? "Dutch" : "English");
    const bool nl = lang == Language::Dutch;
    StartFixture(lang);
    // Replaces the fixture's 600 with the default count of the review options, so the texts and
    // marks below are checked at that strength.
    teacher().Playouts = review::ReviewOptions{}.playouts;
    // The windows stay live while the position is judged.
    int ticks = 0;
    int ticksWhileJudging = 0;
    // The ticker fires only when this thread's event loop runs. A tick counted while Judging()
    // holds therefore shows that the judging did not block the windows.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      ++ticks;
      if (teacher().Judging()) ++ticksWhileJudging;
    });
    ticker.start(1);
    PressHint();
    EXPECT_TRUE(teacher().Judging()) << "the judging runs on its own thread";
    ASSERT_TRUE(WaitForTheHint());
    EXPECT_GT(ticksWhileJudging, 0);
    EXPECT_EQ(TeachingText(),
              nl ? "Een van je stenen staat in atari." : "One of your stones is in atari.");
    EXPECT_TRUE(Marks().empty()) << "the first press names no point";

    // No wait follows this press: the answer is already there, so the marks and the text must
    // appear within the call itself.
    PressHint();
    EXPECT_FALSE(teacher().Judging()) << "the second press shows the judging already made";
    ASSERT_FALSE(Marks().empty());
    EXPECT_EQ(Marks().front(), (TeachingMark{TeachingMark::Kind::kLetter, kE6.x, kE6.y, "A"}));
    EXPECT_LE(Marks().size(), 3u);
    const QString text = TeachingText();
    // The compared prefix stops before the percentage, which comes out of the playouts and is not
    // fixed by the test.
    EXPECT_TRUE(
        text.startsWith(nl ? "Een van je stenen staat in atari.\n\nDe beste punten:\nA: E6, "
                             "winkans "
                           : "One of your stones is in atari.\n\nThe best points:\nA: E6, "
                             "win chance "))
        << text.toStdString();
    EXPECT_TRUE(text.contains(nl ? "Verleng je" : "Extend your")) << text.toStdString();
    EXPECT_TRUE(text.contains(nl ? "\nVerwacht: E6" : "\nExpected: E6")) << text.toStdString();
  }
}

TEST_F(TeachingTest, AHintMadeStaleLandsNothing) {
  struct Case {
    const char* what;
    std::function<void(GameFlow&)> act;
  };
  // Each case leaves the judged position in a different way: forward by move 17, back by undoing
  // move 16, or by dropping the game altogether.
  const Case cases[] = {
      {"a move", [](GameFlow& f) { f.HumanMoveCommand(kB8.x, kB8.y); }},
      {"a take back", [](GameFlow& f) { f.TakeBackCommand(); }},
      {"a new game", [](GameFlow& f) { f.NewGameCommand(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartFixture();
    // Both players human, so that nothing else moves meanwhile.
    engine().settings.WhitePlayer = "Human";
    PressHint();
    ASSERT_TRUE(teacher().Judging());
    // The test runs no event loop between the press and this call, so the answer cannot have been
    // shown before the position changes.
    c.act(flow());
    // Gives a late answer time to arrive, so that the empty text and marks below mean it was
    // dropped and not merely still on its way.
    Spin(400);
    EXPECT_FALSE(teacher().Judging());
    EXPECT_TRUE(TeachingText().isEmpty()) << TeachingText().toStdString();
    EXPECT_TRUE(Marks().empty());
    EXPECT_EQ(Comment(17), "") << "no hint was shown";
  }
}

TEST_F(TeachingTest, AHintShownGoesWithTheMoveWhoseCommentNotesIt) {
  for (const Language lang : {Language::English, Language::Dutch}) {
    StartFixture(lang);
    PressHint();
    // This second press comes while the first one's judging still runs. It must be remembered, so
    // that the marks appear as soon as the answer lands, without a third press.
    PressHint();
    ASSERT_TRUE(WaitForTheHint());
    ASSERT_FALSE(Marks().empty());
    Play(kE6);
    EXPECT_TRUE(Marks().empty());
    EXPECT_TRUE(TeachingText().isEmpty());
    EXPECT_EQ(Comment(17), lang == Language::Dutch ? "Tip gebruikt" : "Hint used");
    ASSERT_TRUE(WaitForMove(19));
    EXPECT_EQ(Comment(18).find("Hint"), std::string::npos) << "the computer's move has its own";
  }
}

TEST_F(TeachingTest, TheHintIsForAHumanToMove) {
  TPebblixMain& w = StartFixture();
  // The menu item and the button get event loop time before they are read. After the move below
  // they are read at once, so the move itself must switch them off.
  Spin(300);
  EXPECT_TRUE(w.MenuHint->isEnabled());
  EXPECT_TRUE(w.spdbtn_tip->isEnabled());
  Play(kE6);  // the computer is to move now
  EXPECT_FALSE(w.MenuHint->isEnabled());
  EXPECT_FALSE(w.spdbtn_tip->isEnabled());
  // Calls the command directly, past the disabled menu item, so the command has to refuse by
  // itself when the computer is to move.
  teacher().HintCommand();
  EXPECT_FALSE(teacher().Judging());
  ASSERT_TRUE(WaitForMove(19));
  Spin(300);
  EXPECT_TRUE(w.MenuHint->isEnabled());
  EXPECT_TRUE(w.spdbtn_tip->isEnabled());
}

TEST_F(TeachingTest, ABlunderIsOfferedBackOnceAndTheFirstTryKept) {
  for (const Language lang : {Language::English, Language::Dutch}) {
    SCOPED_TRACE(lang == Language::Dutch ? "Dutch" : "English");
    const bool nl = lang == Language::Dutch;
    StartFixture(lang, "BlackTeaching=1\n");
    // The prompter is shared by both language rounds. Left uncleared, the first round's question
    // would end the wait below at once and spoil the count.
    prompter_.questions.clear();
    prompter_.answer = true;
    Play(kB8);
    // The computer waits for the judging, even for a click on the board.
    flow().LeftClick(1, 1);
    // 18 means that only black's B8 was played: the click added no stone and the computer has not
    // answered yet.
    EXPECT_EQ(engine().board.MoveNumber, 18);
    // The prompter answers at once, so the move is already taken back when this wait ends, and the
    // board can be checked without waiting again.
    ASSERT_TRUE(SpinUntil([&] { return !prompter_.questions.empty(); }));
    ASSERT_EQ(prompter_.questions.size(), 1u);
    const QString question = prompter_.questions[0].first;
    EXPECT_TRUE(
        question.startsWith(nl ? "B8 is een blunder: winkans " : "B8 is a blunder: win chance "))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith(nl ? ".\nEen van je stenen staat in atari.\n\nTerugnemen en "
                                       "opnieuw proberen?"
                                     : ".\nOne of your stones is in atari.\n\nTake back and try "
                                       "again?"))
        << question.toStdString();
    EXPECT_EQ(prompter_.questions[0].second, nl ? "Lesspel" : "Teaching game");
    EXPECT_EQ(engine().board.MoveNumber, 17) << "taken back";
    EXPECT_EQ(engine().board.BoardGrid[Idx21(kB8.x, kB8.y)], Empty);

    // The second try stands, however bad.
    Play(kB8);
    ASSERT_TRUE(WaitForMove(19));
    EXPECT_EQ(prompter_.questions.size(), 1u);
    const std::string first = nl ? "Je probeerde eerst B8: blunder, winkans "
                                 : "You first tried B8: blunder, win chance ";
    // A match at position 0 means the comment starts with this text; the win chances after it
    // vary.
    EXPECT_EQ(Comment(17).rfind(first, 0), 0u) << Comment(17);
    EXPECT_NE(Comment(17).find(" % \u2192 "), std::string::npos) << Comment(17);
  }
}

TEST_F(TeachingTest, NoKeepsTheMoveAndOnlyThenTheComputerAnswers) {
  TPebblixMain& w = StartFixture(Language::English, "BlackTeaching=1\n");
  LoopingPrompter looping;
  looping.answer = false;
  int32_t movesWhileAsked = 0;
  // 18 here means that black's move stands and white's reply is still to come; a computer that did
  // not wait would make it 19.
  looping.meanwhile = [&] { movesWhileAsked = engine().board.MoveNumber; };
  w.SetPrompter(&looping);
  Play(kB8);
  ASSERT_TRUE(WaitForMove(19));
  ASSERT_EQ(looping.questions.size(), 1u);
  EXPECT_EQ(movesWhileAsked, 18) << "the computer waited for the answer";
  EXPECT_EQ(engine().board.BoardGrid[Idx21(kB8.x, kB8.y)], Black);
  EXPECT_EQ(Comment(17), "");
  // The window was given the address of a local prompter, so the fixture's own is put back before
  // that one goes out of scope.
  w.SetPrompter(&prompter_);
}

TEST_F(TeachingTest, AGoodMoveAsksNothing) {
  StartFixture(Language::English, "BlackTeaching=1\n");
  Play(kE6);
  // Good moves are judged too, and the computer's reply waits for the verdict; only the question
  // and the note are left out.
  EXPECT_TRUE(teacher().Judging());
  ASSERT_TRUE(WaitForMove(19));
  EXPECT_TRUE(prompter_.questions.empty());
  EXPECT_EQ(Comment(17), "");
}

TEST_F(TeachingTest, TheTeachingGameIsKeptPerColour) {
  TPebblixMain& w = Start(Language::English, "BlackPlayer=Human\nWhitePlayer=Computer\n");
  TWieSpeeltWitOfZwartForm& d = *w.WieSpeeltWitOfZwartForm;
  d.runModal = Answering([&] {
    EXPECT_FALSE(d.chk_lesspel->isEnabled()) << "the computer plays no teaching game";
    d.btn_Mens->setChecked(true);
    EXPECT_TRUE(d.chk_lesspel->isEnabled());
    d.chk_lesspel->setChecked(true);
    d.OKBtn->click();
  });
  w.MenuWhiteplayer->trigger();
  EXPECT_TRUE(context().settings.WhiteTeaching);
  EXPECT_FALSE(context().settings.BlackTeaching);
  EXPECT_TRUE(teacher().Teaching(White));
  EXPECT_FALSE(teacher().Teaching(Black));
  prompter_.answer = true;
  ASSERT_TRUE(w.close());
  // Each default is the opposite of the expected value, so a key missing from the saved settings
  // fails the test.
  EXPECT_TRUE(Saved().ReadBool("Settings", "WhiteTeaching", false));
  EXPECT_FALSE(Saved().ReadBool("Settings", "BlackTeaching", true));

  TPebblixMain& again = Start(Language::English, "BlackPlayer=Human\nBlackTeaching=1\n");
  EXPECT_TRUE(context().settings.BlackTeaching);
  EXPECT_FALSE(context().settings.WhiteTeaching);
  TWieSpeeltWitOfZwartForm& e = *again.WieSpeeltWitOfZwartForm;
  bool shown = false;
  // The flag starts false, so the test also fails if the dialog is never run.
  e.runModal = Answering([&] { shown = e.chk_lesspel->isChecked(); });
  again.MenuBlackplayer->trigger();
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace pebblix
