/*
 * Edits five flags through checkboxes, driven by one table that the constructor, FormShow and
 * FormHide walk alike. Execute copies the flags into the boxes, runs the dialog and copies the
 * boxes back, so ticking a box changes no flag until the dialog has closed.
 */
#include "ui/debug_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialog_placement.h"

namespace pebblix {

namespace {

constexpr const char* kCaption = "Debugform";

constexpr int kClientWidth = 427;
constexpr int kClientHeight = 273;

// One checkbox and the flag it edits.
struct Option {
  const char* name;
  const char* caption;
  QCheckBox* TDebugform::*box;
  // Returns a reference, so that one entry serves both reading and writing. A function is used
  // because the flags sit in different objects, four in the flow and one in the engine.
  bool& (*flag)(UiContext&);
};

constexpr Option kOptions[] = {
    {"chk_wachttoets", "Wacht_tot_toetsindruk_bij_computer_tegen_computer",
     &TDebugform::chk_wachttoets, [](UiContext& c) -> bool& { return c.flow.WaitForKey; }},
    {"chk_demomode", "Demomode en dus eeuwig doorspelen", &TDebugform::chk_demomode,
     [](UiContext& c) -> bool& { return c.flow.DemoMode; }},
    {"chk_partijbackup", "Partijbackup_maken_voor_computerzet", &TDebugform::chk_partijbackup,
     [](UiContext& c) -> bool& { return c.flow.GameBackup; }},
    {"chk_zetredencode", "Toon_ook_zetredencode_tijdens_debuggen", &TDebugform::chk_zetredencode,
     [](UiContext& c) -> bool& { return c.engine.ShowReasonCodes; }},
    {"chk_aantalpartijen", "Toon_aantal_partijen_sinds_programmastart",
     &TDebugform::chk_aantalpartijen, [](UiContext& c) -> bool& { return c.flow.ShowGameCount; }},
};

}  // namespace

TDebugform::TDebugform(UiContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName("Debugform");
  setWindowTitle(kCaption);
  auto* layout = new QVBoxLayout(this);
  for (const Option& o : kOptions) {
    auto* box = new QCheckBox(o.caption, this);
    box->setObjectName(o.name);
    layout->addWidget(box);
    // Without this the public field would stay uninitialised, and FormShow and FormHide reach the
    // boxes through it.
    this->*o.box = box;
  }
  OKBtn = OkButton("OKBtn", ctx.lang, this);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addStretch();
  layout->addStretch();
  layout->addLayout(buttons);
  setFixedSize(sizeHint().expandedTo(QSize(kClientWidth, kClientHeight)));
}

void TDebugform::FormShow() {
  for (const Option& o : kOptions) (this->*o.box)->setChecked(o.flag(ctx_));
}

void TDebugform::FormHide() {
  // Writes each flag unconditionally, so FormShow must have run first; otherwise the boxes'
  // initial unchecked state would switch the flags off.
  for (const Option& o : kOptions) o.flag(ctx_) = (this->*o.box)->isChecked();
}

int TDebugform::Execute() {
  FormShow();
  const int result = RunModal(*this, runModal);
  FormHide();
  return result;
}

void TDebugform::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

}  // namespace pebblix
