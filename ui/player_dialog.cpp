/*
 * Edits who plays one colour: the computer, or a human with a name and an optional teaching game.
 * PlayerDialogColour must be set before Execute, which reads it to choose texts, player and
 * teaching flag, and OKBtnClick reads it again to choose where to store. Until OK is pressed the
 * choice lives only in the controls, since OKBtnClick is the one place here that writes the
 * settings. The name field has a limit that moves: SetName widens it for a long loaded name and
 * NameEdited narrows it again.
 */
#include "ui/player_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/board/board_window.h"
#include "ui/dialog_placement.h"
#include "ui/game_information_window.h"
#include "ui/main_window.h"

namespace pebblix {

namespace {

// Caption and question, by PlayerDialogColour: white (0), then black (1).
constexpr Text kCaptions[2] = {{"White player", "Witspeler"}, {"Black player", "Zwartspeler"}};
constexpr Text kQuestions[2] = {{"Who plays white?", "Wie speelt met wit?"},
                                {"Who plays black?", "Wit speelt met zwart?"}};
constexpr Text kComputerButton{" &Computer", " &Computer"};
constexpr Text kHumanButton{" &Human", " &Mens"};
constexpr Text kTeachingBox{" &Teaching game", " &Lesspel"};
constexpr Text kContentsTopic{"Index", "Inhoudsopgave"};

// Marks the computer in the player setting: Execute compares against this exact spelling and
// OKBtnClick stores it, so it is not translated.
constexpr const char* kComputer = "Computer";

constexpr int kClientWidth = 343;
constexpr int kClientHeight = 229;
constexpr int kQuestionPixels = 20;

}  // namespace

TWieSpeeltWitOfZwartForm::TWieSpeeltWitOfZwartForm(UiContext& ctx, TPebblixMain& main)
    : QDialog(&main), ctx_(ctx), main_(main) {
  setObjectName("WieSpeeltWitOfZwartForm");
  setWindowTitle(Pick(kCaptions[1], ctx.lang));

  lbl_wiespeeltmet = new QLabel(Pick(kQuestions[1], ctx.lang), this);
  lbl_wiespeeltmet->setObjectName("lbl_wiespeeltmet");
  lbl_wiespeeltmet->setTextFormat(Qt::PlainText);
  lbl_wiespeeltmet->setAlignment(Qt::AlignCenter);
  QFont questionFont = lbl_wiespeeltmet->font();
  questionFont.setPixelSize(kQuestionPixels);
  questionFont.setBold(true);
  lbl_wiespeeltmet->setFont(questionFont);

  RadioGroup1 = new QGroupBox(this);
  RadioGroup1->setObjectName("RadioGroup1");
  btn_computer = new QRadioButton(Pick(kComputerButton, ctx.lang), RadioGroup1);
  btn_computer->setObjectName("btn_computer");
  btn_Mens = new QRadioButton(Pick(kHumanButton, ctx.lang), RadioGroup1);
  btn_Mens->setObjectName("btn_Mens");
  edit_Mensnaam = new QLineEdit(RadioGroup1);
  edit_Mensnaam->setObjectName("edit_Mensnaam");
  edit_Mensnaam->setMaxLength(kNameLength);
  // Toggled fires only on a change, so the name field and the teaching box must start disabled to
  // match a human button that is still unchecked.
  edit_Mensnaam->setEnabled(false);
  connect(btn_Mens, &QRadioButton::toggled, this, [this](bool checked) {
    edit_Mensnaam->setEnabled(checked);
    if (checked) edit_Mensnaam->setFocus();
  });
  connect(edit_Mensnaam, &QLineEdit::textEdited, this, &TWieSpeeltWitOfZwartForm::NameEdited);
  // A teaching game is for a human player.
  chk_lesspel = new QCheckBox(Pick(kTeachingBox, ctx.lang), RadioGroup1);
  chk_lesspel->setObjectName("chk_lesspel");
  chk_lesspel->setEnabled(false);
  // Only the enabled state follows the button; a check mark stays when the box is disabled, which
  // is why OKBtnClick tests both.
  connect(btn_Mens, &QRadioButton::toggled, chk_lesspel, &QCheckBox::setEnabled);

  auto* human = new QHBoxLayout;
  human->addWidget(btn_Mens);
  human->addWidget(edit_Mensnaam, 1);
  auto* choices = new QVBoxLayout(RadioGroup1);
  choices->addWidget(btn_computer);
  choices->addLayout(human);
  choices->addWidget(chk_lesspel);

  OKBtn = OkButton("OKBtn", ctx.lang, this);
  CancelBtn = CancelButton("CancelBtn", ctx.lang, this);
  HelpBtn = HelpButton("HelpBtn", ctx.lang, this);
  ConnectSetupButtons(
      *this, OKBtn, CancelBtn, HelpBtn, [this] { OKBtnClick(); },
      [this] { main_.OpenHelp(Pick(kContentsTopic, ctx_.lang)); });

  auto* buttons = ButtonRow({OKBtn, CancelBtn, HelpBtn});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbl_wiespeeltmet);
  layout->addWidget(RadioGroup1);
  layout->addStretch();
  layout->addLayout(buttons);
  // The size is at least 343 by 229 and grows when the texts need more room.
  setFixedSize(sizeHint().expandedTo(QSize(kClientWidth, kClientHeight)));
}

// The limit is raised before the text is set, because QLineEdit cuts a text to its current limit.
// A name of 22 characters sets the limit to 22, one of 8 leaves it at 15.
void TWieSpeeltWitOfZwartForm::SetName(const QString& name) {
  edit_Mensnaam->setMaxLength(std::max<int>(kNameLength, static_cast<int>(name.size())));
  edit_Mensnaam->setText(name);
}

// Deleting one character from a 22 character name lowers the limit to 21, so the name can shrink
// but not grow back; from 15 down the limit stays put. It is tied to textEdited, which setText
// does not emit, so SetName never triggers it.
void TWieSpeeltWitOfZwartForm::NameEdited(const QString& text) {
  const int limit = std::max<int>(kNameLength, static_cast<int>(text.size()));
  if (limit == edit_Mensnaam->maxLength()) return;
  // Changing the limit puts the cursor at the end; keep it where the user is.
  const int cursor = edit_Mensnaam->cursorPosition();
  edit_Mensnaam->setMaxLength(limit);
  edit_Mensnaam->setCursorPosition(cursor);
}

int TWieSpeeltWitOfZwartForm::Execute() {
  // Values other than 1 count as white, which keeps the index within the two texts.
  const int colour = PlayerDialogColour == 1 ? 1 : 0;
  setWindowTitle(Pick(kCaptions[colour], ctx_.lang));
  lbl_wiespeeltmet->setText(Pick(kQuestions[colour], ctx_.lang));
  const std::string& player =
      colour == 1 ? ctx_.engine.settings.BlackPlayer : ctx_.engine.settings.WhitePlayer;
  if (player != kComputer) {
    btn_Mens->setChecked(true);
    SetName(QString::fromStdString(player));
  } else {
    // The name field keeps whatever it held.
    btn_computer->setChecked(true);
  }
  // The flag is shown for a computer player too, where the box is disabled.
  chk_lesspel->setChecked(colour == 1 ? ctx_.settings.BlackTeaching : ctx_.settings.WhiteTeaching);
  return RunModal(*this, runModal);
}

void TWieSpeeltWitOfZwartForm::OKBtnClick() {
  std::string& player =
      PlayerDialogColour == 1 ? ctx_.engine.settings.BlackPlayer : ctx_.engine.settings.WhitePlayer;
  player = btn_computer->isChecked() ? std::string(kComputer) : edit_Mensnaam->text().toStdString();
  // The user's own choice, kept for the next start.
  (PlayerDialogColour == 1 ? ctx_.settings.BlackPlayer : ctx_.settings.WhitePlayer) = player;
  (PlayerDialogColour == 1 ? ctx_.settings.BlackTeaching : ctx_.settings.WhiteTeaching) =
      btn_Mens->isChecked() && chk_lesspel->isChecked();
  // Both refreshes come after the stores so that they can pick up the new player; either window
  // may be absent.
  if (Tfrm_partijgegevens* info = main_.GameInformationWindow()) info->ShowPlayers();
  if (TBord* board = main_.BoardWindow()) board->SetCaption(ctx_.flow.BoardCaption());
}

void TWieSpeeltWitOfZwartForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

}  // namespace pebblix
