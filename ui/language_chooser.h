// The language chooser of the first start: English or Dutch, and no way out
// without choosing.
#pragma once

#include <QDialog>

#include "engine/types.h"

class QLabel;
class QToolButton;

namespace pebblix {

class TTaalform : public QDialog {
 public:
  // Builds the dialog; it has no close box.
  explicit TTaalform(QWidget* parent = nullptr);

  // The language picked (English until a button is pressed).
  Language Choice() const { return choice_; }
  // Whether a button was pressed.
  bool Chosen() const { return chosen_; }

  // Escape and the window manager's close do nothing: a language must be picked.
  void reject() override {}

  QLabel* Label1;
  QLabel* Label2;
  QToolButton* BitBtn1;
  QToolButton* BitBtn2;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Choose(Language lang);

  Language choice_ = Language::English;
  bool chosen_ = false;
};

}  // namespace pebblix
