// The board size, handicap and player dialogs on a running program: the
// questions they ask, the new games they start, the name field's limit and
// the players shown in the windows.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <string>

#include "dialog_test_support.h"
#include "ui/board/board_window.h"
#include "ui/board_size_dialog.h"
#include "ui/game_information_window.h"
#include "ui/handicap_dialog.h"
#include "ui/player_dialog.h"

namespace pebblix {
namespace {

using SetupDialogsTest = ProgramTest;

TEST_F(SetupDialogsTest, BoardSizeOkWithoutAChangeAsksNothingAndKeepsTheGame) {
  TPebblixMain& w = Start();
  Tfrm_Bordgrootte& d = *w.frm_Bordgrootte;
  EXPECT_EQ(d.windowTitle(), "Select a board size");
  flow().HumanMoveCommand(4, 4);
  bool checked19 = false;
  // The answer must be in place before the menu item opens the dialog. It notes the buttons while
  // the dialog is open, then clicks OK; the notes are checked afterwards.
  d.runModal = Answering([&] {
    checked19 = d.btn_19x19->isChecked() && !d.btn_9x9->isChecked() && !d.btn_13x13->isChecked();
    d.BitBtn1->click();
  });
  w.MenuBoardSize->trigger();
  EXPECT_TRUE(checked19);
  EXPECT_TRUE(prompter_.questions.empty());
  EXPECT_EQ(engine().settings.BoardSize, 19);
  // The stone at (4, 4) serves as a marker: a restarted game would lose it and set MoveNumber back
  // to 1.
  EXPECT_EQ(engine().board.BoardGrid[Idx21(4, 4)], Black);
  EXPECT_EQ(engine().board.MoveNumber, 2);
}

// Runs the same change from 19 to 9 three times, closing with Cancel, with OK and a No, and with
// OK and a Yes. Only the last may replace the game; Cancel must not even reach the question.
TEST_F(SetupDialogsTest, BoardSizeChangeAsksAndStartsANewGameOnYes) {
  enum class Close { Cancel, No, Yes };
  for (const Close close : {Close::Cancel, Close::No, Close::Yes}) {
    SCOPED_TRACE(static_cast<int>(close));
    // The prompter outlives each round, so questions left from the one before would spoil the
    // counts below.
    prompter_.questions.clear();
    TPebblixMain& w = Start();
    Tfrm_Bordgrootte& d = *w.frm_Bordgrootte;
    flow().HumanMoveCommand(4, 4);
    prompter_.answer = close == Close::Yes;
    d.runModal = Answering([&] {
      // A click on the picture checks its button.
      QTest::mouseClick(d.Image1, Qt::LeftButton);
      EXPECT_TRUE(d.btn_9x9->isChecked());
      EXPECT_FALSE(d.btn_19x19->isChecked());
      (close == Close::Cancel ? d.BitBtn2 : d.BitBtn1)->click();
    });
    w.spdbtn_bordgrootte->click();

    const Engine& e = engine();
    if (close == Close::Cancel) {
      EXPECT_TRUE(prompter_.questions.empty());
    } else {
      ASSERT_EQ(prompter_.questions.size(), 1u);
      EXPECT_EQ(prompter_.questions[0].first,
                "Do you want to start a new game with this board size?");
      EXPECT_EQ(prompter_.questions[0].second, "New game");
    }
    if (close == Close::Yes) {
      EXPECT_EQ(e.settings.BoardSize, 9);
      // Column 10 lies just outside a 9x9 board but is a playable point on 19x19, so Border here
      // shows that the grid itself was laid out anew, not just the setting changed.
      EXPECT_EQ(e.board.BoardGrid[Idx21(10, 5)], Border);
      EXPECT_EQ(e.board.BoardGrid[Idx21(4, 4)], Empty);
      EXPECT_EQ(e.board.MoveNumber, 1);
    } else {
      EXPECT_EQ(e.settings.BoardSize, 19);
      EXPECT_EQ(e.board.BoardGrid[Idx21(4, 4)], Black);
      EXPECT_EQ(e.board.MoveNumber, 2);
    }
  }
}

// Unlike the board size dialog, OK here asks even when the choice is the same. The first answer is
// No, so the stone at (4, 4) and handicap 1 stay; then a Yes brings the new game, and a last
// opening reads back the choice.
TEST_F(SetupDialogsTest, HandicapDialogAlwaysAsksAndNoKeepsTheGameAndTheOldHandicap) {
  TPebblixMain& w = Start();
  Tfrm_handicap& d = *w.frm_handicap;
  EXPECT_EQ(d.windowTitle(), "Select a handicap");
  EXPECT_EQ(d.btn_4stones->text(), "&4 Stones");
  flow().HumanMoveCommand(4, 4);

  // Handicap 1 (no stones) checks the 0-stones button; OK asks even so.
  bool checked0 = false;
  d.runModal = Answering([&] {
    checked0 = d.btn_0stones->isChecked();
    d.BitBtn1->click();
  });
  w.MenuHandicap->trigger();
  EXPECT_TRUE(checked0);
  ASSERT_EQ(prompter_.questions.size(), 1u);
  EXPECT_EQ(prompter_.questions[0].first,
            "Do you want to start a new game with this new handicap?");
  EXPECT_EQ(prompter_.questions[0].second, "New game");
  EXPECT_EQ(engine().settings.Handicap, 1);
  EXPECT_EQ(engine().board.BoardGrid[Idx21(4, 4)], Black);

  // Three stones, Yes: a new game with the stones placed, white to move.
  prompter_.answer = true;
  d.runModal = Answering([&] {
    QTest::mouseClick(d.Image3, Qt::LeftButton);
    EXPECT_TRUE(d.btn_3stones->isChecked());
    EXPECT_FALSE(d.btn_0stones->isChecked());
    d.BitBtn1->click();
  });
  w.spdbtn_voorgiftstenen->click();
  const Engine& e = engine();
  EXPECT_EQ(prompter_.questions.size(), 2u);
  EXPECT_EQ(e.settings.Handicap, 3);
  // The earlier move stood here and three stones leave this corner free, so Empty proves that the
  // old game is gone.
  EXPECT_EQ(e.board.BoardGrid[Idx21(4, 4)], Empty);
  for (const Point p : {Point{16, 4}, Point{4, 16}, Point{16, 16}}) {
    EXPECT_EQ(e.board.BoardGrid[Idx21(p.x, p.y)], Black) << int(p.x) << "," << int(p.y);
  }
  EXPECT_FALSE(e.board.BlackToMove);
  EXPECT_EQ(e.board.MoveNumber, 6);

  // The next opening checks the handicap in use.
  bool checked3 = false;
  // Only reads the button and clicks neither OK nor Cancel, so the question count must stay at 2.
  d.runModal = Answering([&] { checked3 = d.btn_3stones->isChecked(); });
  w.MenuHandicap->trigger();
  EXPECT_TRUE(checked3);
  EXPECT_EQ(prompter_.questions.size(), 2u);
}

TEST_F(SetupDialogsTest, ANameLongerThanFifteenCharactersCannotBeTyped) {
  TPebblixMain& w = Start();
  TWieSpeeltWitOfZwartForm& d = *w.WieSpeeltWitOfZwartForm;
  d.runModal = Answering([&] {
    EXPECT_EQ(d.windowTitle(), "White player");
    EXPECT_EQ(d.lbl_wiespeeltmet->text(), "Who plays white?");
    EXPECT_TRUE(d.btn_computer->isChecked());
    EXPECT_FALSE(d.edit_Mensnaam->isEnabled());
    d.btn_Mens->click();
    EXPECT_TRUE(d.edit_Mensnaam->isEnabled());
    // Of the 19 characters typed the field takes the first 15, so the text ends after the G. The
    // same shortened name must reach the settings, the board caption and the information window.
    QTest::keyClicks(d.edit_Mensnaam, "Alexander the Great");
    EXPECT_EQ(d.edit_Mensnaam->text(), "Alexander the G");
    d.OKBtn->click();
  });
  w.MenuWhiteplayer->trigger();
  EXPECT_EQ(engine().settings.WhitePlayer, "Alexander the G");
  EXPECT_EQ(w.BoardWindow()->windowTitle(), "Human (B) vs Alexander the G (W)");
  EXPECT_EQ(w.GameInformationWindow()->lbl_spelersnamen->text(),
            "Black player: Human\r\nWhite player: Alexander the G");
}

// The limit of 15 holds back typing but does not cut a name already stored: 30 characters load,
// show and survive OK whole.
TEST_F(SetupDialogsTest, ALongStoredNameIsShownWholeAndKeptButCannotGrow) {
  const std::string name = "Maximiliaan van der Heijden-Ho";  // 30 characters
  TPebblixMain& w = Start(Language::English, "BlackPlayer=Maximiliaan van der Heijden-Ho\n");
  ASSERT_EQ(engine().settings.BlackPlayer, name);
  TWieSpeeltWitOfZwartForm& d = *w.WieSpeeltWitOfZwartForm;
  d.runModal = Answering([&] {
    EXPECT_TRUE(d.btn_Mens->isChecked());
    EXPECT_EQ(d.edit_Mensnaam->text().toStdString(), name);
    // Puts the cursor at the end without selecting, so an accepted x would be added to the text
    // and not replace it.
    d.edit_Mensnaam->end(false);
    QTest::keyClicks(d.edit_Mensnaam, "x");
    EXPECT_EQ(d.edit_Mensnaam->text().toStdString(), name);
    d.OKBtn->click();
  });
  w.MenuBlackplayer->trigger();
  EXPECT_EQ(engine().settings.BlackPlayer, name);

  // Shortened by the user, the name cannot grow back past what is left.
  d.runModal = Answering([&] {
    d.edit_Mensnaam->end(false);
    QTest::keyClick(d.edit_Mensnaam, Qt::Key_Backspace);
    // The typed o is the very letter Backspace removed. If the field could grow again, the name
    // would be back at 30 characters; 29 shows that the limit shrank with the text.
    QTest::keyClicks(d.edit_Mensnaam, "o");
    d.OKBtn->click();
  });
  w.MenuBlackplayer->trigger();
  EXPECT_EQ(engine().settings.BlackPlayer, name.substr(0, 29));
}

// The same dialog object serves both colours, with texts that differ by colour, which is why they
// are checked inside the answers, while it is open.
TEST_F(SetupDialogsTest, CaptionFollowsThePlayersAndTheComputerTakesOverAtOnce) {
  TPebblixMain& w = Start(Language::Dutch);
  TWieSpeeltWitOfZwartForm& d = *w.WieSpeeltWitOfZwartForm;
  TBord& board = *w.BoardWindow();
  EXPECT_EQ(board.windowTitle(), "Human (Z) - Computer (W)");
  EXPECT_EQ(w.frm_Bordgrootte->windowTitle(), "Kies een bordgrootte");
  EXPECT_EQ(w.frm_Bordgrootte->GroupBox1->title(), "Bordgrootte");
  EXPECT_EQ(w.frm_handicap->windowTitle(), "Kies een aantal voorgiftstenen");
  EXPECT_EQ(w.frm_handicap->btn_4stones->text(), "&4 stenen");

  // White becomes a human with an empty name: accepted, shown empty.
  d.runModal = Answering([&] {
    EXPECT_EQ(d.windowTitle(), "Witspeler");
    EXPECT_EQ(d.lbl_wiespeeltmet->text(), "Wie speelt met wit?");
    EXPECT_EQ(d.btn_Mens->text(), " &Mens");
    d.btn_Mens->click();
    d.OKBtn->click();
  });
  w.MenuWhiteplayer->trigger();
  EXPECT_EQ(engine().settings.WhitePlayer, "");
  // The empty name leaves two blanks between the dash and (W).
  EXPECT_EQ(board.windowTitle(), "Human (Z) -  (W)");

  flow().HumanMoveCommand(4, 4);
  flow().TimerTick();
  EXPECT_EQ(engine().board.MoveNumber, 2);  // white is a human: the timer waits

  // White back to the computer while white is to move: the next tick plays.
  d.runModal = Answering([&] {
    d.btn_computer->click();
    EXPECT_FALSE(d.edit_Mensnaam->isEnabled());
    d.OKBtn->click();
  });
  w.spdbtn_WieSpeeltWit->click();
  EXPECT_EQ(board.windowTitle(), "Human (Z) - Computer (W)");
  flow().TimerTick();
  EXPECT_EQ(engine().board.MoveNumber, 3);

  // The black dialog, with the question's typo kept; Cancel changes nothing.
  d.runModal = Answering([&] {
    EXPECT_EQ(d.windowTitle(), "Zwartspeler");
    EXPECT_EQ(d.lbl_wiespeeltmet->text(), "Wit speelt met zwart?");
    // Picks the computer before Cancel so that there is a change to throw away; the settings and
    // the caption must still show the human.
    d.btn_computer->click();
    d.CancelBtn->click();
  });
  w.MenuBlackplayer->trigger();
  EXPECT_EQ(engine().settings.BlackPlayer, "Human");
  EXPECT_EQ(board.windowTitle(), "Human (Z) - Computer (W)");
}

}  // namespace
}  // namespace pebblix
