// The About dialog: the program's name and version.
#pragma once

#include <QDialog>

#include "engine/types.h"

class QLabel;
class QPushButton;

namespace pebblix {

class TAboutForm : public QDialog {
 public:
  // Builds the dialog with the texts of the language.
  explicit TAboutForm(Language lang, QWidget* parent = nullptr);

  QLabel* img_icon;
  QLabel* lbl_title;
  QLabel* lbl_version;
  QPushButton* btn_ok;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace pebblix
