#include "ui/score_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/dialog_placement.h"

namespace pebblix {

namespace {

constexpr Text kCaption{" The score", " De stand"};
constexpr Text kNumberBlack{"Number of black stones:", "Aantal zwarte stenen:"};
constexpr Text kIntersectionsBlack{"Intersections (\"points\") enclosed by black: ",
                                   "Kruispunten (\"punten\") bezet door zwart:"};
constexpr Text kTotalBlack{"Total number of black points: ", "Totaal aantal punten voor zwart:"};
constexpr Text kNumberWhite{"Number of white stones:", "Aantal witte stenen:"};
constexpr Text kIntersectionsWhite{"Intersections (\"points\") enclosed by white: ",
                                   "Kruispunten (\"punten\") bezet door wit:"};
constexpr Text kTotalWhite{"Total number of white points: ", "Totaal aantal punten voor wit:"};
constexpr Text kOk{"OK", "OK"};
constexpr Text kHelpButton{"&About counting", "Over &tellen"};
constexpr Text kHelpTopic{"About_counting", "Over_tellen"};

constexpr int kClientWidth = 350;
constexpr int kClientHeight = 268;
constexpr int kScorePixels = 16;

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment align) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

}  // namespace

TScoreFormulier::TScoreFormulier(Language lang, QWidget* parent) : QDialog(parent), lang_(lang) {
  setObjectName("ScoreFormulier");
  setWindowTitle(Pick(kCaption, lang));

  lbl_score = NewLabel(this, "lbl_score", QString(), Qt::AlignHCenter);
  QFont scoreFont = lbl_score->font();
  scoreFont.setPixelSize(kScorePixels);
  scoreFont.setBold(true);
  lbl_score->setFont(scoreFont);

  // One panel per colour: three captions, three numbers, a rule above the sum.
  struct Rows {
    QLabel** captions[3];
    QLabel** numbers[3];
    const Text* texts[3];
    const char* captionNames[3];
    const char* numberNames[3];
  };
  const Rows black{{&lbl_numberblack, &lbl_intersectionsblack, &lbl_totalblack},
                   {&lbl_getal1z, &lbl_getal2z, &lbl_getal3z},
                   {&kNumberBlack, &kIntersectionsBlack, &kTotalBlack},
                   {"lbl_numberblack", "lbl_intersectionsblack", "lbl_totalblack"},
                   {"lbl_getal1z", "lbl_getal2z", "lbl_getal3z"}};
  const Rows white{{&lbl_numberwhite, &lbl_intersectionswhite, &lbl_totalwhite},
                   {&lbl_getal1w, &lbl_getal2w, &lbl_getal3w},
                   {&kNumberWhite, &kIntersectionsWhite, &kTotalWhite},
                   {"lbl_numberwhite", "lbl_intersectionswhite", "lbl_totalwhite"},
                   {"lbl_getal1w", "lbl_getal2w", "lbl_getal3w"}};
  auto makePanel = [this, lang](const char* name, const Rows& rows) {
    auto* panel = new QFrame(this);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* grid = new QGridLayout(panel);
    grid->setColumnStretch(0, 1);
    for (int i = 0; i < 3; ++i) {
      const int row = i < 2 ? i : 3;
      *rows.captions[i] =
          NewLabel(panel, rows.captionNames[i], Pick(*rows.texts[i], lang), Qt::AlignLeft);
      *rows.numbers[i] = NewLabel(panel, rows.numberNames[i], "0", Qt::AlignRight);
      (*rows.numbers[i])->setMinimumWidth(40);
      grid->addWidget(*rows.captions[i], row, 0);
      grid->addWidget(*rows.numbers[i], row, 1);
    }
    auto* rule = new QFrame(panel);
    rule->setFrameStyle(QFrame::HLine | QFrame::Plain);
    grid->addWidget(rule, 2, 1);
    return panel;
  };
  Panel1 = makePanel("Panel1", black);
  Panel2 = makePanel("Panel2", white);

  btn_ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), Pick(kOk, lang), this);
  btn_ok->setObjectName("btn_ok");
  btn_ok->setDefault(true);
  btn_help = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton),
                             Pick(kHelpButton, lang), this);
  btn_help->setObjectName("btn_help");
  btn_help->setAutoDefault(false);
  connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(btn_help, &QPushButton::clicked, this, [this] { emit helpRequested(HelpTopic()); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn_ok);
  buttons->addWidget(btn_help);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbl_score);
  layout->addWidget(Panel1);
  layout->addWidget(Panel2);
  layout->addStretch();
  layout->addLayout(buttons);

  // The design size, grown only when this platform's font needs more room.
  setFixedSize(sizeHint().expandedTo(QSize(kClientWidth, kClientHeight)));
}

void TScoreFormulier::Fill(const CountResult& count, const QString& result) {
  lbl_score->setText(result);
  lbl_getal1z->setText(QString::number(count.blackStones));
  lbl_getal2z->setText(QString::number(count.blackPoints));
  lbl_getal3z->setText(QString::number(count.blackStones + count.blackPoints));
  lbl_getal1w->setText(QString::number(count.whiteStones));
  lbl_getal2w->setText(QString::number(count.whitePoints));
  lbl_getal3w->setText(QString::number(count.whiteStones + count.whitePoints));
}

QString TScoreFormulier::HelpTopic() const {
  return Pick(kHelpTopic, lang_);
}

void TScoreFormulier::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

}  // namespace pebblix
