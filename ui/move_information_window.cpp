/*
 * Shows what the engine holds about one selected board point, on a tab of move reasons and a tab
 * of plain facts. Update_PuntInfo is the way in: it checks and stores the point, then redraws
 * title, headings, facts and reasons from the engine's present state, so nothing about the
 * position is cached here. The selected point and the teaching text are the state that lasts
 * between redraws; ShowTeachingText changes the latter and redraws the reasons alone. The window
 * registers itself with the game flow once its controls exist and takes itself out again when
 * destroyed.
 */
#include "ui/move_information_window.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/life_death.h"
#include "engine/virtual_groups.h"
#include "game/game_flow.h"

namespace pebblix {

namespace {

constexpr Text kCaption{" Move information", " Zet-informatie"};
constexpr Text kReasonsTab{"Move reasons", "Zetredenen"};
constexpr Text kInformationTab{"Information", "Informatie"};

// Title and heading lines.
constexpr Text kNoPointSelected{"No point selected", "Geen punt geselecteerd"};
constexpr Text kAbout{"About ", "Over "};
constexpr Text kReasonsForBlack{"Reasons for black", "Redenen voor zwart"};
constexpr Text kReasonsForWhite{"Reasons for white", "Redenen voor wit"};
// The heading is put together around the point name, because Dutch sets the verb after it: "om op
// ", the name, " te spelen". Both parts are needed even where one language has nothing to add.
constexpr Text kToPlayAt{"to play at ", "om op "};
constexpr Text kToPlayAtEnd{"", " te spelen"};

// The Information tab.
constexpr Text kSelectFirst{"Please select a point first", "Selecteer eerst een punt"};
constexpr Text kEmptyPoint{"This point is not occupied (empty).", "Dit punt is niet bezet (leeg)."};
constexpr Text kBlackStone{"Point is occupied by a black stone.",
                           "Punt is bezet door zwarte steen."};
constexpr Text kWhiteStone{"Point is occupied by a white stone.",
                           "Punt is bezet door witte steen."};
constexpr Text kMoveValue{"Move value : ", "Zetwaarde : "};
constexpr Text kNone{"none", "geen"};
constexpr Text kNeutral{"Influence value : 0 (neutral)", "Invloedswaarde : 0 (neutraal)"};
constexpr Text kInfluence{"Influence value : ", "Invloedswaarde : "};
constexpr Text kBlackInfluence{" (black).", " (zwart)."};
constexpr Text kWhiteInfluence{" (white).", " (wit)."};
constexpr Text kChainNumber{"Chain number : ", "Ketennummer : "};
constexpr Text kChainStones{"Number of stones in chain : ", "Aantal stenen in keten : "};
constexpr Text kChainLiberties{"Number of chain liberties : ", "Aantal vrijheden van keten : "};
constexpr Text kCanBeCaptured{"Chain can be captured ", "Keten kan gevangen worden "};
constexpr Text kCapturedAt{"at ", "op "};
// A plain string rather than a Text, since it reads the same in both languages. Like kNotCaptured
// it brings its own colon, because kCanBeCaptured ends without one so that "at" and a point name
// can also follow it.
constexpr const char* kUndecided = ": ???.";
constexpr Text kNotCaptured{": No.", ": Nee."};
constexpr Text kGroupNumber{"Group number : ", "Groepnummer : "};
constexpr Text kGroupStones{"Number of stones in group : ", "Aantal stenen in groep : "};
constexpr Text kGroupStrength{"Strength of group : ", "Sterkte van groep : "};

// The reason memo.
constexpr Text kClickToSelect{"Click with the right mouse button on the board to select a point.",
                              "Klik met de rechtermuisknop op het bord om een punt te selecteren."};
// %1 is filled in by ShowReasons with the move number counted without the setup moves.
constexpr Text kMoveComment{"Comment of move %1 in the game record:",
                            "Commentaar bij zet %1 in de partijnotatie:"};

// Design size, font sizes and the fixed places of the controls.
constexpr int kDesignWidth = 456;
constexpr int kDesignHeight = 409;
constexpr int kFontPixels = 13;
constexpr int kTitlePixels = 20;
constexpr int kHeadingPixels = 17;
constexpr int kInfoPixels = 15;
constexpr int kTitleHeight = 25;
constexpr int kHeadingHeight = 20;
constexpr int kInfoLeft = 4;
constexpr int kInfoWidth = 370;
constexpr int kInfoHeight = 16;

// round(k * n / 10) with a half going to the even neighbour, exactly; k * n
// is not negative.
int RoundTenths(int k, int n) {
  const int product = k * n;
  int q = product / 10;
  const int r = product % 10;
  // Only an exact half looks at the parity of q: 3 * 15 = 45 gives q = 4, which is even and stays
  // 4, while 5 * 15 = 75 gives q = 7, which is odd and becomes 8.
  if (r > 5 || (r == 5 && q % 2 != 0)) ++q;
  return q;
}

// Sizes are set in pixels, not points, because the labels are placed at fixed pixel heights that
// don't grow with the screen's resolution.
QFont PixelFont(int pixels, bool bold) {
  QFont f = QApplication::font();
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// A label in black plain text (no markup is read from the engine's texts).
QLabel* MakeLabel(QWidget* parent, const char* name, const QFont& font, bool centred) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(pal);
  if (centred) label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

QString Str(const Text& t, Language lang) {
  return QString::fromUtf8(Pick(t, lang));
}

}  // namespace

// Builds the controls once; later updates only change texts, visibility and geometry. The caption
// and tab titles get their language here, whereas the labels and the memo pick theirs at each
// redraw.
Tfrm_puntinfo::Tfrm_puntinfo(UiContext& ctx, QAction* menuItem, QWidget* parent)
    : InfoWindow(ctx, ctx.settings.moveInfo, menuItem, parent) {
  setObjectName("frm_puntinfo");
  setFont(PixelFont(kFontPixels, false));
  resize(kDesignWidth, kDesignHeight);

  lbl_puntinfomain =
      MakeLabel(this, "lbl_puntinfomain", PixelFont(kTitlePixels, true), /*centred=*/true);
  tab_puntinfo = new QTabWidget(this);
  tab_puntinfo->setObjectName("tab_puntinfo");
  tab_puntinfo->setFont(PixelFont(kFontPixels, false));

  // The page starts without a parent; addTab below hands it to the tab widget, which then owns it
  // and the controls on it.
  tab_movereasons = new QWidget;
  tab_movereasons->setObjectName("tab_movereasons");
  const QFont heading = PixelFont(kHeadingPixels, true);
  lbl_movereasons1 = MakeLabel(tab_movereasons, "lbl_movereasons1", heading, true);
  lbl_movereasons2 = MakeLabel(tab_movereasons, "lbl_movereasons2", heading, true);
  memo_zetredenen = new QPlainTextEdit(tab_movereasons);
  memo_zetredenen->setObjectName("memo_zetredenen");
  memo_zetredenen->setReadOnly(true);
  memo_zetredenen->setFont(PixelFont(kFontPixels, false));
  memo_zetredenen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  tab_puntinfo->addTab(tab_movereasons, Str(kReasonsTab, ctx_.lang));

  tab_information = new QWidget;
  tab_information->setObjectName("tab_information");
  // The order matters. The first three labels apply to any selected point and the other seven only
  // to a stone, and ShowInformation tells them apart by index. The named members assigned below
  // rely on the same order.
  const char* names[] = {"lbl_puntkleur",   "lbl_zetwaarde",    "lbl_invloedswaarde",
                         "lbl_ketennummer", "lbl_aantalstenen", "lbl_aantalvrijheden",
                         "lbl_kangevangen", "lbl_groepnummer",  "lbl_aantalstenengroep",
                         "lbl_sterktegroep"};
  const QFont info = PixelFont(kInfoPixels, false);
  for (size_t k = 0; k < infoLabels_.size(); ++k) {
    infoLabels_[k] = MakeLabel(tab_information, names[k], info, false);
    // A first placing only: LayOut, called at the end of the constructor, spreads the labels
    // according to the window's height.
    infoLabels_[k]->setGeometry(kInfoLeft, 10 + static_cast<int>(k) * kInfoHeight, kInfoWidth,
                                kInfoHeight);
  }
  lbl_puntkleur = infoLabels_[0];
  lbl_zetwaarde = infoLabels_[1];
  lbl_invloedswaarde = infoLabels_[2];
  lbl_ketennummer = infoLabels_[3];
  lbl_aantalstenen = infoLabels_[4];
  lbl_aantalvrijheden = infoLabels_[5];
  lbl_kangevangen = infoLabels_[6];
  lbl_groepnummer = infoLabels_[7];
  lbl_aantalstenengroep = infoLabels_[8];
  lbl_sterktegroep = infoLabels_[9];
  tab_puntinfo->addTab(tab_information, Str(kInformationTab, ctx_.lang));

  setWindowTitle(Str(kCaption, ctx_.lang));
  LayOut();
  // Comes last, so that the game flow is not given a window whose labels and memo don't exist yet.
  ctx_.flow.SetMoveInfo(this);
}

Tfrm_puntinfo::~Tfrm_puntinfo() {
  // Withdraws the pointer handed over in the constructor, so that the game flow is not left with
  // the address of a destroyed window.
  ctx_.flow.SetMoveInfo(nullptr);
}

// Selects point (x, y), counted from 1, and redraws everything. With x = 0 it keeps the selection
// and only redraws, which is how showEvent and a left click use it. A point off the board is not
// taken over either, but the redraw still happens. Does nothing while the window isn't marked
// open.
void Tfrm_puntinfo::Update_PuntInfo(int x, int y) {
  if (!place_.open) return;
  const int n = ctx_.engine.settings.BoardSize;
  const auto onBoard = [n](int cx, int cy) { return cx >= 1 && cx <= n && cy >= 1 && cy <= n; };
  // The range check must come before the casts: a value outside 0 to 255 would wrap in uint8_t and
  // could turn into a valid point.
  if (x != 0 && onBoard(x, y))
    SelectedPoint = Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
  // A point left outside a smaller board is forgotten rather than misnamed.
  if (HasSelection() && !onBoard(SelectedPoint.x, SelectedPoint.y)) {
    // An x of kNoSelection marks that there is no selection. This must happen before the three
    // Show methods, which index the engine's grids with the point. Example: after a change from
    // size 19 to 9, a selected (16, 4) is dropped and (3, 4) is kept.
    SelectedPoint = Point{kNoSelection, 0};
  }
  ShowTitleAndHeadings();
  ShowInformation();
  ShowReasons();
}

// Stores the text even while the window is closed, so that the next full redraw can show it. An
// unchanged text returns early, which spares the memo a refill that would lose the reader's scroll
// position. An empty text removes the earlier one.
void Tfrm_puntinfo::ShowTeachingText(const QString& text) {
  if (text == teachingText_) return;
  teachingText_ = text;
  if (place_.open) ShowReasons();
}

// The name depends on the board size and the language, so it is made anew for each use. The
// coordinates must fit in a byte.
QString Tfrm_puntinfo::Name(int x, int y) const {
  const Point p{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
  return QString::fromStdString(PointName(p, ctx_.engine.settings.BoardSize, ctx_.lang));
}

void Tfrm_puntinfo::ShowTitleAndHeadings() {
  const Language lang = ctx_.lang;
  if (!HasSelection()) {
    lbl_puntinfomain->setText(Str(kNoPointSelected, lang));
    lbl_movereasons1->clear();
    lbl_movereasons2->clear();
    return;
  }
  const Engine& e = ctx_.engine;
  const int x = SelectedPoint.x;
  const int y = SelectedPoint.y;
  const QString name = Name(x, y);
  lbl_puntinfomain->setText(Str(kAbout, lang) + name);
  // A stone's reasons are its colour's; an empty point's are those of the
  // last thinking, which belongs to the side that moved last (every other
  // move clears the reasons).
  uint8_t colour = e.board.BoardGrid[Idx21(x, y)];
  // Anything other than Black or White on the grid counts as empty here, and from this line on
  // colour is one of the two sides.
  if (colour != Black && colour != White) colour = OtherSide(e);
  lbl_movereasons1->setText(Str(colour == Black ? kReasonsForBlack : kReasonsForWhite, lang));
  lbl_movereasons2->setText(Str(kToPlayAt, lang) + name + Str(kToPlayAtEnd, lang));
}

// Fills the facts tab. Without a selection the first label carries the request to select a point
// and the rest are hidden.
void Tfrm_puntinfo::ShowInformation() {
  const Language lang = ctx_.lang;
  if (!HasSelection()) {
    lbl_puntkleur->setText(Str(kSelectFirst, lang));
    lbl_puntkleur->show();
    for (size_t k = 1; k < infoLabels_.size(); ++k) infoLabels_[k]->hide();
    return;
  }
  const Engine& e = ctx_.engine;
  const int x = SelectedPoint.x;
  const int y = SelectedPoint.y;
  const uint8_t colour = e.board.BoardGrid[Idx21(x, y)];
  const bool stone = colour == Black || colour == White;

  lbl_puntkleur->setText(Str(!stone            ? kEmptyPoint
                             : colour == Black ? kBlackStone
                                               : kWhiteStone,
                             lang));
  // Move values are indexed with Idx19, the board and chain grids with Idx21. The two are not
  // interchangeable, though both take the same x and y.
  const int32_t value = e.values.MoveValueGrid[Idx19(x, y)];
  lbl_zetwaarde->setText(Str(kMoveValue, lang) +
                         (value > 0 ? QString::number(value) : Str(kNone, lang)));
  // The sign tells the side and the size is shown without it: 12 reads "12 (black)." and -12 reads
  // "12 (white)."
  const int influence = InfluenceAt(e, x, y);
  if (influence == 0) {
    lbl_invloedswaarde->setText(Str(kNeutral, lang));
  } else {
    lbl_invloedswaarde->setText(Str(kInfluence, lang) + QString::number(std::abs(influence)) +
                                Str(influence > 0 ? kBlackInfluence : kWhiteInfluence, lang));
  }
  // Set on every redraw, before the return for an empty point. Otherwise the chain and group lines
  // of a stone selected earlier would stay visible, and after an empty point they would not come
  // back for the next stone.
  for (size_t k = 0; k < infoLabels_.size(); ++k) infoLabels_[k]->setVisible(k < 3 || stone);
  if (!stone) return;

  const ChainId chain = e.board.ChainMap[Idx21(x, y)];
  lbl_ketennummer->setText(Str(kChainNumber, lang) + QString::number(chain));
  lbl_aantalstenen->setText(Str(kChainStones, lang) + QString::number(e.board.ChainStones[chain]));
  lbl_aantalvrijheden->setText(Str(kChainLiberties, lang) +
                               QString::number(e.board.ChainLiberties[chain]));
  // A positive result holds the capturing move as row * 100 + column: 1604 gives column 1604 % 100
  // = 4 and row 1604 / 100 = 16. A result of -2 means undecided; zero and other negative values
  // read as "No".
  const int32_t verdict = CaptureResult(e, colour, x, y);
  QString capture;
  if (verdict > 0) {
    capture = Str(kCapturedAt, lang) + Name(verdict % 100, verdict / 100) + ".";
  } else if (verdict == -2) {
    capture = kUndecided;
  } else {
    capture = Str(kNotCaptured, lang);
  }
  lbl_kangevangen->setText(Str(kCanBeCaptured, lang) + capture);
  const ChainId group = GroupAt(e, x, y);
  lbl_groepnummer->setText(Str(kGroupNumber, lang) + QString::number(group));
  lbl_aantalstenengroep->setText(Str(kGroupStones, lang) +
                                 QString::number(CountGroupStones(e, group)));
  lbl_sterktegroep->setText(Str(kGroupStrength, lang) +
                            QString::fromStdString(GroupStrengthWords(e, group, lang)));
}

// Fills the memo from up to four sources, in this order: the engine's reasons for the point, the
// search's note on it, the replayed move's comment, and the teaching text. The last two don't
// depend on the point, so they also appear under the request to click when nothing is selected.
void Tfrm_puntinfo::ShowReasons() {
  const Language lang = ctx_.lang;
  memo_zetredenen->clear();
  // In a replay, what the game record says of the move just replayed: a
  // saved game's reasons of the computer, a reviewer's notes.
  QStringList comment;
  const Engine& e = ctx_.engine;
  // MoveNumber is one ahead of the move just played, and the comments are indexed by move number,
  // setup moves included. The size check is needed because the list may be shorter than the game.
  const int32_t current = e.board.MoveNumber - 1;
  const std::vector<std::string>& comments = ctx_.flow.MoveComments();
  if (e.ReplayActive && current >= 1 && current < static_cast<int32_t>(comments.size()) &&
      !comments[static_cast<size_t>(current)].empty()) {
    // The empty string in front becomes a blank line once the lines are joined. The number shown
    // leaves out the setup moves: with 2 of them, the move at index 5 is announced as move 3.
    comment << QString() << Str(kMoveComment, lang).arg(current - ctx_.flow.SetupMoves)
            << QString::fromStdString(comments[static_cast<size_t>(current)]);
  }
  if (!teachingText_.isEmpty()) comment << QString() << teachingText_;
  if (!HasSelection()) {
    memo_zetredenen->setPlainText((QStringList{Str(kClickToSelect, lang)} + comment).join('\n'));
    return;
  }
  // The same lines the game keeps as the comment of a computer move.
  QStringList lines;
  for (const std::string& line :
       MoveReasonLines(ctx_.engine, SelectedPoint.x, SelectedPoint.y, lang)) {
    lines << QString::fromStdString(line);
  }
  // A move the search chose: what it found, in the program's point names.
  if (const SearchNote* note = ctx_.flow.NoteAt(SelectedPoint.x, SelectedPoint.y)) {
    lines << QString()
          << QString::fromStdString(SearchLineText(*note, ctx_.engine.settings.BoardSize, lang,
                                                   PointNaming::kProgram));
  }
  memo_zetredenen->setPlainText((lines + comment).join('\n'));
}

// Places all controls from the window's present size. The std::max calls keep widths and heights
// from going negative in a very small window.
void Tfrm_puntinfo::LayOut() {
  const int cw = width();
  const int ch = height();
  lbl_puntinfomain->setGeometry(1, 1, std::max(0, cw - 2), kTitleHeight);
  tab_puntinfo->setGeometry(1, 30, std::max(0, cw - 2), std::max(0, ch - 32));

  // These are the sizes of the whole tab widget, tab bar included, not of the page inside it. That
  // is why the memo, which starts at 52, gives up 87 pixels of height rather than just its own
  // offset.
  const int tw = tab_puntinfo->width();
  const int th = tab_puntinfo->height();
  lbl_movereasons1->setGeometry(3, 5, std::max(0, tw - 6), kHeadingHeight);
  lbl_movereasons2->setGeometry(3, 25, std::max(0, tw - 6), kHeadingHeight);
  memo_zetredenen->setGeometry(3, 52, std::max(0, tw - 12), std::max(0, th - 87));

  // The labels spread over the page in steps of a tenth of (TH - 50); a
  // small notebook stacks them one pixel apart.
  for (size_t k = 0; k < infoLabels_.size(); ++k) {
    const int kk = static_cast<int>(k);
    // At the design height of 409 the tab widget is 377 high, so the step is a tenth of 327: label
    // 1 lands at 33 + 10 = 43, label 5 at 164 + 10 = 174 (163.5 goes to the even 164) and label 9
    // at 294 + 10 = 304.
    const int top = th > 50 ? RoundTenths(kk, th - 50) + 10 : kk + 10;
    infoLabels_[k]->setGeometry(kInfoLeft, top, kInfoWidth, kInfoHeight);
  }
}

// Brings the contents up to date on showing, since updates that arrived while the window was
// closed were not drawn.
void Tfrm_puntinfo::showEvent(QShowEvent* event) {
  InfoWindow::showEvent(event);
  Update_PuntInfo(0, 0);
}

// A left click redraws the current point from the engine's present state; other buttons keep the
// behaviour of the base class.
void Tfrm_puntinfo::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    InfoWindow::mousePressEvent(event);
    return;
  }
  Update_PuntInfo(0, 0);
  event->accept();
}

}  // namespace pebblix
