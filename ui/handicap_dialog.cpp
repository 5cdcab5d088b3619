/*
 * Builds the dialog in which the user picks a handicap from small painted boards and turns that
 * pick into a new game. The constructor walks one table of choices and gives each radio button its
 * handicap as its id in the button group, so the group alone holds the selection. Opening the
 * dialog first checks the button that fits the current setting. On OK the pick is written to the
 * shared engine settings, and the user's answer decides whether a new game starts or the old value
 * returns.
 */
#include "ui/handicap_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "engine/handicap.h"
#include "ui/dialog_placement.h"
#include "ui/main_window.h"

namespace pebblix {

namespace {

constexpr Text kCaption{"Select a handicap", "Kies een aantal voorgiftstenen"};
constexpr Text kGroupCaption{" Handicap ", "Voorgift"};
constexpr Text kQuestion{"Do you want to start a new game with this new handicap?",
                         "Wilt u een nieuwe partij beginnen met deze voorgift?"};
constexpr Text kQuestionCaption{"New game", "Nieuwe partij"};
constexpr Text kContentsTopic{"Index", "Inhoudsopgave"};

constexpr int kClientWidth = 367;
constexpr int kClientHeight = 375;
constexpr int kPicturePixels = 63;
// The pictures show a 9 x 9 board.
constexpr uint8_t kPictureLines = 9;

// One picture with its radio button, in reading order.
struct Choice {
  const char* picture;
  const char* button;
  Text caption;
  int handicap;
  // Pointers to members let a single loop fill the dialog's public fields: the first entry stores
  // its label in Image1 and its button in btn_0stones.
  PictureLabel* Tfrm_handicap::*image;
  QRadioButton* Tfrm_handicap::*radio;
};

// The order of the entries decides their cells in the grid. Each handicap doubles as a button id,
// so the values must stay distinct and not negative: -1 is the group's answer when no button is
// checked.
constexpr Choice kChoices[] = {
    {"Image1",
     "btn_0stones",
     {"&0 stones", "&0 stenen"},
     0,
     &Tfrm_handicap::Image1,
     &Tfrm_handicap::btn_0stones},
    {"Image2",
     "btn_2stones",
     {"&2 stones", "&2 stenen"},
     2,
     &Tfrm_handicap::Image2,
     &Tfrm_handicap::btn_2stones},
    {"Image3",
     "btn_3stones",
     {"&3 stones", "&3 stenen"},
     3,
     &Tfrm_handicap::Image3,
     &Tfrm_handicap::btn_3stones},
    {"Image4",
     "btn_4stones",
     {"&4 Stones", "&4 stenen"},
     4,
     &Tfrm_handicap::Image4,
     &Tfrm_handicap::btn_4stones},
    {"Image5",
     "btn_5stones",
     {"&5 stones", "&5 stenen"},
     5,
     &Tfrm_handicap::Image5,
     &Tfrm_handicap::btn_5stones},
    {"Image6",
     "btn_6stones",
     {"&6 stones", "&6 stenen"},
     6,
     &Tfrm_handicap::Image6,
     &Tfrm_handicap::btn_6stones},
    {"Image7",
     "btn_7stones",
     {"&7 stones", "&7 stenen"},
     7,
     &Tfrm_handicap::Image7,
     &Tfrm_handicap::btn_7stones},
    {"Image8",
     "btn_8stones",
     {"&8 stones", "&8 stenen"},
     8,
     &Tfrm_handicap::Image8,
     &Tfrm_handicap::btn_8stones},
    {"Image9",
     "btn_9stones",
     {"&9 stones", "&9 stenen"},
     9,
     &Tfrm_handicap::Image9,
     &Tfrm_handicap::btn_9stones},
};

}  // namespace

Tfrm_handicap::Tfrm_handicap(UiContext& ctx, TPebblixMain& main)
    : QDialog(&main), ctx_(ctx), main_(main) {
  setObjectName("frm_handicap");
  setWindowTitle(Pick(kCaption, ctx.lang));

  // The stones stand where a game on the pictures' board would place them;
  // a scratch engine of that size gives the points without touching the game.
  auto scratch = std::make_unique<Engine>();
  scratch->settings.BoardSize = kPictureLines;

  GroupBox1 = new QGroupBox(Pick(kGroupCaption, ctx.lang), this);
  GroupBox1->setObjectName("GroupBox1");
  group_ = new QButtonGroup(this);
  auto* grid = new QGridLayout(GroupBox1);
  int index = 0;
  for (const Choice& c : kChoices) {
    const QImage picture =
        PaintHandicapPicture(kPictureLines, HandicapPoints(*scratch, c.handicap), kPicturePixels);
    auto* image = new PictureLabel(c.picture, picture, GroupBox1);
    auto* radio = new QRadioButton(Pick(c.caption, ctx.lang), GroupBox1);
    radio->setObjectName(c.button);
    group_->addButton(radio, c.handicap);
    image->onClick = [this, radio] { CheckOnly(*group_, radio); };
    // Each band of three choices takes two grid rows, pictures above buttons. The entry for 5
    // stones has index 4, so its picture goes to row 2, column 1 and its button to row 3.
    const int row = (index / 3) * 2;
    grid->addWidget(image, row, index % 3, Qt::AlignCenter);
    grid->addWidget(radio, row + 1, index % 3, Qt::AlignHCenter);
    this->*c.image = image;
    this->*c.radio = radio;
    ++index;
  }

  BitBtn1 = OkButton("BitBtn1", ctx.lang, this);
  BitBtn2 = CancelButton("BitBtn2", ctx.lang, this);
  BitBtn3 = HelpButton("BitBtn3", ctx.lang, this);
  ConnectSetupButtons(
      *this, BitBtn1, BitBtn2, BitBtn3, [this] { BitBtn1Click(); },
      [this] { main_.OpenHelp(Pick(kContentsTopic, ctx_.lang)); });

  auto* buttons = ButtonRow({BitBtn1, BitBtn2, BitBtn3});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addStretch();
  layout->addLayout(buttons);
  // The designed client size is a minimum: a layout that needs 400 x 350 gets 400 x 375, so longer
  // texts or larger fonts are not cut off.
  setFixedSize(sizeHint().expandedTo(QSize(kClientWidth, kClientHeight)));
}

int Tfrm_handicap::CheckedHandicap() const {
  return group_->checkedId();
}

int Tfrm_handicap::OpenHandicapDialog() {
  const int h = ctx_.engine.settings.Handicap;
  // No button has the id 1, and button(1) would return null, so the range test must come before
  // the lookup.
  CheckOnly(*group_, h >= 2 && h <= 9 ? group_->button(h) : btn_0stones);
  return RunModal(*this, runModal);
}

void Tfrm_handicap::BitBtn1Click() {
  GameSettings& settings = ctx_.engine.settings;
  const uint8_t previous = settings.Handicap;
  // The setting changes before the question is asked, because NewGameCommand is not handed a
  // handicap. With 0 set and 4 stones checked, Handicap is 4 during the question and goes back to
  // 0 on No. When no button is checked the id is -1 and the old handicap stays.
  if (CheckedHandicap() >= 0) settings.Handicap = static_cast<uint8_t>(CheckedHandicap());
  if (main_.CurrentPrompter().AskYesNo(Pick(kQuestion, ctx_.lang),
                                       Pick(kQuestionCaption, ctx_.lang))) {
    ctx_.flow.NewGameCommand(false);
  } else {
    settings.Handicap = previous;
  }
}

void Tfrm_handicap::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

}  // namespace pebblix
