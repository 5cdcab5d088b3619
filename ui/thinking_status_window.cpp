/*
 * Shows in two panels how far the engine's thinking has got. The constructor registers the window
 * with the engine's EngineReporter and the destructor withdraws it, so that the reporter is not
 * left pointing at a window that is gone. ShowThinkStage and ShowSearch write to the same two
 * panels, one a stage name and the trial-move count, the other the win chance and the playouts, so
 * the latest call decides what is read there.
 */
#include "ui/thinking_status_window.h"

#include <QAction>
#include <QApplication>

#include "engine/engine.h"
#include "engine/types.h"
#include "ui/engine_reporter.h"

namespace pebblix {

namespace {

constexpr Text kCaption{"Thinking status", "Nadenkstatus"};
constexpr Text kStatus{"Status:", "Status:"};
constexpr Text kMovesConsidered{"Moves considered:", "Aantal bekeken zetten"};

constexpr int kDesignWidth = 252;
constexpr int kDesignHeight = 135;
constexpr int kFontPixels = 13;

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& place) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(place);
  return label;
}

// A panel with a lowered bevel that shows its text centred.
QLabel* MakePanel(QWidget* parent, const char* name, const QRect& place) {
  QLabel* panel = MakeLabel(parent, name, place);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setAlignment(Qt::AlignCenter);
  return panel;
}

// The reporter the engine reports to, if it is this program's reporter.
EngineReporter* Reporter(Engine& e) {
  // Gives null when there is no observer or it is of another class, so callers must test the
  // result.
  return dynamic_cast<EngineReporter*>(e.observer);
}

}  // namespace

TNadenkForm::TNadenkForm(UiContext& ctx, QAction* menuItem, QWidget* parent)
    : InfoWindow(ctx, ctx.settings.thinking, menuItem, parent) {
  setObjectName("NadenkForm");
  for (int i = 0; i < kThinkStageCount; ++i) {
    stageNames_[i] = Pick(ThinkStageNames[i], ctx_.lang);
  }
  QFont f = QApplication::font();
  f.setPixelSize(kFontPixels);
  setFont(f);
  resize(kDesignWidth, kDesignHeight);

  lbl_status = MakeLabel(this, "lbl_status", QRect(8, 5, 201, 16));
  Panel_DenkOnderdeel = MakePanel(this, "Panel_DenkOnderdeel", QRect(8, 21, 225, 25));
  lbl_movesconsidered = MakeLabel(this, "lbl_movesconsidered", QRect(8, 55, 209, 16));
  Panel_AantalTestzetten = MakePanel(this, "Panel_AantalTestzetten", QRect(8, 71, 225, 25));

  setWindowTitle(Pick(kCaption, ctx_.lang));
  lbl_status->setText(Pick(kStatus, ctx_.lang));
  lbl_movesconsidered->setText(Pick(kMovesConsidered, ctx_.lang));

  // Comes last, because from here on the reporter can reach the window, and ShowThinkStage and
  // ShowSearch need the panels to exist.
  if (EngineReporter* r = Reporter(ctx_.engine)) r->SetThinkingWindow(this);
}

TNadenkForm::~TNadenkForm() {
  EngineReporter* r = Reporter(ctx_.engine);
  // Another window may have registered since, and its registration must stay.
  if (r != nullptr && r->ThinkingWindow() == this) r->SetThinkingWindow(nullptr);
}

void TNadenkForm::ShowThinkStage(uint8_t stage, int32_t trialDepth) {
  if (stage != kStageCounterOnly) {
    // A number outside the table names no stage and blanks the panel.
    Panel_DenkOnderdeel->setText(stage < kThinkStageCount ? stageNames_[stage] : QString());
    // setText alone waits for the event loop to paint; repaint draws the stage at once, even if
    // the caller keeps the thread busy.
    Panel_DenkOnderdeel->repaint();
  }
  Panel_AantalTestzetten->setText(QString::number(trialDepth));
  Panel_AantalTestzetten->repaint();
}

void TNadenkForm::ShowSearch(uint64_t playouts, float winrate) {
  constexpr Text kSearching{"Searching, win chance ", "Zoeken, winkans "};
  constexpr Text kPlayouts{" playouts", " partijen"};
  // The cast drops the decimals, so adding a half rounds to the nearest: 0.627 becomes 63.2 and
  // shows as 63 %.
  const QString percent = QString::number(static_cast<int>(winrate * 100 + 0.5)) + " %";
  Panel_DenkOnderdeel->setText(Pick(kSearching, ctx_.lang) + percent);
  Panel_AantalTestzetten->setText(QString::number(playouts) + Pick(kPlayouts, ctx_.lang));
}

void TNadenkForm::BepaalPanelcoordinaten() {
  const int w = width() - 10;
  const int h = height() - 10;
  QLabel* controls[] = {lbl_status, Panel_DenkOnderdeel, lbl_movesconsidered,
                        Panel_AantalTestzetten};
  // This pass sets x and width and keeps each y and height; the next one does the reverse, so
  // either can be skipped in a small window without upsetting the other. A window 252 wide gives
  // controls 242 wide at x = 5.
  if (w > 10) {
    for (QLabel* c : controls) c->setGeometry(5, c->y(), w, c->height());
  }
  if (h > 20) {
    const int share = RoundShare(h, 269);
    lbl_status->move(lbl_status->x(), 5);
    Panel_DenkOnderdeel->setGeometry(Panel_DenkOnderdeel->x(), RoundShare(h, 172) + 5,
                                     Panel_DenkOnderdeel->width(), share);
    lbl_movesconsidered->move(lbl_movesconsidered->x(), RoundShare(h, 538) + 5);
    Panel_AantalTestzetten->setGeometry(Panel_AantalTestzetten->x(), RoundShare(h, 710) + 5,
                                        Panel_AantalTestzetten->width(), share);
  }
}

void TNadenkForm::LayOut() {
  BepaalPanelcoordinaten();
  update();
}

}  // namespace pebblix
