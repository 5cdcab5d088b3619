/*
 * Builds a window of five stacked panels and keeps their texts in step with the game. The
 * constructor creates and places the panels, fills them and then registers with the game flow.
 * After that the Show methods read the engine's board or the flow's player names and write the
 * panels through SetText. BepaalPanelcoordinaten computes the places from the window's current
 * size and is run by both the constructor and LayOut. The panels must exist before any of these
 * methods runs, since they all use the panel pointers.
 */
#include "ui/game_information_window.h"

#include <QAction>
#include <QApplication>
#include <QVBoxLayout>

#include "engine/engine.h"
#include "engine/types.h"

namespace pebblix {

namespace {

constexpr Text kCaption{"Game information", "Partij-informatie"};
constexpr Text kBlackToMove{"Black to move", "Zwart aan zet"};
constexpr Text kWhiteToMove{"White to move", "Wit aan zet"};
constexpr Text kMoveNumber{"Move number: ", "Zetnummer: "};
constexpr Text kBlackPlayer{"Black player: ", "Zwartspeler: "};
constexpr Text kWhitePlayer{"White player: ", "Witspeler: "};
constexpr Text kPrisoners{"Prisoners: ", "Gevangenen: "};
constexpr Text kPrisonersBlack{"Black:", "Zwart:"};
// The two leading blanks part white's count from black's on the shared line, as in "Black:3
// White:5".
constexpr Text kPrisonersWhite{"  White:", "  Wit:"};
constexpr Text kLastMove{"Last move: ", "Laatste zet: "};
// Must not be empty: ShowLastMove takes an empty text as a request to name the point instead.
constexpr const char* kNoLastMove = "---";
constexpr const char* kLineBreak = "\r\n";

// The window's size as designed, and the pixel height of its font.
constexpr int kDesignWidth = 242;
constexpr int kDesignHeight = 231;
constexpr int kFontPixels = 16;

// A panel with a lowered bevel.
void MakePanel(QFrame* f, const char* name) {
  f->setObjectName(name);
  f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

// A panel that shows its own text centred.
QLabel* TextPanel(QWidget* parent, const char* name) {
  auto* panel = new QLabel(parent);
  MakePanel(panel, name);
  panel->setAlignment(Qt::AlignCenter);
  return panel;
}

// A panel filled by a centred two-line label.
QFrame* LabelPanel(QWidget* parent, const char* name, QLabel*& label, const char* labelName) {
  // The panel is returned and the label handed back through the reference, because the callers
  // place the panel but write to the label.
  auto* panel = new QFrame(parent);
  MakePanel(panel, name);
  label = new QLabel(panel);
  label->setObjectName(labelName);
  label->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(panel);
  // With no margins the label fills the panel and follows it whenever the panel is resized.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);
  return panel;
}

// Sets a panel's text and repaints it at once.
void SetText(QLabel* label, const QString& text) {
  label->setText(text);
  // setText alone leaves the painting to the event loop; repaint draws before it returns, so the
  // text shows even if the caller goes on working.
  label->repaint();
}

}  // namespace

Tfrm_partijgegevens::Tfrm_partijgegevens(UiContext& ctx, QAction* menuItem, QWidget* parent)
    : InfoWindow(ctx, ctx.settings.gameInfo, menuItem, parent) {
  setObjectName("frm_partijgegevens");
  QFont f = QApplication::font();
  f.setPixelSize(kFontPixels);
  setFont(f);
  resize(kDesignWidth, kDesignHeight);

  Panel_AanZet = TextPanel(this, "Panel_AanZet");
  Panel_Zetnummer = TextPanel(this, "Panel_Zetnummer");
  Panel_Spelersnamen = LabelPanel(this, "Panel_Spelersnamen", lbl_spelersnamen, "lbl_spelersnamen");
  Panel_AantalGevangenen =
      LabelPanel(this, "Panel_AantalGevangenen", lbl_AantalGevangenen, "lbl_AantalGevangenen");
  Panel_LaatsteZet = TextPanel(this, "Panel_LaatsteZet");
  // Needs the size set above and all five panels, whose geometry it writes.
  BepaalPanelcoordinaten();

  setWindowTitle(Pick(kCaption, ctx_.lang));
  ShowGameInformation();
  // Registered last, so that the flow gets a window whose panels exist and have their texts.
  ctx_.flow.SetGameInfo(this);
}

Tfrm_partijgegevens::~Tfrm_partijgegevens() {
  ctx_.flow.SetGameInfo(nullptr);
}

void Tfrm_partijgegevens::ShowTurn() {
  SetText(Panel_AanZet,
          Pick(ctx_.engine.board.BlackToMove ? kBlackToMove : kWhiteToMove, ctx_.lang));
}

void Tfrm_partijgegevens::ShowMoveNumber() {
  // Move numbers stay below 1000; three digits are all the panel shows.
  const QString number = QString::number(ctx_.engine.board.MoveNumber).left(3);
  SetText(Panel_Zetnummer, Pick(kMoveNumber, ctx_.lang) + number);
}

void Tfrm_partijgegevens::ShowPlayers() {
  // The names come from the flow, unlike the turn, move number and prisoners, which are read from
  // the engine's board.
  SetText(lbl_spelersnamen, Pick(kBlackPlayer, ctx_.lang) + ctx_.flow.PlayerName(Black) +
                                kLineBreak + Pick(kWhitePlayer, ctx_.lang) +
                                ctx_.flow.PlayerName(White));
}

void Tfrm_partijgegevens::ShowPrisoners() {
  const Board& b = ctx_.engine.board;
  SetText(lbl_AantalGevangenen,
          Pick(kPrisoners, ctx_.lang) + QString(kLineBreak) + Pick(kPrisonersBlack, ctx_.lang) +
              QString::number(b.BlackCaptured) + Pick(kPrisonersWhite, ctx_.lang) +
              QString::number(b.WhiteCaptured));
}

void Tfrm_partijgegevens::ShowLastMove(int x, int y, const QString& text) {
  QString move = text;
  if (move.isEmpty()) {
    const Point p{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
    move = QString::fromStdString(PointName(p, ctx_.engine.settings.BoardSize, ctx_.lang));
  }
  SetText(Panel_LaatsteZet, Pick(kLastMove, ctx_.lang) + move);
}

void Tfrm_partijgegevens::ShowGameInformation() {
  ShowTurn();
  ShowMoveNumber();
  ShowPlayers();
  ShowPrisoners();
  // The text is not empty, so the coordinates 0, 0 are not looked at.
  ShowLastMove(0, 0, kNoLastMove);
}

void Tfrm_partijgegevens::BepaalPanelcoordinaten() {
  const int w = width() - 10;
  const int h = height() - 10;
  QWidget* panels[] = {Panel_AanZet, Panel_Zetnummer, Panel_Spelersnamen, Panel_AantalGevangenen,
                       Panel_LaatsteZet};
  // A margin of 5 pixels stays on both sides: a width of 242 gives w = 232, so the panels run from
  // 5 to 237. This pass keeps y and height, and the next one keeps x and width, so either can be
  // skipped alone.
  if (w > 10) {
    for (QWidget* p : panels) p->setGeometry(5, p->y(), w, p->height());
  }
  if (h > 50) {
    // Top (per mille of H, 0 for the first panel) and height of each panel.
    constexpr int kTop[] = {0, 159, 317, 593, 868};
    constexpr int kHeight[] = {132, 132, 249, 249, 132};
    // At the design height of 231, h is 221: the second panel starts at 35 + 5 = 40 and is 29
    // high. The last top and height add up to 1000, so the stack ends about 5 pixels above the
    // bottom edge.
    for (int i = 0; i < 5; ++i) {
      const int top = i == 0 ? 5 : RoundShare(h, kTop[i]) + 5;
      panels[i]->setGeometry(panels[i]->x(), top, panels[i]->width(), RoundShare(h, kHeight[i]));
    }
  }
}

void Tfrm_partijgegevens::LayOut() {
  BepaalPanelcoordinaten();
  update();
}

}  // namespace pebblix
