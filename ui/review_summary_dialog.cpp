/*
 * Builds a dialog with one part per player side by side and fills both from a review. The
 * constructor makes the fixed frame once: for each player a group box, a label for the figures and
 * an empty column for buttons. ShowReview can then run any number of times; each run rewrites the
 * titles and figures and replaces the buttons. A press on a button hands the move's index to the
 * jump callback, which the owner sets from outside.
 */
#include "ui/review_summary_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "review/review_text.h"

namespace pebblix {

namespace {

constexpr Text kCaption{"Review summary", "Samenvatting analyse"};
constexpr Text kColour[2] = {{"Black", "Zwart"}, {"White", "Wit"}};
constexpr Text kMoves{"Moves reviewed: %1", "Geanalyseerde zetten: %1"};
constexpr Text kClasses{"Blunders: %1, mistakes: %2, inaccuracies: %3",
                        "Blunders: %1, fouten: %2, onnauwkeurigheden: %3"};
constexpr Text kKinds{"Kinds: %1", "Soorten: %1"};
constexpr Text kNoMistakes{"No mistakes found.", "Geen fouten gevonden."};
constexpr Text kFirstChoice{"The search's first choice: %1 of the moves",
                            "Eerste keus van het zoeken: %1 van de zetten"};
constexpr Text kFirstThree{"Within its first three: %1", "Bij de eerste drie: %1"};
constexpr Text kHints{"Hints used: %1", "Gebruikte tips: %1"};
constexpr Text kBiggest{"Biggest mistakes:", "Grootste fouten:"};
constexpr Text kLink{"Move %1: %2, %3", "Zet %1: %2, %3"};
constexpr Text kClose{"&Close", "&Sluiten"};

// A negative share means that there is no figure and shows as "?", which keeps it apart from a
// real zero: -1 gives "?", 0 gives "0 %".
QString Percent(int percent) {
  return percent < 0 ? QString("?") : QString::number(percent) + " %";
}

}  // namespace

TSamenvattingForm::TSamenvattingForm(Language lang, QWidget* parent)
    : QDialog(parent), lang_(lang) {
  setObjectName("SamenvattingForm");
  setModal(false);
  setWindowTitle(Pick(kCaption, lang_));
  auto* layout = new QVBoxLayout(this);
  auto* players = new QHBoxLayout;
  layout->addLayout(players);
  for (size_t c = 0; c < 2; ++c) {
    grp_Player[c] = new QGroupBox(this);
    grp_Player[c]->setObjectName(c == 0 ? "grp_Black" : "grp_White");
    auto* part = new QVBoxLayout(grp_Player[c]);
    lbl_Figures[c] = new QLabel(grp_Player[c]);
    lbl_Figures[c]->setObjectName(c == 0 ? "lbl_BlackFigures" : "lbl_WhiteFigures");
    lbl_Figures[c]->setTextFormat(Qt::PlainText);
    part->addWidget(lbl_Figures[c]);
    // Stays empty until ShowReview fills it. The stretch added after it takes the spare height, so
    // the buttons stay directly under the figures.
    links_[c] = new QVBoxLayout;
    part->addLayout(links_[c]);
    part->addStretch(1);
    players->addWidget(grp_Player[c]);
  }
  btn_Close = new QPushButton(Pick(kClose, lang_), this);
  btn_Close->setObjectName("btn_Close");
  connect(btn_Close, &QPushButton::clicked, this, &QDialog::close);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btn_Close);
  layout->addLayout(buttons);
}

void TSamenvattingForm::ShowReview(const ShownReview& review, const std::array<QString, 2>& names,
                                   const std::array<int, 2>& hints) {
  for (size_t c = 0; c < 2; ++c) {
    const ShownSummary& s = review.summary[c];
    QString title = Pick(kColour[c], lang_);
    if (!names[c].isEmpty()) title += " (" + names[c] + ")";
    grp_Player[c]->setTitle(title);

    QStringList lines;
    lines << QString(Pick(kMoves, lang_)).arg(s.moves);
    const auto count = [&](review::MoveClass k) { return s.perClass[static_cast<size_t>(k)]; };
    // The sum picks the wording: 0 gives the single line that nothing was found; 1 blunder and 2
    // inaccuracies make 3, so the counts are listed, with the 0 mistakes among them.
    const int flagged = count(review::MoveClass::kBlunder) + count(review::MoveClass::kMistake) +
                        count(review::MoveClass::kInaccuracy);
    if (flagged == 0) {
      lines << Pick(kNoMistakes, lang_);
    } else {
      // Each arg() fills the lowest placeholder still left, so the order of the calls must match
      // %1, %2, %3 in both languages.
      lines << QString(Pick(kClasses, lang_))
                   .arg(count(review::MoveClass::kBlunder))
                   .arg(count(review::MoveClass::kMistake))
                   .arg(count(review::MoveClass::kInaccuracy));
      QStringList kinds;
      for (int k = 0; k < review::kMistakeKinds; ++k) {
        const int n = s.perKind[static_cast<size_t>(k)];
        if (n == 0) continue;
        kinds << QString("%1 %2").arg(review::KindName(static_cast<review::MistakeKind>(k), lang_),
                                      QString::number(n));
      }
      if (!kinds.isEmpty()) lines << QString(Pick(kKinds, lang_)).arg(kinds.join(", "));
    }
    lines << QString(Pick(kFirstChoice, lang_)).arg(Percent(s.firstChoicePercent));
    lines << QString(Pick(kFirstThree, lang_)).arg(Percent(s.topThreePercent));
    lines << QString(Pick(kHints, lang_)).arg(hints[c]);
    // Added last, so that this heading is the label's bottom line, right above the buttons.
    if (!s.biggest.empty()) lines << Pick(kBiggest, lang_);
    lbl_Figures[c]->setText(lines.join('\n'));

    // Deleting a button also takes it out of its layout and its group box. The list is cleared
    // straight after, as its pointers are then dangling.
    for (QPushButton* old : btn_Biggest[c]) delete old;
    btn_Biggest[c].clear();
    for (size_t i = 0; i < s.biggest.size(); ++i) {
      const size_t index = s.biggest[i];
      // An index beyond the review's moves gets no button. The object names keep counting by i, so
      // skipping the second entry leaves _0 and _2.
      if (index >= review.moves.size()) continue;
      const ShownMove& m = review.moves[index];
      const QString text = QString(Pick(kLink, lang_))
                               .arg(QString::number(m.number),
                                    QString::fromStdString(review::ReviewPointName(
                                        m.move, review.boardSize, lang_, PointNaming::kProgram)),
                                    review::ClassName(m.moveClass, lang_));
      auto* button = new QPushButton(text, grp_Player[c]);
      button->setObjectName(QString("btn_Biggest%1_%2").arg(c == 0 ? "Black" : "White").arg(i));
      button->setFlat(true);
      button->setCursor(Qt::PointingHandCursor);
      button->setStyleSheet("text-align: left; color: #2856c8; text-decoration: underline;");
      // The index is copied because the loop variable is gone when the press comes. The callback
      // is looked up at the press, so it may be set after ShowReview; while it is empty a press
      // does nothing.
      connect(button, &QPushButton::clicked, this, [this, index] {
        if (jump) jump(index);
      });
      links_[c]->addWidget(button);
      btn_Biggest[c].push_back(button);
    }
  }
  // The number of lines and buttons differs from review to review, so the dialog is fitted to its
  // contents again.
  adjustSize();
}

}  // namespace pebblix
