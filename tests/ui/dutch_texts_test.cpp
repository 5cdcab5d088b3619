// Dutch everywhere: Qt's own texts (the standard buttons of the questions,
// the file dialogs) come from Qt's Dutch translation when the program runs
// in Dutch, and go back to English for an English program; the dialogs'
// own buttons and tabs have their Dutch forms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "tests/ui/dialog_test_support.h"
#include "ui/handicap_dialog.h"
#include "ui/player_dialog.h"
#include "ui/qt_translation.h"

namespace pebblix {
namespace {

class DutchTextsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (!QFile::exists(QtTranslation::FilePath(Language::Dutch))) {
      GTEST_SKIP() << "Qt's Dutch translation "
                   << QtTranslation::FilePath(Language::Dutch).toStdString()
                   << " is missing (Debian package qt6-translations-l10n)";
    }
  }

  // The texts of the Yes and No buttons of the program's own question box.
  QStringList QuestionButtons(TPebblixMain& w) {
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      texts << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
      box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(w.OwnPrompter().AskYesNo("?", "?"));
    return texts;
  }
};

TEST_F(DutchTextsTest, TheStandardButtonsAndTheFileDialogsSpeakDutch) {
  TPebblixMain& w = Start(Language::Dutch);
  ASSERT_TRUE(program_->QtTexts().Installed());
  EXPECT_EQ(QuestionButtons(w), QStringList({"&Ja", "&Nee"}));
  EXPECT_EQ(w.frm_handicap->BitBtn2->text(), "Annuleren");
  EXPECT_EQ(w.WieSpeeltWitOfZwartForm->CancelBtn->text(), "Annuleren");

  for (QFileDialog* dialog : {w.SaveDialog, w.OpenDialog}) {
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    auto label = [dialog](const char* name) {
      QLabel* l = dialog->findChild<QLabel*>(name);
      return l != nullptr ? l->text() : QString("<none>");
    };
    EXPECT_EQ(label("lookInLabel"), "Zoeken in:");
    EXPECT_EQ(label("fileNameLabel"), "Bestands&naam:");
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Annuleren");
  }
  auto accept = [](QFileDialog* dialog) {
    return dialog->findChild<QDialogButtonBox*>("buttonBox")->buttons().first()->text();
  };
  EXPECT_EQ(accept(w.SaveDialog), "Op&slaan");
  EXPECT_EQ(accept(w.OpenDialog), "&Openen");

  // An English program after it has Qt's English texts again.
  TPebblixMain& english = Start(Language::English);
  EXPECT_EQ(QuestionButtons(english), QStringList({"&Yes", "&No"}));
  EXPECT_EQ(english.frm_handicap->BitBtn2->text(), "Cancel");
}

}  // namespace
}  // namespace pebblix
