/*
 * Shows a fixed-size dialog with a picture button for each language and keeps the one pressed.
 * Both buttons lead to Choose, which stores the language and sets the chosen flag before accept()
 * ends the dialog, so a caller can read both as soon as the dialog returns.
 */
#include "ui/language_chooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/dialog_parts.h"
#include "ui/dialog_placement.h"
#include "ui/glyphs.h"

namespace pebblix {

namespace {

// The chooser speaks both languages at once.
constexpr const char* kCaption = "Select Language / Kies Taal";
constexpr const char* kEnglishLine = "Please choose your preferred language.";
constexpr const char* kDutchLine = "Kies de door u gewenste taal.";
constexpr const char* kEnglishButton = "English";
constexpr const char* kDutchButton = "Nederlands";

constexpr int kClientWidth = 427;
constexpr int kClientHeight = 188;

QToolButton* PictureButton(QWidget* parent, const char* name, const char* caption,
                           const QImage& picture) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(caption);
  button->setIcon(QIcon(QPixmap::fromImage(picture)));
  // Without this the tool button would shrink the picture to the style's small default icon size.
  button->setIconSize(picture.size());
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setMinimumSize(150, 100);
  return button;
}

}  // namespace

TTaalform::TTaalform(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("Taalform");
  setWindowTitle(kCaption);
  Label1 = BoldLine(this, "Label1", kEnglishLine);
  Label2 = BoldLine(this, "Label2", kDutchLine);
  BitBtn1 = PictureButton(this, "BitBtn1", kEnglishButton, PaintGlobe());
  BitBtn2 = PictureButton(this, "BitBtn2", kDutchButton, PaintNetherlands());
  connect(BitBtn1, &QToolButton::clicked, this, [this] { Choose(Language::English); });
  connect(BitBtn2, &QToolButton::clicked, this, [this] { Choose(Language::Dutch); });

  auto* buttons = new QHBoxLayout;
  // The stretches at both ends keep the pair of buttons centred, however wide the texts above make
  // the dialog.
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addSpacing(40);
  buttons->addWidget(BitBtn2);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Label2);
  layout->addStretch();
  layout->addLayout(buttons);
  layout->addStretch();
  // Takes the larger value in each direction, so long texts or large fonts are not cut off: a hint
  // of 450 by 160 gives 450 by 188.
  setFixedSize(sizeHint().expandedTo(QSize(kClientWidth, kClientHeight)));
}

void TTaalform::Choose(Language lang) {
  choice_ = lang;
  chosen_ = true;
  accept();
}

void TTaalform::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

}  // namespace pebblix
