// The illegal-move dialog: why the point cannot be played, with a Help
// button on the rule that forbids it.
#pragma once

#include <QDialog>
#include <QString>

#include "engine/types.h"

class QLabel;
class QPushButton;

namespace pebblix {

class Tfrm_legal : public QDialog {
  Q_OBJECT

 public:
  // Builds the dialog with the texts of the language.
  explicit Tfrm_legal(Language lang, QWidget* parent = nullptr);

  // Puts the explanation of kind k on the dialog (1 occupied point, 2
  // suicide, 3 ko) and remembers its help topic; any other kind gets no
  // explanation and the help's contents as its topic.
  void SetKind(int k);

  // The topic the Help button opens.
  QString HelpTopic() const { return helpTopic_; }

  QLabel* lbl_titel;
  QLabel* lbl_uitleg;
  QPushButton* btn_ok;
  QPushButton* btn_help;

 signals:
  // The Help button was pressed: open the help at the topic.
  void helpRequested(const QString& topic);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Language lang_;
  QString helpTopic_;
};

}  // namespace pebblix
