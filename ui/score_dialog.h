// The score dialog: the result of counting, the stones and points of both
// colours, and a Help button on counting.
#pragma once

#include <QDialog>
#include <QString>

#include "engine/counting.h"
#include "engine/types.h"

class QFrame;
class QLabel;
class QPushButton;

namespace pebblix {

class TScoreFormulier : public QDialog {
  Q_OBJECT

 public:
  // Builds the dialog with the texts of the language.
  explicit TScoreFormulier(Language lang, QWidget* parent = nullptr);

  // Puts the counted numbers and the result line on the dialog.
  void Fill(const CountResult& count, const QString& result);

  // The help topic of the Help button.
  QString HelpTopic() const;

  QLabel* lbl_score;
  QFrame* Panel1;
  QFrame* Panel2;
  QLabel* lbl_numberblack;
  QLabel* lbl_intersectionsblack;
  QLabel* lbl_totalblack;
  QLabel* lbl_numberwhite;
  QLabel* lbl_intersectionswhite;
  QLabel* lbl_totalwhite;
  QLabel* lbl_getal1z;
  QLabel* lbl_getal2z;
  QLabel* lbl_getal3z;
  QLabel* lbl_getal1w;
  QLabel* lbl_getal2w;
  QLabel* lbl_getal3w;
  QPushButton* btn_ok;
  QPushButton* btn_help;

 signals:
  // The Help button was pressed: open the help at the topic.
  void helpRequested(const QString& topic);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Language lang_;
};

}  // namespace pebblix
