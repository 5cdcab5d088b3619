// The move information window: for one selected board point, the reasons
// the engine's last thinking gave it and what the analysis knows about it
// (colour, move value, influence, chain, capture verdict, group, strength).
// It only reads the engine, at every refresh.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QString>
#include <QTabWidget>
#include <QWidget>
#include <array>

#include "engine/types.h"
#include "game/views.h"
#include "ui/info_window.h"

class QAction;

namespace pebblix {

class Tfrm_puntinfo : public InfoWindow, public MoveInfoView {
 public:
  // Column of SelectedPoint while no point is selected.
  static constexpr uint8_t kNoSelection = 255;

  // Sets the open flag and check mark and the caption, starts with no point
  // selected, and registers with the game flow.
  Tfrm_puntinfo(UiContext& ctx, QAction* menuItem, QWidget* parent = nullptr);
  // Unregisters from the game flow.
  ~Tfrm_puntinfo() override;

  // MoveInfoView: a column other than 0 selects (x, y) first (a point off the
  // board is not selected); then title, headings, Information tab and reason
  // memo are filled from the engine's current state.
  void Update_PuntInfo(int x, int y) override;
  // MoveInfoView: the teaching text, shown below the reasons.
  void ShowTeachingText(const QString& text) override;
  const QString& TeachingText() const { return teachingText_; }

  // The selected point; its column is kNoSelection while none is selected.
  Point SelectedPoint{kNoSelection, 0};

  QLabel* lbl_puntinfomain;
  QTabWidget* tab_puntinfo;
  QWidget* tab_movereasons;
  QLabel* lbl_movereasons1;
  QLabel* lbl_movereasons2;
  QPlainTextEdit* memo_zetredenen;
  QWidget* tab_information;
  QLabel* lbl_puntkleur;
  QLabel* lbl_zetwaarde;
  QLabel* lbl_invloedswaarde;
  QLabel* lbl_ketennummer;
  QLabel* lbl_aantalstenen;
  QLabel* lbl_aantalvrijheden;
  QLabel* lbl_kangevangen;
  QLabel* lbl_groepnummer;
  QLabel* lbl_aantalstenengroep;
  QLabel* lbl_sterktegroep;

 protected:
  // Places title, notebook, headings, memo and the Information labels from
  // the client size.
  void LayOut() override;
  // Placed at the saved rectangle, laid out, then refreshed.
  void showEvent(QShowEvent* event) override;
  // A click on the window's background refreshes the selected point.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool HasSelection() const { return SelectedPoint.x != kNoSelection; }
  // The name of (x, y) as the board shows it.
  QString Name(int x, int y) const;
  void ShowTitleAndHeadings();
  void ShowInformation();
  void ShowReasons();

  QString teachingText_;
  // The ten Information labels, top to bottom.
  std::array<QLabel*, 10> infoLabels_{};
};

}  // namespace pebblix
