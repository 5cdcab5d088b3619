// The debug options dialog: five program-wide flags for testing the program,
// reached only through a hidden key sequence in the preferences dialog.
// The flags are not stored: every start begins with their start values.
#pragma once

#include <QDialog>

#include "ui/dialog_parts.h"
#include "ui/window_context.h"

class QCheckBox;
class QPushButton;

namespace pebblix {

class TDebugform : public QDialog {
 public:
  // Builds the dialog (its texts are the same in both languages).
  explicit TDebugform(UiContext& ctx, QWidget* parent = nullptr);

  // Loads the flags, shows the dialog modally, and stores the flags again
  // however it was closed; returns the dialog's result.
  int Execute();

  // Each checkbox from its flag.
  void FormShow();
  // Each flag from its checkbox.
  void FormHide();

  QCheckBox* chk_wachttoets;
  QCheckBox* chk_demomode;
  QCheckBox* chk_partijbackup;
  QCheckBox* chk_zetredencode;
  QCheckBox* chk_aantalpartijen;
  QPushButton* OKBtn;

  // Tests answer the dialog here instead of the user (see RunModal).
  ModalRunner runModal;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  UiContext& ctx_;
};

}  // namespace pebblix
