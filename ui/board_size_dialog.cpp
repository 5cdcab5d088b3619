/*
 * Offers three board sizes and turns the checked one into a new game. OpenBoardSizeDialog checks
 * the button of the current size and runs the dialog; OK reaches BitBtn1Click through
 * ConnectSetupButtons. The engine's BoardSize is the shared state: it is overwritten before the
 * question is asked, and the answer decides between a new game and putting the old size back.
 */
#include "ui/board_size_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/dialog_placement.h"
#include "ui/main_window.h"

namespace pebblix {

namespace {

constexpr Text kCaption{"Select a board size", "Kies een bordgrootte"};
constexpr Text kGroupCaption{" Board Size ", "Bordgrootte"};
constexpr Text kQuestion{"Do you want to start a new game with this board size?",
                         "Wilt u een nieuwe partij beginnen met deze bordgrootte?"};
constexpr Text kQuestionCaption{"New game", "Nieuwe partij"};
constexpr Text kContentsTopic{"Index", "Inhoudsopgave"};

constexpr int kClientWidth = 459;
constexpr int kClientHeight = 289;
constexpr int kPicturePixels = 121;

// One column of the group box: a picture, its radio button and its size.
struct Choice {
  const char* picture;
  const char* button;
  const char* caption;
  int size;
  PictureLabel* Tfrm_Bordgrootte::*image;
  QRadioButton* Tfrm_Bordgrootte::*radio;
};

// The order of the entries is the order of the columns. The member pointers let one loop fill the
// dialog's public fields.
constexpr Choice kChoices[] = {
    {"Image1", "btn_9x9", "9 x 9", 9, &Tfrm_Bordgrootte::Image1, &Tfrm_Bordgrootte::btn_9x9},
    {"Image2", "btn_13x13", "13 x 13", 13, &Tfrm_Bordgrootte::Image2, &Tfrm_Bordgrootte::btn_13x13},
    {"Image3", "btn_19x19", "19 x 19", 19, &Tfrm_Bordgrootte::Image3, &Tfrm_Bordgrootte::btn_19x19},
};

}  // namespace

Tfrm_Bordgrootte::Tfrm_Bordgrootte(UiContext& ctx, TPebblixMain& main)
    : QDialog(&main), ctx_(ctx), main_(main) {
  setObjectName("frm_Bordgrootte");
  setWindowTitle(Pick(kCaption, ctx.lang));

  GroupBox1 = new QGroupBox(Pick(kGroupCaption, ctx.lang), this);
  GroupBox1->setObjectName("GroupBox1");
  group_ = new QButtonGroup(this);
  auto* grid = new QGridLayout(GroupBox1);
  int column = 0;
  for (const Choice& c : kChoices) {
    auto* image = new PictureLabel(c.picture, PaintBoardPicture(c.size, kPicturePixels), GroupBox1);
    auto* radio = new QRadioButton(c.caption, GroupBox1);
    radio->setObjectName(c.button);
    // The size doubles as the button's id, so the group can be asked for a button by size and for
    // the size of the checked button.
    group_->addButton(radio, c.size);
    image->onClick = [this, radio] { CheckOnly(*group_, radio); };
    grid->addWidget(image, 0, column, Qt::AlignCenter);
    grid->addWidget(radio, 1, column, Qt::AlignHCenter);
    this->*c.image = image;
    this->*c.radio = radio;
    ++column;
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
  // The client size is a minimum; wider texts or buttons enlarge the dialog.
  setFixedSize(sizeHint().expandedTo(QSize(kClientWidth, kClientHeight)));
}

int Tfrm_Bordgrootte::CheckedSize() const {
  // checkedId() is -1 when nothing is checked, which becomes 0 here.
  return group_->checkedId() > 0 ? group_->checkedId() : 0;
}

int Tfrm_Bordgrootte::OpenBoardSizeDialog() {
  // A size without a button, such as 11, gives a null button, and CheckOnly then leaves all three
  // unchecked.
  CheckOnly(*group_, group_->button(ctx_.engine.settings.BoardSize));
  return RunModal(*this, runModal);
}

void Tfrm_Bordgrootte::BitBtn1Click() {
  GameSettings& settings = ctx_.engine.settings;
  // Kept for a refusal: going from 19 to 13, BoardSize is already 13 while the question is open,
  // and a No restores 19.
  const uint8_t previous = settings.BoardSize;
  // With no button checked there is no size to take.
  if (CheckedSize() != 0) settings.BoardSize = static_cast<uint8_t>(CheckedSize());
  if (settings.BoardSize == previous) return;
  if (main_.CurrentPrompter().AskYesNo(Pick(kQuestion, ctx_.lang),
                                       Pick(kQuestionCaption, ctx_.lang))) {
    // BoardSize must hold the new size by now, since no size is passed along.
    ctx_.flow.NewGameCommand(false);
  } else {
    settings.BoardSize = previous;
  }
}

void Tfrm_Bordgrootte::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

}  // namespace pebblix
