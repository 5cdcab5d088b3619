// The game's modal boxes on real windows: message boxes for questions,
// notices and warnings, the illegal-move and score dialogs, and the
// hourglass cursor while the engine works.
#pragma once

#include <QWidget>

#include "engine/types.h"
#include "game/views.h"

namespace pebblix {

class TScoreFormulier;
class Tfrm_legal;

class QtPrompter : public Prompter {
 public:
  // The boxes belong to parent; the two dialogs are created here, once.
  QtPrompter(QWidget* parent, Language lang);
  // Takes the hourglass away if it is still on.
  ~QtPrompter() override;

  bool AskYesNo(const QString& text, const QString& caption) override;
  void Inform(const QString& text, const QString& caption) override;
  void ShowIllegalMove(int code) override;
  void ShowScore(const CountResult& count, const QString& result) override;
  void Warn(const QString& text, const QString& caption) override;
  // Nested calls are counted: the hourglass goes when the outermost work ends.
  void SetBusy(bool busy) override;

  // Whether the hourglass is on.
  bool Busy() const { return busyDepth_ > 0; }

  TScoreFormulier& ScoreDialog() { return *score_; }
  Tfrm_legal& IllegalMoveDialog() { return *legal_; }

 private:
  // Runs a modal box with the normal cursor, even while the engine is busy.
  template <typename Show>
  auto WithArrow(Show show);

  QWidget* parent_;
  TScoreFormulier* score_;
  Tfrm_legal* legal_;
  int busyDepth_ = 0;
};

}  // namespace pebblix
