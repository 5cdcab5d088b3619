/*
 * Builds a fixed-size dialog with the icon, title and version, and centres it on every show event;
 * the texts are picked once, in the constructor, so another language needs a new dialog.
 */
#include "ui/about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/dialog_parts.h"
#include "ui/dialog_placement.h"
#include "ui/glyphs.h"

namespace pebblix {

namespace {

constexpr Text kCaption{" About Pebblix", "Over Pebblix"};
constexpr Text kTitle{"Pebblix for Windows 95", "Pebblix voor Windows 95"};
constexpr Text kVersion{"version 3.0", "versie 3.0"};
constexpr Text kOk{"OK", "OK"};

// Lower bounds in pixels, not the final size: longer texts can still enlarge the dialog.
constexpr int kWidth = 279;
constexpr int kHeight = 248;

}  // namespace

TAboutForm::TAboutForm(Language lang, QWidget* parent) : QDialog(parent) {
  setObjectName("AboutForm");
  setWindowTitle(Pick(kCaption, lang));

  img_icon = new QLabel(this);
  img_icon->setObjectName("img_icon");
  img_icon->setPixmap(QPixmap::fromImage(PaintProgramIcon()));
  img_icon->setAlignment(Qt::AlignCenter);
  lbl_title = BoldLine(this, "lbl_title", Pick(kTitle, lang));
  lbl_version = BoldLine(this, "lbl_version", Pick(kVersion, lang));
  btn_ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), Pick(kOk, lang), this);
  btn_ok->setObjectName("btn_ok");
  btn_ok->setDefault(true);
  connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn_ok);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  // This stretch and the one after the version line share the spare height, keeping the button at
  // the bottom.
  layout->addStretch();
  layout->addWidget(img_icon);
  layout->addSpacing(12);
  layout->addWidget(lbl_title);
  layout->addWidget(lbl_version);
  layout->addStretch();
  layout->addLayout(buttons);
  // Needs the filled layout, which supplies the hint. Each dimension takes the larger value: a
  // hint of 300 x 200 gives 300 x 248.
  setFixedSize(sizeHint().expandedTo(QSize(kWidth, kHeight)));
}

void TAboutForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

}  // namespace pebblix
