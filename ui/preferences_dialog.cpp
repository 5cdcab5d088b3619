/*
 * Shows the preferences on two tabs and carries them between the settings and the running program.
 * Execute calls FormShow to load the controls and the two working colours, then runs the dialog
 * and returns its result; it does not store anything. Apply is the separate step that compares the
 * controls with the settings, stores the differences and refreshes the windows concerned. The
 * language is the exception to immediate effect: it is written to the settings file and kept in
 * nextLanguage_, while the dialog goes on using the language it was built with. An event filter
 * adds the restart note on the language buttons and a key sequence on Cancel.
 */
#include "ui/preferences_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/entry_points.h"
#include "game/settings.h"
#include "ui/board/board_window.h"
#include "ui/debug_dialog.h"
#include "ui/dialog_placement.h"
#include "ui/main_window.h"

namespace pebblix {

namespace {

// Each pair holds English first, then Dutch; an ampersand marks the letter used as the keyboard
// shortcut.
constexpr Text kCaption{"Preferences", "Voorkeuren"};
constexpr Text kGeneralTab{"&General", "&Algemeen"};
constexpr Text kBoardTab{"&Board", "&Bord"};
constexpr Text kPlayingLevel{" Playing level ", " Speelsterkte "};
constexpr Text kWeak{"Weak/fast", "Zwak/snel"};
constexpr Text kStronger{"Stronger/slow", "Sterker/langzaam"};
constexpr Text kLanguageGroup{" Language / Taal ", " Language / Taal "};
constexpr Text kEnglish{" &English", " &English"};
constexpr Text kDutch{" &Nederlands", " &Nederlands"};
constexpr Text kShowTooltips{" &Show tooltips", "&Tooltips laten zien"};
constexpr Text kBoardColour{" &Board color", "&Bordkleur"};
constexpr Text kShowCoordinates{" &Show coordinates", "Toon &Coördinaten"};
constexpr Text kLastMoveIndicator{"Last move indicator", "Laatste zet rondje"};
constexpr Text kShowInPlay{" Show in &Play mode", "Laten zien tijdens &Spelen"};
constexpr Text kShowInReplay{" Show in &Replay mode", "Laten zijn tijdens &Naspelen"};
constexpr Text kMarkerColour{" &Color", "&Kleur"};
constexpr Text kHelpTopic{"Preferences", "Voorkeuren"};

// The level names by slider position 1 ... 6.
constexpr Text kLevelNames[6] = {{"Very weak", "Zeer zwak"}, {"Weak", "Zwak"},
                                 {"Average", "Gemiddeld"},   {"Stronger", "Sterker"},
                                 {"Strongest", "Sterkst"},   {"Searching", "Zoekend"}};

// The thinking time of level 6 and its choices, in seconds.
constexpr Text kSearchTime{"Thinking time when searching:", "Bedenktijd bij zoeken:"};
constexpr Text kSearchTimes[3] = {{"1 second a move", "1 seconde per zet"},
                                  {"3 seconds a move", "3 seconden per zet"},
                                  {"10 seconds a move", "10 seconden per zet"}};
// Runs parallel to kSearchTimes: the index chosen in the combo box is the index here, so both
// lists must keep the same order and length.
constexpr int kSearchSeconds[3] = {1, 3, 10};

// The bar styles; the index is the SpeedbarType.
constexpr Text kBarStyles[3] = {{"Speedbar Invisible", "Knoppenbalk Onzichtbaar"},
                                {"Speedbar Top", "Knoppenbalk Bovenaan"},
                                {"Speedbar Left", "Knoppenbalk Links"}};

// The note on a language change: each radio button speaks its own language.
constexpr const char* kRestartNoteEnglish = "This change will only work after you restart Pebblix!";
constexpr const char* kRestartCaptionEnglish = "Please note:";
constexpr const char* kRestartNoteDutch =
    "Deze verandering zal pas werken nadat u Pebblix opnieuw heeft opgestart!";
constexpr const char* kRestartCaptionDutch = "Let op:";

constexpr int kClientWidth = 449;
constexpr int kClientHeight = 342;
constexpr int kFontPixels = 14;
constexpr int kLevelPixels = 16;
constexpr int kBoardSampleSize = 30;
constexpr int kMarkerSampleSize = 12;
constexpr int kPaletteGlyphPixels = 20;
constexpr int kMinLevel = 1;
// The slider ends at the search level, and kLevelNames needs a name for each position up to it.
constexpr int kMaxLevel = kSearchLevel;

// Plain text format makes the label show its text literally instead of looking for markup in it.
QLabel* NewLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Hands back the control with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(name);
  return control;
}

QPushButton* PaletteButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = Named(new QPushButton(text, parent), name);
  button->setIcon(QIcon(QPixmap::fromImage(PaintPaletteGlyph(kPaletteGlyphPixels))));
  button->setIconSize(QSize(kPaletteGlyphPixels, kPaletteGlyphPixels));
  // Push buttons in a QDialog are auto-default, so Enter could open a colour dialog from here;
  // this turns that off.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Builds the controls once, without loading any values; FormShow does that at each Execute. The
// frame and notebook come first because both Build methods add their page to Tabbladen1, in the
// order the tabs appear.
TPreferencesForm::TPreferencesForm(UiContext& ctx, TPebblixMain& main, TDebugform& debug,
                                   IniFile& settingsFile)
    : QDialog(&main),
      ctx_(ctx),
      main_(main),
      debug_(debug),
      settingsFile_(settingsFile),
      nextLanguage_(ctx.lang) {
  setObjectName("PreferencesForm");
  setWindowTitle(Pick(kCaption, ctx.lang));
  QFont dialogFont = font();
  dialogFont.setPixelSize(kFontPixels);
  dialogFont.setBold(true);
  // The child widgets inherit this font, and the fixed size at the end is measured with it.
  setFont(dialogFont);

  Bevel1 = Named(new QFrame(this), "Bevel1");
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Tabbladen1 = Named(new QTabWidget(Bevel1), "Tabbladen1");
  auto* framed = new QVBoxLayout(Bevel1);
  framed->addWidget(Tabbladen1);
  BuildGeneralTab();
  BuildBoardTab();

  OKBtn = OkButton("OKBtn", ctx.lang, this);
  CancelBtn = CancelButton("CancelBtn", ctx.lang, this);
  HelpBtn = HelpButton("HelpBtn", ctx.lang, this);
  // OK only closes the dialog with an accepted result; storing is left to Apply.
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TPreferencesForm::HelpBtnClick);
  // Lets eventFilter see the keys typed while Cancel has the focus.
  CancelBtn->installEventFilter(this);

  auto* buttons = ButtonRow({OKBtn, CancelBtn, HelpBtn});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Bevel1, 1);
  layout->addLayout(buttons);
  setFixedSize(sizeHint().expandedTo(QSize(kClientWidth, kClientHeight)));
}

void TPreferencesForm::BuildGeneralTab() {
  const Language lang = ctx_.lang;
  TabGeneral = Named(new QWidget(Tabbladen1), "TabGeneral");
  Tabbladen1->addTab(TabGeneral, Pick(kGeneralTab, lang));

  Groupbox_speelsterkte =
      Named(new QGroupBox(Pick(kPlayingLevel, lang), TabGeneral), "Groupbox_speelsterkte");
  // Stays empty until Trackbar_speelsterkteChange fills in the name of the level.
  Label4 = NewLabel("Label4", QString(), Groupbox_speelsterkte);
  Label4->setAlignment(Qt::AlignCenter);
  QFont levelFont = Label4->font();
  levelFont.setPixelSize(kLevelPixels);
  levelFont.setBold(true);
  Label4->setFont(levelFont);
  Trackbar_speelsterkte =
      Named(new QSlider(Qt::Horizontal, Groupbox_speelsterkte), "Trackbar_speelsterkte");
  Trackbar_speelsterkte->setRange(kMinLevel, kMaxLevel);
  Trackbar_speelsterkte->setSingleStep(1);
  Trackbar_speelsterkte->setPageStep(1);
  Trackbar_speelsterkte->setTickInterval(1);
  Trackbar_speelsterkte->setTickPosition(QSlider::TicksBelow);
  // Connected only after setRange, which moves the slider from 0 to 1 and emits valueChanged. The
  // handler uses Combo_Zoektijd, which is not created until further down, so an earlier connection
  // would reach an unset pointer.
  connect(Trackbar_speelsterkte, &QSlider::valueChanged, this,
          &TPreferencesForm::Trackbar_speelsterkteChange);
  Label2 = NewLabel("Label2", Pick(kWeak, lang), Groupbox_speelsterkte);
  Label3 = NewLabel("Label3", Pick(kStronger, lang), Groupbox_speelsterkte);
  auto* ends = new QHBoxLayout;
  ends->addWidget(Label2);
  ends->addStretch();
  ends->addWidget(Label3);
  Label_zoektijd = NewLabel("Label_zoektijd", Pick(kSearchTime, lang), Groupbox_speelsterkte);
  Combo_Zoektijd = Named(new QComboBox(Groupbox_speelsterkte), "Combo_Zoektijd");
  for (const Text& t : kSearchTimes) Combo_Zoektijd->addItem(Pick(t, lang));
  auto* searchTime = new QHBoxLayout;
  searchTime->addWidget(Label_zoektijd);
  searchTime->addWidget(Combo_Zoektijd);
  searchTime->addStretch();
  auto* level = new QVBoxLayout(Groupbox_speelsterkte);
  level->addWidget(Label4);
  level->addWidget(Trackbar_speelsterkte);
  level->addLayout(ends);
  level->addLayout(searchTime);

  Groupbox_taal = Named(new QGroupBox(Pick(kLanguageGroup, lang), TabGeneral), "Groupbox_taal");
  radio_taalengels =
      Named(new QRadioButton(Pick(kEnglish, lang), Groupbox_taal), "radio_taalengels");
  radio_taalNederlands =
      Named(new QRadioButton(Pick(kDutch, lang), Groupbox_taal), "radio_taalNederlands");
  // The filter catches the mouse press on either language button, before the button itself handles
  // it.
  radio_taalengels->installEventFilter(this);
  radio_taalNederlands->installEventFilter(this);
  auto* languages = new QVBoxLayout(Groupbox_taal);
  languages->addWidget(radio_taalengels);
  languages->addWidget(radio_taalNederlands);

  chkbox_ToonTooltips =
      Named(new QCheckBox(Pick(kShowTooltips, lang), TabGeneral), "chkbox_ToonTooltips");
  Combo_Speedbar = Named(new QComboBox(TabGeneral), "Combo_Speedbar");
  // Items go in by SpeedbarType, so that FormShow and Apply can use the combo index as the
  // setting.
  for (const Text& style : kBarStyles) Combo_Speedbar->addItem(Pick(style, lang));

  auto* lower = new QHBoxLayout;
  lower->addWidget(Groupbox_taal);
  auto* options = new QVBoxLayout;
  options->addWidget(chkbox_ToonTooltips);
  options->addWidget(Combo_Speedbar);
  options->addStretch();
  lower->addLayout(options);
  auto* page = new QVBoxLayout(TabGeneral);
  page->addWidget(Groupbox_speelsterkte);
  page->addLayout(lower);
  page->addStretch();
}

// Builds the board page: board colour and coordinates, then a raised panel for the last move
// marker. Each colour has a sample shape, a button and a colour dialog of its own; the dialogs are
// created once here and reused at each click.
void TPreferencesForm::BuildBoardTab() {
  const Language lang = ctx_.lang;
  TabBoard = Named(new QWidget(Tabbladen1), "TabBoard");
  Tabbladen1->addTab(TabBoard, Pick(kBoardTab, lang));

  BordkleurShape =
      new ColourShape("BordkleurShape", ColourShape::Form::Square, kBoardSampleSize, TabBoard);
  btn_Bordkleur = PaletteButton("btn_Bordkleur", Pick(kBoardColour, lang), TabBoard);
  BordkleurColorDialog = Named(new QColorDialog(this), "BordkleurColorDialog");
  // Qt's own dialog, so its texts follow the program's language.
  BordkleurColorDialog->setOption(QColorDialog::DontUseNativeDialog);
  connect(btn_Bordkleur, &QPushButton::clicked, this, &TPreferencesForm::btn_BordkleurClick);
  chkbox_BordToonCoordinaten =
      Named(new QCheckBox(Pick(kShowCoordinates, lang), TabBoard), "chkbox_BordToonCoordinaten");

  Panel1 = Named(new QFrame(TabBoard), "Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Label1 = NewLabel("Label1", Pick(kLastMoveIndicator, lang), Panel1);
  chkbox_ShowLastMovePlay =
      Named(new QCheckBox(Pick(kShowInPlay, lang), Panel1), "chkbox_ShowLastMovePlay");
  chkbox_ShowLastMoveReplay =
      Named(new QCheckBox(Pick(kShowInReplay, lang), Panel1), "chkbox_ShowLastMoveReplay");
  PrefLaatsteZetRondje =
      new ColourShape("PrefLaatsteZetRondje", ColourShape::Form::Circle, kMarkerSampleSize, Panel1);
  btn_laatstezetkleur = PaletteButton("btn_laatstezetkleur", Pick(kMarkerColour, lang), Panel1);
  LaatsteZetColorDialog = Named(new QColorDialog(this), "LaatsteZetColorDialog");
  LaatsteZetColorDialog->setOption(QColorDialog::DontUseNativeDialog);
  connect(btn_laatstezetkleur, &QPushButton::clicked, this,
          &TPreferencesForm::btn_laatstezetkleurClick);

  auto* markerColour = new QHBoxLayout;
  markerColour->addWidget(PrefLaatsteZetRondje);
  markerColour->addWidget(btn_laatstezetkleur);
  markerColour->addStretch();
  auto* panel = new QVBoxLayout(Panel1);
  panel->addWidget(Label1);
  panel->addWidget(chkbox_ShowLastMovePlay);
  panel->addWidget(chkbox_ShowLastMoveReplay);
  panel->addLayout(markerColour);

  auto* boardColour = new QHBoxLayout;
  boardColour->addWidget(BordkleurShape);
  boardColour->addWidget(btn_Bordkleur);
  boardColour->addStretch();
  auto* page = new QVBoxLayout(TabBoard);
  page->addLayout(boardColour);
  page->addWidget(chkbox_BordToonCoordinaten);
  page->addWidget(Panel1);
  page->addStretch();
}

// Loads each control from the current state, which also discards whatever a cancelled round left
// behind in the controls and the working colours.
void TPreferencesForm::FormShow() {
  const Preferences& prefs = ctx_.settings.prefs;
  chkbox_ToonTooltips->setChecked(prefs.Tooltips);
  chkbox_BordToonCoordinaten->setChecked(prefs.ShowCoordinates);
  // These members are working copies: the colour buttons change them and the samples, and the
  // settings keep their old colours until Apply.
  boardColour_ = ColourFromSetting(prefs.BoardColor);
  lastMoveColour_ = ColourFromSetting(prefs.LastMoveColor);
  BordkleurShape->SetColour(boardColour_);
  PrefLaatsteZetRondje->SetColour(lastMoveColour_);
  chkbox_ShowLastMovePlay->setChecked(prefs.ShowLastMovePlay);
  chkbox_ShowLastMoveReplay->setChecked(prefs.ShowLastMoveReplay);
  // The language the next start will use, so that OK keeps a choice made earlier in this run.
  (nextLanguage_ == Language::Dutch ? radio_taalNederlands : radio_taalengels)->setChecked(true);
  Combo_Speedbar->setCurrentIndex(prefs.SpeedbarType);
  // The level comes from the game flow, not from the stored setting, and Apply compares with the
  // same source.
  Trackbar_speelsterkte->setValue(ctx_.flow.Level());
  // The slider emits nothing when its value does not change, so the handler is called directly. On
  // a first opening at level 1 the slider already stands at 1, and without this call the level
  // name would be empty.
  Trackbar_speelsterkteChange(Trackbar_speelsterkte->value());
  // Turns seconds into a combo index: 10 is found at index 2. A value outside the list, such as 5,
  // selects index 1, and Apply then stores 3 seconds.
  const int* time =
      std::find(std::begin(kSearchSeconds), std::end(kSearchSeconds), prefs.SearchSeconds);
  Combo_Zoektijd->setCurrentIndex(
      time == std::end(kSearchSeconds) ? 1 : static_cast<int>(time - std::begin(kSearchSeconds)));
}

// Loading comes before showing, so each run starts from the settings in force.
int TPreferencesForm::Execute() {
  FormShow();
  return RunModal(*this, runModal);
}

void TPreferencesForm::Trackbar_speelsterkteChange(int position) {
  // Keeps the index below within the table: position 4 reads entry 3, "Stronger", while 0 would
  // read before its start.
  if (position < kMinLevel || position > kMaxLevel) return;
  Label4->setText(Pick(kLevelNames[position - 1], ctx_.lang));
  // The thinking time can be chosen only at the search level; at other levels it stays visible but
  // disabled, and Apply still stores it.
  Combo_Zoektijd->setEnabled(position == kSearchLevel);
}

// The colour is both the starting value and the result. When the dialog is not accepted it keeps
// its old value and the caller leaves the sample alone.
bool TPreferencesForm::ChooseColour(QColorDialog& dialog, QColor& colour) {
  dialog.setCurrentColor(colour);
  if (RunModal(dialog, runColourDialog) != QDialog::Accepted) return false;
  colour = dialog.currentColor();
  return true;
}

void TPreferencesForm::btn_BordkleurClick() {
  if (ChooseColour(*BordkleurColorDialog, boardColour_)) BordkleurShape->SetColour(boardColour_);
}

void TPreferencesForm::btn_laatstezetkleurClick() {
  if (ChooseColour(*LaatsteZetColorDialog, lastMoveColour_)) {
    PrefLaatsteZetRondje->SetColour(lastMoveColour_);
  }
}

void TPreferencesForm::radio_taalengelsMouseDown() {
  main_.CurrentPrompter().Inform(kRestartNoteEnglish, kRestartCaptionEnglish);
}

void TPreferencesForm::radio_taalNederlandsMouseDown() {
  main_.CurrentPrompter().Inform(kRestartNoteDutch, kRestartCaptionDutch);
}

void TPreferencesForm::HelpBtnClick() {
  main_.OpenHelp(Pick(kHelpTopic, ctx_.lang));
}

// KeySequenceCount holds how many letters have matched so far. The first two matches raise it to 1
// and 2 and return early; a third match opens the debug dialog. After that, or after a wrong key,
// it goes back to 0, and the wrong key is not tried again as a first letter. Typed letters are
// raised to upper case, so letters in kKeySequence must be upper case to match.
void TPreferencesForm::CancelBtnKeyPress(QChar key) {
  const QChar letter = key.toUpper();
  if ((KeySequenceCount == 0 && letter == QLatin1Char(kKeySequence[0])) ||
      (KeySequenceCount == 1 && letter == QLatin1Char(kKeySequence[1]))) {
    ++KeySequenceCount;
    return;
  }
  if (KeySequenceCount == 2 && letter == QLatin1Char(kKeySequence[2])) debug_.Execute();
  KeySequenceCount = 0;
}

bool TPreferencesForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CancelBtn && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only keys that type a character count; Shift and the like type none,
    // and Tab moves the focus away rather than reaching the button.
    if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
      CancelBtnKeyPress(key->text().front());
    }
    // The key is only observed: Cancel still receives it, so Space both presses the button and
    // counts as a wrong key unless the sequence expects it.
    return false;
  }
  // The note belongs to the mouse press alone; FormShow can check a button without showing it.
  if ((watched == radio_taalengels || watched == radio_taalNederlands) &&
      event->type() == QEvent::MouseButtonPress) {
    auto* radio = static_cast<QRadioButton*>(watched);
    if (radio == radio_taalengels) {
      radio_taalengelsMouseDown();
    } else {
      radio_taalNederlandsMouseDown();
    }
    // The note's box takes the mouse release, so a left press selects the
    // button here rather than leaving it half pressed.
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      radio->setChecked(true);
      // The press is consumed because the button is already checked; other mouse buttons show the
      // note as well but are passed on without selecting.
      return true;
    }
    return false;
  }
  return QDialog::eventFilter(watched, event);
}

// Stores what the dialog holds, and expects FormShow to have filled the controls first. Most
// settings are compared before they are stored, so unchanged ones cause no refresh. Changes that
// affect the board only set RepaintBoard, and one repaint at the end covers them together.
void TPreferencesForm::Apply() {
  Preferences& prefs = ctx_.settings.prefs;
  // May be null; the settings are then stored all the same and only the work on the board is
  // skipped.
  TBord* board = main_.BoardWindow();
  bool RepaintBoard = false;

  if (chkbox_BordToonCoordinaten->isChecked() != prefs.ShowCoordinates) {
    prefs.ShowCoordinates = chkbox_BordToonCoordinaten->isChecked();
    RepaintBoard = true;
  }
  // The comparison is made in the form the setting is stored in, so the working colour is
  // converted first.
  if (const uint32_t colour = SettingFromColour(boardColour_); colour != prefs.BoardColor) {
    prefs.BoardColor = colour;
    RepaintBoard = true;
  }
  if (chkbox_ToonTooltips->isChecked() != prefs.Tooltips) {
    prefs.Tooltips = chkbox_ToonTooltips->isChecked();
    main_.ApplyHints();
  }
  if (const uint32_t colour = SettingFromColour(lastMoveColour_); colour != prefs.LastMoveColor) {
    prefs.LastMoveColor = colour;
    if (board != nullptr) {
      // The marker has a colour of its own, so it is updated here as well as in the settings.
      board->LaatsteZetRondje->SetColour(ColourFromSetting(colour));
      board->HideMarker();
    }
    RepaintBoard = true;
  }
  if (chkbox_ShowLastMovePlay->isChecked() != prefs.ShowLastMovePlay) {
    prefs.ShowLastMovePlay = chkbox_ShowLastMovePlay->isChecked();
    // Hides the marker only when the option for the mode now active has changed: this one outside
    // a replay, the next one during a replay.
    if (!ctx_.engine.ReplayActive && board != nullptr) board->HideMarker();
    RepaintBoard = true;
  }
  if (chkbox_ShowLastMoveReplay->isChecked() != prefs.ShowLastMoveReplay) {
    prefs.ShowLastMoveReplay = chkbox_ShowLastMoveReplay->isChecked();
    if (ctx_.engine.ReplayActive && board != nullptr) board->HideMarker();
    RepaintBoard = true;
  }
  if (Combo_Speedbar->currentIndex() != prefs.SpeedbarType) {
    prefs.SpeedbarType = Combo_Speedbar->currentIndex();
    // Called after the new type is stored, so that the main window can read it from the settings.
    main_.UpdateSpeedbar();
  }
  // The language takes effect at the next start; it is stored at once.
  if (radio_taalengels->isChecked() || radio_taalNederlands->isChecked()) {
    // Remembered for the next FormShow, because ctx_.lang keeps the running language. Without it,
    // choosing Dutch and reopening the dialog would show English again, and OK would write that
    // back.
    nextLanguage_ = radio_taalNederlands->isChecked() ? Language::Dutch : Language::English;
    WriteLanguageSetting(settingsFile_, nextLanguage_);
    settingsFile_.Save();
  }
  if (Trackbar_speelsterkte->value() != ctx_.flow.Level()) {
    ctx_.flow.SetLevel(Trackbar_speelsterkte->value());
    // The setting takes the level back from the flow rather than from the slider, so it records
    // the level the flow reports.
    ctx_.settings.PlayingLevel = ctx_.flow.Level();
  }
  const int time = Combo_Zoektijd->currentIndex();
  // The combo index is -1 when nothing is selected; the range test then keeps the old number of
  // seconds.
  if (time >= 0 && time < 3) prefs.SearchSeconds = kSearchSeconds[time];
  // Passed on without a comparison, so the flow and the setting agree after each Apply.
  ctx_.flow.SearchSeconds = prefs.SearchSeconds;
  // Comes last, when the colours, coordinates and marker options have been stored.
  if (RepaintBoard && board != nullptr) board->RepaintBoard();
}

// Centres the dialog each time it is shown, after the base class has handled the event.
void TPreferencesForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

}  // namespace pebblix
