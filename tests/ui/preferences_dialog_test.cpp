// The preferences dialog and the debug options on a running program: what
// OK applies and in which cases the board is repainted, Cancel, the language
// notes, and the hidden key sequence on the Cancel button.
#include "ui/preferences_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "dialog_test_support.h"
#include "ui/board/board_window.h"
#include "ui/debug_dialog.h"
#include "ui/help_window.h"

namespace pebblix {
namespace {

// A colour dialog runner that picks `colour` and confirms it.
ModalRunner Picking(QColor colour) {
  // The colour is captured by value, so the runner can be stored in the dialog and called after
  // this function has returned.
  return [colour](QDialog& dialog) {
    // The cast is unchecked, so this runner belongs only where the dialog handed over is a
    // QColorDialog.
    static_cast<QColorDialog&>(dialog).setCurrentColor(colour);
    // Accepted stands in for the user's OK, so the caller takes the colour set just above.
    return static_cast<int>(QDialog::Accepted);
  };
}

// Fixture whose tests script a modal dialog: they set runModal to an answer, open the dialog
// through the menu or the speed button, and check the settings, the engine and the board once that
// call has returned.
class PreferencesTest : public ProgramTest {
 protected:
  // Call this before using prefs_ or board_. Each call starts the program again and points both at
  // the new windows, so a test that starts twice must not hold on to the earlier ones.
  TPebblixMain& StartPreferences(Language lang = Language::English) {
    TPebblixMain& w = Start(lang);
    prefs_ = w.PreferencesForm;
    board_ = w.BoardWindow();
    return w;
  }

  // Marks the board's picture so that a repaint shows.
  void MarkCanvas() { const_cast<QImage&>(board_->Canvas()).setPixel(0, 0, qRgb(255, 0, 255)); }
  // Means something only after MarkCanvas: an unmarked picture would count as repainted too. One
  // magenta pixel is enough, because a repaint draws over the corner.
  bool CanvasRepainted() const { return board_->Canvas().pixel(0, 0) != qRgb(255, 0, 255); }

  // The colour of the board face in the middle of the upper left square.
  QColor FaceColour() const {
    // Half a spacing right and down from the grid's corner keeps the sample off the grid lines, so
    // it reads the plain face.
    return board_->Canvas().pixelColor(board_->GridLeft + board_->PointSpacingX / 2,
                                       board_->GridTop + board_->PointSpacingY / 2);
  }

  // Both pointers are null until StartPreferences has run.
  TPreferencesForm* prefs_ = nullptr;
  TBord* board_ = nullptr;
};

TEST_F(PreferencesTest, OkWithoutChangesOnlyWritesTheLanguageAgain) {
  TPebblixMain& w = StartPreferences();
  // A copy, not a reference, so that it keeps the values from before OK.
  const Preferences before = context().settings.prefs;
  // With the settings file gone, the language read back below can only come from a write made
  // after this point.
  ASSERT_TRUE(QFile::remove(path_));
  MarkCanvas();
  // Must be set before the menu is triggered, as the trigger runs the dialog. The checks inside
  // run while it is open, and the captures by reference hold because the trigger comes in the same
  // scope.
  prefs_->runModal = Answering([&] {
    EXPECT_EQ(prefs_->Label4->text(), "Average");
    EXPECT_TRUE(prefs_->radio_taalengels->isChecked());
    EXPECT_EQ(prefs_->Combo_Speedbar->currentText(), "Speedbar Top");
    EXPECT_EQ(prefs_->BordkleurShape->Colour(), QColor(128, 64, 0));
    EXPECT_EQ(prefs_->PrefLaatsteZetRondje->Colour(), QColor(255, 0, 0));
    prefs_->OKBtn->click();
  });
  w.MenuPreferences->trigger();
  // The fallback 0 differs from the expected 1, so a missing entry fails the test as well.
  EXPECT_EQ(Saved().ReadInteger("Settings", "Language", 0), 1);
  EXPECT_FALSE(CanvasRepainted());
  const Preferences& after = context().settings.prefs;
  EXPECT_EQ(after.BoardColor, before.BoardColor);
  EXPECT_EQ(after.SpeedbarType, before.SpeedbarType);
  EXPECT_EQ(after.Tooltips, before.Tooltips);
  EXPECT_TRUE(prompter_.notices.empty());
}

TEST_F(PreferencesTest, OkAppliesEveryChangedValueAndRepaintsTheBoardOnce) {
  TPebblixMain& w = StartPreferences();
  // A stone has to be on the board first, or there would be no last move for the marker checks at
  // the end.
  flow().HumanMoveCommand(4, 4);
  MarkCanvas();
  prefs_->runColourDialog = Picking(QColor(10, 200, 30));
  prefs_->runModal = Answering([&] {
    prefs_->btn_Bordkleur->click();
    EXPECT_EQ(prefs_->BordkleurShape->Colour(), QColor(10, 200, 30));
    // Both colour buttons go through the same runner, so it is swapped between the two clicks to
    // give each its own colour.
    prefs_->runColourDialog = Picking(QColor(0, 0, 255));
    prefs_->btn_laatstezetkleur->click();
    prefs_->chkbox_BordToonCoordinaten->click();
    prefs_->chkbox_ToonTooltips->click();
    prefs_->Combo_Speedbar->setCurrentIndex(2);
    prefs_->Trackbar_speelsterkte->setValue(5);
    EXPECT_EQ(prefs_->Label4->text(), "Strongest");
    prefs_->OKBtn->click();
  });
  // Nothing is applied while the dialog is open.
  w.spdbtn_preferences->click();

  const Preferences& p = context().settings.prefs;
  // The stored colour has red in the lowest byte, then green, then blue: 10 + 200 * 256 + 30 *
  // 65536 = 2017290.
  EXPECT_EQ(p.BoardColor, 10u | (200u << 8) | (30u << 16));
  // Pure blue therefore fills only the third byte, 255 * 65536 = 16711680, whereas pure red would
  // be 255.
  EXPECT_EQ(p.LastMoveColor, 255u << 16);
  EXPECT_TRUE(p.ShowCoordinates);
  EXPECT_FALSE(p.Tooltips);
  EXPECT_EQ(p.SpeedbarType, 2);
  EXPECT_EQ(engine().PlayingLevel, 5);
  EXPECT_EQ(engine().ReadingBudget, 300);

  EXPECT_TRUE(CanvasRepainted());
  EXPECT_EQ(FaceColour(), QColor(10, 200, 30));
  EXPECT_FALSE(board_->Labels().empty());
  EXPECT_EQ(board_->LaatsteZetRondje->Colour(), QColor(0, 0, 255));
  EXPECT_TRUE(board_->LaatsteZetRondje->isVisible());  // drawn again on the last move
  EXPECT_TRUE(w.spdbtn_pas->toolTip().isEmpty());

  // The bar stands along the left edge at once.
  w.centralWidget()->layout()->activate();
  EXPECT_EQ(w.SpeedbarPanel->geometry(), QRect(0, 0, 39, w.centralWidget()->height()));
  // The button is centred across the bar: 3 pixels on each side of its 33 make the 39 of the
  // panel.
  EXPECT_EQ(w.spdbtn_preferences->geometry(), QRect(3, 400, 33, 33));
}

TEST_F(PreferencesTest, TheSixthLevelSearchesWithItsThinkingTime) {
  TPebblixMain& w = StartPreferences();
  prefs_->runModal = Answering([&] {
    EXPECT_FALSE(prefs_->Combo_Zoektijd->isEnabled()) << "only level 6 searches";
    EXPECT_EQ(prefs_->Combo_Zoektijd->currentIndex(), 1) << "3 seconds at first";
    prefs_->Trackbar_speelsterkte->setValue(6);
    EXPECT_EQ(prefs_->Label4->text(), "Searching");
    EXPECT_TRUE(prefs_->Combo_Zoektijd->isEnabled());
    EXPECT_EQ(prefs_->Combo_Zoektijd->itemText(2), "10 seconds a move");
    // The setting holds seconds and not the list index: entry 2 must arrive as 10 in both the
    // preferences and the game flow.
    prefs_->Combo_Zoektijd->setCurrentIndex(2);
    prefs_->OKBtn->click();
  });
  w.spdbtn_preferences->click();
  // Level 6 is kept by the game flow and the settings, while the engine is held at 5, so the two
  // levels differ on purpose here.
  EXPECT_EQ(flow().Level(), 6);
  EXPECT_EQ(context().settings.PlayingLevel, 6);
  EXPECT_EQ(engine().PlayingLevel, 5) << "the engine never sees the searching level";
  EXPECT_EQ(engine().ReadingBudget, 300) << "the knowledge reads as at level 5";
  EXPECT_EQ(context().settings.prefs.SearchSeconds, 10);
  EXPECT_EQ(flow().SearchSeconds, 10);
}

TEST_F(PreferencesTest, HidingTheMarkerInPlayModeHidesItAfterTheRepaint) {
  TPebblixMain& w = StartPreferences();
  flow().HumanMoveCommand(4, 4);
  // Without a visible marker at the start, the check at the end would pass for the wrong reason.
  ASSERT_TRUE(board_->LaatsteZetRondje->isVisible());
  prefs_->runModal = Answering([&] {
    prefs_->chkbox_ShowLastMovePlay->click();
    prefs_->OKBtn->click();
  });
  w.MenuPreferences->trigger();
  EXPECT_FALSE(context().settings.prefs.ShowLastMovePlay);
  EXPECT_FALSE(board_->LaatsteZetRondje->isVisible());
}

TEST_F(PreferencesTest, CancelAppliesNothingAndTheNextShowHasTheOldValues) {
  TPebblixMain& w = StartPreferences();
  // Copied before the dialog opens, since a reference would follow a wrongly applied change and
  // hide it.
  const Preferences before = context().settings.prefs;
  MarkCanvas();
  prefs_->runColourDialog = Picking(QColor(1, 2, 3));
  prefs_->runModal = Answering([&] {
    prefs_->btn_Bordkleur->click();
    prefs_->btn_laatstezetkleur->click();
    prefs_->chkbox_BordToonCoordinaten->click();
    prefs_->chkbox_ToonTooltips->click();
    prefs_->chkbox_ShowLastMovePlay->click();
    prefs_->chkbox_ShowLastMoveReplay->click();
    prefs_->Combo_Speedbar->setCurrentIndex(0);
    prefs_->Trackbar_speelsterkte->setValue(1);
    // Sets the button without a mouse click. Had the choice been stored, the language entry would
    // read 2 instead of the 1 expected below.
    prefs_->radio_taalNederlands->setChecked(true);
    prefs_->CancelBtn->click();
  });
  w.MenuPreferences->trigger();

  const Preferences& p = context().settings.prefs;
  EXPECT_EQ(p.BoardColor, before.BoardColor);
  EXPECT_EQ(p.LastMoveColor, before.LastMoveColor);
  EXPECT_EQ(p.ShowCoordinates, before.ShowCoordinates);
  EXPECT_EQ(p.Tooltips, before.Tooltips);
  EXPECT_EQ(p.ShowLastMovePlay, before.ShowLastMovePlay);
  EXPECT_EQ(p.ShowLastMoveReplay, before.ShowLastMoveReplay);
  EXPECT_EQ(p.SpeedbarType, before.SpeedbarType);
  // 3 is the level the program starts with, so the slider's 1 was dropped.
  EXPECT_EQ(engine().PlayingLevel, 3);
  EXPECT_EQ(Saved().ReadInteger("Settings", "Language", 0), 1);
  EXPECT_FALSE(CanvasRepainted());
  EXPECT_TRUE(w.SpeedbarPanel->isVisible());

  // Starts as an invalid colour, so the comparison also fails if the second showing never runs its
  // answer.
  QColor shown;
  prefs_->runModal = Answering([&] { shown = prefs_->BordkleurShape->Colour(); });
  w.MenuPreferences->trigger();
  EXPECT_EQ(shown, QColor(128, 64, 0));
}

TEST_F(PreferencesTest, TheRealModalDialogClosesWithCancel) {
  TPebblixMain& w = StartPreferences();
  bool wasVisible = false;
  // runModal is left alone here, so the dialog runs its own event loop. The timer must be queued
  // first, because the trigger returns only after the dialog has closed, and the callback fires
  // from inside that loop.
  QTimer::singleShot(0, prefs_, [&] {
    wasVisible = prefs_->isVisible();
    prefs_->Trackbar_speelsterkte->setValue(1);
    prefs_->CancelBtn->click();
  });
  w.MenuPreferences->trigger();
  EXPECT_TRUE(wasVisible);
  EXPECT_FALSE(prefs_->isVisible());
  EXPECT_EQ(engine().PlayingLevel, 3);
}

TEST_F(PreferencesTest, EachLanguageButtonGivesItsNoteAndOkStoresTheChoiceForTheNextStart) {
  TPebblixMain& w = StartPreferences();
  prefs_->runModal = Answering([&] {
    // Real mouse clicks are needed: the second one leaves the button checked as it was, yet must
    // give a note. Four clicks make the four notices counted below.
    QTest::mouseClick(prefs_->radio_taalNederlands, Qt::LeftButton);
    EXPECT_TRUE(prefs_->radio_taalNederlands->isChecked());
    // Pressing the selected button again gives its note again.
    QTest::mouseClick(prefs_->radio_taalNederlands, Qt::LeftButton);
    QTest::mouseClick(prefs_->radio_taalengels, Qt::LeftButton);
    QTest::mouseClick(prefs_->radio_taalNederlands, Qt::LeftButton);
    prefs_->OKBtn->click();
  });
  w.MenuPreferences->trigger();
  // Stops the test here if the count is off, as the lines below index up to 3.
  ASSERT_EQ(prompter_.notices.size(), 4u);
  const std::pair<QString, QString> dutch{
      "Deze verandering zal pas werken nadat u Pebblix opnieuw heeft opgestart!", "Let op:"};
  const std::pair<QString, QString> english{"This change will only work after you restart Pebblix!",
                                            "Please note:"};
  EXPECT_EQ(prompter_.notices[0], dutch);
  EXPECT_EQ(prompter_.notices[1], dutch);
  EXPECT_EQ(prompter_.notices[2], english);
  EXPECT_EQ(prompter_.notices[3], dutch);
  EXPECT_EQ(Saved().ReadInteger("Settings", "Language", 0), 2);
  EXPECT_EQ(w.MenuFile1->title(), "&File");  // the menus keep the language in use

  // Reopened, the dialog shows the stored choice, so a later OK keeps it.
  bool dutchChecked = false;
  prefs_->runModal = Answering([&] {
    dutchChecked = prefs_->radio_taalNederlands->isChecked();
    prefs_->OKBtn->click();
  });
  w.MenuPreferences->trigger();
  EXPECT_TRUE(dutchChecked);
  EXPECT_EQ(Saved().ReadInteger("Settings", "Language", 0), 2);
}

TEST_F(PreferencesTest, DutchTextsAndTheHelpTopic) {
  TPebblixMain& w = StartPreferences(Language::Dutch);
  EXPECT_EQ(prefs_->windowTitle(), "Voorkeuren");
  EXPECT_EQ(prefs_->chkbox_ToonTooltips->text(), "&Tooltips laten zien");
  EXPECT_EQ(prefs_->chkbox_BordToonCoordinaten->text(), "Toon &Coördinaten");
  EXPECT_EQ(prefs_->chkbox_ShowLastMoveReplay->text(), "Laten zijn tijdens &Naspelen");
  EXPECT_EQ(prefs_->Combo_Speedbar->itemText(0), "Knoppenbalk Onzichtbaar");
  EXPECT_EQ(prefs_->Combo_Speedbar->itemText(2), "Knoppenbalk Links");
  EXPECT_EQ(prefs_->Tabbladen1->tabText(0), "&Algemeen");
  EXPECT_EQ(prefs_->Tabbladen1->tabText(1), "&Bord");
  prefs_->runModal = Answering([&] {
    EXPECT_TRUE(prefs_->radio_taalNederlands->isChecked());
    prefs_->Trackbar_speelsterkte->setValue(1);
    EXPECT_EQ(prefs_->Label4->text(), "Zeer zwak");
    prefs_->HelpBtn->click();
  });
  w.MenuPreferences->trigger();
  // Stops before the next line would use a null help window.
  ASSERT_NE(w.Help(), nullptr);
  EXPECT_EQ(w.Help()->CurrentTopic(), "Voorkeuren");
}

TEST_F(PreferencesTest, TheHiddenSequenceOnCancelOpensTheDebugOptions) {
  TPebblixMain& w = StartPreferences();
  int openings = 0;
  // Replaces the debug dialog by a counter, so a sequence can open it several times without
  // anything waiting for an answer.
  w.Debugform->runModal = [&openings](QDialog&) {
    ++openings;
    return static_cast<int>(QDialog::Accepted);
  };
  // Types the keys on the Cancel button, from a fresh count.
  auto type = [&](const char* keys) {
    openings = 0;
    // Without this a case would inherit the last one's progress: "db" leaves two letters matched,
    // and the "ddbg" after it would then lose only its first d and open the form.
    prefs_->KeySequenceCount = 0;
    QTest::keyClicks(prefs_->CancelBtn, keys);
    return openings;
  };
  struct Case {
    const char* keys;
    int openings;
  };
  // A wrong letter sets the count back to zero and is itself used up. In "dbdbg" the second d
  // breaks the match, and the b and g left over start nothing. "dbgdbg" opens twice because the
  // count begins anew after each opening.
  const Case cases[] = {
      {"dbg", 1},    {"DbG", 1},  {"xdbg", 1},
      {"dbgdbg", 2}, {"db", 0},   {"ddbg", 0},  // the wrong second letter is not a new first letter
      {"dbdbg", 0},                             // nor is a wrong third letter
      {"dxbg", 0},   {"dbxg", 0}, {"gbd", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(type(c.keys), c.openings) << c.keys;

  // Keys that type nothing (Shift for a capital) do not break the sequence.
  type("d");
  // The count stands at one after the d. The form opens once only if Shift leaves it there for B
  // and G to finish.
  QTest::keyClick(prefs_->CancelBtn, Qt::Key_Shift);
  QTest::keyClicks(prefs_->CancelBtn, "BG");
  EXPECT_EQ(openings, 1);
}

TEST_F(PreferencesTest, DebugOptionsStartAtTheirStartValuesAndAreStoredOnHiding) {
  // The first round leaves each flag flipped, so the second round's same expectations show that a
  // new start resets them.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    TPebblixMain& w = StartPreferences();
    TDebugform& debug = *w.Debugform;
    EXPECT_EQ(debug.windowTitle(), "Debugform");
    std::vector<bool> shown;
    // Flipped and left by the close box (no OK): the flags are stored all the same.
    debug.runModal = Answering([&] {
      // The order of the boxes fixes the order of the values compared with the expected vector
      // below.
      for (QCheckBox* box : {debug.chk_wachttoets, debug.chk_demomode, debug.chk_partijbackup,
                             debug.chk_zetredencode, debug.chk_aantalpartijen}) {
        shown.push_back(box->isChecked());
        // Clicked after its state is noted, so the vector holds the start values and the flags end
        // up as their opposites.
        box->click();
      }
      debug.reject();
    });
    // Opened from the preferences, which are then cancelled.
    prefs_->runModal = Answering([&] {
      // The last key runs the debug form's answer to its end, so the boxes are already flipped
      // when Cancel is clicked.
      QTest::keyClicks(prefs_->CancelBtn, "dbg");
      prefs_->CancelBtn->click();
    });
    w.MenuPreferences->trigger();
    // An empty vector here would mean that the key sequence did not open the form. Only the first
    // flag starts on, which is why it alone is expected off below.
    EXPECT_EQ(shown, std::vector<bool>({true, false, false, false, false}));
    EXPECT_FALSE(flow().WaitForKey);
    EXPECT_TRUE(flow().DemoMode);
    EXPECT_TRUE(flow().GameBackup);
    EXPECT_TRUE(engine().ShowReasonCodes);
    EXPECT_TRUE(flow().ShowGameCount);
    // The title is checked only after a new game has been started with the game count switched on.
    flow().NewGameCommand(false);
    EXPECT_TRUE(board_->windowTitle().startsWith("Board. apsps:"));
    // The next round is a new start: the flags are back at their start values.
  }
}

}  // namespace
}  // namespace pebblix
