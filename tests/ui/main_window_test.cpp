// The main window with a settings file in a temporary folder: the first
// start, the texts of both languages, the button bar, the window toggles,
// the commands, the help, the close query and the settings written at the end.
#include "ui/main_window.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <memory>
#include <utility>
#include <vector>

#include "game/ini_file.h"
#include "ui/board/board_window.h"
#include "ui/game_information_window.h"
#include "ui/game_record_window.h"
#include "ui/help_window.h"
#include "ui/illegal_move_dialog.h"
#include "ui/replay_window.h"
#include "ui/score_dialog.h"
#include "ui/start_up.h"

namespace pebblix {
namespace {

// Answers every box at once and records what it was asked.
class FakePrompter : public Prompter {
 public:
  // Text and caption are kept as a pair in that order, so the tests read the question as `.first`
  // and the caption as `.second`. The reply is whatever `answer` holds at that moment.
  bool AskYesNo(const QString& text, const QString& caption) override {
    questions.emplace_back(text, caption);
    return answer;
  }
  void Inform(const QString& text, const QString& caption) override {
    notices.emplace_back(text, caption);
  }
  // Keeps the result sentence alone; the counted points are dropped, so a test can check the
  // wording and how often a score was shown, but not the count itself.
  void ShowScore(const CountResult&, const QString& result) override { scores.push_back(result); }

  // No is the default: unless a test sets this to true, the quit question is refused and the
  // window stays open.
  bool answer = false;
  std::vector<std::pair<QString, QString>> questions;
  std::vector<std::pair<QString, QString>> notices;
  std::vector<QString> scores;
};

// Deletes the windows that were closed (they go with deleteLater).
void FlushDeletes() {
  // Deferred deletes normally wait for the event loop, which these tests seldom run. Naming the
  // event type delivers them at once, and the null receiver means for every object.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every test has its own temporary folder, prompter and chooser counter. Within one test Create()
// may run several times: the settings file, the recorded questions and the counter carry over from
// one program to the next, which is how a second start is tested.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a folder the paths below would be meaningless; a fatal failure in SetUp() keeps the
    // test body from running.
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath("PEBBLIX.INI");
  }

  void WriteSettingsFile(const char* text) {
    // Opening for writing truncates, so a second call replaces the earlier settings. The text
    // reaches the disk when `file` is destroyed at the end of the function, so the program must be
    // created after this call.
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  // Runs the start-up with a chooser that answers `chosen`, but does not show the window.
  TPebblixMain& Create(Language chosen = Language::English) {
    // The old program has to be gone before the new one is built; assigning alone would construct
    // the second while the first still lived. References and pointers taken from an earlier
    // Create() or Start() are dead from here on.
    program_.reset();
    program_ = std::make_unique<PebblixProgram>(path_, [this, chosen] {
      ++chooserCalls_;
      return chosen;
    });
    TPebblixMain& w = program_->MainWindow();
    // Put in place before the window is shown, so that questions are recorded and answered here
    // instead of opening a modal box that nobody would close.
    w.SetPrompter(&prompter_);
    w.resize(900, 700);
    return w;
  }

  TPebblixMain& Start(Language chosen = Language::English) {
    TPebblixMain& w = Create(chosen);
    w.show();
    return w;
  }

  // Reads the file anew on each call and returns a snapshot; a result taken before the program
  // closes does not show what the close writes.
  IniFile Saved() const {
    IniFile ini(path_);
    ini.Load();
    return ini;
  }

  // Looks a child up by its Qt object name and type; null when there is no such child, so check
  // the result before using it.
  template <typename T>
  T* Find(const char* name) {
    return program_->MainWindow().findChild<T*>(name);
  }

  QTemporaryDir dir_;
  QString path_;
  FakePrompter prompter_;
  int chooserCalls_ = 0;
  // Declared last and therefore destroyed first: the window goes while the prompter it points to
  // and the folder holding its settings file still exist.
  std::unique_ptr<PebblixProgram> program_;
};

TEST_F(MainWindowTest, AFifoAsTheSettingsFileDoesNotStopTheStartAndStaysAFifo) {
  // No writer ever opens it: a blocking read would wait here for ever.
  ASSERT_EQ(mkfifo(QFile::encodeName(path_).constData(), 0600), 0);
  TPebblixMain& w = Start(Language::Dutch);
  EXPECT_EQ(chooserCalls_, 1) << "nothing could be read, so the language is asked";
  EXPECT_EQ(program_->context().lang, Language::Dutch);
  ASSERT_NE(w.BoardWindow(), nullptr);
  EXPECT_EQ(program_->engine().board.MoveNumber, 1);
  // Yes to the quit question, so that the close goes through and the saving of the settings is
  // tried on the FIFO.
  prompter_.answer = true;
  EXPECT_TRUE(w.close());
  // A FIFO exists but is not a regular file. Had the save put a new file in its place, isFile()
  // would be true here.
  const QFileInfo info(path_);
  EXPECT_TRUE(info.exists() && !info.isFile()) << "the save left the FIFO alone";
}

TEST_F(MainWindowTest, FirstStartAsksTheLanguageAndOpensAGameAgainstTheComputer) {
  TPebblixMain& w = Create(Language::English);
  EXPECT_EQ(chooserCalls_, 1);
  // The choice is written at once, and nothing else until the end.
  EXPECT_EQ(Saved().Lines(), QStringList({"[Settings]", "Language=1"}));

  // The main window starts maximized: here on a screen of 1024 x 768.
  w.resize(1024, 768 - 30);
  w.show();
  const Engine& e = program_->engine();
  EXPECT_EQ(e.settings.BoardSize, 19);
  EXPECT_EQ(e.settings.Handicap, 1);
  EXPECT_EQ(e.PlayingLevel, 3);
  EXPECT_EQ(e.settings.BlackPlayer, "Human");
  EXPECT_EQ(e.settings.WhitePlayer, "Computer");
  EXPECT_TRUE(e.board.BlackToMove);
  ASSERT_NE(w.BoardWindow(), nullptr);
  EXPECT_TRUE(w.BoardWindow()->isVisible());
  // The board's client area is square, so the first game's stones are round.
  QCoreApplication::processEvents();
  // Measured on the board widget itself and not on its frame, whose title bar and borders would
  // make the two sides differ.
  EXPECT_EQ(w.BoardWindow()->width(), w.BoardWindow()->height());
  EXPECT_GE(w.BoardWindow()->width(), 400);
  // Without a settings file only the game information window opens.
  ASSERT_NE(w.GameInformationWindow(), nullptr);
  EXPECT_TRUE(w.GameInformationWindow()->isVisible());
  EXPECT_EQ(w.GameRecordWindow(), nullptr);
  EXPECT_EQ(w.ThinkingStatusWindow(), nullptr);
  EXPECT_TRUE(w.MenuWinGameInformation->isChecked());
  EXPECT_FALSE(w.MenuWinGameRecord->isChecked());
  // The board and the game information window, and no hidden third one.
  EXPECT_EQ(w.MdiArea->subWindowList().size(), 2);

  // The next start does not ask again.
  Create(Language::Dutch);
  // The counter belongs to the fixture and still holds the first start's 1. Dutch was on offer
  // this time, so English below can only come from the stored choice.
  EXPECT_EQ(chooserCalls_, 1);
  EXPECT_EQ(program_->context().lang, Language::English);
}

TEST_F(MainWindowTest, PutsOnTheTextsOfTheStoredLanguage) {
  // One menu item with its text and shortcut in both languages. An empty key text gives an empty
  // QKeySequence, which equals the shortcut of an action that has none.
  struct Item {
    const char* name;
    const char* en;
    const char* keyEn;
    const char* nl;
    const char* keyNl;
  };
  const Item items[] = {
      {"MenuNewgame", "&New game", "Ctrl+N", "&Nieuwe partij", "Ctrl+N"},
      {"MenuSavegame", "&Save game", "Ctrl+S", "&Bewaar partij", "Ctrl+B"},
      {"MenuSavegameAs", "Save game &as...", "", "Be&waar partij als...", ""},
      {"MenuBoardSize", "&Board size", "Ctrl+B", "Bord&grootte", "Ctrl+G"},
      {"MenuHandicap", "&Handicap", "Ctrl+H", "&Voorgift", "Ctrl+V"},
      {"MenuTakeback", "&Take back", "Ctrl+T", "&Zet terugnemen", "Ctrl+T"},
      {"MenuHint", "&Hint", "Ctrl+Shift+H", "T&ip", "Ctrl+Shift+H"},
      {"MenuWinGameInformation", "Game &Information: Open", "", "Partij-&informatie", ""},
      {"MenuContents1", "&Contents", "F1", "&Inhoud", "F1"},
      {"MenuAboutPebblix1", "&About Pebblix", "Ctrl+F1", "&Over Pebblix", "Ctrl+F1"},
  };
  for (const bool dutch : {false, true}) {
    SCOPED_TRACE(dutch ? "Dutch" : "English");
    WriteSettingsFile(dutch ? "[Settings]\nLanguage=2\n" : "[Settings]\nLanguage=1\n");
    TPebblixMain& w = Create();
    // Never reset in the loop, so it also shows that the second language was taken from the file
    // without asking.
    EXPECT_EQ(chooserCalls_, 0);
    EXPECT_EQ(w.windowTitle(), dutch ? "Pebblix voor Windows v3.0" : "Pebblix for Windows v3.0");
    EXPECT_EQ(w.ApplicationTitle(),
              dutch ? "Pebblix voor Windows 95 v3.0" : "Pebblix for Windows 95 v3.0");
    EXPECT_EQ(w.windowIconText(), w.ApplicationTitle());
    EXPECT_EQ(w.MenuFile1->title(), dutch ? "&Bestand" : "&File");
    EXPECT_EQ(w.MenuWindows1->title(), dutch ? "&Venster" : "&Windows");
    for (const Item& item : items) {
      auto* action = Find<QAction>(item.name);
      ASSERT_NE(action, nullptr) << item.name;
      EXPECT_EQ(action->text(), dutch ? item.nl : item.en) << item.name;
      EXPECT_EQ(action->shortcut(), QKeySequence(dutch ? item.keyNl : item.keyEn)) << item.name;
    }
    EXPECT_EQ(w.spdbtn_WieSpeeltWit->toolTip(), dutch ? "Wit speelt met wit?" : "Who plays white?");
    EXPECT_EQ(w.spdbtn_count->toolTip(), dutch ? "Tel de stand" : "Count score");
    EXPECT_EQ(w.spdbtn_tip->toolTip(), dutch ? "Tip" : "Hint");
    EXPECT_EQ(w.SaveDialog->windowTitle(), dutch ? "Bewaar Pebblix partij" : "Save Pebblix game");
    EXPECT_EQ(w.OpenDialog->windowTitle(), dutch ? "Laad Pebblix partij" : "Load Pebblix game");
    EXPECT_EQ(w.OpenDialog->nameFilters().first(),
              dutch ? "Pebblix partij (*.gam)" : "Pebblix game file (*.gam)");

    w.show();
    // The prompter answers No, so this only brings up the question; the window is destroyed by the
    // next Create().
    w.close();
    ASSERT_EQ(prompter_.questions.size(), 1u);
    EXPECT_EQ(prompter_.questions[0].first, dutch ? "Weet u zeker dat u Pebblix wilt afsluiten?"
                                                  : "Are you sure you want to quit?");
    EXPECT_EQ(prompter_.questions[0].second, dutch ? "Stop Pebblix?" : "Leave Pebblix?");
    // The prompter outlives the program, and without this the second turn would find two questions
    // instead of one.
    prompter_.questions.clear();
  }
}

TEST_F(MainWindowTest, ShowsHintsOnlyWhenTooltipsAreOn) {
  WriteSettingsFile("[Settings]\nLanguage=1\n[Preferences]\nTooltips=0\n");
  TPebblixMain& w = Create();
  const auto buttons = w.SpeedbarPanel->findChildren<QToolButton*>();
  // Also keeps the loop below from passing on an empty list.
  ASSERT_EQ(buttons.size(), kGlyphCount);
  for (QToolButton* b : buttons) EXPECT_TRUE(b->toolTip().isEmpty()) << b->objectName().data();

  // Changing the setting does not touch the buttons; ApplyHints() puts the texts on them.
  program_->context().settings.prefs.Tooltips = true;
  w.ApplyHints();
  EXPECT_EQ(w.spdbtn_pas->toolTip(), "Pass");
  EXPECT_EQ(w.spdbtn_preferences->toolTip(), "Your preferences");
}

TEST_F(MainWindowTest, SpeedbarStandsAlongTheTopOrTheLeftEdgeOrIsHidden) {
  // Distance of each button from the start of the bar, in the order of `names`. The step is 32
  // inside a group and 40 between groups. Buttons are 33 wide, so neighbours in a group share one
  // pixel line: the one at 88 covers 88 to 120 and the next begins at 120.
  const int offsets[kGlyphCount] = {8, 48, 88, 120, 152, 184, 224, 256, 288, 320, 360, 400, 440};
  const char* names[kGlyphCount] = {
      "spdbtn_pas",          "spdbtn_zetterug",       "spdbtn_nieuwepartij",
      "spdbtn_FileOpen",     "spdbtn_SaveGame",       "spdbtn_naspelen",
      "spdbtn_bordgrootte",  "spdbtn_voorgiftstenen", "spdbtn_WieSpeeltZwart",
      "spdbtn_WieSpeeltWit", "spdbtn_count",          "spdbtn_preferences",
      "spdbtn_tip"};
  WriteSettingsFile("[Settings]\nLanguage=1\n[Preferences]\nSpeedbarType=2\n");
  TPebblixMain& w = Start();
  // A reference into the live settings: assigning to `type` changes the preference, and
  // UpdateSpeedbar() then applies it.
  int& type = program_->context().settings.prefs.SpeedbarType;
  QWidget* client = w.centralWidget();
  // Qt normally lays out again on a posted event. Activating the layout does it now, so the
  // geometries can be read without running the event loop.
  auto settle = [&] { client->layout()->activate(); };

  settle();
  EXPECT_TRUE(w.SpeedbarPanel->isVisible());
  // The bar is 39 thick: a button of 33 with 3 on both sides. In this style it takes the left
  // edge, and the MDI area begins right after it at x = 39.
  EXPECT_EQ(w.SpeedbarPanel->geometry(), QRect(0, 0, 39, client->height()));
  EXPECT_EQ(w.MdiArea->x(), 39);
  for (int i = 0; i < kGlyphCount; ++i) {
    EXPECT_EQ(Find<QToolButton>(names[i])->geometry(), QRect(3, offsets[i], 33, 33)) << names[i];
  }

  type = 1;
  w.UpdateSpeedbar();
  settle();
  EXPECT_EQ(w.SpeedbarPanel->geometry(), QRect(0, 0, client->width(), 39));
  EXPECT_EQ(w.MdiArea->y(), 39);
  for (int i = 0; i < kGlyphCount; ++i) {
    EXPECT_EQ(Find<QToolButton>(names[i])->geometry(), QRect(offsets[i], 3, 33, 33)) << names[i];
  }

  type = 0;
  w.UpdateSpeedbar();
  EXPECT_FALSE(w.SpeedbarPanel->isVisible());
  type = 7;  // not a style: nothing changes
  w.UpdateSpeedbar();
  EXPECT_FALSE(w.SpeedbarPanel->isVisible());
  // Back from hidden to a valid style, to see that the bar returns and that the unknown 7 left
  // nothing behind.
  type = 2;
  w.UpdateSpeedbar();
  settle();
  EXPECT_TRUE(w.SpeedbarPanel->isVisible());
  EXPECT_EQ(w.SpeedbarPanel->width(), 39);
}

TEST_F(MainWindowTest, WindowsMenuClosesAndReopensAWindowAtItsRectangle) {
  TPebblixMain& w = Start();
  ASSERT_NE(w.GameInformationWindow(), nullptr);
  // The window sits inside an MDI subwindow, its parent. That frame is what the user moves, and
  // its rectangle is the one remembered, so the tests set and compare the parent's geometry.
  QWidget* frame = w.GameInformationWindow()->parentWidget();
  frame->setGeometry(40, 50, 260, 280);

  w.MenuWinGameInformation->trigger();
  // The closed window goes with deleteLater, so the deletion is carried out before the main window
  // is asked whether it still has one.
  FlushDeletes();
  EXPECT_EQ(w.GameInformationWindow(), nullptr);
  EXPECT_FALSE(w.MenuWinGameInformation->isChecked());
  EXPECT_FALSE(program_->context().settings.gameInfo.open);

  w.MenuWinGameInformation->trigger();
  ASSERT_NE(w.GameInformationWindow(), nullptr);
  EXPECT_TRUE(w.MenuWinGameInformation->isChecked());
  EXPECT_EQ(w.GameInformationWindow()->parentWidget()->geometry(), QRect(40, 50, 260, 280));

  w.MenuWinGameRecord->trigger();
  EXPECT_NE(w.GameRecordWindow(), nullptr);
  EXPECT_TRUE(w.MenuWinGameRecord->isChecked());

  w.MenuWinPuntInfo->trigger();
  EXPECT_TRUE(w.MenuWinPuntInfo->isChecked());
}

TEST_F(MainWindowTest, MenuItemsAndButtonsReachTheGameFlow) {
  TPebblixMain& w = Start();
  const Engine& e = program_->engine();

  // Nothing has been played yet, hence the equal score below. Button and menu item must each lead
  // to one count, so the list grows from 1 to 2.
  w.spdbtn_count->click();
  ASSERT_EQ(prompter_.scores.size(), 1u);
  EXPECT_EQ(prompter_.scores[0], "The game is equal (jigo).");
  w.MenuCountgame->trigger();
  EXPECT_EQ(prompter_.scores.size(), 2u);

  // The prompter still answers No, so both ways of asking for a new game leave the current one
  // running for the pass below.
  w.MenuNewgame->trigger();
  ASSERT_EQ(prompter_.questions.size(), 1u);
  EXPECT_EQ(prompter_.questions[0].first, "Would you like to start a new game?");
  w.spdbtn_nieuwepartij->click();
  EXPECT_EQ(prompter_.questions.size(), 2u);

  ASSERT_TRUE(e.board.BlackToMove);
  // White is the computer after a first start. The turn is checked straight after the click,
  // without running the event loop, because the computer's reply would give the turn back to
  // Black.
  w.spdbtn_pas->click();
  EXPECT_FALSE(e.board.BlackToMove);

  // Loading with the open dialog cancelled changes nothing.
  FileDialogs cancelled;
  // Replaces the real file dialogs before the command runs, so that no open dialog waits for a
  // user.
  w.SetFileDialogs(&cancelled);
  w.MenuLoadgame->trigger();
  EXPECT_EQ(prompter_.questions.size(), 2u);
  EXPECT_TRUE(prompter_.notices.empty());
}

TEST_F(MainWindowTest, OpensTheHelpAtTheTopicsOfTheLanguage) {
  for (const bool dutch : {false, true}) {
    SCOPED_TRACE(dutch ? "Dutch" : "English");
    WriteSettingsFile(dutch ? "[Settings]\nLanguage=2\n" : "[Settings]\nLanguage=1\n");
    TPebblixMain& w = Start();
    w.MenuContents1->trigger();
    ASSERT_NE(w.Help(), nullptr);
    EXPECT_TRUE(w.Help()->isVisible());
    EXPECT_EQ(w.Help()->CurrentTopic(), dutch ? "Inhoudsopgave" : "Index");
    EXPECT_TRUE(w.Help()->CurrentPage().endsWith(dutch ? "nl/index.html" : "en/index.html"));

    // The dialogs' Help buttons open their own topics.
    Tfrm_legal& legal = w.OwnPrompter().IllegalMoveDialog();
    // The topic behind the Help button depends on the kind of illegal move, so the kind is set
    // first; 3 leads to the ko rule. The dialogs come from the program's own prompter, as the fake
    // one has none.
    legal.SetKind(3);
    legal.btn_help->click();
    EXPECT_EQ(w.Help()->CurrentTopic(), dutch ? "De_Ko_regel" : "The_Ko_rule");
    w.OwnPrompter().ScoreDialog().btn_help->click();
    EXPECT_EQ(w.Help()->CurrentTopic(), dutch ? "Over_tellen" : "About_counting");
    // All the topics were opened without the program having to show a message.
    EXPECT_TRUE(prompter_.notices.empty());
  }
}

TEST_F(MainWindowTest, SaveDialogsSgfFilterWritesSgfAndCompletionOpensNoPopup) {
  TPebblixMain& w = Start();
  QFile existing(dir_.filePath("abcdef.gam"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  QFileDialog* d = w.SaveDialog;
  // Starts as true so that the test fails if the steps below stop before they have looked at the
  // popup.
  bool popupShown = true;
  // Closes the dialog should the steps below not get it closed.
  QTimer::singleShot(5000, d, [d] { d->reject(); });
  // Queued before the command is triggered, because the trigger does not return until the dialog
  // is closed; the steps run inside the dialog's own event loop. An ASSERT in here leaves only the
  // lambda, and the timer above then closes the dialog.
  QTimer::singleShot(0, d, [&] {
    // Sends the saved game to the temporary folder and lets the completion find abcdef.gam there.
    d->setDirectory(dir_.path());
    auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
    auto* combo = d->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(combo, nullptr);
    // Typing the start of a file's name completes it in the line, without a popup list.
    QCompleter* completer = edit->completer();
    // The folder's files are listed in the background: wait until the completion knows them.
    QTest::keyClicks(edit, "a");
    // Waits at most 100 x 10 ms, about one second, and stops as soon as there is one completion.
    // Without this a missing popup would prove nothing, since there might simply have been no name
    // to offer yet. A dialog without a completer skips the wait.
    for (int i = 0; i < 100 && completer != nullptr && completer->completionCount() == 0; ++i) {
      QTest::qWait(10);
    }
    QTest::keyClicks(edit, "bc");
    QCoreApplication::processEvents();
    popupShown =
        completer != nullptr && completer->popup() != nullptr && completer->popup()->isVisible();
    // The SGF filter chosen from the list, and a name typed without an extension.
    combo->setFocus();
    // One step down from the filter selected at first. The key press goes through the combo box as
    // a user's would, so the dialog's reaction to the change is tested too.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(d->selectedNameFilter(), "SGF game record (*.sgf)");
    // Replaces the "abc" typed above. With no extension in the name, the chosen filter has to
    // decide the format.
    edit->setText("mygame");
    auto* buttons = d->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    // If the click on Save was not accepted, the dialog is closed here, so that the trigger
    // returns and the checks after it report the failure.
    if (d->isVisible()) d->reject();
  });
  // Blocks until the dialog has closed. The locals that the lambda captured by reference are
  // therefore still alive while it runs.
  w.MenuSavegameAs->trigger();
  EXPECT_FALSE(popupShown);
  QFile saved(dir_.filePath("mygame.sgf"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // An SGF file begins with "(;", so this checks the content and not just the extension.
  EXPECT_TRUE(saved.readAll().startsWith("(;"));
  EXPECT_FALSE(QFile::exists(dir_.filePath("mygame.GAM")));
}

TEST_F(MainWindowTest, CloseQueryNoKeepsRunningYesWritesTheSettings) {
  TPebblixMain& w = Start();
  prompter_.answer = false;
  // close() returns false when the window refuses the close event, which is what the answer No
  // must lead to.
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(program_->context().ProgramClosing);
  // The version is written only with the full save at the end. Its absence shows that the refused
  // close wrote nothing.
  EXPECT_TRUE(Saved().ReadString("Program", "Version", "").isEmpty());

  prompter_.answer = true;
  EXPECT_TRUE(w.MenuQuit1->isEnabled());
  // Quitting from the menu has to pass the same question as closing the window: the count goes
  // from 1 to 2.
  w.MenuQuit1->trigger();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(program_->context().ProgramClosing);
  EXPECT_EQ(prompter_.questions.size(), 2u);
  const IniFile saved = Saved();
  EXPECT_EQ(saved.ReadString("Program", "Version", ""), "3.0");
  EXPECT_EQ(saved.ReadInteger("Settings", "Language", 0), 1);
  // Closed because the program ends, the game information window stays open.
  EXPECT_TRUE(saved.ReadBool("GameInformationWindow", "CreateOnStartUp", false));
}

TEST_F(MainWindowTest, SettingsWrittenAtTheEndAreReadBackAtTheNextStart) {
  WriteSettingsFile(
      "; kept\n"
      "[Settings]\nLanguage=1\nBlackPlayer=Alice\nPlayingLevel=5\nBoardSize=9\n"
      "[Preferences]\nSpeedbarType=2\n"
      "[GameInformationWindow]\nCreateOnStartUp=0\n"
      "[GameRecordWindow]\nCreateOnStartUp=1\nLeft=20\nTop=30\nWidth=250\nHeight=150\n"
      "[Elsewhere]\nKey=value\n");
  TPebblixMain& w = Start();
  EXPECT_EQ(w.GameInformationWindow(), nullptr);
  ASSERT_NE(w.GameRecordWindow(), nullptr);
  EXPECT_EQ(w.GameRecordWindow()->parentWidget()->geometry(), QRect(20, 30, 250, 150));
  // Both frames get rectangles that differ from the ones at the start, so the values found in the
  // file must have been taken from the windows at the close and not copied from what was read.
  w.GameRecordWindow()->parentWidget()->setGeometry(25, 35, 240, 160);
  w.BoardWindow()->parentWidget()->setGeometry(5, 6, 420, 410);
  prompter_.answer = true;
  ASSERT_TRUE(w.close());

  const IniFile saved = Saved();
  // Comments and sections the program does not know must survive the rewriting of the file.
  EXPECT_EQ(saved.Lines().first(), "; kept");
  EXPECT_EQ(saved.ReadString("Elsewhere", "Key", ""), "value");
  EXPECT_EQ(saved.ReadString("Settings", "BlackPlayer", ""), "Alice");
  EXPECT_EQ(saved.ReadInteger("Settings", "PlayingLevel", 0), 5);
  EXPECT_EQ(saved.ReadInteger("Settings", "BoardSize", 0), 9);
  EXPECT_EQ(saved.ReadInteger("Preferences", "SpeedbarType", 0), 2);
  EXPECT_FALSE(saved.ReadBool("GameInformationWindow", "CreateOnStartUp", true));
  EXPECT_TRUE(saved.ReadBool("GameRecordWindow", "CreateOnStartUp", false));
  EXPECT_EQ(saved.ReadInteger("GameRecordWindow", "Left", 0), 25);
  EXPECT_EQ(saved.ReadInteger("GameRecordWindow", "Height", 0), 160);
  EXPECT_EQ(saved.ReadInteger("BoardWindow", "Width", 0), 420);

  // This destroys the first program, so `w` must not be used any more. The new one has only the
  // file to go by.
  TPebblixMain& again = Start();
  EXPECT_EQ(program_->engine().settings.BlackPlayer, "Alice");
  EXPECT_EQ(program_->engine().settings.BoardSize, 9);
  EXPECT_EQ(again.GameInformationWindow(), nullptr);
  ASSERT_NE(again.GameRecordWindow(), nullptr);
  EXPECT_EQ(again.GameRecordWindow()->parentWidget()->geometry(), QRect(25, 35, 240, 160));
  // 420 x 410 is not square: a stored rectangle is used as it stands, whereas a first start makes
  // the board square.
  EXPECT_EQ(again.BoardWindow()->parentWidget()->geometry(), QRect(5, 6, 420, 410));
  EXPECT_EQ(again.SpeedbarPanel->width(), 39);
}

TEST_F(MainWindowTest, SavedRectanglesOutsideTheAreaAreBroughtBackInside) {
  // Written on a larger screen, or edited by hand.
  WriteSettingsFile(
      "[Settings]\nLanguage=1\n"
      "[BoardWindow]\nLeft=5000\nTop=-300\nWidth=2000000000\nHeight=0\n"
      "[GameInformationWindow]\nCreateOnStartUp=1\nLeft=-2147483648\nTop=9000\n"
      "Width=260\nHeight=-40\n"
      "[GameRecordWindow]\nCreateOnStartUp=1\nLeft=700\nTop=500\nWidth=250\nHeight=150\n"
      "[ReplayWindow]\nLeft=99999\nTop=99999\nWidth=283\nHeight=158\n");
  TPebblixMain& w = Start();
  // Subwindow geometries are relative to the MDI area's viewport, so its rectangle can be compared
  // with them directly; its top left corner is (0, 0).
  const QRect area = w.MdiArea->viewport()->rect();
  ASSERT_GT(area.width(), 500);
  ASSERT_GT(area.height(), 400);
  auto expectInside = [&](QWidget* window, const char* what) {
    // EXPECT with a return of its own, because ASSERT returns without a value and this lambda has
    // to give back a QRect. The empty rectangle then fails the caller's comparison as well.
    EXPECT_NE(window, nullptr) << what;
    if (window == nullptr) return QRect();
    const QRect r = window->parentWidget()->geometry();
    EXPECT_TRUE(area.contains(r)) << what;
    EXPECT_GT(r.width(), 0) << what;
    EXPECT_GT(r.height(), 0) << what;
    return r;
  };
  // Cut to the area, and its height of 0 replaced by the default 508.
  const QRect board = expectInside(w.BoardWindow(), "board");
  EXPECT_EQ(board, QRect(0, 0, area.width(), 508));
  // The drawing surface has the size the board was cut to, not the two billion pixels asked for in
  // the file.
  EXPECT_EQ(w.BoardWindow()->Canvas().size(), w.BoardWindow()->size());
  // The default height 310 for a height below 0, moved in from the far left and bottom.
  EXPECT_EQ(expectInside(w.GameInformationWindow(), "game information"),
            QRect(0, area.height() - 310, 260, 310));
  // Partly outside: moved in as little as needed.
  EXPECT_EQ(expectInside(w.GameRecordWindow(), "game record"),
            QRect(area.width() - 250, std::min(500, area.height() - 150), 250, 150));
  // The replay window does not open at the start, so its stored rectangle is applied only when
  // this command opens it. In the game record check above, an area 860 wide would move the left
  // edge from 700 to 860 - 250 = 610.
  w.ReplayCommand(false);
  expectInside(w.ReplayWindow(), "replay");
}

TEST_F(MainWindowTest, ASettingsFileThatCannotBeWrittenAtTheEndIsNotReported) {
  const QByteArray old = "[Settings]\nLanguage=1\nBlackPlayer=Alice\n";
  WriteSettingsFile(old.constData());
  TPebblixMain& w = Start();
  prompter_.answer = true;
  prompter_.questions.clear();
  // The disk is full: no byte more can be written.
  std::signal(SIGXFSZ, SIG_IGN);
  // Writing beyond the limit raises SIGXFSZ, which would end the whole test program. With the
  // signal ignored, the write fails with an error that the saving code has to deal with.
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit none = before;
  // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be put
  // back without special rights.
  none.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  // The result is kept and checked after the limit is restored, because a failure message could
  // not be written to a log file while the limit is 0.
  const bool closed = w.close();
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_TRUE(closed);
  EXPECT_EQ(prompter_.questions.size(), 1u) << "only the quit question";
  EXPECT_TRUE(prompter_.notices.empty());
  // The old file is whole, and no temporary file is left beside it.
  QFile file(path_);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), old);
  // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
  // be noticed.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"PEBBLIX.INI"});

  // A folder that cannot hold the file at all (its name is taken by a file).
  QFile(dir_.filePath("taken")).open(QIODevice::WriteOnly);
  // Set before Start(), which hands the path to the new program. "taken" is a file and not a
  // folder, so nothing can be read or created beneath it.
  path_ = dir_.filePath("taken/PEBBLIX.INI");
  TPebblixMain& other = Start();
  prompter_.questions.clear();
  // The prompter's answer is still Yes from above. The close must succeed although the settings
  // have nowhere to go, and again with no message besides the quit question.
  EXPECT_TRUE(other.close());
  EXPECT_EQ(prompter_.questions.size(), 1u);
  EXPECT_TRUE(prompter_.notices.empty());
}

}  // namespace
}  // namespace pebblix
