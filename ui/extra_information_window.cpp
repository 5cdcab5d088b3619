#include "ui/extra_information_window.h"

#include <QAction>
#include <QApplication>
#include <utility>

#include "engine/types.h"
#include "ui/board/board_window.h"

namespace pebblix {

namespace {

constexpr Text kCaption{"Extra information", "Extra Informatie"};
constexpr Text kLabel{"Show extra information on the board:", "Toon extra informatie op het bord:"};

// The window's size as designed and the pixel height of its font.
constexpr int kDesignWidth = 270;
constexpr int kDesignHeight = 136;
constexpr int kFontPixels = 13;

// The fixed places of the label and the list on the panel.
constexpr QRect kLabelPlace(8, 16, 246, 16);
constexpr QRect kListPlace(31, 40, 201, 21);

}  // namespace

TExtraInformatie::TExtraInformatie(UiContext& ctx, QAction* menuItem, OverlayChoice& choice,
                                   std::function<TBord*()> board, QWidget* parent)
    : InfoWindow(ctx, ctx.settings.extraInfo, menuItem, parent),
      choice_(choice),
      board_(std::move(board)) {
  setObjectName("ExtraInformatie");
  QFont f = QApplication::font();
  f.setPixelSize(kFontPixels);
  setFont(f);
  resize(kDesignWidth, kDesignHeight);

  // Texts of another kind chosen before the chooser was last closed would
  // stay on the board under the move numbers: take them off now.
  const uint8_t before = choice_.OverlayKind;
  choice_.OverlayKind = kOverlayMoveNumbers;
  TBord* b = board_ ? board_() : nullptr;
  if (before != kOverlayMoveNumbers && b != nullptr) EraseOverlay(*b);

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setGeometry(rect());

  Label1 = new QLabel(Panel1);
  Label1->setObjectName("Label1");
  Label1->setGeometry(kLabelPlace);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  combo_extraInformatie = new QComboBox(Panel1);
  combo_extraInformatie->setObjectName("combo_extraInformatie");
  combo_extraInformatie->setEditable(false);
  combo_extraInformatie->setGeometry(kListPlace);
  for (const Text& name : kOverlayNames) combo_extraInformatie->addItem(Pick(name, ctx_.lang));
  combo_extraInformatie->setCurrentIndex(EntryOfOverlayKind(choice_.OverlayKind));

  setWindowTitle(Pick(kCaption, ctx_.lang));
  Label1->setText(Pick(kLabel, ctx_.lang));

  // Connected only now, so that filling the list changes nothing.
  connect(combo_extraInformatie, &QComboBox::currentIndexChanged, this,
          [this](int) { combo_extraInformatieChange(); });
}

void TExtraInformatie::combo_extraInformatieChange() {
  const uint8_t kind = OverlayKindOfEntry(combo_extraInformatie->currentIndex());
  if (kind == choice_.OverlayKind) return;
  choice_.OverlayKind = kind;
  TBord* b = board_ ? board_() : nullptr;
  if (b == nullptr) return;
  EraseOverlay(*b);
  b->DrawOverlay();
}

void TExtraInformatie::LayOut() {
  // The panel fills the window; the label and the list keep their places.
  Panel1->setGeometry(rect());
}

}  // namespace pebblix
