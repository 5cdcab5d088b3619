/*
 * Shows the result of a count and, when given the game's context, a small board on which groups
 * can be marked dead. Built alone, the dialog has just the figures; SetContext adds the board, the
 * dead-stone line and the hint. A click then runs from ScoreBoard's pixel-to-point conversion
 * through onPointClicked to ToggleGroup, which has the game flow change the marks, after which
 * Fill writes the flow's new count and redraws the board. The marks live in the flow and the
 * stones in the engine, so no copy here has to be kept in step.
 */
#include "ui/score_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/dialog_placement.h"
#include "ui/window_context.h"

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
constexpr Text kHint{
    "Click a group on the board to mark it dead, and once more to make it alive again: "
    "the points of dead stones go to the side around them.",
    "Klik op een groep op het bord om die dood te verklaren, en nog eens om die weer levend "
    "te maken: de punten van dode stenen gaan naar de kleur eromheen."};
constexpr Text kDeadNone{"No stones marked dead.", "Geen stenen dood verklaard."};
constexpr Text kDeadStones{"Marked dead: %1 black, %2 white stones.",
                           "Dood verklaard: %1 zwarte, %2 witte stenen."};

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

// A colour of the settings file: red in the low byte, then green, then blue.
QColor SettingColour(uint32_t c) {
  // 0x0080FF gives red 255, green 128 and blue 0. QRgb keeps red in the higher byte instead, so
  // handing the number straight to QColor would swap red and blue.
  return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
                static_cast<int>((c >> 16) & 0xFFu));
}

}  // namespace

ScoreBoard::ScoreBoard(const UiContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName("ScoreBoard");
  setFixedSize(kPixels, kPixels);
  setCursor(Qt::PointingHandCursor);
}

int ScoreBoard::Spacing() const {
  // Dividing by one more than the board size leaves at least one spacing between the outer lines
  // and the edge, so no stone is cut off: 19 lines give 320 / 20 = 16 pixels, 13 lines give 320 /
  // 14 = 22.
  return kPixels / (ctx_.engine.settings.BoardSize + 1);
}

QPoint ScoreBoard::PointCentre(int x, int y) const {
  const int s = Spacing();
  const int n = ctx_.engine.settings.BoardSize;
  // Splits what the integer division left over between both sides: with 13 lines the grid spans 12
  // * 22 = 264 pixels and the margin is 28, with 19 lines it spans 288 and the margin is 16.
  const int margin = (kPixels - (n - 1) * s) / 2;
  return QPoint(margin + (x - 1) * s, margin + (y - 1) * s);
}

QPoint ScoreBoard::PointAt(QPoint pixel) const {
  const int s = Spacing();
  const int n = ctx_.engine.settings.BoardSize;
  const QPoint first = PointCentre(1, 1);
  // Adding half a spacing before dividing rounds to the nearest line. With 19 lines, pixel 39
  // gives (39 - 16 + 8) / 16 + 1 = 2 and pixel 40 gives 3.
  const int x = (pixel.x() - first.x() + s / 2) / s + 1;
  const int y = (pixel.y() - first.y() + s / 2) / s + 1;
  if (pixel.x() < first.x() - s / 2 || pixel.y() < first.y() - s / 2 || x > n || y > n) {
    return {-1, -1};
  }
  return {x, y};
}

void ScoreBoard::paintEvent(QPaintEvent* /*event*/) {
  const Engine& e = ctx_.engine;
  const int n = e.settings.BoardSize;
  const int s = Spacing();
  QPainter p(this);
  p.fillRect(rect(), SettingColour(ctx_.settings.prefs.BoardColor));
  p.setPen(Qt::black);
  const QPoint first = PointCentre(1, 1);
  const QPoint last = PointCentre(n, n);
  for (int i = 1; i <= n; ++i) {
    const QPoint c = PointCentre(i, i);
    p.drawLine(c.x(), first.y(), c.x(), last.y());
    p.drawLine(first.x(), c.y(), last.x(), c.y());
  }
  // Switched on after the grid is drawn, so the thin lines stay sharp while the stones get smooth
  // edges.
  p.setRenderHint(QPainter::Antialiasing, true);
  const DeadStoneGrid& dead = ctx_.flow.DeadStones();
  const double r = s * 0.5 - 1;
  const double mark = s * 0.2;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const QPointF c = PointCentre(x, y);
      const uint8_t stone = e.board.BoardGrid[Idx21(x, y)];
      if (stone == Black || stone == White) {
        // A dead stone is drawn pale, so the board shows what was lifted.
        const int alpha = dead[Idx19(x, y)] != 0 ? 90 : 255;
        QColor face = stone == Black ? QColor(Qt::black) : QColor(Qt::white);
        face.setAlpha(alpha);
        QColor rim(Qt::black);
        rim.setAlpha(alpha);
        p.setPen(QPen(rim, 1));
        p.setBrush(face);
        p.drawEllipse(c, r, r);
      }
      // Drawn after the stone, so the owner's mark stays visible on top of a dead stone. 1 is
      // black and -1 is white; other values get no mark.
      const int8_t owner = e.counting.TerritoryGrid[Idx19(x, y)];
      if (owner != 1 && owner != -1) continue;
      p.setPen(Qt::NoPen);
      p.setBrush(owner == 1 ? Qt::black : Qt::white);
      p.drawRect(QRectF(c.x() - mark, c.y() - mark, 2 * mark, 2 * mark));
    }
  }
}

void ScoreBoard::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = PointAt(event->position().toPoint());
  if (point.x() > 0 && onPointClicked) onPointClicked(point.x(), point.y());
}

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
    // Addresses of the dialog's label pointers, so makePanel can set those fields itself and build
    // both colours with one loop.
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
      // Row 2 is left for the rule, so the total, i = 2, goes to row 3.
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
  lbl_dead = NewLabel(this, "lbl_dead", Pick(kDeadNone, lang), Qt::AlignLeft);
  lbl_hint = NewLabel(this, "lbl_hint", Pick(kHint, lang), Qt::AlignLeft);
  lbl_hint->setWordWrap(true);
  // Both lines are about marking groups on the board, so they stay hidden until SetContext
  // supplies one.
  lbl_dead->hide();
  lbl_hint->hide();

  btn_ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), Pick(kOk, lang), this);
  btn_ok->setObjectName("btn_ok");
  btn_ok->setDefault(true);
  btn_help = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton),
                             Pick(kHelpButton, lang), this);
  btn_help->setObjectName("btn_help");
  // With auto-default on, this button would become the default when it has the focus, and Enter
  // would ask for help instead of closing the dialog.
  btn_help->setAutoDefault(false);
  connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(btn_help, &QPushButton::clicked, this, [this] { emit helpRequested(HelpTopic()); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn_ok);
  buttons->addWidget(btn_help);
  buttons->addStretch();
  auto* outer = new QHBoxLayout(this);
  outer->setObjectName("outer");
  auto* layout = new QVBoxLayout;
  outer->addLayout(layout);
  layout->addWidget(lbl_score);
  layout->addWidget(Panel1);
  layout->addWidget(Panel2);
  layout->addWidget(lbl_dead);
  layout->addWidget(lbl_hint);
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
  if (ctx_ == nullptr) return;
  int deadBlack = 0;
  int deadWhite = 0;
  const int n = ctx_->engine.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      // Dead stones are still on the engine's board, so their colour is read there; a marked point
      // that is not black counts as white.
      if (ctx_->flow.DeadStones()[Idx19(x, y)] == 0) continue;
      (ctx_->engine.board.BoardGrid[Idx21(x, y)] == Black ? deadBlack : deadWhite) += 1;
    }
  }
  lbl_dead->setText(deadBlack + deadWhite == 0
                        ? QString(Pick(kDeadNone, lang_))
                        : QString(Pick(kDeadStones, lang_)).arg(deadBlack).arg(deadWhite));
  board_->update();
}

// Takes effect once, as a second call would add a second board. The pointer is kept, so the
// context must outlive the dialog. The figures are not touched here: until Fill runs with the
// context set, the dead-stone line says that none are marked.
void TScoreFormulier::SetContext(UiContext* ctx) {
  if (ctx == nullptr || ctx_ != nullptr) return;
  ctx_ = ctx;
  board_ = new ScoreBoard(*ctx, this);
  board_->onPointClicked = [this](int x, int y) { ToggleGroup(x, y); };
  static_cast<QHBoxLayout*>(layout())->insertWidget(0, board_, 0, Qt::AlignTop);
  lbl_dead->show();
  lbl_hint->show();
  // The column beside the board keeps the width of the dialog without it.
  lbl_hint->setFixedWidth(kClientWidth - 20);
  // The size was fixed in the constructor without the board, so it has to be worked out again for
  // the wider layout.
  setFixedSize(sizeHint().expandedTo(QSize(kClientWidth, kClientHeight)));
}

void TScoreFormulier::ToggleGroup(int x, int y) {
  if (ctx_ == nullptr || !ctx_->flow.ToggleDeadGroup(x, y)) return;
  // Fill also redraws the board, which makes the changed marks visible.
  Fill(ctx_->flow.LastCount(), ctx_->flow.LastScoreText());
}

QString TScoreFormulier::HelpTopic() const {
  return Pick(kHelpTopic, lang_);
}

// Placed on showing rather than in the constructor, because SetContext can still widen the dialog
// in between.
void TScoreFormulier::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

}  // namespace pebblix
