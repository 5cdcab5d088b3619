/*
 * Keeps one score dialog and one illegal-move dialog for its whole lifetime, and builds the plain
 * message boxes on demand. Each box runs through WithArrow, which lays an arrow over the wait
 * cursor that SetBusy put on Qt's cursor stack.
 */
#include "ui/qt_prompter.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/illegal_move_dialog.h"
#include "ui/score_dialog.h"

namespace pebblix {

QtPrompter::QtPrompter(QWidget* parent, Language lang)
    : parent_(parent),
      score_(new TScoreFormulier(lang, parent)),
      legal_(new Tfrm_legal(lang, parent)) {
  // Modal to the main window only, so the help window stays usable while
  // one of them is open.
  score_->setWindowModality(Qt::WindowModal);
  legal_->setWindowModality(Qt::WindowModal);
}

QtPrompter::~QtPrompter() {
  // One restore is enough at any depth, because only the outermost SetBusy(true) pushed a cursor.
  if (Busy()) QApplication::restoreOverrideCursor();
}

template <typename Show>
auto QtPrompter::WithArrow(Show show) {
  // Read once, so the pop below matches the push even if SetBusy runs while the box is open.
  const bool busy = Busy();
  if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  auto result = show();
  if (busy) QApplication::restoreOverrideCursor();
  return result;
}

bool QtPrompter::AskYesNo(const QString& text, const QString& caption) {
  return WithArrow([&] {
    return QMessageBox::question(parent_, caption, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
  });
}

void QtPrompter::Inform(const QString& text, const QString& caption) {
  // The button is returned only because WithArrow stores a result, which a void lambda could not
  // give.
  WithArrow([&] { return QMessageBox::information(parent_, caption, text); });
}

void QtPrompter::Warn(const QString& text, const QString& caption) {
  WithArrow([&] { return QMessageBox::warning(parent_, caption, text); });
}

void QtPrompter::ShowIllegalMove(int code) {
  legal_->SetKind(code);
  WithArrow([&] { return legal_->exec(); });
}

void QtPrompter::ShowScore(const CountResult& count, const QString& result) {
  score_->Fill(count, result);
  WithArrow([&] { return score_->exec(); });
}

void QtPrompter::SetBusy(bool busy) {
  if (busy) {
    // Calls true, true, false, false take the depth through 1, 2, 1, 0.
    if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0) {
    if (--busyDepth_ == 0) QApplication::restoreOverrideCursor();
  }
}

}  // namespace pebblix
