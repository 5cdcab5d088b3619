/*
 * Tells the player why a move was refused and offers the matching help topic. The constructor
 * builds the labels and buttons once; SetKind then changes the explanation and the topic together,
 * so one dialog serves every kind of illegal move. Call SetKind before showing the dialog, or the
 * explanation stays blank. The Help button does not open anything itself: it emits a signal with
 * the stored topic.
 */
#include "ui/illegal_move_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/dialog_placement.h"

namespace pebblix {

namespace {

constexpr Text kCaption{" Illegal move", " Illegale zet"};
constexpr Text kTitle{"Illegal move!", " Illegale zet"};
constexpr Text kOk{"OK", "OK"};
constexpr Text kHelpButton{"&Help", "&Help"};
constexpr Text kContentsTopic{"Index", "Inhoudsopgave"};

// The explanation and help topic of each kind of illegal move.
struct Kind {
  Text explanation;
  Text topic;
};

// The position is the kind minus 1, so the order must stay occupied point, suicide, ko. The topics
// are looked up by exact text in the help's table and must match it in both languages.
constexpr Kind kKinds[] = {
    {{"This point is already occupied and you are not allowed to play here. If you need more "
      "help on this subject, press the \"Help\" button.",
      "Dit kruispunt is al bezet, u mag hier niet spelen. Als u hier meer uitleg over wilt, druk "
      "dan op de helpknop."},
     {"Playing_a_stone", "Een_zet_doen"}},
    {{"This move is a \"suicide\" move and is not allowed. If you want to learn more about "
      "suicide moves, press the \"Help\" button.",
      "Deze zet is een zelfmoordzet, u mag hier niet spelen.Als u meer uitleg wilt over "
      "zelfmoordzetten, druk dan op de helpknop."},
     {"Suicide", "Zelfmoord"}},
    {{"This move is a \"ko\" move and is not allowed. If you want to learn more about ko, press "
      "the \"Help\" button.",
      "Deze zet is een \"ko\"-zet, u mag hier niet spelen. Als u meer uitleg wilt over "
      "\"ko\"-zetten, druk dan op de helpknop."},
     {"The_Ko_rule", "De_Ko_regel"}},
};

constexpr int kClientWidth = 351;
constexpr int kClientHeight = 173;
constexpr int kTitlePixels = 16;

}  // namespace

Tfrm_legal::Tfrm_legal(Language lang, QWidget* parent) : QDialog(parent), lang_(lang) {
  setObjectName("frm_legal");
  setWindowTitle(Pick(kCaption, lang));

  lbl_titel = new QLabel(Pick(kTitle, lang), this);
  lbl_titel->setObjectName("lbl_titel");
  lbl_titel->setAlignment(Qt::AlignCenter);
  QFont titleFont = lbl_titel->font();
  titleFont.setPixelSize(kTitlePixels);
  titleFont.setBold(true);
  lbl_titel->setFont(titleFont);
  QPalette red = lbl_titel->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  // The palette is a copy, so the red shows only once it is set back on the label.
  lbl_titel->setPalette(red);

  lbl_uitleg = new QLabel(this);
  lbl_uitleg->setObjectName("lbl_uitleg");
  lbl_uitleg->setTextFormat(Qt::PlainText);
  lbl_uitleg->setWordWrap(true);
  lbl_uitleg->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  btn_ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), Pick(kOk, lang), this);
  btn_ok->setObjectName("btn_ok");
  btn_ok->setDefault(true);
  btn_help = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton),
                             Pick(kHelpButton, lang), this);
  btn_help->setObjectName("btn_help");
  // Without this, Help would become the default button when it gets the focus, and Enter would no
  // longer mean OK.
  btn_help->setAutoDefault(false);
  connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
  // The topic is read at the moment of the click, so a later SetKind needs no new connection. The
  // dialog stays open, as only OK is connected to accept.
  connect(btn_help, &QPushButton::clicked, this, [this] { emit helpRequested(helpTopic_); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn_ok);
  buttons->addWidget(btn_help);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbl_titel);
  layout->addWidget(lbl_uitleg, 1);
  layout->addLayout(buttons);

  // Gives the Help button a valid topic, the contents page, before any kind is set.
  SetKind(0);
  resize(kClientWidth, kClientHeight);
  setMinimumSize(kClientWidth, kClientHeight);
}

void Tfrm_legal::SetKind(int k) {
  // The test guards the array index: kind 2 reads entry 1, suicide, while 0 or 4 clears any text
  // left by an earlier kind.
  if (k >= 1 && k <= 3) {
    const Kind& kind = kKinds[k - 1];
    lbl_uitleg->setText(Pick(kind.explanation, lang_));
    helpTopic_ = Pick(kind.topic, lang_);
  } else {
    lbl_uitleg->clear();
    helpTopic_ = Pick(kContentsTopic, lang_);
  }
}

void Tfrm_legal::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

}  // namespace pebblix
