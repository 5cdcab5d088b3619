// A whole program on a temporary settings file for the dialog tests: a
// prompter that answers every box at once, and runners that work a modal
// dialog the way the user would.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/ini_file.h"
#include "ui/dialog_parts.h"
#include "ui/main_window.h"
#include "ui/start_up.h"

namespace pebblix {

// Answers every question with `answer` and records what it was asked and told.
class AnsweringPrompter : public Prompter {
 public:
  bool AskYesNo(const QString& text, const QString& caption) override {
    questions.emplace_back(text, caption);
    return answer;
  }
  void Inform(const QString& text, const QString& caption) override {
    notices.emplace_back(text, caption);
  }

  bool answer = false;
  std::vector<std::pair<QString, QString>> questions;
  std::vector<std::pair<QString, QString>> notices;
};

// A runner that does what `act` does on the shown dialog (setting controls,
// pressing a button) and returns the dialog's result; Rejected when `act`
// pressed no closing button.
inline ModalRunner Answering(std::function<void()> act) {
  return [act](QDialog& dialog) {
    dialog.setResult(QDialog::Rejected);
    act();
    return dialog.result();
  };
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath("PEBBLIX.INI");
  }

  // Starts the program on a settings file holding the language and `more`,
  // and shows the main window (which starts the first game).
  TPebblixMain& Start(Language lang = Language::English, const char* more = "") {
    program_.reset();
    QFile file(path_);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lang == Language::Dutch ? "[Settings]\nLanguage=2\n" : "[Settings]\nLanguage=1\n");
    file.write(more);
    file.close();
    program_ = std::make_unique<PebblixProgram>(path_, [] { return Language::English; });
    TPebblixMain& w = program_->MainWindow();
    w.SetPrompter(&prompter_);
    w.resize(900, 700);
    w.show();
    return w;
  }

  IniFile Saved() const {
    IniFile ini(path_);
    ini.Load();
    return ini;
  }

  Engine& engine() { return program_->engine(); }
  GameFlow& flow() { return program_->flow(); }
  UiContext& context() { return program_->context(); }

  QTemporaryDir dir_;
  QString path_;
  AnsweringPrompter prompter_;
  std::unique_ptr<PebblixProgram> program_;
};

}  // namespace pebblix
