/*
 * Builds the main window from two tables, one of menu items and one of bar buttons, and routes
 * both to the same command methods. Construction loads the settings, makes the dialogs and hooks
 * callbacks into the game flow; the first show then opens the information windows and the board.
 * Commands check whether the flow is busy or hold a modal scope while a dialog is up, then hand
 * the work to the flow, the file handling, the teacher or a dialog. Child windows live in the MDI
 * area and delete themselves on closing, so their pointers must be tested before use. Closing asks
 * for confirmation, closes the children and only then writes the settings.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include "engine/pattern_file.h"
#include "game/settings.h"
#include "game/teacher.h"
#include "ui/about_dialog.h"
#include "ui/board/board_window.h"
#include "ui/board_size_dialog.h"
#include "ui/debug_dialog.h"
#include "ui/extra_information_window.h"
#include "ui/game_information_window.h"
#include "ui/game_record_window.h"
#include "ui/handicap_dialog.h"
#include "ui/help_window.h"
#include "ui/illegal_move_dialog.h"
#include "ui/move_information_window.h"
#include "ui/player_dialog.h"
#include "ui/preferences_dialog.h"
#include "ui/replay_window.h"
#include "ui/review_commands.h"
#include "ui/score_dialog.h"
#include "ui/thinking_status_window.h"

namespace pebblix {

namespace {

constexpr Text kWindowTitle{"Pebblix for Windows v3.0", "Pebblix voor Windows v3.0"};
constexpr Text kApplicationTitle{"Pebblix for Windows 95 v3.0", "Pebblix voor Windows 95 v3.0"};
constexpr Text kQuitQuestion{"Are you sure you want to quit?",
                             "Weet u zeker dat u Pebblix wilt afsluiten?"};
constexpr Text kQuitCaption{"Leave Pebblix?", "Stop Pebblix?"};
// These are help topics and not captions: HelpContents passes the one of the current language to
// OpenHelp as it stands, so the text must match a topic the help knows.
constexpr Text kContentsTopic{"Index", "Inhoudsopgave"};
constexpr Text kHelpMissing{"The help pages of Pebblix could not be found.",
                            "De helppagina's van Pebblix zijn niet gevonden."};
constexpr Text kHelpMissingCaption{"Help", "Help"};

// The file dialogs' titles and filters, as description|pattern pairs.
constexpr Text kSaveTitle{"Save Pebblix game", "Bewaar Pebblix partij"};
// The fields alternate between description and pattern, split at the bar character, so neither may
// contain one. NameFilters turns this text into "Pebblix game file (*.gam)" and "All files (*)".
constexpr Text kSaveFilter{"Pebblix game file |*.gam|All files|*.*",
                           "Pebblix partij (*.gam)|*.gam|Alle bestanden (*.*)|*.*"};
constexpr Text kOpenTitle{"Load Pebblix game", "Laad Pebblix partij"};
constexpr Text kOpenFilter{"Pebblix game file (*.gam)|*.gam|All files (*.*)|*.*",
                           "Pebblix partij (*.gam)|*.gam|Alle bestanden (*.*)|*.*"};

// The design size of the client area, before the window is maximised.
constexpr int kDesignWidth = 569;
constexpr int kDesignHeight = 365;

// The bar's thickness, its buttons' size and their distance from its edge.
constexpr int kBarThickness = 39;
// The button and its inset on both sides fill the bar exactly: 3 + 33 + 3 = 39. The 29-pixel glyph
// leaves (33 - 29) / 2 = 2 pixels around it. A change to one of these sizes needs the others
// adjusted.
constexpr int kButtonSize = 33;
constexpr int kButtonInset = 3;

// How often the hint's menu item and button follow the game (milliseconds):
// a replay's end or a player's change is no command the teacher sees.
constexpr int kHintStateMs = 250;

// Turns a description|pattern filter into Qt's "description (patterns)"
// filters. "*.*" becomes "*", which is what "all files" means here.
QStringList NameFilters(const QString& filter) {
  const QStringList fields = filter.split('|');
  QStringList filters;
  // Takes the fields two at a time; a last description without a pattern is dropped, and an empty
  // filter gives an empty list.
  for (int i = 0; i + 1 < fields.size(); i += 2) {
    QString description = fields[i];
    // A description may already end in its pattern. "Pebblix partij (*.gam)" is cut at the bracket
    // to "Pebblix partij " and gets the pattern back below, so that the pattern does not appear
    // twice. A bracket at position 0 is left alone, as cutting there would leave no description.
    const int bracket = description.lastIndexOf('(');
    if (bracket > 0 && description.trimmed().endsWith(')')) description.truncate(bracket);
    const QString pattern = fields[i + 1] == "*.*" ? QString("*") : fields[i + 1];
    filters << description.trimmed() + " (" + pattern + ")";
  }
  return filters;
}

// A name typed without an extension gets the one of the chosen filter when
// that filter names a single one (".sgf" for SGF); the game files add ".GAM"
// to a name that is still without one.
void FollowFilter(QFileDialog* dialog, const QString& filter) {
  // Matches only when the filter ends in one bracketed pattern of the form "(*.ext)": "(*.gam)"
  // captures "gam", while "(*)" or a list of several patterns captures nothing. Static, so the
  // expression is compiled once.
  static const QRegularExpression kOnePattern(R"(\(\*\.(\w+)\)$)");
  const QRegularExpressionMatch m = kOnePattern.match(filter);
  const QString suffix = m.hasMatch() ? m.captured(1) : QString();
  // Whatever is not SGF clears the suffix, which also removes an "sgf" left over from an earlier
  // choice in the same dialog. A filter ending in "(*.gam)" therefore leaves the name as typed.
  dialog->setDefaultSuffix(suffix.compare("sgf", Qt::CaseInsensitive) == 0 ? suffix : QString());
}

// The completion of a typed name fills the rest in the line itself instead
// of opening a popup list: the popup took the next click for itself, so the
// first click on Save or Open after typing did nothing.
void CompleteInline(QFileDialog* dialog) {
  // Reaches into the line edits that Qt's own dialog has as child widgets. A native dialog has
  // none to find, so the dialogs must be set to DontUseNativeDialog before this runs.
  for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
    if (QCompleter* c = edit->completer()) c->setCompletionMode(QCompleter::InlineCompletion);
  }
}

// The file dialogs of the game files, run on the main window's two dialogs
// with the titles and filters the game files give.
class QtFileDialogs : public FileDialogs {
 public:
  // Keeps plain pointers without owning them: both dialogs are children of the main window, which
  // must exist as long as this object is used.
  QtFileDialogs(QFileDialog* save, QFileDialog* open) : save_(save), open_(open) {}
  QString SaveFileName(const QString& title, const QString& filter) override {
    return Run(save_, title, filter);
  }
  QString OpenFileName(const QString& title, const QString& filter) override {
    return Run(open_, title, filter);
  }

 private:
  // Sets up the dialog, runs it modally and returns the chosen path; an empty string means that
  // the user cancelled. The title and filters are replaced on each call, so the ones given at
  // construction are only a starting state.
  static QString Run(QFileDialog* dialog, const QString& title, const QString& filter) {
    dialog->setWindowTitle(title);
    dialog->setNameFilters(NameFilters(filter));
    // Setting the filters selects the first of them without a choice by the user, so the suffix
    // has to be brought in line here; later changes arrive through the filterSelected connection.
    FollowFilter(dialog, dialog->selectedNameFilter());
    if (dialog->exec() != QDialog::Accepted) return QString();
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty()) return QString();
    // The chosen filter's extension, in case the dialog did not add it.
    FollowFilter(dialog, dialog->selectedNameFilter());
    const QString suffix = dialog->defaultSuffix();
    // Looks at the file name alone, so a dot in a folder does not count: "/my.games/first" with
    // the suffix "sgf" becomes "/my.games/first.sgf", while "first.old" is returned unchanged.
    if (!suffix.isEmpty() && !QFileInfo(files.first()).fileName().contains('.')) {
      return files.first() + "." + suffix;
    }
    return files.first();
  }

  QFileDialog* save_;
  QFileDialog* open_;
};

}  // namespace

// The menu bar: each menu, then its items.
const TPebblixMain::MenuEntry TPebblixMain::kMenuEntries[] = {
    {"MenuFile1", {"&File", "&Bestand"}, "", "", &TPebblixMain::MenuFile1, nullptr, nullptr, false},
    {"MenuNewgame",
     {"&New game", "&Nieuwe partij"},
     "Ctrl+N",
     "Ctrl+N",
     nullptr,
     &TPebblixMain::MenuNewgame,
     &TPebblixMain::NewGame,
     false},
    {nullptr, {"", ""}, "", "", nullptr, nullptr, nullptr, false},
    {"MenuLoadgame",
     {"&Load game", "&Laad partij"},
     "Ctrl+L",
     "Ctrl+L",
     nullptr,
     &TPebblixMain::MenuLoadgame,
     &TPebblixMain::LoadGame,
     false},
    {"MenuSavegame",
     {"&Save game", "&Bewaar partij"},
     "Ctrl+S",
     "Ctrl+B",
     nullptr,
     &TPebblixMain::MenuSavegame,
     &TPebblixMain::SaveGame,
     false},
    {"MenuSavegameAs",
     {"Save game &as...", "Be&waar partij als..."},
     "",
     "",
     nullptr,
     &TPebblixMain::MenuSavegameAs,
     &TPebblixMain::SaveGame,
     false},
    {nullptr, {"", ""}, "", "", nullptr, nullptr, nullptr, false},
    {"MenuQuit1",
     {"&Quit", "&Afsluiten"},
     "Ctrl+Q",
     "Ctrl+Q",
     nullptr,
     &TPebblixMain::MenuQuit1,
     &TPebblixMain::Quit,
     false},

    {"MenuGame1", {"&Game", "&Partij"}, "", "", &TPebblixMain::MenuGame1, nullptr, nullptr, false},
    {"MenuPass",
     {"&Pass", "&Pas"},
     "Ctrl+P",
     "Ctrl+P",
     nullptr,
     &TPebblixMain::MenuPass,
     &TPebblixMain::Pass,
     false},
    {nullptr, {"", ""}, "", "", nullptr, nullptr, nullptr, false},
    {"MenuTakeback",
     {"&Take back", "&Zet terugnemen"},
     "Ctrl+T",
     "Ctrl+T",
     nullptr,
     &TPebblixMain::MenuTakeback,
     &TPebblixMain::TakeBack,
     false},
    {nullptr, {"", ""}, "", "", nullptr, nullptr, nullptr, false},
    {"MenuHint",
     {"&Hint", "T&ip"},
     "Ctrl+Shift+H",
     "Ctrl+Shift+H",
     nullptr,
     &TPebblixMain::MenuHint,
     &TPebblixMain::Hint,
     false},
    {nullptr, {"", ""}, "", "", nullptr, nullptr, nullptr, false},
    {"MenuCountgame",
     {"&Count", "&Tellen"},
     "",
     "",
     nullptr,
     &TPebblixMain::MenuCountgame,
     &TPebblixMain::Count,
     false},
    {nullptr, {"", ""}, "", "", nullptr, nullptr, nullptr, false},
    {"MenuReplaygame",
     {"&Replay", "&Naspelen"},
     "Ctrl+R",
     "Ctrl+R",
     nullptr,
     &TPebblixMain::MenuReplaygame,
     &TPebblixMain::ReplayGame,
     false},

    {"MenuInstellingen1",
     {"&Settings", "&Instellingen"},
     "",
     "",
     &TPebblixMain::MenuInstellingen1,
     nullptr,
     nullptr,
     false},
    {"MenuBoardSize",
     {"&Board size", "Bord&grootte"},
     "Ctrl+B",
     "Ctrl+G",
     nullptr,
     &TPebblixMain::MenuBoardSize,
     &TPebblixMain::BoardSizeCommand,
     false},
    {nullptr, {"", ""}, "", "", nullptr, nullptr, nullptr, false},
    {"MenuHandicap",
     {"&Handicap", "&Voorgift"},
     "Ctrl+H",
     "Ctrl+V",
     nullptr,
     &TPebblixMain::MenuHandicap,
     &TPebblixMain::HandicapCommand,
     false},
    {nullptr, {"", ""}, "", "", nullptr, nullptr, nullptr, false},
    {"MenuBlackplayer",
     {"&Black player", "&Zwartspeler"},
     "",
     "",
     nullptr,
     &TPebblixMain::MenuBlackplayer,
     &TPebblixMain::BlackPlayerCommand,
     false},
    {"MenuWhiteplayer",
     {"&White player", "&Witspeler"},
     "",
     "",
     nullptr,
     &TPebblixMain::MenuWhiteplayer,
     &TPebblixMain::WhitePlayerCommand,
     false},
    {nullptr, {"", ""}, "", "", nullptr, nullptr, nullptr, false},
    {"MenuPreferences",
     {"&Preferences", "&Voorkeuren"},
     "",
     "",
     nullptr,
     &TPebblixMain::MenuPreferences,
     &TPebblixMain::PreferencesCommand,
     false},

    {"MenuWindows1",
     {"&Windows", "&Venster"},
     "",
     "",
     &TPebblixMain::MenuWindows1,
     nullptr,
     nullptr,
     false},
    {"MenuWinGameInformation",
     {"Game &Information: Open", "Partij-&informatie"},
     "",
     "",
     nullptr,
     &TPebblixMain::MenuWinGameInformation,
     &TPebblixMain::ToggleGameInformation,
     true},
    {"MenuWinGameRecord",
     {"Game &Record: Open", "Partij&notatie"},
     "",
     "",
     nullptr,
     &TPebblixMain::MenuWinGameRecord,
     &TPebblixMain::ToggleGameRecord,
     true},
    {"MenuWinThinkingStatus",
     {"&Thinking status: Open", "Nadenk&status"},
     "",
     "",
     nullptr,
     &TPebblixMain::MenuWinThinkingStatus,
     &TPebblixMain::ToggleThinkingStatus,
     true},
    {"MenuWinExtrainformation",
     {"&Extra information: Open", "&Extra informatie"},
     "",
     "",
     nullptr,
     &TPebblixMain::MenuWinExtrainformation,
     &TPebblixMain::ToggleExtraInformation,
     true},
    {"MenuWinPuntInfo",
     {"&Move information: Open", "&Punt-informatie"},
     "",
     "",
     nullptr,
     &TPebblixMain::MenuWinPuntInfo,
     &TPebblixMain::TogglePuntInfo,
     true},

    {"MenuHelp1", {"&Help", "&Help"}, "", "", &TPebblixMain::MenuHelp1, nullptr, nullptr, false},
    {"MenuContents1",
     {"&Contents", "&Inhoud"},
     "F1",
     "F1",
     nullptr,
     &TPebblixMain::MenuContents1,
     &TPebblixMain::HelpContents,
     false},
    {nullptr, {"", ""}, "", "", nullptr, nullptr, nullptr, false},
    {"MenuAboutPebblix1",
     {"&About Pebblix", "&Over Pebblix"},
     "Ctrl+F1",
     "Ctrl+F1",
     nullptr,
     &TPebblixMain::MenuAboutPebblix1,
     &TPebblixMain::About,
     false},
};

// The bar keeps one order and one spacing along the top and the left edge.
const TPebblixMain::ButtonEntry TPebblixMain::kButtonEntries[kGlyphCount] = {
    {"spdbtn_pas", 8, {"Pass", "Pas"}, Glyph::Pass, &TPebblixMain::spdbtn_pas, &TPebblixMain::Pass},
    {"spdbtn_zetterug",
     48,
     {"Take back", "Zet terug"},
     Glyph::TakeBack,
     &TPebblixMain::spdbtn_zetterug,
     &TPebblixMain::TakeBack},
    {"spdbtn_nieuwepartij",
     88,
     {"New game", "Nieuwe partij"},
     Glyph::NewGame,
     &TPebblixMain::spdbtn_nieuwepartij,
     &TPebblixMain::NewGame},
    {"spdbtn_FileOpen",
     120,
     {"Load game", "Laad partij"},
     Glyph::FileOpen,
     &TPebblixMain::spdbtn_FileOpen,
     &TPebblixMain::LoadGame},
    {"spdbtn_SaveGame",
     152,
     {"Save game", "Bewaar partij"},
     Glyph::SaveGame,
     &TPebblixMain::spdbtn_SaveGame,
     &TPebblixMain::SaveGame},
    {"spdbtn_naspelen",
     184,
     {"Replay game", "Partij naspelen"},
     Glyph::Replay,
     &TPebblixMain::spdbtn_naspelen,
     &TPebblixMain::ReplayGame},
    {"spdbtn_bordgrootte",
     224,
     {"Board size", "Bordgrootte"},
     Glyph::BoardSize,
     &TPebblixMain::spdbtn_bordgrootte,
     &TPebblixMain::BoardSizeCommand},
    {"spdbtn_voorgiftstenen",
     256,
     {"Handicap", "Voorgift"},
     Glyph::Handicap,
     &TPebblixMain::spdbtn_voorgiftstenen,
     &TPebblixMain::HandicapCommand},
    {"spdbtn_WieSpeeltZwart",
     288,
     {"Who plays black?", "Wie speelt met zwart?"},
     Glyph::WhoPlaysBlack,
     &TPebblixMain::spdbtn_WieSpeeltZwart,
     &TPebblixMain::BlackPlayerCommand},
    {"spdbtn_WieSpeeltWit",
     320,
     {"Who plays white?", "Wit speelt met wit?"},
     Glyph::WhoPlaysWhite,
     &TPebblixMain::spdbtn_WieSpeeltWit,
     &TPebblixMain::WhitePlayerCommand},
    {"spdbtn_count",
     360,
     {"Count score", "Tel de stand"},
     Glyph::Count,
     &TPebblixMain::spdbtn_count,
     &TPebblixMain::Count},
    {"spdbtn_preferences",
     400,
     {"Your preferences", "Uw voorkeuren"},
     Glyph::Preferences,
     &TPebblixMain::spdbtn_preferences,
     &TPebblixMain::PreferencesCommand},
    {"spdbtn_tip",
     440,
     {"Hint", "Tip"},
     Glyph::Hint,
     &TPebblixMain::spdbtn_tip,
     &TPebblixMain::Hint},
};

// The order of the body matters: the settings are read before anything that depends on them,
// widgets exist before texts are put on them, and the callbacks into the flow come once the
// objects they use are there. The information windows and the board are not made here but in
// FirstShow.
TPebblixMain::TPebblixMain(UiContext& ctx, const QString& settingsPath, QWidget* parent)
    : QMainWindow(parent),
      ctx_(ctx),
      ini_(settingsPath),
      qtPrompter_(this, ctx.lang),
      prompter_(&qtPrompter_),
      reporter_(ctx),
      files_(ctx.flow) {
  setObjectName("PebblixMain");
  // Must come first: the playing level, the tooltips and the search time below are taken from the
  // settings filled in here.
  ini_.Load();
  ReadSettings(ini_, ctx_.settings, ctx_.engine);
  ctx_.flow.SetLevel(ctx_.settings.PlayingLevel);
  teacher_ = std::make_unique<Teacher>(ctx_.flow, ctx_.settings);

  auto* central = new QWidget(this);
  layout_ = new QBoxLayout(QBoxLayout::TopToBottom, central);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  SpeedbarPanel = new QFrame(central);
  SpeedbarPanel->setObjectName("SpeedbarPanel");
  SpeedbarPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SpeedbarPanel->setFixedHeight(kBarThickness);
  MdiArea = new QMdiArea(central);
  MdiArea->setObjectName("MdiArea");
  layout_->addWidget(SpeedbarPanel);
  layout_->addWidget(MdiArea, 1);
  setCentralWidget(central);

  // Menus, bar and file dialogs are built with English texts; SetLanguageTexts further down
  // replaces them for Dutch and needs all three to exist.
  BuildMenus();
  BuildSpeedbar();
  BuildFileDialogs();
  // Takes the two dialogs BuildFileDialogs has just made, so it cannot move above that call.
  ownDialogs_ = std::make_unique<QtFileDialogs>(SaveDialog, OpenDialog);
  files_.SetDialogs(ownDialogs_.get());
  // A replay started by the file handling skips the confirmation; the one from the menu or the bar
  // goes through ReplayGame, which passes true.
  files_.startReplay = [this] { ReplayCommand(false); };
  AboutForm = new TAboutForm(ctx_.lang, this);
  // Blocks this window but not the help, which is a top-level window without a parent and can
  // still be read beside the box.
  AboutForm->setWindowModality(Qt::WindowModal);
  frm_Bordgrootte = new Tfrm_Bordgrootte(ctx_, *this);
  frm_handicap = new Tfrm_handicap(ctx_, *this);
  Debugform = new TDebugform(ctx_, this);
  // Receives Debugform by reference, so that dialog has to be created before this one.
  PreferencesForm = new TPreferencesForm(ctx_, *this, *Debugform, ini_);
  WieSpeeltWitOfZwartForm = new TWieSpeeltWitOfZwartForm(ctx_, *this);
  qtPrompter_.ScoreDialog().SetContext(&ctx_);
  // Both boxes only emit the topic they want explained; OpenHelp owns the help window and shows
  // it.
  connect(&qtPrompter_.ScoreDialog(), &TScoreFormulier::helpRequested, this,
          &TPebblixMain::OpenHelp);
  connect(&qtPrompter_.IllegalMoveDialog(), &Tfrm_legal::helpRequested, this,
          &TPebblixMain::OpenHelp);

  SetLanguageTexts();
  // Comes after SetLanguageTexts, because it copies the hint texts to the buttons and would
  // otherwise copy the English ones for Dutch too.
  ApplyHints();
  setWindowIconText(ApplicationTitle());
  setWindowIcon(QIcon(QPixmap::fromImage(PaintProgramIcon())));
  // The design height counts the client area alone, so the height the menu bar asks for is added
  // to it.
  resize(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height());

  // The flow, the reporter and the file handling each keep their own pointer to the prompter.
  // SetPrompter repeats these three calls; another user of the prompter would have to be added in
  // both places.
  ctx_.flow.SetPrompter(prompter_);
  reporter_.SetPrompter(prompter_);
  files_.SetPrompter(prompter_);
  // The callbacks stored in the flow capture this window, while the flow belongs to the context
  // and not to the window. The destructor has to clear them again.
  ctx_.flow.saveBackup = [this] { files_.SaveBackup(); };
  ctx_.flow.SearchSeconds = ctx_.settings.prefs.SearchSeconds;
  // The thinking status window can be opened and closed during a search, so the pointer is tested
  // at each report instead of being captured.
  ctx_.flow.searchProgress = [this](uint64_t playouts, float winrate) {
    if (thinking_ != nullptr) thinking_->ShowSearch(playouts, winrate);
  };
  review_ = std::make_unique<ReviewCommands>(ctx_, *this);
  // The hint command's state is refreshed from three sides: by the teacher when something changes,
  // just before the Game menu opens, and by a timer four times a second for changes that neither
  // of them announces.
  teacher_->changed = [this] { UpdateHintCommand(); };
  connect(MenuGame1, &QMenu::aboutToShow, this, &TPebblixMain::UpdateHintCommand);
  auto* hintState = new QTimer(this);
  connect(hintState, &QTimer::timeout, this, &TPebblixMain::UpdateHintCommand);
  hintState->start(kHintStateMs);
  // Sets the right state at once instead of leaving the item and the button enabled until the
  // first timer tick.
  UpdateHintCommand();
}

// Takes down in a fixed order what refers to this window: first the helpers, then the callbacks
// and the search, then the prompters, and the child windows last.
TPebblixMain::~TPebblixMain() {
  help_.reset();
  review_.reset();
  teacher_.reset();
  // Both callbacks are cleared before the search is stopped, so that stopping it cannot call back
  // into a window that is being destroyed.
  ctx_.flow.saveBackup = nullptr;
  ctx_.flow.searchProgress = nullptr;
  ctx_.flow.StopSearch();
  // The child windows unregister themselves; the boxes must not outlive us.
  ctx_.flow.SetPrompter(nullptr);
  reporter_.SetPrompter(nullptr);
  // The child windows are deleted here, while the members they use, such as the shared overlay
  // choice, are still alive. Left to the QWidget destructor they would go only after this class's
  // members were destroyed.
  delete MdiArea;
  MdiArea = nullptr;
}

// Walks the table in order. An entry with a menu pointer starts a new menu, one without a name is
// a separator, and the rest are items of the menu started last. The first entry must therefore
// start a menu, as there is nothing to add to before that.
void TPebblixMain::BuildMenus() {
  QMenu* current = nullptr;
  for (const MenuEntry& m : kMenuEntries) {
    if (m.menu != nullptr) {
      current = menuBar()->addMenu(m.caption.en);
      current->setObjectName(m.name);
      // The table holds pointers to members, so the menu is stored in the field its entry names,
      // such as MenuFile1. The same is done for the items below and for the buttons of the bar.
      this->*m.menu = current;
    } else if (m.name == nullptr) {
      current->addSeparator();
    } else {
      QAction* item = current->addAction(m.caption.en);
      item->setObjectName(m.name);
      item->setShortcut(QKeySequence(QString::fromLatin1(m.keyEn)));
      item->setCheckable(m.checkable);
      // Connected to triggered, which a click or a shortcut emits but setChecked does not. A
      // window can therefore set its own check mark without running the toggle command again.
      connect(item, &QAction::triggered, this, m.command);
      this->*m.item = item;
    }
  }
}

// Makes the buttons for a bar along the top; UpdateSpeedbar moves them when the bar stands at the
// left edge. The tooltips are only collected here and are set by ApplyHints.
void TPebblixMain::BuildSpeedbar() {
  for (const ButtonEntry& b : kButtonEntries) {
    auto* button = new QToolButton(SpeedbarPanel);
    button->setObjectName(b.name);
    button->setAutoRaise(true);
    button->setIcon(QIcon(QPixmap::fromImage(PaintGlyph(b.glyph))));
    button->setIconSize(QSize(kGlyphSize, kGlyphSize));
    button->setGeometry(b.offset, kButtonInset, kButtonSize, kButtonSize);
    // Keeps the keyboard focus where it was when a button of the bar is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, b.command);
    // The distance from the start of the table is the button's index: 0 for spdbtn_pas, 1 for
    // spdbtn_zetterug. SetLanguageTexts and ApplyHints compute it the same way, so hints_ stays in
    // the order of the table.
    hints_[&b - kButtonEntries] = b.hint.en;
    this->*b.button = button;
  }
}

void TPebblixMain::BuildFileDialogs() {
  SaveDialog = new QFileDialog(this);
  SaveDialog->setObjectName("SaveDialog");
  // Qt's own dialog, so its texts follow the program's language rather
  // than the desktop's.
  SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
  SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog->setFileMode(QFileDialog::AnyFile);
  SaveDialog->setWindowTitle(kSaveTitle.en);
  SaveDialog->setNameFilters(NameFilters(kSaveFilter.en));
  OpenDialog = new QFileDialog(this);
  OpenDialog->setObjectName("OpenDialog");
  OpenDialog->setOption(QFileDialog::DontUseNativeDialog);
  OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
  OpenDialog->setFileMode(QFileDialog::ExistingFile);
  OpenDialog->setWindowTitle(kOpenTitle.en);
  OpenDialog->setNameFilters(NameFilters(kOpenFilter.en));
  // Both dialogs keep their suffix in step with the filter while they are open. The dialog is also
  // the context object of the connection, so the connection ends with it.
  for (QFileDialog* dialog : {SaveDialog, OpenDialog}) {
    CompleteInline(dialog);
    connect(dialog, &QFileDialog::filterSelected, dialog,
            [dialog](const QString& filter) { FollowFilter(dialog, filter); });
  }
}

// Only the title is set for both languages. The other texts were built in English, so the method
// returns early unless the language is Dutch; it cannot turn Dutch texts back into English.
void TPebblixMain::SetLanguageTexts() {
  setWindowTitle(Pick(kWindowTitle, ctx_.lang));
  if (ctx_.lang != Language::Dutch) return;
  for (const MenuEntry& m : kMenuEntries) {
    if (m.menu != nullptr) {
      (this->*m.menu)->setTitle(m.caption.nl);
    } else if (m.item != nullptr) {
      QAction* item = this->*m.item;
      item->setText(m.caption.nl);
      // Shortcuts change with the language and must stay unique within it: in Dutch Ctrl+B saves
      // the game, so the board size moves from Ctrl+B to Ctrl+G.
      item->setShortcut(QKeySequence(QString::fromLatin1(m.keyNl)));
    }
  }
  for (const ButtonEntry& b : kButtonEntries) hints_[&b - kButtonEntries] = b.hint.nl;
  SaveDialog->setWindowTitle(kSaveTitle.nl);
  SaveDialog->setNameFilters(NameFilters(kSaveFilter.nl));
  OpenDialog->setWindowTitle(kOpenTitle.nl);
  OpenDialog->setNameFilters(NameFilters(kOpenFilter.nl));
}

// Can be called again whenever the preference changes: an empty tooltip shows nothing, and the
// texts stay in hints_ for switching them on again. An existing replay window is told to follow.
void TPebblixMain::ApplyHints() {
  const bool show = ctx_.settings.prefs.Tooltips;
  for (const ButtonEntry& b : kButtonEntries) {
    (this->*b.button)->setToolTip(show ? hints_[&b - kButtonEntries] : QString());
  }
  if (replay_ != nullptr) replay_->ApplyHints();
}

// Gives null until the first show has created the board. The accessors of the other child windows
// likewise give null while their window does not exist, so callers must test the result.
TBord* TPebblixMain::BoardWindow() const {
  return board_;
}

Tfrm_partijgegevens* TPebblixMain::GameInformationWindow() const {
  return gameInfo_;
}

TPartijnotatie* TPebblixMain::GameRecordWindow() const {
  return gameRecord_;
}

TNadenkForm* TPebblixMain::ThinkingStatusWindow() const {
  return thinking_;
}

TNaspelenForm* TPebblixMain::ReplayWindow() const {
  return replay_;
}

// Null puts the program's own dialogs back. Other dialogs stay the property of the caller and must
// live as long as they are set here.
void TPebblixMain::SetFileDialogs(FileDialogs* dialogs) {
  files_.SetDialogs(dialogs != nullptr ? dialogs : ownDialogs_.get());
}

// Opens the replay window and starts the replay; confirm is handed to ReplayWanted, and a false
// answer from it leaves everything as it was.
void TPebblixMain::ReplayCommand(bool confirm) {
  // Tests the open flag as well as the pointer, because a closed window is deleted only later by
  // the event loop: until then the pointer can still be set although the replay is over.
  if (replay_ != nullptr && ctx_.settings.replay.open) return;
  if (!ReplayWanted(ctx_.flow, confirm)) return;
  replay_ = new TNaspelenForm(ctx_, this, board_);
  // The review commands learn of the window before it is shown, and the replay starts only after
  // that, when the window is in place.
  review_->ReplayOpened(*replay_);
  AddChild(replay_)->show();
  replay_->StartReplay();
}

TExtraInformatie* TPebblixMain::ExtraInformationWindow() const {
  return extraInfo_;
}

Tfrm_puntinfo* TPebblixMain::MoveInformationWindow() const {
  return moveInfo_;
}

QString TPebblixMain::ApplicationTitle() const {
  return Pick(kApplicationTitle, ctx_.lang);
}

// Arranges the bar by the preference: 0 hides it, 1 puts it along the top and 2 along the left
// edge. Any other value leaves the bar as it is.
void TPebblixMain::UpdateSpeedbar() {
  const int type = ctx_.settings.prefs.SpeedbarType;
  if (type == 0) {
    SpeedbarPanel->hide();
    return;
  }
  if (type != 1 && type != 2) return;
  const bool top = type == 1;
  layout_->setDirection(top ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  if (top) {
    // Frees the direction that the other arrangement had fixed before fixing its own. Without
    // this, a bar moved from the top to the left would keep its height of 39 and be 39 by 39
    // pixels, with nearly all its buttons cut off.
    SpeedbarPanel->setMinimumWidth(0);
    SpeedbarPanel->setMaximumWidth(QWIDGETSIZE_MAX);
    SpeedbarPanel->setFixedHeight(kBarThickness);
  } else {
    SpeedbarPanel->setMinimumHeight(0);
    SpeedbarPanel->setMaximumHeight(QWIDGETSIZE_MAX);
    SpeedbarPanel->setFixedWidth(kBarThickness);
  }
  for (const ButtonEntry& b : kButtonEntries) {
    QToolButton* button = this->*b.button;
    // The same offset runs along the bar in either direction: the button with offset 48 sits at
    // (48, 3) along the top and at (3, 48) along the left edge.
    if (top) {
      button->move(b.offset, kButtonInset);
    } else {
      button->move(kButtonInset, b.offset);
    }
  }
  SpeedbarPanel->show();
}

// Redirects questions and messages, with null going back to the window's own boxes. The prompter
// is not owned and must stay alive until it is replaced or this window is destroyed.
void TPebblixMain::SetPrompter(Prompter* prompter) {
  prompter_ = prompter != nullptr ? prompter : &qtPrompter_;
  ctx_.flow.SetPrompter(prompter_);
  reporter_.SetPrompter(prompter_);
  files_.SetPrompter(prompter_);
}

void TPebblixMain::OpenHelp(const QString& topic) {
  // The help window is made at the first request and then kept, so the language and the folder are
  // settled at that moment. Closing it only hides it, and the next topic reuses it.
  if (help_ == nullptr) help_ = std::make_unique<HelpWindow>(ctx_.lang, FindHelpDirectory());
  if (!help_->ShowTopic(topic)) {
    prompter_->Inform(Pick(kHelpMissing, ctx_.lang), Pick(kHelpMissingCaption, ctx_.lang));
  }
}

QMdiSubWindow* TPebblixMain::AddChild(QWidget* window) {
  // The area wraps the widget in a frame of its own and owns both. Because the frame is deleted on
  // closing, the widget goes with it and a QPointer to it becomes null. Showing the frame is left
  // to the caller.
  QMdiSubWindow* sub = MdiArea->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  return sub;
}

void TPebblixMain::CloseChild(QWidget* window) {
  // Closes the frame where there is one. The frame asks the widget inside to close first, so that
  // widget can store its state or refuse; closeEvent depends on this for the replay window.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    sub->close();
  } else {
    window->close();
  }
}

template <typename Window>
void TPebblixMain::CreateInfoWindow(QPointer<Window>& window, QAction* item) {
  // The pointer is stored before the window is shown, so code that runs during the show already
  // finds the window.
  window = new Window(ctx_, item);
  AddChild(window)->show();
}

template <typename Window>
void TPebblixMain::ToggleWindow(QPointer<Window>& window, WindowPlace& place, QAction* item) {
  // The click has flipped the check mark already; the window sets it itself.
  item->setChecked(place.open && window != nullptr);
  // The check mark now shows the state before the click again; closing or creating the window then
  // changes it together with the open flag.
  if (window != nullptr) {
    CloseChild(window);
  } else {
    CreateInfoWindow(window, item);
  }
}

void TPebblixMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Show events come again when the window is hidden and shown once more. The flag is set before
  // FirstShow runs, so a further show event during that work cannot open the child windows twice.
  if (shown_) return;
  shown_ = true;
  FirstShow();
}

// Opens the information windows that were open at the last closing, then the board, and finally
// the parts that need the board to be there.
void TPebblixMain::FirstShow() {
  // A missing key opens the game information window, and only that one.
  const bool openGameInfo = ini_.ReadBool("GameInformationWindow", "CreateOnStartUp", true);
  const bool openGameRecord = ini_.ReadBool("GameRecordWindow", "CreateOnStartUp", false);
  const bool openThinking = ini_.ReadBool("ThinkingStatusWindow", "CreateOnStartUp", false);
  if (openGameInfo) CreateInfoWindow(gameInfo_, MenuWinGameInformation);
  if (openGameRecord) CreateInfoWindow(gameRecord_, MenuWinGameRecord);
  if (openThinking) CreateInfoWindow(thinking_, MenuWinThinkingStatus);
  if (ini_.ReadBool("ExtraInformationWindow", "CreateOnStartUp", false)) {
    CreateExtraInformation();
  }
  // The move information window is the last of the information windows.
  if (ini_.ReadBool("MoveInformationWindow", "CreateOnStartUp", false)) {
    CreateInfoWindow(moveInfo_, MenuWinPuntInfo);
  }

  // The board window starts the first game when it is first shown, after
  // reading the pattern data from the data directory.
  board_ = new TBord(ctx_);
  // The same overlay_ object goes to the extra information window, so a choice made there and the
  // board's drawing refer to one state.
  board_->ShareOverlayChoice(overlay_);
  // Must be set before the board is shown, since the first show reads the patterns. A failed load
  // gives a warning and the program carries on.
  board_->LoadPatterns = [this] {
    const PatternLoadResult result =
        pebblix::LoadPatterns(ctx_.engine, ctx_.settings.Datadir.toStdString());
    if (result != PatternLoadResult::kLoaded) {
      prompter_->Warn(PatternLoadMessage(result, ctx_.lang), PatternLoadCaption(ctx_.lang));
    }
  };
  connect(board_, &TBord::pointInfoRequested, this, &TPebblixMain::ShowPointInfo);
  AddChild(board_)->show();
  // Runs after the board exists and has been shown, while the information windows above are
  // created without it.
  review_->FirstShow();
  UpdateSpeedbar();
}

// Closing takes place in steps, and each step before the flag is set can call it off: the replay
// window's own question, then the question whether to quit. A close that arrives after the flag is
// set is accepted at once, without a second question.
void TPebblixMain::closeEvent(QCloseEvent* event) {
  if (ctx_.ProgramClosing) {
    event->accept();
    return;
  }
  // Refuses first and accepts only at the end, so the early returns below keep the window open
  // without further action.
  event->ignore();
  // The replay window asks its own question first; while it stays open, so
  // does the program.
  if (replay_ != nullptr && ctx_.settings.replay.open) {
    CloseChild(replay_);
    // The flag is still set when the user chose to go on with the replay; quitting stops here,
    // before the second question.
    if (ctx_.settings.replay.open) return;
  }
  if (!prompter_->AskYesNo(Pick(kQuitQuestion, ctx_.lang), Pick(kQuitCaption, ctx_.lang))) {
    return;
  }
  // Must be set before the children are closed. Otherwise they would clear their open flags, and
  // the next start would open none of them.
  ctx_.ProgramClosing = true;
  // Each child stores its rectangle and, because the program is closing,
  // keeps its open flag for the next start.
  for (QMdiSubWindow* sub : MdiArea->subWindowList(QMdiArea::CreationOrder)) sub->close();
  // The help is a top-level window of its own; left open, it would keep the event loop running
  // after the main window has gone.
  if (help_ != nullptr) help_->close();
  // Comes after the children have closed, because their rectangles reach the settings only then.
  WriteSettings(ini_, ctx_.settings, ctx_.engine);
  ini_.Save();
  event->accept();
}

// The game commands do nothing while another command runs (one of its boxes
// is open): the engine is never entered twice.
// A running search of level 6 is no obstacle: the new game and the take back
// stop it first.
void TPebblixMain::NewGame() {
  if (ctx_.flow.Busy() && !ctx_.flow.Searching()) return;
  ctx_.flow.NewGameCommand(true);
}

void TPebblixMain::Quit() {
  close();
}

void TPebblixMain::Pass() {
  // Stricter than NewGame: a running search also blocks a pass, and Count below follows the same
  // rule.
  if (ctx_.flow.Busy()) return;
  ctx_.flow.HumanPassCommand();
}

void TPebblixMain::TakeBack() {
  if (ctx_.flow.Busy() && !ctx_.flow.Searching()) return;
  ctx_.flow.TakeBackCommand();
}

void TPebblixMain::Count() {
  if (ctx_.flow.Busy()) return;
  ctx_.flow.CountCommand();
}

void TPebblixMain::Hint() {
  // Availability is tested again although the item and button are disabled without it: their state
  // can lag up to 250 milliseconds behind the game.
  if (ctx_.flow.Busy() || !teacher_->HintAvailable()) return;
  // The move information window is opened first if it is missing, so it exists by the time the
  // hint command runs.
  if (moveInfo_ == nullptr) CreateInfoWindow(moveInfo_, MenuWinPuntInfo);
  teacher_->HintCommand();
}

// Keeps the menu item and the button in one state. Disabling the item also switches off its
// shortcut. The teacher must exist, so the constructor calls this only after creating it.
void TPebblixMain::UpdateHintCommand() {
  const bool available = teacher_->HintAvailable();
  MenuHint->setEnabled(available);
  spdbtn_tip->setEnabled(available);
}

// A running search is no obstacle to a load or a replay either: the search
// waits while the dialog is open and is dropped once the game has changed.
void TPebblixMain::LoadGame() {
  if (ctx_.flow.Busy() && !ctx_.flow.Searching()) return;
  // The scope lasts until the method returns, so it covers both the file dialog and the loading
  // itself.
  GameFlow::ModalScope modal(ctx_.flow);
  files_.LoadGame();
}

// Save game, Save game as and the button of the bar all lead here. The scope holds back a search's
// move while the dialog is open.
void TPebblixMain::SaveGame() {
  GameFlow::ModalScope modal(ctx_.flow);
  files_.SaveGame();
}

void TPebblixMain::ReplayGame() {
  if (ctx_.flow.Busy() && !ctx_.flow.Searching()) return;
  GameFlow::ModalScope modal(ctx_.flow);
  ReplayCommand(true);
}

void TPebblixMain::ToggleGameInformation() {
  ToggleWindow(gameInfo_, ctx_.settings.gameInfo, MenuWinGameInformation);
}

void TPebblixMain::ToggleGameRecord() {
  ToggleWindow(gameRecord_, ctx_.settings.gameRecord, MenuWinGameRecord);
}

void TPebblixMain::ToggleThinkingStatus() {
  ToggleWindow(thinking_, ctx_.settings.thinking, MenuWinThinkingStatus);
}

// Does the same as ToggleWindow but cannot use it: this window's constructor takes more than the
// context and the menu item, so it is created by a method of its own.
void TPebblixMain::ToggleExtraInformation() {
  // The click has flipped the check mark already; the window sets it itself.
  MenuWinExtrainformation->setChecked(ctx_.settings.extraInfo.open && extraInfo_ != nullptr);
  if (extraInfo_ != nullptr) {
    CloseChild(extraInfo_);
  } else {
    CreateExtraInformation();
  }
}

void TPebblixMain::CreateExtraInformation() {
  // The board is passed as a function and looked up at each call, because at the start of the
  // program this window is created before the board and a pointer taken now would be null.
  extraInfo_ = new TExtraInformatie(ctx_, MenuWinExtrainformation, overlay_,
                                    [this] { return board_.data(); });
  AddChild(extraInfo_)->show();
}

void TPebblixMain::TogglePuntInfo() {
  ToggleWindow(moveInfo_, ctx_.settings.moveInfo, MenuWinPuntInfo);
}

void TPebblixMain::ShowPointInfo(int column, int row) {
  // A request from the board opens the window if needed, so the update below has a window to fill.
  if (moveInfo_ == nullptr) CreateInfoWindow(moveInfo_, MenuWinPuntInfo);
  moveInfo_->Update_PuntInfo(column, row);
}

void TPebblixMain::HelpContents() {
  OpenHelp(Pick(kContentsTopic, ctx_.lang));
}

void TPebblixMain::About() {
  AboutForm->exec();
}

// While a setup dialog is open a search's move waits; what the dialog
// changes decides whether it is still played.
void TPebblixMain::BoardSizeCommand() {
  GameFlow::ModalScope modal(ctx_.flow);
  frm_Bordgrootte->OpenBoardSizeDialog();
}

void TPebblixMain::HandicapCommand() {
  GameFlow::ModalScope modal(ctx_.flow);
  frm_handicap->OpenHandicapDialog();
}

void TPebblixMain::BlackPlayerCommand() {
  GameFlow::ModalScope modal(ctx_.flow);
  // One dialog serves both players. The colour, 1 for black and 0 for white, must be set before
  // Execute, since the dialog keeps the value of its last use.
  WieSpeeltWitOfZwartForm->PlayerDialogColour = 1;
  WieSpeeltWitOfZwartForm->Execute();
}

void TPebblixMain::WhitePlayerCommand() {
  GameFlow::ModalScope modal(ctx_.flow);
  WieSpeeltWitOfZwartForm->PlayerDialogColour = 0;
  WieSpeeltWitOfZwartForm->Execute();
}

void TPebblixMain::PreferencesCommand() {
  GameFlow::ModalScope modal(ctx_.flow);
  // Changes take effect only after the dialog has been accepted; any other way of leaving it skips
  // Apply.
  if (PreferencesForm->Execute() == QDialog::Accepted) PreferencesForm->Apply();
}

}  // namespace pebblix
