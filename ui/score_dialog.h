// The score dialog: the result of counting, the stones and points of both
// colours, and a Help button on counting. With the game's context it also
// shows the board with the count's marks, where a click on a group marks it
// dead or alive again and the figures are counted again.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "engine/counting.h"
#include "engine/types.h"

class QFrame;
class QLabel;
class QPushButton;

namespace pebblix {

struct UiContext;

// The board of the score dialog: stones, the count's marks, dead stones pale.
class ScoreBoard : public QWidget {
 public:
  static constexpr int kPixels = 320;

  ScoreBoard(const UiContext& ctx, QWidget* parent);

  // The centre of point (x, y), and the point nearest to a pixel ({-1, -1} off the board).
  QPoint PointCentre(int x, int y) const;
  QPoint PointAt(QPoint pixel) const;

  // A left click on the point (x, y).
  std::function<void(int, int)> onPointClicked;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int Spacing() const;

  const UiContext& ctx_;
};

class TScoreFormulier : public QDialog {
  Q_OBJECT

 public:
  // Builds the dialog with the texts of the language.
  explicit TScoreFormulier(Language lang, QWidget* parent = nullptr);

  // Puts the counted numbers and the result line on the dialog.
  void Fill(const CountResult& count, const QString& result);

  // Shows the board of the game, whose clicks mark groups dead or alive
  // through the game flow; the figures then follow the flow's count.
  void SetContext(UiContext* ctx);
  // Marks the group at (x, y) dead or alive again and shows the new count.
  void ToggleGroup(int x, int y);
  // The board; nullptr without the game's context.
  ScoreBoard* Board() const { return board_; }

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
  QLabel* lbl_dead;
  QLabel* lbl_hint;
  QPushButton* btn_ok;
  QPushButton* btn_help;

 signals:
  // The Help button was pressed: open the help at the topic.
  void helpRequested(const QString& topic);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Language lang_;
  UiContext* ctx_ = nullptr;
  ScoreBoard* board_ = nullptr;
};

}  // namespace pebblix
