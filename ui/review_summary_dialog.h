// The summary of a reviewed game, one part per player: the moves reviewed,
// the counts per class and per kind, the share of the search's first
// choices and of its first three, the hints used, and the three biggest
// mistakes as buttons that take the replay to them. It stays open beside
// the other windows.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/types.h"
#include "game/reviewed_game.h"

class QGroupBox;
class QVBoxLayout;

namespace pebblix {

class TSamenvattingForm : public QDialog {
 public:
  explicit TSamenvattingForm(Language lang, QWidget* parent = nullptr);

  // Fills both parts from the review; names are the players' names as the
  // game shows them, hints the hints each used ([0] black, [1] white).
  void ShowReview(const ShownReview& review, const std::array<QString, 2>& names,
                  const std::array<int, 2>& hints);

  // Called with the index (into the review's moves) of the mistake whose
  // button was pressed.
  std::function<void(size_t moveIndex)> jump;

  // [0] black, [1] white.
  std::array<QGroupBox*, 2> grp_Player{};
  std::array<QLabel*, 2> lbl_Figures{};
  std::array<std::vector<QPushButton*>, 2> btn_Biggest;
  QPushButton* btn_Close;

 private:
  Language lang_;
  std::array<QVBoxLayout*, 2> links_{};
};

}  // namespace pebblix
